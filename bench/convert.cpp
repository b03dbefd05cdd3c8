// The program's AAC to MP3 as a user meets it: from the click on the button
// to the window being idle again, with the build's real decoder and encoder,
// which the window starts and looks at twice a second as it always does.
// Not a test: bench/codecs.sh runs it beside ffmpeg (see bench/README.md).
//
//   build/bench/bench_convert SOURCE.aac TARGET.mp3
//
// Prints the seconds from the click to idle. TARGET is replaced if it exists.
// QUAVERMILL_THREADS reaches the encoder through the environment.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/AACUnit.h"
#include "tests/WindowSupport.h"

namespace {

bool busy(const TAACForm &form)
{
    return form.LogPanel->isVisible() || form.Timer->isActive();
}

int fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "bench_convert: %s%s%s\n", what, detail.isEmpty() ? "" : ": ", qPrintable(detail));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("SDL_AUDIODRIVER", qgetenv("SDL_AUDIODRIVER").isEmpty() ? "dummy" : qgetenv("SDL_AUDIODRIVER"));
    QApplication app(argc, argv);
    if (argc != 3)
        return fail("usage: bench_convert SOURCE.aac TARGET.mp3");
    const QString source = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString target = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return fail("can't replace", target);

    qmtest::AppFolder folder;
    for (const char *name : {"aaccodec1.dll", "aaccodec2.dll", "aaccodec3.dll"})
        if (!QFile::link(QStringLiteral(QM_BIN_DIR "/") + name, folder.path() + name))
            return fail("can't link the components into", folder.path());
    qmtest::ScriptedDialogs dialogs;
    TAACForm form(dialogs, folder.executable());
    form.show();
    QApplication::processEvents();
    form.AddFile(source, true);
    if (!form.FindFile(source))
        return fail("the window did not list", source);
    dialogs.fileAnswers = {target};

    QElapsedTimer clock;
    clock.start();
    form.AACtoMP3ToolButtonClick();
    while (busy(form)) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double seconds = clock.nsecsElapsed() / 1e9;

    if (!dialogs.messages().empty())
        return fail("the window said", dialogs.messages().front().text);
    if (QFileInfo(target).size() == 0)
        return fail("no MP3 came out", target);
    std::printf("%.3f\n", seconds);
    return 0;
}
