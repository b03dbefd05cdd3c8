#include "app/Shutdown.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include "app/AACUnit.h"
#include "platform/Signals.h"

bool InstallShutdownHandlers(TAACForm &form)
{
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager &) { form.CommitData(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &form, [&form] { form.FormDestroy(); });

    auto pipe = platform::InstallTerminationPipe();
    if (!pipe) {
        qWarning("Termination signals are not handled: %s", pipe.error().message().c_str());
        return false;
    }
    auto *notifier = new QSocketNotifier(pipe.value(), QSocketNotifier::Read, &form);
    QObject::connect(notifier, &QSocketNotifier::activated, &form, [&form, fd = pipe.value()] {
        if (platform::ReadTerminationSignal(fd) != 0)
            form.Terminate();
    });
    return true;
}
