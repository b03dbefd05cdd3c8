/*
 * Runs the real window for a bench, by default without display or sound device: open_window()
 * links the codec components before it builds the form, and wait_until_idle() pumps events on the
 * calling thread until busy() sees no job.
 */
#include "bench/BenchSupport.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/AACUnit.h"
#include "tests/WindowSupport.h"

namespace qmbench {

void use_headless_defaults()
{
    // Has to be set before the QApplication is built, which picks its platform plugin then; an
    // empty value counts as unset.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("SDL_AUDIODRIVER").isEmpty())
        qputenv("SDL_AUDIODRIVER", "dummy");
}

int fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s: %s%s%s\n", qPrintable(QCoreApplication::applicationName()), what,
                 detail.isEmpty() ? "" : ": ", qPrintable(detail));
    return 1;
}

bool busy(const TAACForm &form)
{
    return form.findChild<QWidget *>(QStringLiteral("LogPanel"))->isVisible()
        || form.findChild<QTimer *>(QStringLiteral("Timer"))->isActive();
}

void wait_until_idle(const TAACForm &form)
{
    while (busy(form)) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Keeps the loop from spinning a core while no events wait; a measured time can come out
        // about 2 ms longer.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool link_components(const qmtest::AppFolder &folder)
{
    for (const char *name : {"aaccodec1.dll", "aaccodec2.dll", "aaccodec3.dll"})
        if (!QFile::link(QStringLiteral(QM_BIN_DIR "/") + name, folder.path() + name))
            return false;
    return true;
}

std::unique_ptr<TAACForm> open_window(const qmtest::AppFolder &folder, qmtest::ScriptedDialogs &dialogs)
{
    if (!link_components(folder)) {
        fail("can't link the components into", folder.path());
        return nullptr;
    }
    auto form = std::make_unique<TAACForm>(dialogs, folder.executable());
    form->show();
    QApplication::processEvents();
    return form;
}

} // namespace qmbench
