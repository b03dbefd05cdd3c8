#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

class MediaControl;

// The player on the session bus for the desktop's media keys and controls
// (MPRIS 2: the root and player interfaces, no track list). A thin layer over
// MediaControl: every decision about playing stays with the player.
//
// Nothing is on the bus until Register() succeeds; the destructor takes the
// name and the object off it again. The MediaControl must outlive the service.
class MprisService final : public QObject {
public:
    static constexpr const char *ServiceName = "org.mpris.MediaPlayer2.quavermill";
    static constexpr const char *ObjectPath = "/org/mpris/MediaPlayer2";

    // desktopEntry is the installed desktop file's name without ".desktop";
    // raise brings the window up (the root interface's Raise). Without a
    // raise handler the service says it cannot raise.
    MprisService(MediaControl &control, const QString &desktopEntry, std::function<void()> raise,
                 QObject *parent = nullptr);
    ~MprisService() override;

    // Exports the service on bus and takes the well-known name, or, while
    // another connection holds it, waits in the bus's queue to be handed it.
    // False, with nothing registered, when there is no bus or this
    // connection exports a player already.
    bool Register(const QDBusConnection &bus = QDBusConnection::sessionBus());
    // The service holds the name: the desktop sees it.
    bool IsRegistered() const { return Registered; }

private:
    QDBusConnection Bus;
    bool Registered = false;
    // Registered, but the name is still another's.
    bool Waiting = false;
};
