#include "app/BusyOverlay.h"

#include <QProgressBar>
#include <QPushButton>

#include "i18n/LocaleText.h"

namespace {

// The row under the overlay's text: the progress bar and the Cancel button.
constexpr int JobRowHeight = 30;
constexpr int JobRowMargin = 8;
constexpr int JobRowSpacing = 6;
constexpr int CancelButtonWidth = 64;
constexpr int CancelButtonHeight = 24;
constexpr int ProgressBarHeight = 20;
constexpr int FullPercent = 100;
constexpr int Unknown = -1;

}  // namespace

BusyOverlay::BusyOverlay(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("LogPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    // The text keeps its place, centred in the panel's first TextHeight
    // pixels; the panel grows by the row beneath it.
    resize(PanelWidth, TextHeight + JobRowHeight);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setIndent((TextHeight - fontMetrics().height()) / 2 - frameWidth());

    const int rowTop = TextHeight;
    Cancel = new QPushButton(tr("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("CancelButton"));
    Cancel->setGeometry(PanelWidth - JobRowMargin - CancelButtonWidth, rowTop + (JobRowHeight - CancelButtonHeight) / 2,
                        CancelButtonWidth, CancelButtonHeight);
    Cancel->setToolTip(tr("Stop this job (Esc)"));
    connect(Cancel, &QPushButton::clicked, this, &BusyOverlay::CancelClicked);

    Bar = new QProgressBar(this);
    Bar->setObjectName(QStringLiteral("JobProgressBar"));
    Bar->setGeometry(JobRowMargin, rowTop + (JobRowHeight - ProgressBarHeight) / 2,
                     Cancel->x() - JobRowSpacing - JobRowMargin, ProgressBarHeight);
    Bar->setRange(0, 0);
    Bar->setAlignment(Qt::AlignCenter);
    hide();
}

void BusyOverlay::ShowProgress(int percent, int64_t secondsLeft)
{
    if (percent == Unknown) {
        // Nothing tells how far the job is: the bar only shows that it runs.
        Bar->setRange(0, 0);
        return;
    }
    Bar->setRange(0, FullPercent);
    Bar->setValue(percent);
    if (secondsLeft != Unknown)
        Bar->setFormat(tr("%p% \u2014 %1 left").arg(TimeText(secondsLeft)));
    else
        Bar->setFormat(QStringLiteral("%p%"));
}

void BusyOverlay::PlaceIn(const QRect &frame)
{
    move((frame.width() - width()) / 2, (frame.height() - height()) / 2 - height());
}

void BusyOverlay::PlaceLeftIn(const QRect &frame)
{
    PlaceIn(frame);
    move(x() - width(), y());
}
