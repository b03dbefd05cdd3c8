#pragma once

#include <QByteArray>
#include <QPersistentModelIndex>
#include <QString>

#include <cstdint>
#include <functional>

#include "playback/MediaControl.h"

class QTimer;

// Handle of the one playback stream, shared by the whole program; 0 when
// none. Only TPlayer changes it.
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
class TPlayer final : public MediaControl {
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

    explicit TPlayer(QObject *parent = nullptr);
    ~TPlayer() override;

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
    // was decoded from: what the desktop is told plays.
    bool Load(const QByteArray &wav, const QPersistentModelIndex &row, const QString &source = QString());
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
    // it instead of loading it again.
    void FollowDecode(const QByteArray &wav, const QPersistentModelIndex &row, const QString &source);
    // The stream (or the wait for it) came from a decode that has not
    // settled yet.
    bool FollowsDecode() const { return Following; }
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
    // written while its decode runs.
    void SeekToMs(int64_t positionMs);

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

    QByteArray File;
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
    QTimer *Watch = nullptr;
    QTimer *GrowingLook = nullptr;
};
