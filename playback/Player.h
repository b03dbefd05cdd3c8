#pragma once

#include <QByteArray>
#include <QPersistentModelIndex>
#include <QString>

#include <cstdint>
#include <functional>

#include "playback/Chapters.h"
#include "playback/MediaControl.h"
#include "playback/ResumePlaces.h"

class QThreadPool;
class QTimer;

// Handle of the one playback stream, shared by the whole program; 0 when
// none. Only Player changes it.
extern uint32_t Stream;

// The player: which decoded WAV is loaded into Stream, for which row, where
// it is, whether it sounds and how loud.
//
// The row is kept as a persistent index of the list's model, the one record
// of it: it follows its row when rows above it are removed, and becomes
// invalid when its own row goes.
//
// It tells whoever shows it what happened through signals, and is itself
// what the desktop's media controls drive (MediaControl). While a stream
// sounds, a light timer looks at it to follow its position and to notice
// its end; nothing runs while nothing plays.
//
// A listed file's chapters are read from it on a worker thread as soon as it
// is loaded or its decode followed, so that they are known with the first
// sound. A book longer than ResumePlaces::LongFileMs keeps its place and
// speed whenever it stops (Pause or Stop, another file, Free at closing) and
// goes on from there the next time it is loaded; its end forgets the place.
// All times are in the book's time, whatever the speed.
//
// A WAV may hold a book from a place on rather than from its beginning, as
// a decode from the kept place writes it after a restart: its start then
// counts in every time told (position, length, chapters, the kept place),
// and a move to before that start, or far beyond what its decode has
// written, asks for a decode from there (DecodeWanted).
class Player final : public MediaControl {
    Q_OBJECT

public:
    // How often a sounding stream is looked at: the slider moves and the end
    // is noticed this often.
    static constexpr int WatchIntervalMs = 250;
    // How often a decode that has just started is looked at for the WAV it
    // grows: soon enough for the sound to start within half a second.
    static constexpr int GrowingWavLookMs = 25;
    // The growing WAV sits beside its final name with this ending.
    static constexpr const char *GrowingSuffix = ".part";
    // The length of a track whose decode has not said yet how long it is.
    static constexpr int64_t UnknownLength = -1;
    // A move this far beyond what a decode from a place has written is
    // sooner heard from a decode that starts there.
    static constexpr int64_t FarAheadMs = 10 * 60 * 1000;

    // Within this much of a chapter's start, Previous goes to the chapter
    // before; further in, to the start of this one.
    static constexpr int64_t PreviousChapterGraceMs = 3000;
    static constexpr double NormalSpeed = 1.0;
    // The speeds a listener picks from.
    static constexpr double Speeds[] = {0.75, 1.0, 1.25, 1.5, 1.75, 2.0};

    // placesFile is where the places of long books are kept; by default in
    // the user's state folder.
    explicit Player(QObject *parent = nullptr, const QString &placesFile = ResumePlaces::DefaultFile());
    ~Player() override;

    // Nothing loaded and no stream: the state at start-up.
    void Reset();
    // The WAV loaded into the stream, in the file system's encoding; empty
    // when none. Stop acts only when it is not empty.
    const QByteArray &PlayingFile() const { return File; }
    // The row whose WAV was loaded, where it is now; -1 when none, or when
    // that row has been removed.
    int32_t PlayingIndex() const { return Row.isValid() ? Row.row() : -1; }
    const QPersistentModelIndex &PlayingRow() const { return Row; }
    // True when wav is not the loaded file, or no stream is open.
    bool NeedsLoad(const QByteArray &wav) const;
    // Frees the previous stream, then opens wav for row. False when the
    // library cannot open it; the file and row are kept all the same, so the
    // next Play of any row tries again. source is the listed file the WAV
    // was decoded from: what the desktop is told plays. startMs is the place
    // in source where the WAV begins, 0 for a WAV of the whole file.
    bool Load(const QByteArray &wav, const QPersistentModelIndex &row, const QString &source = QString(),
              int64_t startMs = 0);
    // The loaded row is going away: silence it and forget it. The stream
    // itself stays until the next Load frees it.
    void Forget();
    // Frees the stream at shutdown.
    void Free();
    // The cover of the loaded track, for the desktop's media controls; it is
    // forgotten with the track.
    void SetArtUrl(const QUrl &url);

    // Sound at once while a decode runs: wav is the decode's final name,
    // whose growing form (wav + GrowingSuffix) is opened and played as soon
    // as the decoder has made it. Until the decode settles, the stream
    // stands for wav, so that the Play that follows the decode goes on with
    // it instead of loading it again. startMs is where the decode starts in
    // source; the sound starts there, whatever place is kept.
    void FollowDecode(const QByteArray &wav, const QPersistentModelIndex &row, const QString &source,
                      int64_t startMs = 0);
    // The stream (or the wait for it) came from a decode that has not
    // settled yet.
    bool FollowsDecode() const { return Following; }
    // Where the loaded WAV begins in its file: 0 for a whole file's.
    int64_t WavStartMs() const { return StartMs; }
    // The loaded WAV begins at a place of its file, and the next Play goes
    // on within it: its decode runs or it has not played to its end. Such a
    // WAV is the player's own and goes with the track.
    bool GoesOnInPart() const;
    // The decode that the player follows failed or was cancelled: its sound
    // stops and its stream is freed.
    void AbandonDecode();
    // The decode that the player follows has said how long its input is:
    // the length of the track from now on, until the finished WAV tells it
    // exactly.
    void SetDecodeLengthMs(int64_t lengthMs);

    // Where the loaded stream is, and how long it is, in milliseconds; 0
    // when nothing is loaded. While its decode runs, the length is the one
    // the decoder gave, or UnknownLength until it has given one: never the
    // part written so far.
    int64_t PositionMs() const;
    int64_t LengthMs() const;
    // Moves the loaded stream; kept within [0, length], and within what is
    // written while its decode runs. A WAV that begins at a place asks for
    // a decode instead (DecodeWanted) for a place before it, or one more
    // than FarAheadMs beyond what its decode has written.
    void SeekToMs(int64_t positionMs);

    // The place that a Play of the listed file path would start from: its
    // kept place, or 0. For the slider before the sound starts; once loaded,
    // PositionMs() tells it too, even while the decode has not reached it.
    int64_t KeptPlaceMs(const QString &path) const;

    // The chapters of the loaded file, empty until they are known (see
    // ChaptersChanged) and for a file without any.
    const ChapterList &Chapters() const { return ChapterItems; }
    // The chapter that sounds, -1 when none.
    int CurrentChapter() const { return ChapterIndex; }
    // Moves to the start of a chapter of the loaded file.
    void GoToChapter(int index);
    // To the next chapter; false, and nothing moved, after the last or
    // without chapters.
    bool NextChapter();
    // To the start of this chapter, or within PreviousChapterGraceMs of it to
    // the one before; false without chapters, or at the start of the first.
    bool PreviousChapter();

    // How fast the loaded book plays, at the same pitch: MinimumSpeed to
    // MaximumSpeed. A new file starts at its kept speed, or at NormalSpeed.
    double Speed() const override { return SpeedValue; }
    void SetSpeed(double speed) override;
    // The level of the sound, from 0 (silent) to 1 (as recorded); it holds
    // for every stream loaded from now on.
    double Volume() const override { return Level; }
    void SetVolume(double level) override;

    // The window's Play command, which the desktop's Play runs when nothing
    // is loaded: available tells whether it would play something now (a row
    // is selected and the window is idle), run runs it.
    void SetPlayCommand(std::function<bool()> available, std::function<void()> run);
    // What the Play command's available would tell may have changed.
    void PlayCommandChanged() { emit Changed(); }
    // The window's previous and next row, where Previous and Next go from a
    // file without chapters (or beyond its first and last): available tells
    // whether there is such a row, run plays it. Said changed with
    // PlayCommandChanged.
    void SetPreviousCommand(std::function<bool()> available, std::function<void()> run);
    void SetNextCommand(std::function<bool()> available, std::function<void()> run);

    // The Play command on the loaded stream: goes on from where it is, after
    // its end from the start. Once a decode has settled it only takes on the
    // stream that has sounded since the decode began.
    void PlayLoaded();

    // MediaControl: what the desktop's media controls see and do.
    // Play goes on from where the stream is; after its end, from the start.
    // With nothing loaded, it runs the window's Play command.
    void Play() override;
    // Silences the stream and keeps its position.
    void Pause() override;
    // The window's Stop: silences the stream and keeps its position, as
    // Pause does, so that the next Play goes on from there.
    void Stop() override;
    void SeekTo(int64_t positionUs) override;
    // By chapter first, then by row.
    void Next() override;
    void Previous() override;
    PlaybackStatus Status() const override { return State; }
    int64_t PositionUs() const override;
    Track CurrentTrack() const override;
    Capabilities CurrentCapabilities() const override;

signals:
    // Playing, paused or stopped: the status has changed.
    void StateChanged(MediaControl::PlaybackStatus status);
    // The position or the length moved on (while the stream sounds, every
    // WatchIntervalMs) or jumped.
    void PositionChanged(int64_t positionMs, int64_t lengthMs);
    // The stream has played to its end; the status is stopped.
    void TrackEnded();
    // The loaded file's chapters are known (or are none): Chapters().
    void ChaptersChanged();
    // Another chapter sounds, or none (-1).
    void ChapterChanged(int index);
    // The level or the speed changed, from any side: the window's own
    // control, the desktop's, or a kept place of the file loaded.
    void VolumeChanged(double level);
    void SpeedChanged(double speed);
    // The loaded WAV, which begins at a place of its file, does not hold
    // placeMs: a decode of the file from there is wanted, which the player
    // is then told to follow. Until then, and if none comes, nothing moves.
    void DecodeWanted(int64_t placeMs);

private:
    bool hasStream() const;
    // Sounds the loaded stream: the Play command's work.
    void playStream();
    bool playCommandAvailable() const;
    // The stream's own length: while its decode runs, what is written.
    int64_t streamLengthMs() const;
    // Gives a new stream the level of the sound.
    void applyVolume();
    void setState(PlaybackStatus state);
    void lookForGrowingWav();
    void watch();
    void stopWatching();
    void forgetTrack();
    // Frees the stream and forgets the track, then takes on wav for row.
    void replaceTrack(const QByteArray &wav, const QPersistentModelIndex &row, const QString &source);
    void readTags(const QByteArray &wav);
    // Gives a new stream the speed of the book.
    void applySpeed();
    void setSpeedValue(double speed);
    // The loaded file's kept place and speed, and its chapters, as a track starts.
    void takeKeptPlace();
    void readChapters();
    void chaptersRead(quint64 request, const ChapterList &chapters);
    void updateChapter();
    // Keeps the place of a long book, or forgets it at its start.
    void keepPlace();
    // Moves a stream that has just been made to the kept place; false while
    // the decode has not written that far yet.
    bool reachKeptPlace();
    bool rowCommandAvailable(const std::function<bool()> &available, const std::function<void()> &run) const;
    // Asks for a decode from placeMs, which the next track of this file
    // starts from, and which is the place kept meanwhile.
    void wantDecodeFrom(int64_t placeMs);
    // A WAV that begins at a place is of no use once its track goes.
    void removePartWav(const QByteArray &next);
    // The stream's position in the file's time.
    int64_t fileMs(double seconds) const;

    QByteArray File;
    // Where File begins in the listed file.
    int64_t StartMs = 0;
    // The place a decode was asked for from (wantDecodeFrom), until the
    // track that follows it is loaded; -1 for none.
    int64_t WantedPlaceMs = -1;
    QPersistentModelIndex Row;
    QString Source;
    QUrl ArtUrl;
    QString Title;
    QStringList Artists;
    PlaybackStatus State = PlaybackStatus::Stopped;
    bool Following = false;
    // The stream of the decode was started; the Play after the decode only
    // takes it on.
    bool TakenOver = false;
    int64_t ReportedLengthMs = -1;
    // What the decoder said its input lasts, while the player follows it.
    int64_t DecodeLengthMs = UnknownLength;
    double Level = 1.0;
    std::function<bool()> PlayCommandAvailable;
    std::function<void()> RunPlayCommand;
    std::function<bool()> PreviousRowAvailable;
    std::function<void()> RunPreviousRow;
    std::function<bool()> NextRowAvailable;
    std::function<void()> RunNextRow;
    double SpeedValue = NormalSpeed;
    ResumePlaces Places;
    // The kept place the stream goes to once it exists and holds it; -1 for none.
    int64_t PendingPlaceMs = -1;
    // Cleared by Pause while a decode is awaited for a kept place: the
    // listener no longer wants the sound when the place is reached.
    bool SoundWanted = true;
    ChapterList ChapterItems;
    int ChapterIndex = -1;
    // Counts the reads of chapters, so that a late one for a file that is
    // gone is not taken for the file now loaded.
    quint64 ChapterRequest = 0;
    QThreadPool *Readers = nullptr;
    QTimer *Watch = nullptr;
    QTimer *GrowingLook = nullptr;
};
