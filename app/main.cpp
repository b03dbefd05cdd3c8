#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <memory>

#include "app/AACUnit.h"
#include "app/Dialogs.h"
#include "app/Icons.h"
#include "platform/Signals.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quavermill"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quavermill"));
    QApplication::setWindowIcon(ProgramIcon());

    QtDialogs dialogs;
    TAACForm form(dialogs);
    dialogs.SetOwner(&form);

    // A termination request or the end of the desktop session ends the
    // program as closing the window does: the list is kept, temporary WAV
    // files go.
    std::unique_ptr<QSocketNotifier> terminationNotifier;
    if (auto pipe = platform::InstallTerminationPipe()) {
        terminationNotifier = std::make_unique<QSocketNotifier>(pipe.value(), QSocketNotifier::Read);
        QObject::connect(terminationNotifier.get(), &QSocketNotifier::activated, &form, [&form, fd = pipe.value()] {
            if (platform::ReadTerminationSignal(fd) != 0)
                form.Terminate();
        });
    }
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager &) { form.CommitData(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, [&form] { form.FormDestroy(); });

    form.show();
    return app.exec();
}
