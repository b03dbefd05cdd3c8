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
#include <QTreeView>

#include <algorithm>
#include <climits>

#include "app/DurationText.h"
#include "app/Icons.h"
#include "platform/NativePath.h"
#include "playback/Mpris.h"

namespace {

// The codec programs give times in hundredths of a second.
constexpr int64_t MsPerHundredth = 10;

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
        Dialogs.ShowInformation(tr("Please select one AAC file."));
        return;
    }
    // While a row is decoded for playing the list stays usable: Play of that
    // row changes nothing, and Play of another ends that decode first.
    if (Jobs.CurrentState() == JobController::State::DecodingToPlay) {
        if (selected == Jobs.RunningJob().Index())
            return;
        Jobs.Cancel();
    }
    playRow(selected);
}

void TAACForm::playRow(int row)
{
    const QString wav = existingWav(row);
    if (!wav.isEmpty()) {
        playRowFrom(row, wav, 0);
        return;
    }
    if (goOnInPart(row))
        return;
    // After a restart the WAV is gone: a book with a kept place is decoded
    // from there, so that it sounds at once. Any other file (a place is
    // kept only for long ones) is decoded whole.
    playRowFrom(row, wav, Player.KeptPlaceMs(RowPath(row)));
}

void TAACForm::playRowFrom(int row, const QString &wav, int64_t placeMs)
{
    if (wav.isEmpty()) {
        DecodeFile(RowPath(row), false, row, placeMs);
        listenWhileDecoding(row, placeMs);
        return;
    }
    useWav(wav);
    playWav(QFile::encodeName(wav), row, 0);
}

void TAACForm::playWav(const QByteArray &wav, int row, int64_t startMs)
{
    try {
        if (Player.NeedsLoad(wav)) {
            markPlayingRow(false);
            if (!Player.Load(wav, playerRow(row), RowPath(row), startMs)) {
                if (LogPanel->isVisible())
                    LogPanel->hide();
                Dialogs.ShowError(tr("Can't open \"%1\"").arg(QFile::decodeName(Player.PlayingFile())));
                return;
            }
        }
        Player.PlayLoaded();
    } catch (...) {
        // Errors of the player are not reported beyond the message above.
    }
}

bool TAACForm::goOnInPart(int row)
{
    if (playingRow() != row || !Player.GoesOnInPart())
        return false;
    // Its decode has settled (the WAV is loaded whole if its sound had not
    // started yet), or it was stopped and plays on.
    playWav(QByteArray(Player.PlayingFile()), row, Player.WavStartMs());
    return true;
}

void TAACForm::decodeFrom(int64_t placeMs)
{
    const int row = playingRow();
    // A conversion under way is not ended for it: nothing moves.
    if (row < 0 || (!Jobs.IsIdle() && Jobs.CurrentState() != JobController::State::DecodingToPlay))
        return;
    Jobs.Cancel();
    // AAC to MP3 may have made the whole WAV meanwhile.
    playRowFrom(row, existingWav(row), placeMs);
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

void TAACForm::listenWhileDecoding(int row, int64_t startMs)
{
    // Only a decode that has started, for playing: the sound follows the WAV
    // as the decoder writes it.
    if (!Timer->isActive() || Jobs.CurrentState() != JobController::State::DecodingToPlay)
        return;
    Player.FollowDecode(QFile::encodeName(Jobs.RunningJob().OutputFile()), playerRow(row), RowPath(row), startMs);
    showKeptPlace(row);
    // Each tick reads what the decoder said; its input's length comes first.
    connect(Timer, &QTimer::timeout, this, &TAACForm::feedDecodeLength, Qt::UniqueConnection);
}

void TAACForm::feedDecodeLength()
{
    if (!Player.FollowsDecode() || Jobs.CurrentState() != JobController::State::DecodingToPlay)
        return;
    if (const std::optional<int64_t> hundredths = Jobs.RunningJob().InputDuration())
        Player.SetDecodeLengthMs(*hundredths * MsPerHundredth);
}


QPersistentModelIndex TAACForm::playerRow(int row) const
{
    // The player keeps the row as the list holds it, an index that follows
    // its file through rows coming and going, and that no sort or filter of
    // the view touches.
    return QPersistentModelIndex(Rows.ListIndex(row));
}

void TAACForm::unloadPlayerRow(int row)
{
    if (row != playingRow())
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
    ListView->MarkPlaying(row, playing);
}

void TAACForm::createPositionBar()
{
    // Between the list and the status bar; the window grows by its height so
    // that the list keeps its size.
    PositionBar = new PositionToolBar([this] { return Player.PositionMs(); }, this);
    addToolBar(Qt::BottomToolBarArea, PositionBar);
    connect(PositionBar, &PositionToolBar::SeekRequested, &Player, &Player::SeekToMs);
    connect(&Player, &Player::DecodeWanted, this,
            [this](int64_t placeMs) { guarded([this, placeMs] { decodeFrom(placeMs); }); });

    connect(&Player, &Player::PositionChanged, PositionBar, &PositionToolBar::ShowPosition);
    connect(&Player, &Player::StateChanged, this, [this](MediaControl::PlaybackStatus status) {
        markPlayingRow(status == MediaControl::PlaybackStatus::Playing);
    });
    connect(&Player, &MediaControl::Changed, this,
            [this] { PositionBar->SetSeekable(Player.CurrentCapabilities().CanSeek); });

    // With nothing loaded, the desktop's Play is the Play button on the
    // selected row, when the button could be pressed.
    Player.SetPlayCommand(
        [this] { return PlayToolButton->isEnabled() && SelectedIndex() >= 0 && !Dialogs.IsOpen(); },
        [this] { guarded([this] { PlayToolButtonClick(); }); });
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, &Player, &Player::PlayCommandChanged);
    connect(ListView->model(), &QAbstractItemModel::modelReset, &Player, &Player::PlayCommandChanged);
    new EnabledWatch(PlayToolButton, &Player, [this] { Player.PlayCommandChanged(); });
    resize(width(), height() + PositionBar->sizeHint().height());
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
