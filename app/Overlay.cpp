// The busy overlay and the status bar's link panel.
#include "app/AACUnit.h"

#include "app/About.h"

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

void TAACForm::showJobProgress()
{
    const std::optional<int> percent = Job.Percent();
    if (!percent) {
        // Nothing tells how far the job is: the bar only shows that it runs.
        JobProgressBar->setRange(0, 0);
        return;
    }
    JobProgressBar->setRange(0, 100);
    JobProgressBar->setValue(*percent);
    if (const std::optional<int64_t> left = Job.SecondsLeft())
        JobProgressBar->setFormat(QStringLiteral("%p% \u2014 %1 left").arg(DurationText(*left)));
    else
        JobProgressBar->setFormat(QStringLiteral("%p%"));
}

void TAACForm::SetControlsEnabled(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             ToolBar, ListView, AddToolButton, DeleteToolButton, PlayToolButton, StopToolButton,
             AACtoMP3ToolButton, MP3toAACToolButton})
        control->setEnabled(enabled);
    if (enabled) {
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        SetStatusText(QString());
        LogPanel->hide();
        ListView->setFocus();
    } else {
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::WaitCursor);
        const QRect frame = frameGeometry();
        LogPanel->move((frame.width() - LogPanel->width()) / 2,
                       (frame.height() - LogPanel->height()) / 2 - LogPanel->height());
        LogPanel->raise();
        LogPanel->show();
    }
}

void TAACForm::SetStatusText(const QString &text)
{
    LogPanel->setText(text);
    // Draw the text now: the caller goes on working before the loop runs.
    QCoreApplication::processEvents();
}

void TAACForm::FormResize()
{
    if (!LogPanel)
        return;
    const QRect frame = frameGeometry();
    // Where showing the overlay puts it: centred across the window.
    LogPanel->move((frame.width() - LogPanel->width()) / 2,
                   (frame.height() - LogPanel->height()) / 2 - LogPanel->height());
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
    if (ProductWebAddress().isEmpty())
        ShowAboutBox(this);
    else
        Dialogs.OpenUrl(ProductWebAddress());
}
