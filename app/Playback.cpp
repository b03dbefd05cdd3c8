// Play and Stop: the decoded WAV of one row at a time, through the playback
// library; the position under the list, and the player on the session bus.
#include "app/AACUnit.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProxyStyle>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "app/DurationText.h"
#include "platform/NativePath.h"
#include "playback/Mpris.h"

namespace {

// The keys of the position slider: Left and Right, PageUp and PageDown.
constexpr int SeekStepMs = 5000;
constexpr int SeekPageMs = 30000;
constexpr int PositionLabelMargin = 6;
constexpr int64_t MsPerSecond = 1000;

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

// "1:23 / 45:06": where the sound is, and how long it is.
QString PositionText(int64_t positionMs, int64_t lengthMs)
{
    return TimeText(positionMs) + QStringLiteral(" / ") + TimeText(lengthMs);
}

} // namespace

void TAACForm::PlayToolButtonClick()
{
    const int selected = SelectedIndex();
    if (selected < 0) {
        Dialogs.ShowInformation(QStringLiteral("Please select one AAC file."));
        return;
    }
    const QString path = RowPath(selected);
    const QString wav = existingWav(selected);
    if (wav.isEmpty()) {
        DecodeFile(path, false, selected);
        listenWhileDecoding(selected);
        return;
    }
    useWav(wav);
    Job.SetConversion(false, false);
    try {
        const QByteArray narrowWav = QFile::encodeName(wav);
        if (Player.NeedsLoad(narrowWav)) {
            markPlayingRow(-1);
            if (!Player.Load(narrowWav, selected, path)) {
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
    // Stop keeps the position: Play goes on from there.
    Player.Pause();
    markPlayingRow(-1);
}

void TAACForm::listenWhileDecoding(int row)
{
    // Only a decode that has started, for playing: the sound follows the WAV
    // as the decoder writes it.
    if (!Timer->isActive() || Job.Kind() != jkDecode || Job.ConvertAfterDecode() || Job.OutputFile().isEmpty())
        return;
    Player.FollowDecode(QFile::encodeName(Job.OutputFile()), row, RowPath(row));
}

void TAACForm::dropGrowingWav(const QString &wav)
{
    // The decoder removes its unfinished WAV itself, unless it was killed.
    Player.AbandonDecode();
    if (wav.isEmpty())
        return;
    const std::string growing = NativePath(wav + QLatin1String(TPlayer::GrowingSuffix));
    if (platform::FileExists(growing))
        platform::DeleteFile(growing);
}

void TAACForm::unloadPlayerRow(int row)
{
    if (row != Player.PlayingIndex())
        return;
    Player.Forget();
    markPlayingRow(-1);
}

QString TAACForm::existingWav(int row)
{
    const QString wav = RowSubItem(row, WavSubItem);
    if (wav.isEmpty() || platform::FileExists(NativePath(wav)))
        return wav;
    // The player may still hold the old file open, and a new decode can be
    // given the same name: it must load the new one.
    if (Player.PlayingFile() == QFile::encodeName(wav)) {
        Player.Forget();
        markPlayingRow(-1);
    }
    SetRowSubItem(row, WavSubItem, QString());
    return QString();
}

void TAACForm::markPlayingRow(int row)
{
    QAbstractItemModel *rows = ListView->model();
    const QPersistentModelIndex marked = Player.MarkedRow();
    Player.SetMarkedRow(QPersistentModelIndex());
    if (marked.isValid() && (row < 0 || marked.row() != row)) {
        rows->setData(marked, QVariant(), Qt::DecorationRole);
        describeRow(marked.row(), QString());
    }
    if (row < 0 || row >= RowCount())
        return;
    const QModelIndex first = rows->index(row, 0);
    rows->setData(first, style()->standardIcon(QStyle::SP_MediaPlay), Qt::DecorationRole);
    describeRow(row, PlayingDescription);
    Player.SetMarkedRow(first);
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
    PositionBar = new QToolBar(this);
    PositionBar->setObjectName(QStringLiteral("PositionBar"));
    PositionBar->setMovable(false);
    PositionBar->setFloatable(false);
    PositionBar->toggleViewAction()->setVisible(false);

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

    // Keys, clicks and the wheel seek at once; a drag seeks where it is let go.
    connect(PositionSlider, &QSlider::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderNoAction:
        case QAbstractSlider::SliderMove:
            return;
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderSingleStepSub:
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderPageStepSub:
            // A step from where the sound is now, which the slider shows
            // only as of its last move.
            Player.SeekToMs(Player.PositionMs() + PositionSlider->sliderPosition() - PositionSlider->value());
            return;
        default:
            Player.SeekToMs(PositionSlider->sliderPosition());
        }
    });
    connect(PositionSlider, &QSlider::sliderReleased, this, [this] { Player.SeekToMs(PositionSlider->value()); });
    connect(PositionSlider, &QSlider::sliderMoved, this,
            [this](int position) { PositionLabel->setText(PositionText(position, PositionSlider->maximum())); });

    connect(&Player, &TPlayer::PositionChanged, this, &TAACForm::showPosition);
    connect(&Player, &TPlayer::StateChanged, this, [this](MediaControl::PlaybackStatus status) {
        markPlayingRow(status == MediaControl::PlaybackStatus::Playing ? Player.PlayingIndex() : -1);
    });
    connect(&Player, &MediaControl::Changed, this,
            [this] { PositionSlider->setEnabled(Player.CurrentCapabilities().CanSeek); });
    resize(width(), height() + PositionBar->sizeHint().height());
}

void TAACForm::showPosition(int64_t positionMs, int64_t lengthMs)
{
    // The listener's drag wins over the moving sound.
    if (PositionSlider->isSliderDown())
        return;
    const QSignalBlocker quiet(PositionSlider);
    PositionSlider->setRange(0, static_cast<int>(qMin<int64_t>(lengthMs, INT_MAX)));
    PositionSlider->setValue(static_cast<int>(qMin<int64_t>(positionMs, INT_MAX)));
    PositionLabel->setText(PositionText(positionMs, lengthMs));
}

bool TAACForm::RegisterMediaControls(const QDBusConnection &bus)
{
    auto service = std::make_unique<MprisService>(Player, QGuiApplication::desktopFileName(),
                                                  [this] { bringToFront(); });
    if (!service->Register(bus))
        return false;
    MediaControls = std::move(service);
    return true;
}
