// Play and Stop: the decoded WAV of one row at a time, through the playback
// library; the position under the list, and the player on the session bus.
#include "app/AACUnit.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProxyStyle>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <climits>

#include "app/DurationText.h"
#include "app/Icons.h"
#include "platform/NativePath.h"
#include "playback/Mpris.h"

namespace {

// The keys of the position slider: Left and Right, PageUp and PageDown.
constexpr int SeekStepMs = 5000;
constexpr int SeekPageMs = 30000;
constexpr int PositionLabelMargin = 6;
constexpr int64_t MsPerSecond = 1000;
// The codec programs give times in hundredths of a second.
constexpr int64_t MsPerHundredth = 10;

const QString PlayingDescription = QStringLiteral("Playing");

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
    if (lengthMs == TPlayer::UnknownLength)
        return TimeText(positionMs);
    return TimeText(positionMs) + QStringLiteral(" / ") + TimeText(lengthMs);
}

// The list row as the player keeps it: an index that follows its row.
QPersistentModelIndex ListRow(const QTreeWidget *view, int row)
{
    return QPersistentModelIndex(view->model()->index(row, 0));
}

// Calls back when a widget is enabled or disabled, which Qt tells only as an
// event. It lives as long as owner, whom the call back concerns.
class EnabledWatch final : public QObject {
public:
    EnabledWatch(QWidget *widget, QObject *owner, std::function<void()> changed)
        : QObject(owner), Changed(std::move(changed))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            Changed();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> Changed;
};

} // namespace

void TAACForm::PlayToolButtonClick()
{
    const int selected = SelectedIndex();
    if (selected < 0) {
        Dialogs.ShowInformation(QStringLiteral("Please select one AAC file."));
        return;
    }
    // While a row is decoded for playing the list stays usable: Play of that
    // row changes nothing, and Play of another ends that decode first.
    if (Jobs.CurrentState() == JobController::State::DecodingToPlay) {
        if (selected == Jobs.Job().Index())
            return;
        Jobs.Cancel();
    }
    playRow(selected);
}

void TAACForm::playRow(int row)
{
    const QString path = RowPath(row);
    const QString wav = existingWav(row);
    if (wav.isEmpty()) {
        DecodeFile(path, false, row);
        listenWhileDecoding(row);
        return;
    }
    useWav(wav);
    try {
        const QByteArray narrowWav = QFile::encodeName(wav);
        if (Player.NeedsLoad(narrowWav)) {
            markPlayingRow(false);
            if (!Player.Load(narrowWav, ListRow(ListView, row), path)) {
                if (LogPanel->isVisible())
                    LogPanel->hide();
                Dialogs.ShowError(QStringLiteral("Can't open \"%1\"").arg(QFile::decodeName(Player.PlayingFile())));
                return;
            }
        }
        Player.PlayLoaded();
    } catch (...) {
        // Errors of the player are not reported beyond the message above.
    }
}

void TAACForm::StopToolButtonClick()
{
    // A decode for playing is not wanted once its sound is stopped.
    if (Jobs.CurrentState() == JobController::State::DecodingToPlay)
        Jobs.Cancel();
    // Stop keeps the position: Play goes on from there.
    Player.Pause();
    markPlayingRow(false);
}

void TAACForm::listenWhileDecoding(int row)
{
    // Only a decode that has started, for playing: the sound follows the WAV
    // as the decoder writes it.
    if (!Timer->isActive() || Jobs.CurrentState() != JobController::State::DecodingToPlay)
        return;
    Player.FollowDecode(QFile::encodeName(Jobs.Job().OutputFile()), ListRow(ListView, row), RowPath(row));
    // Each tick reads what the decoder said; its input's length comes first.
    connect(Timer, &QTimer::timeout, this, &TAACForm::feedDecodeLength, Qt::UniqueConnection);
}

void TAACForm::feedDecodeLength()
{
    if (!Player.FollowsDecode() || Jobs.CurrentState() != JobController::State::DecodingToPlay)
        return;
    if (const std::optional<int64_t> hundredths = Jobs.Job().InputDuration())
        Player.SetDecodeLengthMs(*hundredths * MsPerHundredth);
}


void TAACForm::unloadPlayerRow(int row)
{
    if (row != Player.PlayingIndex())
        return;
    markPlayingRow(false);
    Player.Forget();
}

QString TAACForm::existingWav(int row)
{
    const QString wav = RowSubItem(row, WavSubItem);
    if (wav.isEmpty() || platform::FileExists(NativePath(wav)))
        return wav;
    // The player may still hold the old file open, and a new decode can be
    // given the same name: it must load the new one.
    if (Player.PlayingFile() == QFile::encodeName(wav)) {
        markPlayingRow(false);
        Player.Forget();
    }
    SetRowSubItem(row, WavSubItem, QString());
    return QString();
}

void TAACForm::markPlayingRow(bool playing)
{
    // The mark is on the player's row while it sounds, and nowhere else. The
    // player's record of that row follows it when rows above it go.
    const QPersistentModelIndex &row = Player.PlayingRow();
    if (!row.isValid())
        return;
    QAbstractItemModel *rows = ListView->model();
    const QModelIndex first = rows->index(row.row(), 0);
    if (first.data(Qt::DecorationRole).isValid() != playing)
        rows->setData(first, playing ? QVariant(PlayingMarkIcon()) : QVariant(),
                      Qt::DecorationRole);
    describeRow(row.row(), playing ? PlayingDescription : QString());
}

void TAACForm::describeRow(int row, const QString &description)
{
    // A screen reader cannot see the mark: the row's items say it, and the
    // change is announced on each of them.
    QAbstractItemModel *rows = ListView->model();
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(ListView);
    for (int column = 0; column < rows->columnCount(); ++column) {
        const QModelIndex item = rows->index(row, column);
        if (item.data(Qt::AccessibleDescriptionRole).toString() == description)
            continue;
        rows->setData(item, description.isEmpty() ? QVariant() : QVariant(description), Qt::AccessibleDescriptionRole);
        if (!view || !view->tableInterface())
            continue;
        if (QAccessibleInterface *cell = view->tableInterface()->cellAt(row, column)) {
            QAccessibleEvent changed(cell, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
}

void TAACForm::createPositionBar()
{
    // Between the list and the status bar; the window grows by its height so
    // that the list keeps its size.
    PositionBar = createFixedBar(QStringLiteral("PositionBar"));

    PositionSlider = new QSlider(Qt::Horizontal, PositionBar);
    PositionSlider->setObjectName(QStringLiteral("PositionSlider"));
    PositionSlider->setAccessibleName(QStringLiteral("Position"));
    PositionSlider->setToolTip(QStringLiteral("Position: drag or click to move; Left and Right move 5 seconds, "
                                              "Page Up and Page Down 30 seconds"));
    auto *style = new PositionSliderStyle(PositionSlider->style()->name());
    style->setParent(PositionSlider);
    PositionSlider->setStyle(style);
    PositionSlider->setFocusPolicy(Qt::StrongFocus);
    PositionSlider->setSingleStep(SeekStepMs);
    PositionSlider->setPageStep(SeekPageMs);
    PositionSlider->setRange(0, 0);
    PositionSlider->setEnabled(false);
    PositionBar->addWidget(PositionSlider);

    PositionLabel = new QLabel(PositionBar);
    PositionLabel->setObjectName(QStringLiteral("PositionLabel"));
    PositionLabel->setAccessibleName(QStringLiteral("Elapsed and total time"));
    PositionLabel->setContentsMargins(PositionLabelMargin, 0, PositionLabelMargin, 0);
    PositionBar->addWidget(PositionLabel);
    addToolBar(Qt::BottomToolBarArea, PositionBar);
    showPosition(0, 0);

    // Keys, clicks, the wheel and assistive tools, which set the value
    // directly, seek at once; a drag seeks where it is let go. The player's
    // own moves reach the slider with its signals blocked.
    connect(PositionSlider, &QSlider::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderSingleStepSub:
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderPageStepSub:
            // A step from where the sound is now, which the slider shows
            // only as of its last move.
            PositionSlider->setSliderPosition(static_cast<int>(std::clamp<int64_t>(
                Player.PositionMs() + PositionSlider->sliderPosition() - PositionSlider->value(), 0, INT_MAX)));
            return;
        default:
            return;
        }
    });
    connect(PositionSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!PositionSlider->isSliderDown())
            Player.SeekToMs(value);
    });
    connect(PositionSlider, &QSlider::sliderReleased, this, [this] { Player.SeekToMs(PositionSlider->value()); });
    connect(PositionSlider, &QSlider::sliderMoved, this,
            [this](int position) { PositionLabel->setText(PositionText(position, PositionSlider->maximum())); });

    connect(&Player, &TPlayer::PositionChanged, this, &TAACForm::showPosition);
    connect(&Player, &TPlayer::StateChanged, this, [this](MediaControl::PlaybackStatus status) {
        markPlayingRow(status == MediaControl::PlaybackStatus::Playing);
    });
    connect(&Player, &MediaControl::Changed, this,
            [this] { PositionSlider->setEnabled(Player.CurrentCapabilities().CanSeek); });

    // With nothing loaded, the desktop's Play is the Play button on the
    // selected row, when the button could be pressed.
    Player.SetPlayCommand(
        [this] { return PlayToolButton->isEnabled() && SelectedIndex() >= 0 && !Dialogs.IsOpen(); },
        [this] { guarded([this] { PlayToolButtonClick(); }); });
    connect(ListView, &QTreeWidget::itemSelectionChanged, &Player, &TPlayer::PlayCommandChanged);
    new EnabledWatch(PlayToolButton, &Player, [this] { Player.PlayCommandChanged(); });
    resize(width(), height() + PositionBar->sizeHint().height());
}

void TAACForm::showPosition(int64_t positionMs, int64_t lengthMs)
{
    // The listener's drag wins over the moving sound.
    if (PositionSlider->isSliderDown())
        return;
    const QSignalBlocker quiet(PositionSlider);
    // Without a length the slider has no scale yet; the handle waits at 0.
    PositionSlider->setRange(0, static_cast<int>(std::clamp<int64_t>(lengthMs, 0, INT_MAX)));
    PositionSlider->setValue(static_cast<int>(qMin<int64_t>(positionMs, INT_MAX)));
    PositionLabel->setText(PositionText(positionMs, lengthMs));
}

bool TAACForm::RegisterMediaControls(const QDBusConnection &bus)
{
    auto service = std::make_unique<MprisService>(Player, QGuiApplication::desktopFileName(),
                                                  [this] { BringToFront(); });
    if (!service->Register(bus))
        return false;
    MediaControls = std::move(service);
    return true;
}
