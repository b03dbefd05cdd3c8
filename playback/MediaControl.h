#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>

// What a desktop's media controls may see and do with the player. The player
// of playback/ implements it; the MPRIS service (Mpris.h) only translates
// between this and the session bus, so nothing here knows of D-Bus or of the
// window.
//
// Times are in microseconds, the unit of the desktop's media controls, and
// always in the book's time, whatever the speed.
class MediaControl : public QObject {
    Q_OBJECT
public:
    enum class PlaybackStatus { Stopped, Playing, Paused };

    // The loaded track; a default Track (empty url) means none is loaded.
    struct Track {
        QUrl Url;             // the file that plays, as a file:// url
        QString Title;        // from the file's tags; empty: the service shows the file's name
        QStringList Artists;  // from the file's tags; may be empty
        int64_t LengthUs = 0; // 0 while unknown
        QUrl ArtUrl;          // a file:// url of the cover; empty without one
        bool operator==(const Track &) const = default;
    };

    // What the player can do right now; the service reports these as they are.
    struct Capabilities {
        bool CanPlay = false;
        bool CanPause = false;
        bool CanSeek = false;
        // Next and Previous would move: to another chapter, or another row.
        bool CanGoNext = false;
        bool CanGoPrevious = false;
        bool operator==(const Capabilities &) const = default;
    };

    // The speeds the player offers, in the book's time per wall time.
    static constexpr double MinimumSpeed = 0.75;
    static constexpr double MaximumSpeed = 2.0;

    using QObject::QObject;

    virtual void Play() = 0;
    virtual void Pause() = 0;
    // As the window's Stop does: silent, the place kept (status Paused).
    virtual void Stop() = 0;
    // Moves to an absolute position within the loaded track; the service has
    // already kept it within [0, length].
    virtual void SeekTo(int64_t positionUs) = 0;
    // By chapter within a book that has them, otherwise by row of the list.
    virtual void Next() = 0;
    virtual void Previous() = 0;

    virtual PlaybackStatus Status() const = 0;
    // Read whenever a client asks: the position is never signalled.
    virtual int64_t PositionUs() const = 0;
    virtual Track CurrentTrack() const = 0;
    virtual Capabilities CurrentCapabilities() const = 0;
    // The level of the sound, 0 (silent) to 1 (as recorded); the service
    // has already kept a client's value within that range.
    virtual double Volume() const = 0;
    virtual void SetVolume(double level) = 0;
    // How fast the book plays, at the same pitch; the service has already
    // kept a client's value within MinimumSpeed and MaximumSpeed.
    virtual double Speed() const = 0;
    virtual void SetSpeed(double speed) = 0;

signals:
    // Emitted by the implementation after the status, the track (or its
    // length or tags), the capabilities, the volume or the speed changed; the service compares with
    // what it last reported and signals only real changes.
    void Changed();
    // Emitted whenever the position jumped instead of running on: a seek from
    // any side (the window's slider, a client), or a restart from the start.
    void Seeked(int64_t positionUs);
};
