// The window's side of the running job: the controller in jobs/ does the
// work, and the window shows what it says.
#include "app/AACUnit.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "app/JobEndText.h"

namespace {

// How long the status bar says what a cancelled batch kept.
constexpr int CancelledMessageMs = 15000;
// How long the word about a cancelled decode for playing stays in the
// status bar.
constexpr int DisplacedMessageMs = 8000;

} // namespace

void TAACForm::connectJobs()
{
    Jobs.SetAppDir(AppDirPath);
    connect(&Jobs, &JobController::StatusText, this, &TAACForm::SetStatusText);
    connect(&Jobs, &JobController::Working, this, [this] {
        if (LogPanel->isHidden()) {
            SetControlsEnabled(false);
            QCoreApplication::processEvents();
        }
    });
    connect(&Jobs, &JobController::TimerWanted, this, [this](bool running) {
        if (running)
            Timer->start();
        else
            Timer->stop();
    });
    connect(&Jobs, &JobController::Progress, LogPanel, &BusyOverlay::ShowProgress);
    connect(&Jobs, &JobController::WavMade, this,
            [this](int row, const QString &wav) { SetRowSubItem(row, WavSubItem, wav); });
    connect(&Jobs, &JobController::DecodedToPlay, this, [this](int row) { guarded([this, row] { playRow(row); }); });
    connect(&Jobs, &JobController::PlayDecodeAbandoned, this, [this] { Player.AbandonDecode(); });
    connect(&Jobs, &JobController::Displaced, this, [this](const QString &aacPath) {
        StatusBar->showMessage(
            tr("Stopped playing \"%1\", which was still being decoded, to start the conversion.")
                .arg(QFileInfo(aacPath).fileName()),
            DisplacedMessageMs);
    });
    connect(&Jobs, &JobController::FileMade, this, &TAACForm::listMadeFile);
    connect(&Jobs, &JobController::Ended, this, [this](const JobSummary &summary) { notifyJobEnd(summary); });
    connect(&Jobs, &JobController::BatchCancelled, this, [this](int done, int planned) {
        StatusBar->showMessage(BatchCancelledText(done, planned), CancelledMessageMs);
    });
    connect(&Jobs, &JobController::Failed, this, [this](const QString &text, const QString &detail) {
        if (LogPanel->isVisible())
            LogPanel->hide();
        if (detail.isEmpty())
            Dialogs.ShowError(text);
        else
            Dialogs.ShowErrorDetail(text, detail);
    });
    connect(&Jobs, &JobController::Finished, this, [this] { SetControlsEnabled(true); });
}

void TAACForm::CancelButtonClick()
{
    if (LogPanel->isHidden())
        return;
    Jobs.Cancel();
}
