// The player on the session bus, driven with gdbus as a desktop's media
// controls drive it, over a player that records what reached it.

#include "playback/MediaControl.h"
#include "playback/Mpris.h"
#include "tests/DBusSupport.h"
#include "tests/MprisClient.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <optional>

using qmtest::Gdbus;
using qmtest::GdbusResult;
using qmtest::WaitUntil;

namespace {

// Drives the service over the session bus and checks both directions: calls and property writes
// sent by gdbus must arrive at the player, and what the player announces must arrive at a
// listening client. The fixture registers the service before a test body runs; a test then sets
// the fake player's public fields, which the service reads back through the MediaControl getters.
// Results are compared as recorded call strings, as the text gdbus prints, or as the client's
// lists of changes and seeks. The last two tests build their own service, one to watch it leave
// the bus and one to run without a bus.
const QString BusName = QString::fromLatin1(MprisService::ServiceName);
const QString Path = QString::fromLatin1(MprisService::ObjectPath);
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString DesktopEntry = QStringLiteral("org.example.Quavermill");
// MPRIS counts positions, lengths and offsets in microseconds, so 42 * Second is 42000000 on the
// bus.
constexpr int64_t Second = 1000000;

// Behaves as a player would: each call changes the state and says so. What
// reached it is kept in Calls.
class FakePlayer final : public MediaControl {
public:
    // Tests assign these fields directly, and that emits nothing. Where clients are to be told,
    // the test emits Changed itself afterwards.
    PlaybackStatus StatusNow = PlaybackStatus::Stopped;
    int64_t Position = 0;
    Track Loaded;
    // The order is play, pause, seek, next, previous, as the cases further down use it. The two
    // left out here are false, so Next and Previous have nowhere to go by default.
    Capabilities Can{true, true, true};
    double Level = 1.0;
    double SpeedNow = 1.0;
    QStringList Calls;

    // The calls act whatever Can says. An empty Calls after a request therefore shows that the
    // service held it back, not that the fake refused it.
    void Play() override { record(QStringLiteral("Play"), PlaybackStatus::Playing); }
    void Pause() override { record(QStringLiteral("Pause"), PlaybackStatus::Paused); }
    void Stop() override { record(QStringLiteral("Stop"), PlaybackStatus::Stopped); }
    // A jump is told by Seeked alone, without Changed, because MPRIS clients learn of it from a
    // signal of its own rather than from a property change.
    void SeekTo(int64_t positionUs) override
    {
        Calls << QStringLiteral("SeekTo %1").arg(positionUs);
        Position = positionUs;
        emit Seeked(positionUs);
    }
    // Next and Previous only leave their record: the fake has no list of tracks, so no state
    // changes and no signal follows.
    void Next() override { Calls << QStringLiteral("Next"); }
    void Previous() override { Calls << QStringLiteral("Previous"); }
    PlaybackStatus Status() const override { return StatusNow; }
    int64_t PositionUs() const override { return Position; }
    Track CurrentTrack() const override { return Loaded; }
    Capabilities CurrentCapabilities() const override { return Can; }
    double Volume() const override { return Level; }
    // The level is kept and recorded as given, without a limit here, so the text shows what the
    // service passed on: a client's 2.0 must already read "SetVolume 1".
    void SetVolume(double level) override
    {
        Calls << QStringLiteral("SetVolume %1").arg(level);
        Level = level;
        emit Changed();
    }
    double Speed() const override { return SpeedNow; }
    // Recorded without a limit too, so a rate of 4.0 that arrives as "SetSpeed 2" was limited by
    // the service.
    void SetSpeed(double speed) override
    {
        Calls << QStringLiteral("SetSpeed %1").arg(speed);
        SpeedNow = speed;
        emit Changed();
    }

    // Gives a track with no artists and no cover. Status and position stay as they are, so the
    // Changed that follows is about the metadata only.
    void LoadTrack(const QString &path, const QString &title, int64_t lengthUs)
    {
        Loaded = {QUrl::fromLocalFile(path), title, {}, lengthUs, {}};
        emit Changed();
    }

private:
    // The state is set before Changed goes out, so whoever answers the signal by reading Status()
    // gets the new one.
    void record(const QString &call, PlaybackStatus status)
    {
        Calls << call;
        StatusNow = status;
        emit Changed();
    }
};

// The method is named in full with its interface. Arguments are in GVariant's text form, which is
// why a property value to be set is written as <0.5>.
GdbusResult Call(const QString &method, const QStringList &args = {})
{
    // The closing "--" ends gdbus's options. Without it a negative argument such as -20000000
    // would be read as an option instead of an offset.
    return Gdbus(QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"), BusName,
                             QStringLiteral("--object-path"), Path, QStringLiteral("--method"), method,
                             QStringLiteral("--")} +
                 args);
}

GdbusResult PlayerCall(const QString &method, const QStringList &args = {})
{
    return Call(PlayerInterface + '.' + method, args);
}

// Returns the reply as gdbus prints it: the value as a variant in angle brackets, inside a tuple
// of one, such as (<0.75>,). The expected strings are written in that form.
QString GetProperty(const QString &interface, const QString &property)
{
    return Call(QStringLiteral("org.freedesktop.DBus.Properties.Get"), {interface, property}).out.trimmed();
}

class Mpris : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test talks to a name that was not
    // taken.
    void SetUp() override { ASSERT_TRUE(Service.Register()); }

    // The order of these members matters: the player and the counter are made before the service
    // and destroyed after it, so the service never outlives the player it works on or the counter
    // its callback raises.
    FakePlayer Player;
    int Raised = 0;
    MprisService Service{Player, DesktopEntry, [this] { ++Raised; }};
};

TEST_F(Mpris, IntrospectionShowsBothInterfacesWithTheirLiveValues)
{
    // No Changed is emitted for these values. They can show up below only if the service asks the
    // player at the time of the introspection.
    Player.StatusNow = MediaControl::PlaybackStatus::Paused;
    Player.Position = 42 * Second;
    Player.Can = {true, true, false};

    // gdbus prints properties together with their current values, so one call checks both the
    // declared types and what the getters return.
    const GdbusResult introspection = Gdbus(QStringList{QStringLiteral("introspect"), QStringLiteral("--session"),
                                             QStringLiteral("--dest"), BusName, QStringLiteral("--object-path"), Path});
    ASSERT_EQ(introspection.exitCode, 0) << introspection.err.toStdString();
    // Each entry is looked for as a fragment of the whole output, so indentation and the order of
    // members do not matter.
    for (const char *line : {
             "interface org.mpris.MediaPlayer2 {",
             "readonly s Identity = 'Quavermill';",
             "readonly s DesktopEntry = 'org.example.Quavermill';",
             "readonly b CanRaise = true;",
             "readonly b CanQuit = false;",
             "readonly b HasTrackList = false;",
             "readonly as SupportedUriSchemes = [];",
             "interface org.mpris.MediaPlayer2.Player {",
             "Seek(in  x Offset);",
             "SetPosition(in  o TrackId,",
             "Seeked(x Position);",
             "readonly s PlaybackStatus = 'Paused';",
             "readonly x Position = 42000000;",
             "readonly b CanPlay = true;",
             "readonly b CanSeek = false;",
             "readonly b CanGoNext = false;",
             "readonly b CanGoPrevious = false;",
             "readonly b CanControl = true;",
             "readonly d MinimumRate = 0.75;",
             "readonly d MaximumRate = 2.0;",
             "readwrite d Rate = 1.0;",
             "readwrite d Volume = 1.0;",
         })
        EXPECT_TRUE(introspection.out.contains(QLatin1String(line))) << line;

    // The position is read when asked, never from a copy.
    Player.Position = 7 * Second;
    // gdbus writes out the type, so this also holds Position to the 64-bit integer that MPRIS
    // prescribes.
    EXPECT_EQ(GetProperty(PlayerInterface, QStringLiteral("Position")), "(<int64 7000000>,)");
}

TEST_F(Mpris, MetadataNamesTheTrackWithTheTypesClientsExpect)
{
    const QString noTrack = GetProperty(PlayerInterface, QStringLiteral("Metadata"));
    // Even with nothing loaded there is a track id: the object path MPRIS reserves for having no
    // current track.
    EXPECT_TRUE(noTrack.contains("'mpris:trackid': <objectpath '/org/mpris/MediaPlayer2/TrackList/NoTrack'>"))
        << noTrack.toStdString();
    // The prefix covers title, artist and URL at once.
    EXPECT_FALSE(noTrack.contains("xesam:"));

    // Both paths hold a space to show that they go out as encoded URLs: "track 01.aac" becomes
    // track%2001.aac.
    Player.Loaded = {QUrl::fromLocalFile(QStringLiteral("/music/track 01.aac")), QStringLiteral("Morning"),
                     {QStringLiteral("The Singers")}, 180 * Second,
                     QUrl::fromLocalFile(QStringLiteral("/tmp/q/cover 1.png"))};
    const QString tagged = GetProperty(PlayerInterface, QStringLiteral("Metadata"));
    // The types count as much as the values: the artist is a list even when there is one, the
    // length is an int64 and the id an object path. Only the start of the id is matched, since the
    // service chooses the rest.
    for (const char *entry : {"'xesam:title': <'Morning'>", "'xesam:artist': <['The Singers']>",
                              "'mpris:length': <int64 180000000>", "'xesam:url': <'file:///music/track%2001.aac'>",
                              "'mpris:artUrl': <'file:///tmp/q/cover%201.png'>",
                              "'mpris:trackid': <objectpath '/"})
        EXPECT_TRUE(tagged.contains(QLatin1String(entry))) << entry << " in " << tagged.toStdString();
    EXPECT_FALSE(tagged.contains("NoTrack"));

    // Without tags the file's name stands for the title; an unknown length
    // is left out rather than given as 0.
    Player.Loaded = {QUrl::fromLocalFile(QStringLiteral("/music/track 02.aac")), {}, {}, 0, {}};
    const QString untagged = GetProperty(PlayerInterface, QStringLiteral("Metadata"));
    // The name is used as it is on disk, with its ending and a plain space, unlike the encoded
    // URL.
    EXPECT_TRUE(untagged.contains("'xesam:title': <'track 02.aac'>")) << untagged.toStdString();
    EXPECT_FALSE(untagged.contains("xesam:artist"));
    EXPECT_FALSE(untagged.contains("mpris:length"));
}

TEST_F(Mpris, CallsReachThePlayerAsTheRulesOfEachCallSay)
{
    struct Case {
        const char *what;
        MediaControl::PlaybackStatus status;
        MediaControl::Capabilities can;
        QString method;
        QStringList args;
        // The complete list of calls the request may cause. An empty one means that nothing may
        // reach the player.
        QStringList expected;
    };
    using S = MediaControl::PlaybackStatus;
    const MediaControl::Capabilities all{true, true, true};
    const QString ten = QString::number(10 * Second);
    // Each case starts at 10 s in a track of 60 s. Seeking 2 s on gives 12000000; 55 s on would be
    // 65 s, past the end, so it counts as Next, which is not possible here. The largest offset
    // added to 10 s would not fit in 64 bits, yet must end like any seek past the end. Seek stops
    // at 0 when it goes too far back, but SetPosition ignores a position outside the track, so -1
    // and 61 s do nothing.
    const Case cases[] = {
        {"PlayPause when stopped plays", S::Stopped, all, "PlayPause", {}, {"Play"}},
        {"PlayPause when playing pauses", S::Playing, all, "PlayPause", {}, {"Pause"}},
        {"PlayPause when paused plays", S::Paused, all, "PlayPause", {}, {"Play"}},
        {"Play", S::Stopped, all, "Play", {}, {"Play"}},
        {"Play that cannot", S::Stopped, {false, true, true}, "Play", {}, {}},
        {"Pause", S::Playing, all, "Pause", {}, {"Pause"}},
        {"Pause that cannot", S::Playing, {true, false, true}, "Pause", {}, {}},
        {"Stop", S::Playing, all, "Stop", {}, {"Stop"}},
        {"Next has nowhere to go", S::Playing, all, "Next", {}, {}},
        {"Previous has nowhere to go", S::Playing, all, "Previous", {}, {}},
        {"Next", S::Playing, {true, true, true, true, false}, "Next", {}, {"Next"}},
        {"Previous", S::Playing, {true, true, true, false, true}, "Previous", {}, {"Previous"}},
        {"Seek forward", S::Playing, all, "Seek", {QString::number(2 * Second)}, {"SeekTo 12000000"}},
        {"Seek back past the start stops at 0", S::Playing, all, "Seek", {QString::number(-20 * Second)},
         {"SeekTo 0"}},
        {"Seek past the end is Next: nothing", S::Playing, all, "Seek", {QString::number(55 * Second)}, {}},
        {"Seek by the most there is", S::Playing, all, "Seek", {QString::number(INT64_MAX)}, {}},
        {"Seek back by the most there is", S::Playing, all, "Seek", {QString::number(INT64_MIN)}, {"SeekTo 0"}},
        {"Seek that cannot", S::Playing, {true, true, false}, "Seek", {ten}, {}},
        {"SetPosition", S::Playing, all, "SetPosition", {"TRACK", QString::number(30 * Second)},
         {"SeekTo 30000000"}},
        {"SetPosition at the very end", S::Playing, all, "SetPosition", {"TRACK", QString::number(60 * Second)},
         {"SeekTo 60000000"}},
        {"SetPosition of a stale track", S::Playing, all, "SetPosition",
         {"/org/quavermill/Track/999", QString::number(30 * Second)}, {}},
        {"SetPosition before the start", S::Playing, all, "SetPosition", {"TRACK", "-1"}, {}},
        {"SetPosition past the end", S::Playing, all, "SetPosition", {"TRACK", QString::number(61 * Second)}, {}},
        {"SetPosition that cannot", S::Playing, {true, true, false}, "SetPosition", {"TRACK", ten}, {}},
    };

    Player.LoadTrack(QStringLiteral("/music/a.aac"), QStringLiteral("A"), 60 * Second);
    qmtest::MprisClient client;
    // Asked for once the track is loaded. The loop changes only status, capabilities and position,
    // so the id stays the current one for all cases.
    const QString track = client.TrackId();
    ASSERT_FALSE(track.isEmpty());
    for (const Case &c : cases) {
        Player.StatusNow = c.status;
        Player.Can = c.can;
        // Set anew for each case, because a seek in the one before has moved it.
        Player.Position = 10 * Second;
        Player.Calls.clear();
        QStringList args = c.args;
        // Puts the real id, known only at run time, in place of the marker; arguments without the
        // marker are unchanged.
        args.replaceInStrings(QStringLiteral("TRACK"), track);
        const GdbusResult result = PlayerCall(c.method, args);
        // A request the player cannot follow still succeeds for the caller: it has no effect, but
        // it is no error.
        EXPECT_EQ(result.exitCode, 0) << c.what << ": " << result.err.toStdString();
        EXPECT_EQ(Player.Calls, c.expected) << c.what;
    }
}

// A client's volume reaches the player within 0 to 1: below is silence, and
// the player does not raise the sound above its recording. Clients are told
// the new level.
TEST_F(Mpris, VolumeIsThePlayersWithinItsRange)
{
    qmtest::MprisClient client;
    const struct {
        const char *set;
        QString reached;
    } cases[] = {{"0.5", "SetVolume 0.5"}, {"-0.5", "SetVolume 0"}, {"2.0", "SetVolume 1"}, {"0.0", "SetVolume 0"}};
    for (const auto &c : cases) {
        Player.Calls.clear();
        // Properties.Set takes a variant, hence the angle brackets around the number.
        const GdbusResult set = Call(QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                                     {PlayerInterface, QStringLiteral("Volume"), QStringLiteral("<%1>").arg(c.set)});
        EXPECT_EQ(set.exitCode, 0) << c.set << ": " << set.err.toStdString();
        EXPECT_EQ(Player.Calls, QStringList{c.reached}) << c.set;
    }
    EXPECT_EQ(GetProperty(PlayerInterface, QStringLiteral("Volume")), "(<0.0>,)");
    ASSERT_TRUE(WaitUntil([&] { return client.Changes.size() >= 3; }));
    // The level starts at 1.0, so the first write is a real change. Comparing the whole map shows
    // that the volume is announced alone.
    EXPECT_EQ(client.Changes.constFirst(), (QVariantMap{{"Volume", 0.5}}));
}

// A client's rate is the player's speed within its range; a rate of 0 is
// Pause, as MPRIS has it. Clients are told the new speed.
TEST_F(Mpris, RateIsThePlayersSpeedWithinItsRange)
{
    Player.StatusNow = MediaControl::PlaybackStatus::Playing;
    // Announced before the client listens, so that the first change it records is the rate and not
    // the status.
    emit Player.Changed();
    qmtest::MprisClient client;
    // The range is 0.75 to 2, so 0.5 is raised to 0.75 and 4.0 lowered to 2. Zero and below are
    // not raised to 0.75 but turned into Pause.
    const struct {
        const char *set;
        QString reached;
    } cases[] = {{"1.5", "SetSpeed 1.5"}, {"4.0", "SetSpeed 2"}, {"0.5", "SetSpeed 0.75"}, {"0.0", "Pause"},
                 {"-1.0", "Pause"}};
    for (const auto &c : cases) {
        Player.Calls.clear();
        const GdbusResult set = Call(QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                                     {PlayerInterface, QStringLiteral("Rate"), QStringLiteral("<%1>").arg(c.set)});
        EXPECT_EQ(set.exitCode, 0) << c.set << ": " << set.err.toStdString();
        EXPECT_EQ(Player.Calls, QStringList{c.reached}) << c.set;
    }
    // Still the 0.75 of the third case: the two that ended in Pause changed the status and left
    // the speed alone.
    EXPECT_EQ(GetProperty(PlayerInterface, QStringLiteral("Rate")), "(<0.75>,)");
    ASSERT_TRUE(WaitUntil([&] { return !client.Changes.isEmpty(); }));
    EXPECT_EQ(client.Changes.constFirst(), (QVariantMap{{"Rate", 1.5}}));
}

TEST_F(Mpris, RaiseBringsUpTheWindowAndOpenUriIsRefused)
{
    const GdbusResult raise = Call(QStringLiteral("org.mpris.MediaPlayer2.Raise"));
    EXPECT_EQ(raise.exitCode, 0) << raise.err.toStdString();
    EXPECT_EQ(Raised, 1);

    const GdbusResult open = PlayerCall(QStringLiteral("OpenUri"), {QStringLiteral("file:///music/b.aac")});
    // The method is there to be called but answers with a D-Bus error, which gdbus reports by its
    // name and a non-zero exit code.
    EXPECT_NE(open.exitCode, 0);
    EXPECT_TRUE(open.err.contains("org.freedesktop.DBus.Error.NotSupported")) << open.err.toStdString();
    // Covers both calls above: raising the window must not touch the player either.
    EXPECT_TRUE(Player.Calls.isEmpty());
}

TEST_F(Mpris, ClientsAreToldOfRealChangesAndOfSeeks)
{
    // Made before anything changes, so its list counts from the first signal. The later waits are
    // for an exact count, so each index below belongs to the step just taken.
    qmtest::MprisClient client;

    // A change signal without a change tells clients nothing; the status
    // that PlayPause changes is all the first signal carries.
    emit Player.Changed();
    ASSERT_EQ(PlayerCall(QStringLiteral("PlayPause")).exitCode, 0);
    ASSERT_TRUE(WaitUntil([&] { return !client.Changes.isEmpty(); }));
    EXPECT_EQ(client.Changes.constFirst(), (QVariantMap{{"PlaybackStatus", "Playing"}}));

    // A new track: its metadata, with a new id.
    Player.LoadTrack(QStringLiteral("/music/a.aac"), QStringLiteral("A"), 0);
    ASSERT_TRUE(WaitUntil([&] { return client.Changes.size() == 2; }));
    QVariantMap first;
    // A map inside a variant arrives still packed as a QDBusArgument and has to be unpacked by
    // streaming it into a map. Simple values such as the status compare directly.
    client.Changes[1].value(QStringLiteral("Metadata")).value<QDBusArgument>() >> first;
    EXPECT_EQ(client.Changes[1].keys(), QStringList{"Metadata"});
    EXPECT_EQ(first.value("xesam:title"), "A");

    // Its length once known: new metadata, the same track.
    Player.LoadTrack(QStringLiteral("/music/a.aac"), QStringLiteral("A"), 60 * Second);
    ASSERT_TRUE(WaitUntil([&] { return client.Changes.size() == 3; }));
    QVariantMap longer;
    client.Changes[2].value(QStringLiteral("Metadata")).value<QDBusArgument>() >> longer;
    EXPECT_EQ(longer.value("mpris:length").toLongLong(), 60 * Second);
    // The id must survive the new length, or a client that holds it would have its SetPosition
    // ignored as one for a stale track.
    EXPECT_EQ(longer.value("mpris:trackid").value<QDBusObjectPath>(),
              first.value("mpris:trackid").value<QDBusObjectPath>());

    // Capabilities, as they change.
    Player.Can = {true, true, false};
    emit Player.Changed();
    ASSERT_TRUE(WaitUntil([&] { return client.Changes.size() == 4; }));
    EXPECT_EQ(client.Changes[3], (QVariantMap{{"CanSeek", false}}));
    Player.Can = {true, true, false, true, false};
    emit Player.Changed();
    ASSERT_TRUE(WaitUntil([&] { return client.Changes.size() == 5; }));
    // Seeking stays off as in the step before, so CanGoNext is the only difference and the only
    // entry.
    EXPECT_EQ(client.Changes[4], (QVariantMap{{"CanGoNext", true}}));

    // A seek, from the window or a client, is a signal of its own.
    Player.Can = {true, true, true};
    // Seeking was allowed again without a Changed, so the service has to look at the capability
    // when the call comes.
    ASSERT_EQ(PlayerCall(QStringLiteral("Seek"), {QString::number(5 * Second)}).exitCode, 0);
    ASSERT_TRUE(WaitUntil([&] { return !client.Seeks.isEmpty(); }));
    // The position was still 0, so an offset of 5 s lands at 5 s. The signal carries the new
    // position, not the offset.
    EXPECT_EQ(client.Seeks, QList<qlonglong>{5 * Second});
}

TEST_F(Mpris, OneServiceHoldsTheNameUntilItGoes)
{
    FakePlayer other;
    {
        // Asks for the name the fixture's service already holds. The inner block destroys it
        // before the check below, so its destructor has run by then as well.
        MprisService second(other, DesktopEntry, {});
        EXPECT_FALSE(second.Register());
        EXPECT_FALSE(second.IsRegistered());
    }
    // The refused one took nothing with it.
    EXPECT_EQ(GetProperty(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Identity")), "(<'Quavermill'>,)");
}

TEST(MprisGone, NameAndObjectLeaveTheBusWithTheService)
{
    FakePlayer player;
    {
        MprisService service(player, DesktopEntry, {});
        ASSERT_TRUE(service.Register());
    }
    // The bus itself is asked, after the destructor has run.
    EXPECT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(BusName).value());
    MprisService again(player, DesktopEntry, {});
    EXPECT_TRUE(again.Register());
    // This service was given no callback to raise a window, so it says it cannot. The fixture's
    // service, which has one, says true.
    EXPECT_EQ(GetProperty(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("CanRaise")), "(<false>,)");
}

// Run where the session bus address leads nowhere (see dbus.cmake).
TEST(NoBusMpris, NothingIsRegisteredAndNothingFails)
{
    // Guards the premise: with a reachable bus, the refusals below would say nothing about running
    // without one.
    ASSERT_FALSE(QDBusConnection::sessionBus().isConnected());
    FakePlayer player;
    MprisService service(player, DesktopEntry, {});
    EXPECT_FALSE(service.Register());
    EXPECT_FALSE(service.IsRegistered());
    // The player goes on telling of its changes to nobody.
    player.Play();
    player.SeekTo(Second);
    EXPECT_EQ(player.Calls, (QStringList{"Play", "SeekTo 1000000"}));
}

} // namespace

int main(int argc, char **argv)
{
    // Qt's D-Bus support and the event loop need the application object, so it comes before the
    // tests and outlives them.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

