// The player: the one stream of the playback library, what it holds, where
// it is, and whether it sounds.
#include "playback/Player.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "codecs/Bass.h"
#include "playback/WavTags.h"

uint32_t Stream = 0;

namespace {

// A growing WAV is opened once its header can be there: the library reports
// every failed open, so it is not asked sooner.
constexpr qint64 SmallestWavHeader = 44;
constexpr double MsPerSecond = 1000.0;
constexpr int64_t UsPerMs = 1000;

int64_t toMs(double seconds)
{
    return seconds > 0 ? static_cast<int64_t>(std::llround(seconds * MsPerSecond)) : 0;
}

} // namespace

Player::Player(QObject *parent, const QString &placesFile)
    : MediaControl(parent),
      Places(placesFile),
      Readers(new QThreadPool(this)),
      Watch(new QTimer(this)),
      GrowingLook(new QTimer(this))
{
    Readers->setMaxThreadCount(1);
    Watch->setInterval(WatchIntervalMs);
    connect(Watch, &QTimer::timeout, this, &Player::watch);
    GrowingLook->setSingleShot(true);
    GrowingLook->setInterval(GrowingWavLookMs);
    connect(GrowingLook, &QTimer::timeout, this, &Player::lookForGrowingWav);
}

Player::~Player()
{
    // A read of chapters still under way hands its result to this player.
    Readers->waitForDone();
}

void Player::Reset()
{
    Stream = 0;
    forgetTrack();
}

bool Player::NeedsLoad(const QByteArray &wav) const
{
    return File != wav || Stream == 0;
}

bool Player::Load(const QByteArray &wav, const QPersistentModelIndex &row, const QString &source, int64_t startMs)
{
    replaceTrack(wav, row, source);
    StartMs = startMs;
    takeKeptPlace();
    readChapters();
    Stream = BASS_StreamCreateFile(0, File.constData(), 0, 0, 0);
    const bool loaded = Stream >= BASS_MIN_STREAM_HANDLE;
    if (loaded) {
        applyVolume();
        applySpeed();
        reachKeptPlace();
        readTags(File);
    } else {
        PendingPlaceMs = -1;
    }
    emit Changed();
    emit PositionChanged(PositionMs(), LengthMs());
    return loaded;
}

void Player::PlayLoaded()
{
    if (Following) {
        // The decode has settled. Its stream has sounded since it began (or
        // has been paused or has ended since, as its listener wished): the
        // finished WAV is the same file, so nothing starts again.
        Following = false;
        DecodeLengthMs = UnknownLength;
        if (TakenOver) {
            TakenOver = false;
            // The decode ended before it reached the kept place, which the
            // complete file now holds.
            if (PendingPlaceMs >= 0) {
                GrowingLook->stop();
                reachKeptPlace();
                if (SoundWanted) {
                    playStream();
                    return;
                }
            }
            // The length is now the finished WAV's, exactly.
            emit Changed();
            emit PositionChanged(PositionMs(), LengthMs());
            return;
        }
    }
    playStream();
}

void Player::Play()
{
    if (!hasStream()) {
        if (playCommandAvailable())
            RunPlayCommand();
        return;
    }
    playStream();
}

void Player::playStream()
{
    if (File.isEmpty())
        return;
    // The sound starts by itself once the decode reaches the kept place.
    if (PendingPlaceMs >= 0) {
        SoundWanted = true;
        return;
    }
    // After the end the library starts again from the beginning, which a
    // WAV that begins at a place does not hold.
    const bool fromStart = BASS_ChannelIsActive(Stream) == BASS_ACTIVE_STOPPED;
    if (fromStart && StartMs > 0) {
        wantDecodeFrom(0);
        return;
    }
    if (!BASS_ChannelPlay(Stream, 0))
        return;
    if (fromStart)
        emit Seeked(0);
    setState(PlaybackStatus::Playing);
}

void Player::Pause()
{
    if (File.isEmpty())
        return;
    if (PendingPlaceMs >= 0)
        SoundWanted = false;
    BASS_ChannelStop(Stream);
    if (State == PlaybackStatus::Playing)
        setState(PlaybackStatus::Paused);
    keepPlace();
    // Where it stopped, exactly: the next move starts from there.
    emit PositionChanged(PositionMs(), LengthMs());
}

void Player::Stop()
{
    // One Stop for the window and the desktop alike: the window's Stop keeps
    // the place, and the status says so (Paused), so that the desktop's
    // controls show what the next Play does.
    Pause();
}

void Player::Forget()
{
    Pause();
    GrowingLook->stop();
    removePartWav(QByteArray());
    forgetTrack();
    emit Changed();
    emit PositionChanged(0, 0);
}

void Player::Free()
{
    keepPlace();
    stopWatching();
    GrowingLook->stop();
    if (Stream != 0) {
        BASS_StreamFree(Stream);
        Stream = 0;
    }
}

void Player::FollowDecode(const QByteArray &wav, const QPersistentModelIndex &row, const QString &source,
                           int64_t startMs)
{
    replaceTrack(wav, row, source);
    StartMs = startMs;
    Following = true;
    takeKeptPlace();
    readChapters();
    emit Changed();
    emit PositionChanged(PositionMs(), UnknownLength);
    GrowingLook->start();
}

void Player::AbandonDecode()
{
    if (!Following)
        return;
    GrowingLook->stop();
    keepPlace();
    // A stream of a WAV that will never be complete would wait for more
    // for ever.
    BASS_StreamFree(Stream);
    Stream = 0;
    forgetTrack();
    emit Changed();
    emit PositionChanged(0, 0);
}

void Player::SetDecodeLengthMs(int64_t lengthMs)
{
    if (!Following || lengthMs <= 0 || lengthMs == DecodeLengthMs)
        return;
    DecodeLengthMs = lengthMs;
    emit Changed();
    emit PositionChanged(PositionMs(), LengthMs());
}

void Player::lookForGrowingWav()
{
    if (!Following)
        return;
    // The stream is there and waits for the decode to reach the kept place.
    if (TakenOver) {
        if (!reachKeptPlace()) {
            GrowingLook->start();
            return;
        }
        emit PositionChanged(PositionMs(), LengthMs());
        if (SoundWanted)
            playStream();
        return;
    }
    const QByteArray growing = File + GrowingSuffix;
    const QFileInfo info(QFile::decodeName(growing));
    if (info.exists() && info.size() >= SmallestWavHeader) {
        const uint32_t handle = BASS_StreamCreateFile(0, growing.constData(), 0, 0, 0);
        if (handle >= BASS_MIN_STREAM_HANDLE) {
            Stream = handle;
            TakenOver = true;
            applyVolume();
            applySpeed();
            readTags(growing);
            emit Changed();
            if (!reachKeptPlace()) {
                GrowingLook->start();
                return;
            }
            playStream();
            return;
        }
    }
    // Finished already: the Play that follows the decode loads it whole.
    if (QFileInfo::exists(QFile::decodeName(File)))
        return;
    GrowingLook->start();
}

int64_t Player::PositionMs() const
{
    // Until the stream is there, the place it will start from.
    if (PendingPlaceMs >= 0)
        return PendingPlaceMs;
    // After its end a stream starts again from the beginning.
    if (!hasStream() || BASS_ChannelIsActive(Stream) == BASS_ACTIVE_STOPPED)
        return 0;
    const QWORD position = BASS_ChannelGetPosition(Stream);
    return position == BASS_NO_POSITION ? 0 : fileMs(BASS_ChannelBytes2Seconds(Stream, position));
}

int64_t Player::fileMs(double seconds) const
{
    return StartMs + toMs(seconds);
}

bool Player::GoesOnInPart() const
{
    return StartMs > 0 && !File.isEmpty()
        && (Following || (hasStream() && BASS_ChannelIsActive(Stream) != BASS_ACTIVE_STOPPED));
}

int64_t Player::LengthMs() const
{
    // What is written of a WAV that is still being decoded says nothing of
    // how long it will be.
    if (Following)
        return DecodeLengthMs;
    return hasStream() ? StartMs + streamLengthMs() : 0;
}

int64_t Player::streamLengthMs() const
{
    if (!hasStream())
        return 0;
    const QWORD length = BASS_ChannelGetLength(Stream);
    return length == BASS_NO_POSITION ? 0 : toMs(BASS_ChannelBytes2Seconds(Stream, length));
}

void Player::SeekToMs(int64_t positionMs)
{
    // A WAV from a place holds nothing before it, and what lies far beyond
    // its decode is sooner heard from a decode that starts there.
    if (StartMs > 0 && !File.isEmpty()
        && (positionMs < StartMs
            || (Following && positionMs > StartMs + (hasStream() ? streamLengthMs() : 0) + FarAheadMs))) {
        wantDecodeFrom(std::max<int64_t>(0, positionMs));
        return;
    }
    // Still waiting for the decode: the place to start from moves instead.
    if (PendingPlaceMs >= 0 && !File.isEmpty()) {
        PendingPlaceMs = std::max<int64_t>(0, positionMs);
        if (hasStream() && reachKeptPlace() && SoundWanted)
            playStream();
        emit PositionChanged(PositionMs(), LengthMs());
        return;
    }
    if (!hasStream())
        return;
    const int64_t target = std::clamp<int64_t>(positionMs - StartMs, 0, streamLengthMs());
    const QWORD bytes = BASS_ChannelSeconds2Bytes(Stream, static_cast<double>(target) / MsPerSecond);
    if (bytes == BASS_NO_POSITION || !BASS_ChannelSetPosition(Stream, bytes))
        return;
    // A stream that had ended now waits at the new place.
    if (State == PlaybackStatus::Stopped)
        setState(PlaybackStatus::Paused);
    emit Seeked(PositionUs());
    emit PositionChanged(PositionMs(), LengthMs());
    updateChapter();
}

void Player::SeekTo(int64_t positionUs)
{
    SeekToMs(positionUs / UsPerMs);
}

int64_t Player::PositionUs() const
{
    return PositionMs() * UsPerMs;
}

MediaControl::Track Player::CurrentTrack() const
{
    if (File.isEmpty())
        return {};
    Track track;
    track.Url = QUrl::fromLocalFile(Source.isEmpty() ? QFile::decodeName(File) : Source);
    track.Title = Title;
    track.Artists = Artists;
    track.ArtUrl = ArtUrl;
    // While the decode runs, the length is the decoder's, once it has told.
    track.LengthUs = std::max<int64_t>(0, LengthMs()) * UsPerMs;
    return track;
}

void Player::SetArtUrl(const QUrl &url)
{
    if (url == ArtUrl || File.isEmpty())
        return;
    ArtUrl = url;
    emit Changed();
}

MediaControl::Capabilities Player::CurrentCapabilities() const
{
    const bool loaded = hasStream();
    const bool inChapter = loaded && ChapterIndex >= 0;
    return {loaded || playCommandAvailable(), loaded, loaded,
            (inChapter && ChapterIndex + 1 < ChapterItems.size())
                || rowCommandAvailable(NextRowAvailable, RunNextRow),
            inChapter || rowCommandAvailable(PreviousRowAvailable, RunPreviousRow)};
}

void Player::SetVolume(double level)
{
    level = std::isnan(level) ? Level : std::clamp(level, 0.0, 1.0);
    if (level == Level)
        return;
    Level = level;
    applyVolume();
    emit VolumeChanged(Level);
    emit Changed();
}

void Player::applyVolume()
{
    if (hasStream())
        BASS_ChannelSetAttribute(Stream, BASS_ATTRIB_VOL, static_cast<float>(Level));
}

void Player::SetPlayCommand(std::function<bool()> available, std::function<void()> run)
{
    PlayCommandAvailable = std::move(available);
    RunPlayCommand = std::move(run);
    emit Changed();
}

bool Player::playCommandAvailable() const
{
    return !hasStream() && PlayCommandAvailable && RunPlayCommand && PlayCommandAvailable();
}

bool Player::hasStream() const
{
    return !File.isEmpty() && Stream >= BASS_MIN_STREAM_HANDLE;
}

void Player::setState(PlaybackStatus state)
{
    if (state == PlaybackStatus::Playing)
        Watch->start();
    else
        stopWatching();
    if (State == state)
        return;
    State = state;
    emit StateChanged(State);
    emit Changed();
}

void Player::watch()
{
    if (!hasStream()) {
        setState(PlaybackStatus::Stopped);
        return;
    }
    const int64_t length = LengthMs();
    if (BASS_ChannelIsActive(Stream) == BASS_ACTIVE_STOPPED) {
        // The book is done: the next Play starts it afresh.
        if (!Source.isEmpty())
            Places.Forget(Source);
        setState(PlaybackStatus::Stopped);
        emit PositionChanged(0, length);
        emit TrackEnded();
        return;
    }
    emit PositionChanged(PositionMs(), length);
    updateChapter();
    if (!Following && length != ReportedLengthMs) {
        ReportedLengthMs = length;
        emit Changed();
    }
}

void Player::stopWatching()
{
    Watch->stop();
}

void Player::forgetTrack()
{
    stopWatching();
    // Told while the row is still known, so that its mark can go.
    if (State != PlaybackStatus::Stopped) {
        State = PlaybackStatus::Stopped;
        emit StateChanged(State);
    }
    ++ChapterRequest;
    if (!ChapterItems.isEmpty()) {
        ChapterItems.clear();
        emit ChaptersChanged();
    }
    if (ChapterIndex != -1) {
        ChapterIndex = -1;
        emit ChapterChanged(ChapterIndex);
    }
    PendingPlaceMs = -1;
    SoundWanted = true;
    File.clear();
    StartMs = 0;
    Row = QPersistentModelIndex();
    Source.clear();
    ArtUrl.clear();
    Title.clear();
    Artists.clear();
    Following = false;
    TakenOver = false;
    ReportedLengthMs = -1;
    DecodeLengthMs = UnknownLength;
}

void Player::replaceTrack(const QByteArray &wav, const QPersistentModelIndex &row, const QString &source)
{
    // The place of the book that played is kept before it goes.
    keepPlace();
    removePartWav(wav);
    // The previous row falls silent before the next one can sound.
    BASS_StreamFree(Stream);
    Stream = 0;
    forgetTrack();
    File = wav;
    Row = row;
    Source = source;
}

void Player::readTags(const QByteArray &wav)
{
    const WavTags tags = ReadWavTags(wav);
    Title = tags.Title;
    Artists = tags.Artists;
}

int64_t Player::KeptPlaceMs(const QString &path) const
{
    const std::optional<ResumePlaces::Place> kept = Places.Find(path);
    return kept ? kept->PositionMs : 0;
}

void Player::takeKeptPlace()
{
    PendingPlaceMs = -1;
    SoundWanted = true;
    const std::optional<ResumePlaces::Place> kept =
        Source.isEmpty() ? std::nullopt : Places.Find(Source);
    setSpeedValue(kept ? std::clamp(kept->Speed, MinimumSpeed, MaximumSpeed) : NormalSpeed);
    if (WantedPlaceMs >= 0) {
        // A move asked for this track: it starts there, whatever was kept.
        PendingPlaceMs = WantedPlaceMs > 0 ? WantedPlaceMs : -1;
        WantedPlaceMs = -1;
    } else if (StartMs > 0) {
        // A WAV from a place starts there, or at a kept place within it.
        PendingPlaceMs = kept && kept->PositionMs > StartMs ? kept->PositionMs : StartMs;
    } else if (kept && kept->PositionMs > 0) {
        PendingPlaceMs = kept->PositionMs;
    }
}

void Player::wantDecodeFrom(int64_t placeMs)
{
    WantedPlaceMs = placeMs;
    emit DecodeWanted(placeMs);
    // Taken by the track that followed, or nobody could decode now.
    WantedPlaceMs = -1;
}

void Player::removePartWav(const QByteArray &next)
{
    // While its decode runs, the WAV is the decode's to finish or remove.
    if (StartMs > 0 && !Following && !File.isEmpty() && File != next)
        QFile::remove(QFile::decodeName(File));
}

bool Player::reachKeptPlace()
{
    if (PendingPlaceMs < 0)
        return true;
    if (!hasStream() || (Following && StartMs + streamLengthMs() < PendingPlaceMs))
        return false;
    const int64_t place = std::max<int64_t>(0, PendingPlaceMs - StartMs);
    PendingPlaceMs = -1;
    const QWORD bytes = BASS_ChannelSeconds2Bytes(Stream, static_cast<double>(place) / MsPerSecond);
    if (bytes != BASS_NO_POSITION)
        BASS_ChannelSetPosition(Stream, bytes);
    updateChapter();
    return true;
}

void Player::keepPlace()
{
    if (Source.isEmpty() || File.isEmpty())
        return;
    const int64_t length = LengthMs();
    // A place asked for by a move is kept until its track is there.
    if (WantedPlaceMs >= 0) {
        if (WantedPlaceMs > 0)
            Places.Keep(Source, {WantedPlaceMs, SpeedValue});
        else
            Places.Forget(Source);
        return;
    }
    if (length <= ResumePlaces::LongFileMs)
        return;
    const int64_t place = PositionMs();
    if (place <= 0 || place >= length)
        Places.Forget(Source);
    else
        Places.Keep(Source, {place, SpeedValue});
}

void Player::SetSpeed(double speed)
{
    if (std::isnan(speed))
        return;
    speed = std::clamp(speed, MinimumSpeed, MaximumSpeed);
    if (speed == SpeedValue)
        return;
    setSpeedValue(speed);
    applySpeed();
    emit Changed();
}

void Player::setSpeedValue(double speed)
{
    if (speed == SpeedValue)
        return;
    SpeedValue = speed;
    emit SpeedChanged(SpeedValue);
}

void Player::applySpeed()
{
    if (hasStream())
        BASS_ChannelSetAttribute(Stream, BASS_ATTRIB_TEMPO, static_cast<float>(SpeedValue));
}

void Player::readChapters()
{
    const quint64 request = ++ChapterRequest;
    if (Source.isEmpty())
        return;
    const QString path = Source;
    Readers->start([this, request, path] {
        const ChapterList chapters = ReadChapters(path);
        QMetaObject::invokeMethod(
            this, [this, request, chapters] { chaptersRead(request, chapters); }, Qt::QueuedConnection);
    });
}

void Player::chaptersRead(quint64 request, const ChapterList &chapters)
{
    if (request != ChapterRequest)
        return;
    ChapterItems = chapters;
    emit ChaptersChanged();
    updateChapter();
    emit Changed();
}

void Player::updateChapter()
{
    const int index = ChapterIndexAt(ChapterItems, PositionMs());
    if (index == ChapterIndex)
        return;
    ChapterIndex = index;
    emit ChapterChanged(ChapterIndex);
    emit Changed();
}

void Player::GoToChapter(int index)
{
    if (index >= 0 && index < ChapterItems.size())
        SeekToMs(ChapterItems[index].StartMs);
}

bool Player::NextChapter()
{
    if (ChapterItems.isEmpty() || File.isEmpty())
        return false;
    const int next = ChapterIndexAt(ChapterItems, PositionMs()) + 1;
    if (next >= ChapterItems.size())
        return false;
    GoToChapter(next);
    return true;
}

bool Player::PreviousChapter()
{
    if (ChapterItems.isEmpty() || File.isEmpty())
        return false;
    const int64_t position = PositionMs();
    const int index = ChapterIndexAt(ChapterItems, position);
    if (index < 0)
        return false;
    if (position - ChapterItems[index].StartMs > PreviousChapterGraceMs) {
        GoToChapter(index);
        return true;
    }
    if (index == 0)
        return false;
    GoToChapter(index - 1);
    return true;
}

void Player::Next()
{
    if (NextChapter())
        return;
    if (rowCommandAvailable(NextRowAvailable, RunNextRow))
        RunNextRow();
}

void Player::Previous()
{
    if (PreviousChapter())
        return;
    if (rowCommandAvailable(PreviousRowAvailable, RunPreviousRow))
        RunPreviousRow();
    else
        GoToChapter(0);
}

void Player::SetPreviousCommand(std::function<bool()> available, std::function<void()> run)
{
    PreviousRowAvailable = std::move(available);
    RunPreviousRow = std::move(run);
    emit Changed();
}

void Player::SetNextCommand(std::function<bool()> available, std::function<void()> run)
{
    NextRowAvailable = std::move(available);
    RunNextRow = std::move(run);
    emit Changed();
}

bool Player::rowCommandAvailable(const std::function<bool()> &available, const std::function<void()> &run) const
{
    return available && run && available();
}
