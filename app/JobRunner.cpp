// Starting a codec program as a child whose output flows back through a pipe,
// and ending it early when the user cancels.
#include "app/AACUnit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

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
        return;
    }
    if (LogPanel->isVisible())
        SetControlsEnabled(true);
    Dialogs.ShowError(QStringLiteral("Can't start decode process."));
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
    }
    Job.Clear();
    SetControlsEnabled(true);
}
