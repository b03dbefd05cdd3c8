// Desktop notifications, shown by a notification service that the test puts
// on its private bus, and with no service at all.

#include "app/Notifier.h"
#include "tests/DBusSupport.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QVariantMap>

#include <gtest/gtest.h>

using qmtest::WaitUntil;

namespace {

const QString DesktopEntry = QStringLiteral("org.example.Quavermill");
const QString IconName = QStringLiteral("quavermill");

// The desktop's side: shows (records) what it is sent, and lets the test
// click and close notifications as a person would.
class FakeNotificationService final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        QString app;
        uint replaces;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };
    QList<Shown> Received;

    bool Start() { return Bus.Start(this); }

public slots:
    uint Notify(const QString &app, uint replaces, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        Received.append({app, replaces, icon, summary, body, actions, hints, timeout});
        return uint(100 + Received.size());
    }

signals:
    void ActionInvoked(uint id, const QString &action_key);
    void NotificationClosed(uint id, uint reason);

private:
    qmtest::ServiceConnection Bus{QStringLiteral("notifications"), Notifier::ServiceName, Notifier::ObjectPath};
};

constexpr uint ClosedByUser = 2;

class Notifications : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server.Start());
        notifier.SetActivationHandler([this] { ++Raised; });
        QObject::connect(&notifier, &Notifier::Answered, [this](bool shown) { Answers << shown; });
    }

    // Shows one notification and returns the id the service gave it.
    uint Show(const QString &summary, const QString &body)
    {
        const qsizetype before = Answers.size();
        notifier.Notify(summary, body);
        EXPECT_TRUE(WaitUntil([&] { return Answers.size() > before; }));
        return uint(100 + Server.Received.size());
    }

    FakeNotificationService Server;
    Notifier notifier{DesktopEntry, IconName};
    int Raised = 0;
    QList<bool> Answers;
};

TEST_F(Notifications, TheServiceIsToldWhoWeAreAndWhatHappened)
{
    Show(QStringLiteral("Conversion finished"), QStringLiteral("12 files converted, 1 failed"));

    ASSERT_EQ(Server.Received.size(), 1);
    const FakeNotificationService::Shown &shown = Server.Received.constFirst();
    EXPECT_EQ(shown.app, "Quavermill");
    EXPECT_EQ(shown.replaces, 0u);
    EXPECT_EQ(shown.icon, IconName);
    EXPECT_EQ(shown.summary, "Conversion finished");
    EXPECT_EQ(shown.body, "12 files converted, 1 failed");
    // Actions come as key and label pairs; "default" is a click on the
    // notification itself.
    ASSERT_EQ(shown.actions.size(), 2);
    EXPECT_EQ(shown.actions[0], "default");
    EXPECT_EQ(shown.hints.value(QStringLiteral("desktop-entry")).toString(), DesktopEntry);
    EXPECT_EQ(shown.timeout, -1);
    EXPECT_EQ(Answers, QList<bool>{true});
}

TEST_F(Notifications, OnlyAClickOnOneOfOursStillShownRaisesTheWindow)
{
    const uint first = Show(QStringLiteral("Done"), QStringLiteral("a"));
    const uint second = Show(QStringLiteral("Done"), QStringLiteral("b"));

    emit Server.ActionInvoked(7, QStringLiteral("default"));        // another program's
    emit Server.ActionInvoked(first, QStringLiteral("reply"));      // not the click
    emit Server.ActionInvoked(first, QStringLiteral("default"));
    ASSERT_TRUE(WaitUntil([&] { return Raised == 1; }));

    // A closed one is forgotten: a late click on it does nothing, while one
    // on the other still raises. Signals keep their order on the bus, so the
    // second raise is the sign that the ignored one was seen and ignored.
    emit Server.NotificationClosed(first, ClosedByUser);
    emit Server.ActionInvoked(first, QStringLiteral("default"));
    emit Server.ActionInvoked(second, QStringLiteral("default"));
    ASSERT_TRUE(WaitUntil([&] { return Raised >= 2; }));
    EXPECT_EQ(Raised, 2);
}

TEST(NotificationsWithoutService, NotifyReturnsAndNothingIsShown)
{
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString::fromLatin1(Notifier::ServiceName)));
    Notifier notifier(DesktopEntry, IconName);
    int raised = 0;
    notifier.SetActivationHandler([&] { ++raised; });
    QList<bool> answers;
    QObject::connect(&notifier, &Notifier::Answered, [&](bool shown) { answers << shown; });

    notifier.Notify(QStringLiteral("Done"), QStringLiteral("body"));
    ASSERT_TRUE(WaitUntil([&] { return !answers.isEmpty(); }));
    EXPECT_EQ(answers, QList<bool>{false});
    EXPECT_EQ(raised, 0);
}

// Run where the session bus address leads nowhere (see dbus.cmake).
TEST(NoBusNotifications, NotifyReturnsAndNothingHappens)
{
    ASSERT_FALSE(QDBusConnection::sessionBus().isConnected());
    Notifier notifier(DesktopEntry, IconName);
    int answers = 0;
    QObject::connect(&notifier, &Notifier::Answered, [&] { ++answers; });
    notifier.Notify(QStringLiteral("Done"), QStringLiteral("body"));
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "test_notifier.moc"
