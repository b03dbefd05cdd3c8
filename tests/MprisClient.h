#pragma once

// A client of its own on the test's session bus, as a desktop's media
// controls are: it sees the signals our player sends, calls its methods and
// reads its properties. Our player answers from this very thread, so every
// call runs the event loop while it waits.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>

#include "playback/Mpris.h"

namespace qmtest {

class MprisClient final : public QObject {
    Q_OBJECT
public:
    QList<QVariantMap> Changes;
    QList<qlonglong> Seeks;

    const QString Service = QString::fromLatin1(MprisService::ServiceName);
    const QString Path = QString::fromLatin1(MprisService::ObjectPath);
    const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

    MprisClient() : Bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client")))
    {
        Bus.connect(Service, Path, QStringLiteral("org.freedesktop.DBus.Properties"),
                    QStringLiteral("PropertiesChanged"), this,
                    SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        Bus.connect(Service, Path, PlayerInterface, QStringLiteral("Seeked"), this, SLOT(seeked(qlonglong)));
        // A round trip to the bus, so that the subscriptions above are in
        // force before the test makes anything happen.
        Bus.interface()->isServiceRegistered(Service);
    }
    ~MprisClient() override { QDBusConnection::disconnectFromBus(QStringLiteral("client")); }

    bool Registered() { return Bus.interface()->isServiceRegistered(Service); }

    QDBusMessage Call(const QString &interface, const QString &method, const QVariantList &arguments = {})
    {
        QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, interface, method);
        call.setArguments(arguments);
        return Bus.call(call, QDBus::BlockWithGui);
    }

    QVariant Get(const QString &property)
    {
        const QDBusMessage reply = Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {PlayerInterface, property});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().constFirst().value<QDBusVariant>().variant();
    }

    bool Set(const QString &property, const QVariant &value)
    {
        const QDBusMessage reply = Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                                        {PlayerInterface, property, QVariant::fromValue(QDBusVariant(value))});
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    QVariantMap Metadata()
    {
        QVariantMap metadata;
        Get(QStringLiteral("Metadata")).value<QDBusArgument>() >> metadata;
        return metadata;
    }

    QString TrackId() { return Metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(); }

    bool SawStatus(const QString &status) const
    {
        return std::any_of(Changes.begin(), Changes.end(), [&](const QVariantMap &changed) {
            return changed.value(QStringLiteral("PlaybackStatus")).toString() == status;
        });
    }

private slots:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        if (interface == PlayerInterface)
            Changes << changed;
    }
    void seeked(qlonglong position) { Seeks << position; }

private:
    QDBusConnection Bus;
};

} // namespace qmtest
