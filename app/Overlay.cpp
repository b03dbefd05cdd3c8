// The busy overlay and the status bar's link panel.
#include "app/AACUnit.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "app/DurationText.h"

namespace {

// The row under the overlay's text: the progress bar and the Cancel button.
constexpr int JobRowHeight = 30;
constexpr int JobRowMargin = 8;
constexpr int JobRowSpacing = 6;
constexpr int CancelButtonWidth = 64;
constexpr int CancelButtonHeight = 24;
constexpr int ProgressBarHeight = 20;
// How long the reason for a refused close stays in the status bar.
constexpr int CloseRefusedMessageMs = 5000;

}  // namespace

void TAACForm::createJobControls()
{
    // The text keeps its place, centred in the panel's first LogPanelHeight
    // pixels; the panel grows by the row beneath it.
    LogPanel->resize(LogPanelWidth, LogPanelHeight + JobRowHeight);
    LogPanel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LogPanel->setIndent((LogPanelHeight - LogPanel->fontMetrics().height()) / 2 - LogPanel->frameWidth());

    const int rowTop = LogPanelHeight;
    CancelButton = new QPushButton(QStringLiteral("Cancel"), LogPanel);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(LogPanelWidth - JobRowMargin - CancelButtonWidth,
                              rowTop + (JobRowHeight - CancelButtonHeight) / 2,
                              CancelButtonWidth, CancelButtonHeight);
    CancelButton->setToolTip(QStringLiteral("Stop this job (Esc)"));
    connect(CancelButton, &QPushButton::clicked, this, [this] { guarded([this] { CancelButtonClick(); }); });

    JobProgressBar = new QProgressBar(LogPanel);
    JobProgressBar->setObjectName(QStringLiteral("JobProgressBar"));
    JobProgressBar->setGeometry(JobRowMargin, rowTop + (JobRowHeight - ProgressBarHeight) / 2,
                                CancelButton->x() - JobRowSpacing - JobRowMargin, ProgressBarHeight);
    JobProgressBar->setRange(0, 0);
    JobProgressBar->setAlignment(Qt::AlignCenter);

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { guarded([this] { CancelButtonClick(); }); });
}

void TAACForm::SetControlsEnabled(bool enabled)
{
    // A decode for playing is not a job the user asked for: while it runs,
    // the list, Play, Stop, Delete and the conversions stay usable (a
    // conversion ends that decode first).
    const bool listening = !enabled && Jobs.CurrentState() == JobController::State::DecodingToPlay;
    for (QWidget *control : std::initializer_list<QWidget *>{
             ToolBar, ListView, AddToolButton, DeleteToolButton, PlayToolButton, StopToolButton,
             AACtoMP3ToolButton, MP3toAACToolButton})
        control->setEnabled(enabled || (listening && control != AddToolButton));
    if (enabled) {
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        SetStatusText(QString());
        LogPanel->hide();
        ListView->setFocus();
    } else {
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(listening ? Qt::BusyCursor : Qt::WaitCursor);
        placeOverlay();
        LogPanel->raise();
        LogPanel->show();
    }
}

void TAACForm::placeOverlay()
{
    // One panel-height above the middle, centred across the window.
    const QRect frame = frameGeometry();
    LogPanel->move((frame.width() - LogPanel->width()) / 2,
                   (frame.height() - LogPanel->height()) / 2 - LogPanel->height());
}

void TAACForm::SetStatusText(const QString &text)
{
    LogPanel->setText(text);
    // Draw the text now: the caller goes on working before the loop runs.
    QCoreApplication::processEvents();
}

void TAACForm::FormResize()
{
    if (LogPanel)
        placeOverlay();
}

bool TAACForm::FormCloseQuery()
{
    if (LogPanel->isHidden())
        return true;
    // Say why nothing happens; the job goes on.
    QApplication::beep();
    StatusBar->showMessage(QStringLiteral("A job is running: wait for it to end, or cancel it, before closing."),
                           CloseRefusedMessageMs);
    return false;
}

void TAACForm::StatusBarDrawPanel(int panel, const QRect &rect)
{
    if (panel != 0 || WebPanel->parent() != StatusBar)
        return;
    WebPanel->setGeometry(rect.left(), rect.top(), rect.width() - WebPanelInset, rect.height());
}

void TAACForm::WebPanelClick()
{
    Dialogs.OpenUrl(WebPanel->text());
}
