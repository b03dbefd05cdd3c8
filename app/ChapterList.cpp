/*
 * Presents a book's chapters beside the position slider in two forms: combo box entries with start
 * and title, and ticks painted over the slider. ShowChapters refills either widget from a chapter
 * list. The box then waits for MarkChapter to select an entry, and reports a user's pick by its
 * index in that list. The tick layer follows the slider's size through an event filter and works
 * out each tick's place from the slider's current range whenever it paints.
 */
#include "app/ChapterList.h"

#include <QEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <climits>

#include "app/DurationText.h"

namespace {

constexpr int64_t MsPerSecond = 1000;
// How much of the slider's height a tick takes, from its bottom.
constexpr int TickHeight = 4;

} // namespace

ChapterBox::ChapterBox(QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("ChapterList"));
    setAccessibleName(tr("Chapter"));
    setToolTip(tr("Chapters: choose one to go there (Ctrl+Left and Ctrl+Right go to the previous and next)"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMaximumWidth(fontMetrics().averageCharWidth() * 32);
    setFocusPolicy(Qt::StrongFocus);
    // Only the listener's own choice moves the sound; the player's moves
    // reach the box with its signals blocked.
    connect(this, &QComboBox::activated, this, &ChapterBox::ChapterChosen);
}

// An index outside the list gives an empty string. A title that is blank after trimming is
// replaced by the chapter's number counted from one, so index 0 reads "Chapter 1".
QString ChapterBox::ChapterTitle(const ChapterList &chapters, int index)
{
    if (index < 0 || index >= chapters.size())
        return QString();
    const QString title = chapters[index].Title.trimmed();
    return title.isEmpty() ? tr("Chapter %1").arg(index + 1) : title;
}

void ChapterBox::ShowChapters(const ChapterList &chapters)
{
    const QSignalBlocker quiet(this);
    clear();
    for (int i = 0; i < chapters.size(); ++i)
        addItem(DurationText(chapters[i].StartMs / MsPerSecond) + QStringLiteral("  ") + ChapterTitle(chapters, i));
    // Adding the first entry to an empty combo box selects it, so the selection is cleared until
    // MarkChapter names a chapter.
    setCurrentIndex(-1);
}

void ChapterBox::MarkChapter(int index)
{
    const QSignalBlocker quiet(this);
    // An index past the last entry clears the selection, as -1 does.
    setCurrentIndex(index < count() ? index : -1);
}

ChapterTicks::ChapterTicks(QSlider *slider) : QWidget(slider), Slider(slider)
{
    setObjectName(QStringLiteral("ChapterTicks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // No layout manages this child of the slider, so it has to watch for resizes itself.
    slider->installEventFilter(this);
    setGeometry(slider->rect());
    hide();
}

void ChapterTicks::ShowChapters(const ChapterList &chapters)
{
    Items = chapters;
    setVisible(!Items.isEmpty());
    raise();
    update();
}

// Mirrors how the style places the handle, so that a tick lies under the handle's centre when that
// chapter starts. With a range of 0 to 1000, a groove 210 wide at x 0 and a handle 10 wide, the
// span is 200 and a start of 500 gives 0 + 5 + 100 = 105.
int ChapterTicks::TickX(int64_t startMs) const
{
    QStyleOptionSlider option;
    option.initFrom(Slider);
    option.orientation = Slider->orientation();
    option.minimum = Slider->minimum();
    option.maximum = Slider->maximum();
    const QStyle *style = Slider->style();
    const QRect groove = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, Slider);
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, Slider);
    // The handle's centre travels the groove less its own width.
    const int span = std::max(0, groove.width() - handle.width());
    // The slider counts in int, so a 64-bit start is brought into that range before the cast.
    const int value = static_cast<int>(std::clamp<int64_t>(startMs, 0, INT_MAX));
    return groove.x() + handle.width() / 2
        + QStyle::sliderPositionFromValue(Slider->minimum(), Slider->maximum(), value, span);
}

bool ChapterTicks::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the base class's answer lets the slider handle its resize as
    // well.
    if (watched == Slider && event->type() == QEvent::Resize)
        setGeometry(Slider->rect());
    return QWidget::eventFilter(watched, event);
}

void ChapterTicks::paintEvent(QPaintEvent *)
{
    // Without a length the slider has no scale to place them on.
    if (Items.isEmpty() || Slider->maximum() <= 0)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    for (const Chapter &chapter : Items) {
        const int x = TickX(chapter.StartMs);
        // Both ends are drawn, so at a height of 20 the tick covers rows 16 to 19.
        painter.drawLine(x, height() - TickHeight, x, height() - 1);
    }
}
