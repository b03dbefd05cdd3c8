#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QDBusPendingCallWatcher;

// Desktop notifications through the desktop's notification service
// (org.freedesktop.Notifications). Clicking one of ours calls the activation
// handler, which raises the window.
//
// Every call is asynchronous: a slow or missing service never holds up the
// window. With no bus or no service nothing is shown and nothing fails.
class Notifier final : public QObject {
    Q_OBJECT
public:
    static constexpr const char *ServiceName = "org.freedesktop.Notifications";
    static constexpr const char *ObjectPath = "/org/freedesktop/Notifications";

    // desktopEntry is the installed desktop file's name without ".desktop",
    // iconName the program's icon in the icon theme.
    Notifier(const QString &desktopEntry, const QString &iconName,
             const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    void SetActivationHandler(std::function<void()> handler) { Activate = std::move(handler); }

    // Shows summary and body; returns at once.
    void Notify(const QString &summary, const QString &body);

signals:
    // The service's answer to a Notify: shown or not (no service, or it
    // refused). Nothing is emitted when there is no bus at all.
    void Answered(bool shown);

private slots:
    void actionInvoked(uint id, const QString &actionKey);
    void notificationClosed(uint id, uint reason);

private:
    void notifyAnswered(QDBusPendingCallWatcher *watcher);

    QDBusConnection Bus;
    QString DesktopEntry;
    QString IconName;
    std::function<void()> Activate;
    // Our notifications still on screen; the service's signals for other
    // programs' notifications reach us too.
    QSet<uint> Shown;
};
