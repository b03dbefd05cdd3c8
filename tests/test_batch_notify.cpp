// The end of a long job while the window is not the active one: a desktop
// notification, shown by a notification service on the test's private bus,
// and a click on it brings the window up.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QLabel>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/AACUnit.h"
#include "app/Notifier.h"
#include "tests/DBusSupport.h"
#include "tests/WindowSupport.h"
#include "tests/standins/ChildProcess.h"

namespace {

const QString StandinDir = QStringLiteral(QM_TEST_BIN_DIR "/standins/");

// The desktop's side: records what it is asked to show.
class NotificationService final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList Shown;   // "summary|body"

    bool Start() { return Bus.Start(this); }

public slots:
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        Shown << summary + QLatin1Char('|') + body;
        return static_cast<uint>(Shown.size());
    }

signals:
    void ActionInvoked(uint id, const QString &action_key);

private:
    qmtest::ServiceConnection Bus{QStringLiteral("notifications"), Notifier::ServiceName, Notifier::ObjectPath};
};

// A window that is never shown is not the active one: the user is away.
std::unique_ptr<TAACForm> awayWindow(qmtest::AppFolder &folder, qmtest::ScriptedDialogs &dialogs)
{
    EXPECT_TRUE(qmtest::LinkComponents(folder));
    QFile::remove(folder.path() + "aaccodec2.dll");
    EXPECT_TRUE(QFile::link(StandinDir + "decoder_slow/aaccodec2.dll", folder.path() + "aaccodec2.dll"));
    auto form = qmtest::NewWindow(dialogs, folder.executable());
    form->AddFile(folder.makeFile("song.aac"), true);
    return form;
}

TEST(JobEndNotification, LongJobSaysSoAndAClickRaisesTheWindow)
{
    NotificationService service;
    ASSERT_TRUE(service.Start());
    qmtest::AppFolder folder;
    qmtest::ScriptedDialogs dialogs;
    auto form = awayWindow(folder, dialogs);

    {
        // A short job ends while the user could still be watching.
        form->PlayToolButtonClick();
        ASSERT_TRUE(qmtest::RunUntilIdle(*form));
        QCoreApplication::processEvents();
        EXPECT_TRUE(service.Shown.isEmpty());
    }

    form->StopToolButtonClick();
    form->SetRowSubItem(0, WavSubItem, QString());
    qmtest::ScopedEnv slow("QM_STANDIN_SLEEP_MS", "11000");
    form->PlayToolButtonClick();
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    ASSERT_TRUE(qmtest::WaitUntil([&] { return !service.Shown.isEmpty(); }));
    EXPECT_EQ(service.Shown, QStringList{"Quavermill: done|\"song.aac\" is done."}) << "it names the file";
    EXPECT_TRUE(dialogs.messages().empty());

    EXPECT_FALSE(form->isVisible());
    emit service.ActionInvoked(1, QStringLiteral("default"));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return form->isVisible(); })) << "the click brings the window up";
}

// A long batch in which one file of three failed: done, with the failure
// counted, not "failed".
TEST(JobEndNotification, BatchWithAFailureSaysDoneAndCountsIt)
{
    NotificationService service;
    ASSERT_TRUE(service.Start());
    qmtest::AppFolder folder;
    qmtest::ScriptedDialogs dialogs;
    ASSERT_TRUE(qmtest::LinkComponents(folder));
    QFile::remove(folder.path() + "aaccodec3.dll");
    ASSERT_TRUE(QFile::link(StandinDir + "encoder_batch/aaccodec3.dll", folder.path() + "aaccodec3.dll"));
    auto form = qmtest::NewWindow(dialogs, folder.executable());
    // Shown, as a batch's overlay is only seen in a window on screen, but
    // another window is the active one.
    form->show();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    QDir().mkpath(folder.path() + "out");
    qmtest::ScopedEnv slow("QM_STANDIN_SLEEP_MS", "11000");
    qmtest::ScopedEnv fail("QM_STANDIN_FAIL_AT", "2");
    dialogs.fileAnswers = {QStringList{folder.makeFile("a.mp3"), folder.makeFile("b.mp3"), folder.makeFile("c.mp3")}
                               .join(QChar(u'\0'))};
    dialogs.folderAnswers = {folder.path() + "out"};

    form->MP3toAACToolButtonClick();
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    ASSERT_TRUE(qmtest::WaitUntil([&] { return !service.Shown.isEmpty(); }));
    EXPECT_EQ(service.Shown, QStringList{"Quavermill: done, 1 failed|2 of 3 files converted, 1 failed."});
}

// The user who watches the window is not told again by the desktop.
TEST(JobEndNotification, NoneWhileTheWindowIsActive)
{
    NotificationService service;
    ASSERT_TRUE(service.Start());
    qmtest::AppFolder folder;
    qmtest::ScriptedDialogs dialogs;
    auto form = awayWindow(folder, dialogs);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    qmtest::ScopedEnv slow("QM_STANDIN_SLEEP_MS", "11000");

    form->PlayToolButtonClick();
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    ASSERT_TRUE(form->isActiveWindow());
    // Calls on one connection arrive in order: once this one is shown, one
    // that the window had sent before it would have been too.
    Notifier marker(QStringLiteral("test"), QStringLiteral("test"));
    marker.Notify(QStringLiteral("marker"), QString());
    ASSERT_TRUE(qmtest::WaitUntil([&] { return !service.Shown.isEmpty(); }));
    EXPECT_EQ(service.Shown, QStringList{"marker|"});
}

} // namespace

#include "test_batch_notify.moc"
