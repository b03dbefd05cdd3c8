#include "app/Notifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {

constexpr const char *NotificationsInterface = "org.freedesktop.Notifications";
// The action a service invokes when the notification itself is clicked.
constexpr const char *DefaultAction = "default";
// Let the service choose how long a notification stays.
constexpr int ServerDefaultTimeout = -1;

} // namespace

Notifier::Notifier(const QString &desktopEntry, const QString &iconName, const QDBusConnection &bus,
                   QObject *parent)
    : QObject(parent), Bus(bus), DesktopEntry(desktopEntry), IconName(iconName)
{
    if (!Bus.isConnected())
        return;
    // Subscribed before anything is shown, so that no click can come first.
    // Qt follows the name to whichever process owns it, also one that the bus
    // starts for the first Notify; the ids we keep filter out the clicks on
    // other programs' notifications.
    const QString service = QString::fromLatin1(ServiceName);
    Bus.connect(service, QString::fromLatin1(ObjectPath), QString::fromLatin1(NotificationsInterface),
                QStringLiteral("ActionInvoked"), this, SLOT(actionInvoked(uint, QString)));
    Bus.connect(service, QString::fromLatin1(ObjectPath), QString::fromLatin1(NotificationsInterface),
                QStringLiteral("NotificationClosed"), this, SLOT(notificationClosed(uint, uint)));
}

void Notifier::Notify(const QString &summary, const QString &body)
{
    if (!Bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(ServiceName),
                                                       QString::fromLatin1(ObjectPath),
                                                       QString::fromLatin1(NotificationsInterface),
                                                       QStringLiteral("Notify"));
    const QStringList actions{QString::fromLatin1(DefaultAction), tr("Show")};
    const QVariantMap hints{{QStringLiteral("desktop-entry"), DesktopEntry}};
    call << QStringLiteral("Quavermill") << uint(0) << IconName << summary << body << actions << hints
         << ServerDefaultTimeout;
    auto *watcher = new QDBusPendingCallWatcher(Bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &Notifier::notifyAnswered);
}

void Notifier::notifyAnswered(QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    const QDBusPendingReply<uint> reply = *watcher;
    if (reply.isError()) {
        emit Answered(false);
        return;
    }
    Shown.insert(reply.value());
    emit Answered(true);
}

void Notifier::actionInvoked(uint id, const QString &actionKey)
{
    if (!Shown.contains(id) || actionKey != QLatin1String(DefaultAction))
        return;
    if (Activate)
        Activate();
}

void Notifier::notificationClosed(uint id, uint)
{
    Shown.remove(id);
}
