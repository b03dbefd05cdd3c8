#include "playback/Mpris.h"

#include "playback/MediaControl.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char *RootInterface = "org.mpris.MediaPlayer2";
constexpr const char *PlayerInterface = "org.mpris.MediaPlayer2.Player";
constexpr const char *PropertiesInterface = "org.freedesktop.DBus.Properties";

// The id that MPRIS reserves for "no track". Our own ids lie outside
// /org/mpris, which the MPRIS namespace keeps for itself.
constexpr const char *NoTrackId = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
constexpr const char *TrackIdPrefix = "/org/quavermill/Track/";

QString StatusText(MediaControl::PlaybackStatus status)
{
    switch (status) {
    case MediaControl::PlaybackStatus::Playing: return QStringLiteral("Playing");
    case MediaControl::PlaybackStatus::Paused: return QStringLiteral("Paused");
    case MediaControl::PlaybackStatus::Stopped: break;
    }
    return QStringLiteral("Stopped");
}

} // namespace

// org.mpris.MediaPlayer2: who we are and what the desktop may do with the window.
class MprisRootAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)

public:
    MprisRootAdaptor(QObject *service, const QString &desktopEntry, std::function<void()> raise)
        : QDBusAbstractAdaptor(service), Entry(desktopEntry), RaiseWindow(std::move(raise))
    {
    }

    QString Identity() const { return QStringLiteral("Quavermill"); }
    QString DesktopEntry() const { return Entry; }
    // Quitting from a panel would bypass the window's own closing, which
    // waits for a running job; the window is closed as a window.
    bool CanQuit() const { return false; }
    bool CanRaise() const { return bool(RaiseWindow); }
    bool HasTrackList() const { return false; }
    // OpenUri is not offered, so no scheme or type can be opened through it.
    QStringList SupportedUriSchemes() const { return {}; }
    QStringList SupportedMimeTypes() const { return {}; }

public slots:
    void Raise()
    {
        if (RaiseWindow)
            RaiseWindow();
    }
    void Quit() {}

private:
    QString Entry;
    std::function<void()> RaiseWindow;
};

// org.mpris.MediaPlayer2.Player: the MPRIS rules for each call (clamping,
// stale track ids, what "cannot" means) over MediaControl's plain operations.
class MprisPlayerAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(double Rate READ Rate WRITE SetRate)
    Q_PROPERTY(double MinimumRate READ MinimumRate)
    Q_PROPERTY(double MaximumRate READ MaximumRate)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanPlay READ CanPlay)
    Q_PROPERTY(bool CanPause READ CanPause)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ CanControl)

public:
    MprisPlayerAdaptor(QObject *service, MediaControl &control)
        : QDBusAbstractAdaptor(service), Control(control)
    {
        Reported = Snapshot();
        connect(&Control, &MediaControl::Changed, this, &MprisPlayerAdaptor::reportChanges);
        connect(&Control, &MediaControl::Seeked, this,
                [this](int64_t positionUs) { emit Seeked(qlonglong(positionUs)); });
    }

    void SetBus(const QDBusConnection &bus) { Bus = bus; }

    QString PlaybackStatus() const { return StatusText(Control.Status()); }
    // The speed of the book at the same pitch. MPRIS reserves a rate of 0
    // for Pause; other rates outside the player's range are kept within it.
    double Rate() const { return Control.Speed(); }
    void SetRate(double rate)
    {
        if (std::isnan(rate))
            return;
        if (rate <= 0.0) {
            Pause();
            return;
        }
        Control.SetSpeed(std::clamp(rate, MediaControl::MinimumSpeed, MediaControl::MaximumSpeed));
    }
    double MinimumRate() const { return MediaControl::MinimumSpeed; }
    double MaximumRate() const { return MediaControl::MaximumSpeed; }
    // The player's own level, which it does not raise above the recording's;
    // below 0 is silence, as MPRIS asks.
    double Volume() const { return Control.Volume(); }
    void SetVolume(double level)
    {
        if (!std::isnan(level))
            Control.SetVolume(std::clamp(level, 0.0, 1.0));
    }
    QVariantMap Metadata() { return MetadataOf(Control.CurrentTrack()); }
    qlonglong Position() const { return Control.PositionUs(); }
    bool CanGoNext() const { return Control.CurrentCapabilities().CanGoNext; }
    bool CanGoPrevious() const { return Control.CurrentCapabilities().CanGoPrevious; }
    bool CanPlay() const { return Control.CurrentCapabilities().CanPlay; }
    bool CanPause() const { return Control.CurrentCapabilities().CanPause; }
    bool CanSeek() const { return Control.CurrentCapabilities().CanSeek; }
    // Every call above reaches the player, and every Can... property tells
    // whether it acts now, so the player can be controlled: always true.
    bool CanControl() const { return true; }

public slots:
    // By chapter within a book, otherwise to the window's next or previous row.
    void Next()
    {
        if (CanGoNext())
            Control.Next();
    }
    void Previous()
    {
        if (CanGoPrevious())
            Control.Previous();
    }

    void Play()
    {
        if (CanPlay())
            Control.Play();
    }
    void Pause()
    {
        if (CanPause())
            Control.Pause();
    }
    void PlayPause()
    {
        if (Control.Status() == MediaControl::PlaybackStatus::Playing)
            Pause();
        else
            Play();
    }
    // As the window's Stop: the sound stops and keeps its place, and the
    // status says Paused, so that Play goes on from there as the status
    // tells rather than from the start.
    void Stop() { Control.Stop(); }

    // The argument names are those of the interface, which clients see.
    void Seek(qlonglong Offset)
    {
        if (!CanSeek())
            return;
        const int64_t length = Control.CurrentTrack().LengthUs;
        int64_t target = 0;
        // Any offset may come over the bus; one that overflows is past an end.
        const bool overflows = __builtin_add_overflow(Control.PositionUs(), Offset, &target);
        if (overflows && Offset < 0)
            target = 0;
        // Past the end MPRIS asks for Next, which has nothing to go to.
        if ((overflows && Offset > 0) || (length > 0 && target > length))
            return;
        Control.SeekTo(std::max<int64_t>(0, target));
    }

    void SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
    {
        if (!CanSeek() || Position < 0)
            return;
        const MediaControl::Track track = Control.CurrentTrack();
        // An id from before a track change is stale: the client meant a
        // position in another file.
        if (track.Url.isEmpty() || TrackId.path() != TrackIdOf(track))
            return;
        if (track.LengthUs > 0 && Position > track.LengthUs)
            return;
        Control.SeekTo(Position);
    }

    void OpenUri(const QString &Uri, const QDBusMessage &message)
    {
        Q_UNUSED(Uri);
        message.setDelayedReply(true);
        Bus.send(message.createErrorReply(QDBusError::NotSupported,
                                          QStringLiteral("Quavermill opens files through its own list")));
    }

signals:
    void Seeked(qlonglong Position);

private:
    // What PropertiesChanged last told the clients, to send only real changes.
    struct State {
        QString Status;
        QVariantMap Metadata;
        MediaControl::Capabilities Capabilities;
        double Volume = 1.0;
        double Rate = 1.0;
    };

    State Snapshot()
    {
        return {PlaybackStatus(), Metadata(), Control.CurrentCapabilities(), Control.Volume(), Control.Speed()};
    }

    // A new id whenever another file is loaded; tags or a length that become
    // known later keep it, so that a SetPosition in flight is not refused.
    const QString &TrackIdOf(const MediaControl::Track &track)
    {
        if (track.Url != CurrentUrl) {
            CurrentUrl = track.Url;
            CurrentTrackId = track.Url.isEmpty() ? QString::fromLatin1(NoTrackId)
                                                 : TrackIdPrefix + QString::number(++TrackNumber);
        }
        return CurrentTrackId;
    }

    QVariantMap MetadataOf(const MediaControl::Track &track)
    {
        QVariantMap map;
        map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(TrackIdOf(track))));
        if (track.Url.isEmpty())
            return map;
        map.insert(QStringLiteral("xesam:title"), track.Title.isEmpty() ? track.Url.fileName() : track.Title);
        if (!track.Artists.isEmpty())
            map.insert(QStringLiteral("xesam:artist"), track.Artists);
        if (track.LengthUs > 0)
            map.insert(QStringLiteral("mpris:length"), qlonglong(track.LengthUs));
        map.insert(QStringLiteral("xesam:url"), QString::fromLatin1(track.Url.toEncoded()));
        if (!track.ArtUrl.isEmpty())
            map.insert(QStringLiteral("mpris:artUrl"), QString::fromLatin1(track.ArtUrl.toEncoded()));
        return map;
    }

    void reportChanges()
    {
        const State now = Snapshot();
        QVariantMap changed;
        if (now.Status != Reported.Status)
            changed.insert(QStringLiteral("PlaybackStatus"), now.Status);
        if (now.Metadata != Reported.Metadata)
            changed.insert(QStringLiteral("Metadata"), now.Metadata);
        if (now.Capabilities.CanPlay != Reported.Capabilities.CanPlay)
            changed.insert(QStringLiteral("CanPlay"), now.Capabilities.CanPlay);
        if (now.Capabilities.CanPause != Reported.Capabilities.CanPause)
            changed.insert(QStringLiteral("CanPause"), now.Capabilities.CanPause);
        if (now.Capabilities.CanSeek != Reported.Capabilities.CanSeek)
            changed.insert(QStringLiteral("CanSeek"), now.Capabilities.CanSeek);
        if (now.Capabilities.CanGoNext != Reported.Capabilities.CanGoNext)
            changed.insert(QStringLiteral("CanGoNext"), now.Capabilities.CanGoNext);
        if (now.Capabilities.CanGoPrevious != Reported.Capabilities.CanGoPrevious)
            changed.insert(QStringLiteral("CanGoPrevious"), now.Capabilities.CanGoPrevious);
        if (now.Volume != Reported.Volume)
            changed.insert(QStringLiteral("Volume"), now.Volume);
        if (now.Rate != Reported.Rate)
            changed.insert(QStringLiteral("Rate"), now.Rate);
        Reported = now;
        if (changed.isEmpty() || !Bus.isConnected())
            return;
        QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(MprisService::ObjectPath),
                                                         QString::fromLatin1(PropertiesInterface),
                                                         QStringLiteral("PropertiesChanged"));
        signal << QString::fromLatin1(PlayerInterface) << changed << QStringList();
        Bus.send(signal);
    }

    MediaControl &Control;
    QDBusConnection Bus{QString()};
    State Reported;
    QUrl CurrentUrl;
    QString CurrentTrackId = QString::fromLatin1(NoTrackId);
    quint64 TrackNumber = 0;
};

MprisService::MprisService(MediaControl &control, const QString &desktopEntry, std::function<void()> raise,
                           QObject *parent)
    : QObject(parent), Bus(QString())
{
    new MprisRootAdaptor(this, desktopEntry, std::move(raise));
    new MprisPlayerAdaptor(this, control);
}

MprisService::~MprisService()
{
    if (!Registered && !Waiting)
        return;
    // Also leaves the queue for a name that never came.
    Bus.unregisterService(QString::fromLatin1(ServiceName));
    Bus.unregisterObject(QString::fromLatin1(ObjectPath));
}

bool MprisService::Register(const QDBusConnection &bus)
{
    if (Registered || Waiting || !bus.isConnected())
        return false;
    Bus = bus;
    if (!Bus.registerObject(QString::fromLatin1(ObjectPath), this, QDBusConnection::ExportAdaptors))
        return false;
    // The name may still be held by a window of ours that is closing. The
    // bus keeps this one in its queue and hands the name over as soon as the
    // other lets it go, so the media controls are not lost for the session.
    QDBusConnectionInterface *names = Bus.interface();
    connect(names, &QDBusConnectionInterface::serviceRegistered, this, [this](const QString &name) {
        if (name != QLatin1String(ServiceName) || !Waiting)
            return;
        Waiting = false;
        Registered = true;
    });
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        names->registerService(QString::fromLatin1(ServiceName), QDBusConnectionInterface::QueueService,
                               QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() == QDBusConnectionInterface::ServiceNotRegistered) {
        disconnect(names, nullptr, this, nullptr);
        Bus.unregisterObject(QString::fromLatin1(ObjectPath));
        return false;
    }
    findChild<MprisPlayerAdaptor *>()->SetBus(Bus);
    Registered = reply.value() == QDBusConnectionInterface::ServiceRegistered;
    Waiting = !Registered;
    return true;
}

#include "Mpris.moc"
