#include "app/PositionBar.h"

#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <QProxyStyle>
#include <QSlider>
#include <QStyle>

#include <algorithm>
#include <climits>

#include "app/ChapterList.h"
#include "app/DurationText.h"
#include "playback/Player.h"

namespace {

// The keys of the position slider: Left and Right, PageUp and PageDown.
constexpr int SeekStepMs = 5000;
constexpr int SeekPageMs = 30000;
constexpr int PositionLabelMargin = 6;
constexpr int64_t MsPerSecond = 1000;

// A click on the slider's groove moves it there at once, as in every player,
// rather than a page towards the click.
class PositionSliderStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QString TimeText(int64_t ms)
{
    return DurationText(ms / MsPerSecond);
}

// "1:23 / 45:06": where the sound is, and how long it is; only "1:23" while
// the length is not known yet.
QString PositionText(int64_t positionMs, int64_t lengthMs)
{
    if (lengthMs == Player::UnknownLength)
        return TimeText(positionMs);
    return TimeText(positionMs) + QStringLiteral(" / ") + TimeText(lengthMs);
}

} // namespace

void FixInPlace(QToolBar *bar)
{
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->toggleViewAction()->setVisible(false);
}

PositionToolBar::PositionToolBar(std::function<int64_t()> soundPosition, QWidget *parent)
    : QToolBar(parent), SoundPosition(std::move(soundPosition))
{
    setObjectName(QStringLiteral("PositionBar"));
    FixInPlace(this);
    createSlider();
    createLabel();
    createChapterList();
    ShowPosition(0, 0);
}

void PositionToolBar::AddCoverSlot()
{
    CoverLabel = new QLabel(this);
    CoverLabel->setObjectName(QStringLiteral("CoverLabel"));
    CoverLabel->setAccessibleName(tr("Cover"));
    // A fixed slot: a file without a cover leaves it empty, and nothing moves.
    CoverLabel->setFixedSize(CoverSize, CoverSize);
    CoverLabel->setAlignment(Qt::AlignCenter);
    insertWidget(actions().value(0), CoverLabel);
}

void PositionToolBar::createSlider()
{
    PositionSlider = new QSlider(Qt::Horizontal, this);
    PositionSlider->setObjectName(QStringLiteral("PositionSlider"));
    PositionSlider->setAccessibleName(tr("Position"));
    PositionSlider->setToolTip(tr("Position: drag or click to move; Left and Right move 5 seconds, "
                                              "Page Up and Page Down 30 seconds"));
    auto *style = new PositionSliderStyle(PositionSlider->style()->name());
    style->setParent(PositionSlider);
    PositionSlider->setStyle(style);
    PositionSlider->setFocusPolicy(Qt::StrongFocus);
    PositionSlider->setSingleStep(SeekStepMs);
    PositionSlider->setPageStep(SeekPageMs);
    PositionSlider->setRange(0, 0);
    PositionSlider->setEnabled(false);
    addWidget(PositionSlider);

    // Keys, clicks, the wheel and assistive tools, which set the value
    // directly, seek at once; a drag seeks where it is let go. The player's
    // own moves reach the slider with its signals blocked.
    connect(PositionSlider, &QSlider::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderSingleStepSub:
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderPageStepSub:
            // A step from where the sound is now.
            PositionSlider->setSliderPosition(static_cast<int>(std::clamp<int64_t>(
                SoundPosition() + PositionSlider->sliderPosition() - PositionSlider->value(), 0, INT_MAX)));
            return;
        default:
            return;
        }
    });
    connect(PositionSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!PositionSlider->isSliderDown())
            emit SeekRequested(value);
    });
    connect(PositionSlider, &QSlider::sliderReleased, this, [this] { emit SeekRequested(PositionSlider->value()); });
    connect(PositionSlider, &QSlider::sliderMoved, this,
            [this](int position) { PositionLabel->setText(positionText(position, PositionSlider->maximum())); });
}

void PositionToolBar::createLabel()
{
    PositionLabel = new QLabel(this);
    PositionLabel->setObjectName(QStringLiteral("PositionLabel"));
    PositionLabel->setAccessibleName(tr("Elapsed and total time"));
    PositionLabel->setContentsMargins(PositionLabelMargin, 0, PositionLabelMargin, 0);
    addWidget(PositionLabel);
}

void PositionToolBar::ShowPosition(int64_t positionMs, int64_t lengthMs)
{
    // The listener's drag wins over the moving sound.
    if (PositionSlider->isSliderDown())
        return;
    const QSignalBlocker quiet(PositionSlider);
    // Without a length the slider has no scale yet; the handle waits at 0.
    const int maximum = static_cast<int>(std::clamp<int64_t>(lengthMs, 0, INT_MAX));
    if (maximum != PositionSlider->maximum())
        Ticks->update();
    PositionSlider->setRange(0, maximum);
    PositionSlider->setValue(static_cast<int>(qMin<int64_t>(positionMs, INT_MAX)));
    ShownLengthMs = lengthMs;
    PositionLabel->setText(positionText(positionMs, lengthMs));
}

void PositionToolBar::SetSeekable(bool seekable)
{
    PositionSlider->setEnabled(seekable);
}

void PositionToolBar::ShowCover(const QPixmap &picture)
{
    if (!CoverLabel)
        return;
    if (picture.isNull()) {
        CoverLabel->clear();
        return;
    }
    CoverLabel->setPixmap(picture.scaled(CoverLabel->size() * devicePixelRatio(), Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation));
}

void PositionToolBar::createChapterList()
{
    Ticks = new ChapterTicks(PositionSlider);
    ChapterChoice = new ChapterBox(this);
    ChapterSlot = addWidget(ChapterChoice);
    ChapterSlot->setVisible(false);
    connect(ChapterChoice, &ChapterBox::ChapterChosen, this, &PositionToolBar::ChapterChosen);
}

QString PositionToolBar::positionText(int64_t positionMs, int64_t lengthMs) const
{
    if (ChapterTitle.isEmpty())
        return PositionText(positionMs, lengthMs);
    //: Where the sound is, then the title of the chapter that sounds.
    return tr("%1 · %2").arg(PositionText(positionMs, lengthMs), ChapterTitle);
}

void PositionToolBar::ShowChapters(const ChapterList &chapters)
{
    Chapters = chapters;
    ChapterChoice->ShowChapters(chapters);
    ChapterSlot->setVisible(!chapters.isEmpty());
    Ticks->ShowChapters(chapters);
    ShowChapter(-1);
}

void PositionToolBar::ShowChapter(int index)
{
    ChapterChoice->MarkChapter(index);
    ChapterTitle = ChapterBox::ChapterTitle(Chapters, index);
    // The time text says it at once, not only with the next move.
    if (!PositionSlider->isSliderDown())
        PositionLabel->setText(positionText(PositionSlider->value(), ShownLengthMs));
}
