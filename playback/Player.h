#pragma once

#include <QByteArray>
#include <QPersistentModelIndex>
#include <QString>

#include <cstdint>

#include "playback/MediaControl.h"

class QTimer;

// Handle of the one playback stream, shared by the whole program; 0 when
// none. Only TPlayer changes it.
extern uint32_t Stream;

// The player: which decoded WAV is loaded into Stream, for which row, where
// it is and whether it sounds, and the row that shows the playing mark.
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

    explicit TPlayer(QObject *parent = nullptr);
    ~TPlayer() override;

    // Nothing loaded and no stream: the state at start-up.
    void Reset();
    // The WAV loaded into the stream, in the file system's encoding; empty
    // when none. Stop acts only when it is not empty.
    const QByteArray &PlayingFile() const { return File; }
    // The row whose WAV was loaded; -1 when none.
    int32_t PlayingIndex() const { return Index; }
    // True when wav is not the loaded file, or no stream is open.
    bool NeedsLoad(const QByteArray &wav) const;
    // Frees the previous stream, then opens wav for row. False when the
    // library cannot open it; the file and row are kept all the same, so the
    // next Play of any row tries again. source is the listed file the WAV
    // was decoded from: what the desktop is told plays.
    bool Load(const QByteArray &wav, int32_t row, const QString &source = QString());
    // The loaded row is going away: silence it and forget it. The stream
    // itself stays until the next Load frees it.
    void Forget();
    // Frees the stream at shutdown.
    void Free();

    // Sound at once while a decode runs: wav is the decode's final name,
    // whose growing form (wav + GrowingSuffix) is opened and played as soon
    // as the decoder has made it. Until the decode settles, the stream
    // stands for wav, so that the Play that follows the decode goes on with
    // it instead of loading it again.
    void FollowDecode(const QByteArray &wav, int32_t row, const QString &source);
    // The stream (or the wait for it) came from a decode that has not
    // settled yet.
    bool FollowsDecode() const { return Following; }
    // The decode that the player follows failed or was cancelled: its sound
    // stops and its stream is freed.
    void AbandonDecode();

    // Where the loaded stream is, and how long it is, in milliseconds; 0
    // when nothing is loaded. While its decode runs, the length is what has
    // been written so far.
    int64_t PositionMs() const;
    int64_t LengthMs() const;
    // Moves the loaded stream; kept within [0, length].
    void SeekToMs(int64_t positionMs);

    // The list entry that carries the playing mark; invalid when none.
    const QPersistentModelIndex &MarkedRow() const { return Marked; }
    void SetMarkedRow(const QPersistentModelIndex &row) { Marked = row; }

    // The Play command on the loaded stream: goes on from where it is, after
    // its end from the start. Once a decode has settled it only takes on the
    // stream that has sounded since the decode began.
    void PlayLoaded();

    // MediaControl: what the desktop's media controls see and do.
    // Play goes on from where the stream is; after its end, from the start.
    void Play() override;
    // Silences the stream and keeps its position.
    void Pause() override;
    // Silences the stream and goes back to its start.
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
    void setState(PlaybackStatus state);
    void lookForGrowingWav();
    void watch();
    void stopWatching();
    void forgetTrack();
    // Frees the stream and forgets the track, then takes on wav for row.
    void replaceTrack(const QByteArray &wav, int32_t row, const QString &source);
    void readTags(const QByteArray &wav);

    QByteArray File;
    int32_t Index = -1;
    QString Source;
    QString Title;
    QStringList Artists;
    QPersistentModelIndex Marked;
    PlaybackStatus State = PlaybackStatus::Stopped;
    bool Following = false;
    // The stream of the decode was started; the Play after the decode only
    // takes it on.
    bool TakenOver = false;
    int64_t ReportedLengthMs = -1;
    QTimer *Watch = nullptr;
    QTimer *GrowingLook = nullptr;
};
