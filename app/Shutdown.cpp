/*
 * Turns termination signals, the end of the session and the application's quit into calls on the
 * window. A signal shows up as data on a pipe, read either by the notifier's handler or by
 * TerminationRequested(). Until InstallShutdownHandlers() sets Window, a signal is only remembered
 * in Requested, which is never cleared again.
 */
#include "app/Shutdown.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>

#include "app/AACUnit.h"
#include "platform/Signals.h"

namespace {

// Stays -1 until the pipe is installed, so a failed attempt can be repeated.
int SignalPipe = -1;
bool Requested = false;
QPointer<TAACForm> Window;
// Goes null when the application object, its parent, is destroyed.
QPointer<QSocketNotifier> SignalNotifier;

void onTerminationSignal()
{
    if (platform::ReadTerminationSignal(SignalPipe) == 0)
        return;
    if (Window) {
        Window->Terminate();
        return;
    }
    // No window yet: leave whatever waits (a start-up message box), and let
    // the start-up end in order.
    Requested = true;
    QCoreApplication::exit(0);
}

} // namespace

bool CatchTerminationSignals()
{
    if (SignalPipe >= 0)
        return true;
    auto pipe = platform::InstallTerminationPipe();
    if (!pipe) {
        qWarning("Termination signals are not handled: %s", pipe.error().message().c_str());
        return false;
    }
    SignalPipe = pipe.value();
    return true;
}

void WatchTerminationSignals()
{
    if (SignalPipe < 0 || SignalNotifier || !QCoreApplication::instance())
        return;
    SignalNotifier = new QSocketNotifier(SignalPipe, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(SignalNotifier, &QSocketNotifier::activated, SignalNotifier, [] { onTerminationSignal(); });
}

bool TerminationRequested()
{
    // A signal can also come before any event loop has run.
    if (!Requested && !Window && SignalPipe >= 0 && platform::ReadTerminationSignal(SignalPipe) != 0)
        Requested = true;
    return Requested;
}

bool InstallShutdownHandlers(TAACForm &form)
{
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager &) { form.CommitData(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &form, [&form] { form.FormDestroy(); });

    if (!CatchTerminationSignals())
        return false;
    WatchTerminationSignals();
    // Asked before Window is set: with a window there, TerminationRequested() no longer reads the
    // pipe and would miss a signal still waiting in it.
    const bool early = TerminationRequested();
    Window = &form;
    if (early)
        form.Terminate();
    return true;
}
