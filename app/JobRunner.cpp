// Starting a codec program as a child whose output flows back through a pipe,
// and ending it early when the user cancels.
#include "app/AACUnit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTimer>

#include "app/JobEndText.h"

namespace {

// How long the status bar says what a cancelled batch kept.
constexpr int CancelledMessageMs = 15000;

// Sets a flag for the lifetime of a scope, errors included.
class FlagScope {
public:
    explicit FlagScope(bool &flag) : Flag(flag) { Flag = true; }
    ~FlagScope() { Flag = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &Flag;
};

} // namespace

void TAACForm::RunJob(const QString &commandLine, int32_t kind)
{
    const FlagScope starting(StartingJob);
    // A new job from idle; a cancel asked for earlier is long settled.
    if (LogPanel->isHidden()) {
        Job.ForgetCancel();
        JobProgressBar->setRange(0, 0);
    }
    Job.SetKind(kind);
    if (kind == jkDecode)
        SetStatusText(QStringLiteral("Decoding audio ..."));
    if (Job.Kind() == jkEncode)
        SetStatusText(QStringLiteral("Starting to encode audio ..."));
    if (Job.IsRunning())
        Job.Terminate();
    if (LogPanel->isHidden()) {
        SetControlsEnabled(false);
        QCoreApplication::processEvents();
    }
    if (Destroyed)
        return;
    // Cancelled while the window drew itself: nothing is started.
    if (Job.CancelIsRequested()) {
        cancelJob();
        return;
    }

    if (Job.Start(commandLine)) {
        showJobProgress();
        Timer->start();
        watchJobExit();
        return;
    }
    if (LogPanel->isVisible())
        SetControlsEnabled(true);
    Dialogs.ShowError(QStringLiteral("Can't start decode process."));
}

void TAACForm::watchJobExit()
{
    stopWatchingJobExit();
    const int notice = platform::OpenExitNotice(Job.ProcessInfo());
    if (notice < 0)
        return;   // the ticks alone find the end
    ExitWatch = new QSocketNotifier(notice, QSocketNotifier::Read, this);
    connect(ExitWatch, &QSocketNotifier::activated, this, [this] {
        stopWatchingJobExit();
        // Its last output is read by one look, and the next finds nothing
        // more and settles it: a few looks are enough.
        constexpr int Looks = 4;
        lookAtEndedJob(Looks);
    });
}

void TAACForm::stopWatchingJobExit()
{
    if (!ExitWatch)
        return;
    ExitWatch->setEnabled(false);
    int notice = static_cast<int>(ExitWatch->socket());
    platform::CloseHandle(notice);
    ExitWatch->deleteLater();
    ExitWatch = nullptr;
}

void TAACForm::lookAtEndedJob(int looksLeft)
{
    // A job settled, cancelled or replaced by the next one of a chain has
    // its own watch, or none.
    if (looksLeft <= 0 || !Timer->isActive() || ExitWatch || !Job.HasEnded())
        return;
    guarded([this] { TimerTimer(); });
    QTimer::singleShot(0, this, [this, looksLeft] { lookAtEndedJob(looksLeft - 1); });
}

QString TAACForm::ReadJobOutput(int pipe)
{
    return Job.ReadOutput(pipe);
}

void TAACForm::CancelButtonClick()
{
    if (LogPanel->isHidden())
        return;
    Job.RequestCancel();
    // Inside a tick or a start the job is in the middle of a step; they
    // look for the request once the step is done.
    if (!Job.InTick() && !StartingJob)
        cancelJob();
}

void TAACForm::cancelJob()
{
    Timer->stop();
    const QString output = Job.OutputFile();
    const bool decode = Job.Kind() == jkDecode;
    Job.Cancel();
    if (decode)
        dropGrowingWav(output);
    // The files a batch finished stay; new AAC files join the list.
    if (Job.Batch()) {
        Job.Batch()->Finish(QString());
        addBatchResults();
        StatusBar->showMessage(BatchCancelledText(Job.Batch()->DoneCount(), Job.Batch()->Planned()),
                               CancelledMessageMs);
    }
    Job.Clear();
    SetControlsEnabled(true);
}
