// Listening in the window: sound while the decode runs, the position slider,
// the end of a track, what assistive technology is told, and the player on
// a private session bus. Real decodes by our decoder, sound on SDL's disk
// driver.

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <signal.h>
#include <thread>

#include "app/AACUnit.h"
#include "codecs/Bass.h"
#include "jobs/TempNames.h"
#include "playback/Mpris.h"
#include "playback/WavTags.h"
#include "tests/MprisClient.h"
#include "tests/WindowSupport.h"
#include "tests/WindowTest.h"

using qmtest::AppFolder;
using qmtest::ScriptedDialogs;
using Status = MediaControl::PlaybackStatus;

namespace {

constexpr int Rate = 44100;
constexpr int Channels = 2;
// Long enough that its decode still runs when the sound has started, even
// on a fast machine: a minute's ADTS frames, joined this many times.
constexpr int LongBookMinutes = 15;

// A minute's tone, and a long book made by joining its frames.
struct Books {
    QTemporaryDir dir;
    QString minute, longBook;
    bool ok = false;

    Books()
    {
        const qmtest::ToneFiles &tones = qmtest::Tones(60);
        if (!tones.ok)
            return;
        minute = tones.aac;
        longBook = dir.path() + "/long.aac";
        const QByteArray frames = qmtest::ReadBytes(minute);
        QFile out(longBook);
        if (!out.open(QIODevice::WriteOnly))
            return;
        for (int i = 0; i < LongBookMinutes; ++i)
            out.write(frames);
        ok = out.flush();
    }
};

const Books &books()
{
    static Books b;
    return b;
}

bool processGone(pid_t pid)
{
    return pid > 0 && kill(pid, 0) == -1 && errno == ESRCH;
}

class ListenTest : public qmtest::WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(books().ok) << "our encoder could not make the fixtures";
        ASSERT_TRUE(qmtest::LinkComponents(folder));
        form = qmtest::NewWindow(dialogs, folder.executable());
        form->show();
    }

    void TearDown() override
    {
        if (form)
            form->StopToolButtonClick();
    }

    // Lists a copy of source under name and selects it.
    QString listCopy(const QString &source, const QString &name)
    {
        const QString path = folder.path() + name;
        QFile::copy(source, path);
        form->AddFile(path, true);
        return path;
    }

    bool busy() const { return qmtest::Busy(*form); }

    template <typename Condition>
    bool runUntil(Condition done)
    {
        return qmtest::RunUntil(done);
    }

    bool marked(int row) const { return !form->ListView->topLevelItem(row)->icon(0).isNull(); }
    QString description(int row, int column = 0) const
    {
        return form->ListView->topLevelItem(row)->data(column, Qt::AccessibleDescriptionRole).toString();
    }
    // The description of the row's first cell, read as assistive technology
    // reads it.
    QString accessibleDescription(int row) const
    {
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(form->ListView);
        QAccessibleInterface *cell = view && view->tableInterface() ? view->tableInterface()->cellAt(row, 0) : nullptr;
        return cell ? cell->text(QAccessible::Description) : QStringLiteral("(no cell)");
    }
    const TPlayer &player() const { return form->PlayerState(); }

    // Plays the listed row to the point where its decode has settled.
    void playDecoded()
    {
        form->PlayToolButtonClick();
        ASSERT_TRUE(qmtest::RunUntilIdle(*form));
        ASSERT_EQ(player().Status(), Status::Playing);
    }
};

// What sounded is the decoded WAV from its first frame on, every frame once:
// a gap or a restart would put other frames in its place.
void expectTheWavFromItsStart(const std::vector<float> &heard, const std::vector<float> &wav, long atLeastFrames)
{
    ASSERT_GE(static_cast<long>(heard.size() / Channels), atLeastFrames) << "frames heard";
    ASSERT_LE(heard.size(), wav.size());
    for (size_t i = 0; i < heard.size(); ++i) {
        if (heard[i] != wav[i]) {
            ADD_FAILURE() << "first difference at frame " << i / Channels << " of " << heard.size() / Channels;
            return;
        }
    }
}

TEST_F(ListenTest, SoundStartsWhileTheDecodeRunsAndGoesOnWithoutARestart)
{
    listCopy(books().longBook, "long book.aac");
    const qsizetype before = qmtest::DeviceBytesWritten();

    form->PlayToolButtonClick();
    EXPECT_EQ(form->LogPanel->text(), "Decoding audio ...");
    EXPECT_FALSE(form->PlayToolButton->isEnabled()) << "the commands wait for the decode";
    const QString wav = form->JobState().OutputFile();
    const pid_t decoder = form->JobState().ProcessInfo().pid;
    ASSERT_TRUE(runUntil([&] { return player().Status() == Status::Playing || !busy(); }));

    // The sound has started, and the decoder is still at work.
    ASSERT_EQ(player().Status(), Status::Playing);
    EXPECT_TRUE(busy());
    EXPECT_FALSE(processGone(decoder));
    EXPECT_TRUE(QFileInfo::exists(wav + ".part"));
    EXPECT_FALSE(QFileInfo::exists(wav)) << "the WAV has its name only when complete";
    EXPECT_TRUE(form->LogPanel->isVisible());
    EXPECT_TRUE(form->PositionSlider->isEnabled()) << "the slider stays usable during the job";
    EXPECT_TRUE(marked(0));
    EXPECT_EQ(description(0), "Playing");
    EXPECT_EQ(description(0, 1), "Playing");
    EXPECT_EQ(accessibleDescription(0), "Playing") << "what a screen reader is told";
    const uint32_t stream = Stream;

    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(Stream, stream) << "the stream that was sounding goes on";
    EXPECT_EQ(form->RowSubItem(0, WavSubItem), wav);
    EXPECT_TRUE(QFileInfo::exists(wav));
    EXPECT_FALSE(QFileInfo::exists(wav + ".part"));
    EXPECT_EQ(player().Status(), Status::Playing);
    EXPECT_NEAR(player().LengthMs(), LongBookMinutes * 60000, 2000);
    EXPECT_EQ(player().CurrentTrack().LengthUs, player().LengthMs() * 1000) << "the length is known now";

    // Heard through the end of the decode and well beyond it.
    const long settled = player().PositionMs() * Rate / 1000;
    const long wanted = settled + 2 * Rate;
    std::vector<float> heard;
    ASSERT_TRUE(runUntil([&] {
        heard = qmtest::AudibleDeviceFrames(before);
        return static_cast<long>(heard.size() / Channels) >= wanted;
    }));
    expectTheWavFromItsStart(heard, qmtest::AudibleWavFrames(wav), wanted);
}

TEST_F(ListenTest, CancelDuringAPlayingDecodeLeavesNothingBehind)
{
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Esc" : "Cancel");
        listCopy(books().longBook, byEscape ? "by escape.aac" : "by cancel.aac");
        form->PlayToolButtonClick();
        const pid_t decoder = form->JobState().ProcessInfo().pid;
        ASSERT_TRUE(runUntil([&] { return player().Status() == Status::Playing || !busy(); }));
        ASSERT_TRUE(busy()) << "the decode still runs";
        const uint32_t stream = Stream;

        if (byEscape) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            QTest::keyClick(form.get(), Qt::Key_Escape);
        } else {
            form->CancelButton->click();
        }
        ASSERT_TRUE(runUntil([&] { return !busy(); }));
        const qsizetype after = qmtest::DeviceBytesWritten();

        EXPECT_TRUE(processGone(decoder)) << "no child left, not even a zombie";
        EXPECT_EQ(QDir(GetTempDir()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no WAV, whole or part";
        EXPECT_EQ(BASS_ChannelGetLength(stream), BASS_NO_POSITION) << "the stream is freed";
        EXPECT_TRUE(player().PlayingFile().isEmpty());
        EXPECT_EQ(player().Status(), Status::Stopped);
        EXPECT_FALSE(marked(form->SelectedIndex()));
        EXPECT_TRUE(description(form->SelectedIndex()).isEmpty());
        EXPECT_TRUE(form->RowSubItem(form->SelectedIndex(), WavSubItem).isEmpty());
        EXPECT_FALSE(form->PositionSlider->isEnabled());
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_TRUE(qmtest::DeviceStaysSilentAfter(after));
    }
}

TEST_F(ListenTest, ADecoderThatDiesWhileItsSoundPlaysIsReportedAndLeavesNothing)
{
    listCopy(books().longBook, "dies.aac");
    form->PlayToolButtonClick();
    const pid_t decoder = form->JobState().ProcessInfo().pid;
    ASSERT_TRUE(runUntil([&] { return player().Status() == Status::Playing || !busy(); }));
    ASSERT_TRUE(busy());
    const uint32_t stream = Stream;

    // Killed outright: it cannot remove its unfinished WAV itself.
    ASSERT_EQ(kill(decoder, SIGKILL), 0);
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    const qsizetype after = qmtest::DeviceBytesWritten();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().front().text, "Can't decode file.");
    EXPECT_EQ(QDir(GetTempDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(BASS_ChannelGetLength(stream), BASS_NO_POSITION) << "the stream is freed";
    EXPECT_EQ(player().Status(), Status::Stopped);
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(form->RowSubItem(0, WavSubItem).isEmpty());
    EXPECT_TRUE(qmtest::DeviceStaysSilentAfter(after));
}

TEST_F(ListenTest, TheSliderShowsThePositionAndSeeks)
{
    listCopy(books().minute, "minute.aac");
    playDecoded();
    form->StopToolButtonClick();
    EXPECT_EQ(player().Status(), Status::Paused);
    EXPECT_NEAR(player().LengthMs(), 60000, 100);
    EXPECT_EQ(form->PositionSlider->maximum(), player().LengthMs());
    EXPECT_TRUE(form->PositionLabel->text().endsWith(" / 1:00")) << form->PositionLabel->text().toStdString();

    QSignalSpy seeks(&form->PlayerState(), &MediaControl::Seeked);
    form->PositionSlider->setFocus();
    const struct {
        Qt::Key key;
        int64_t movesMs;
    } keys[] = {{Qt::Key_Right, 5000}, {Qt::Key_PageUp, 30000}, {Qt::Key_Left, -5000}, {Qt::Key_PageDown, -30000}};
    for (const auto &[key, movesMs] : keys) {
        const int64_t from = player().PositionMs();
        QTest::keyClick(form->PositionSlider, key);
        EXPECT_NEAR(player().PositionMs(), from + movesMs, 2) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(form->PositionSlider->value(), player().PositionMs());
    }
    EXPECT_EQ(seeks.count(), 4) << "every jump is told";

    // A click on the groove goes there, wherever the handle is.
    const QRect groove = form->PositionSlider->rect();
    QTest::mouseClick(form->PositionSlider, Qt::LeftButton, {}, QPoint(groove.width() * 3 / 4, groove.center().y()));
    EXPECT_NEAR(player().PositionMs(), 45000, 6000);
    EXPECT_TRUE(form->PositionLabel->text().startsWith("0:4")) << form->PositionLabel->text().toStdString();

    // While it sounds, the slider follows.
    const int64_t clicked = player().PositionMs();
    form->PlayToolButtonClick();
    ASSERT_TRUE(runUntil([&] { return form->PositionSlider->value() > clicked + 1000; }));
}

TEST_F(ListenTest, AtTheEndOfATrackTheMarkGoesAndPlayStartsAgain)
{
    listCopy(books().minute, "minute.aac");
    playDecoded();
    EXPECT_TRUE(marked(0));
    QSignalSpy ended(&form->PlayerState(), &TPlayer::TrackEnded);
    form->PositionSlider->setFocus();
    QTest::keyClick(form->PositionSlider, Qt::Key_End);
    ASSERT_TRUE(runUntil([&] { return !ended.isEmpty(); }));

    EXPECT_EQ(player().Status(), Status::Stopped);
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(description(0).isEmpty());
    EXPECT_TRUE(accessibleDescription(0).isEmpty());
    EXPECT_EQ(player().PositionMs(), 0);
    EXPECT_EQ(form->PositionSlider->value(), 0);
    EXPECT_TRUE(form->PositionSlider->isEnabled()) << "the track stays loaded";
    const qsizetype after = qmtest::DeviceBytesWritten();
    EXPECT_TRUE(qmtest::DeviceStaysSilentAfter(after));

    const uint32_t stream = Stream;
    QSignalSpy seeks(&form->PlayerState(), &MediaControl::Seeked);
    const qsizetype beforeAgain = qmtest::DeviceBytesWritten();
    form->PlayToolButtonClick();
    EXPECT_EQ(Stream, stream);
    EXPECT_EQ(player().Status(), Status::Playing);
    EXPECT_TRUE(marked(0));
    ASSERT_EQ(seeks.count(), 1);
    EXPECT_EQ(seeks.front().front().toLongLong(), 0) << "from the start";
    std::vector<float> heard;
    ASSERT_TRUE(runUntil([&] {
        heard = qmtest::AudibleDeviceFrames(beforeAgain);
        return static_cast<long>(heard.size() / Channels) >= Rate;
    }));
    expectTheWavFromItsStart(heard, qmtest::AudibleWavFrames(form->RowSubItem(0, WavSubItem)), Rate);
}

// The title and artist our decoder carries into the WAV's INFO chunk, as the
// player reads them for the desktop: from a finished WAV, from one still
// growing, and nothing from what is not a WAV or is cut short.
TEST(WavTagsTest, TitleAndArtistComeFromTheInfoChunkBeforeTheSamples)
{
    const auto chunk = [](const QByteArray &id, const QByteArray &body) {
        QByteArray bytes = id;
        const uint32_t size = static_cast<uint32_t>(body.size());
        bytes.append(reinterpret_cast<const char *>(&size), 4);
        bytes += body;
        if (body.size() % 2)
            bytes += '\0';
        return bytes;
    };
    const QByteArray format = chunk("fmt ", QByteArray::fromHex("01000200441c0000" "10b10200" "04001000"));
    const QByteArray info = chunk("LIST", "INFO" + chunk("INAM", "Chapter \xc3\xa9t\xc3\xa9 1\0")
                                              + chunk("IART", "Ann Author\0"));
    const QByteArray growingData = QByteArray("data\xff\xff\xff\xff", 8) + QByteArray(400, '\1');
    const struct {
        const char *what;
        QByteArray bytes;
        QString title;
        QStringList artists;
    } cases[] = {
        {"finished", QByteArray("RIFF\x10\x02\0\0WAVE", 12) + format + info + chunk("data", QByteArray(400, '\1')),
         QStringLiteral("Chapter \u00e9t\u00e9 1"), {"Ann Author"}},
        {"growing, with room for RF64", QByteArray("RIFF\xff\xff\xff\xffWAVE", 12) + chunk("JUNK", QByteArray(28, 0))
                                            + format + info + growingData,
         QStringLiteral("Chapter \u00e9t\u00e9 1"), {"Ann Author"}},
        {"no tags", QByteArray("RIFF\x10\x02\0\0WAVE", 12) + format + growingData, {}, {}},
        {"cut inside the tags", (QByteArray("RIFF\x10\x02\0\0WAVE", 12) + format + info).left(60), {}, {}},
        {"not a WAV", QByteArray("ID3\x04\0\0\0\0\0\0", 10) + info, {}, {}},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString path = dir.path() + "/tags.wav";
        qmtest::WriteBytes(path, c.bytes);
        const WavTags tags = ReadWavTags(QFile::encodeName(path));
        EXPECT_EQ(tags.Title, c.title) << c.what;
        EXPECT_EQ(tags.Artists, c.artists) << c.what;
    }
    EXPECT_TRUE(ReadWavTags(QFile::encodeName(dir.path() + "/missing.wav")).Title.isEmpty());
}

TEST_F(ListenTest, BusTheWindowsPlayerIsDrivenByTheDesktop)
{
    // The window's player on a private session bus, as the desktop's media
    // controls see it.
    qmtest::MprisClient client;
    ASSERT_TRUE(form->RegisterMediaControls());
    ASSERT_TRUE(client.Registered());
    EXPECT_EQ(client.Get("PlaybackStatus").toString(), "Stopped");
    EXPECT_FALSE(client.Get("CanPlay").toBool()) << "nothing is loaded";

    const QString path = listCopy(books().minute, "my book – ☃.aac");
    playDecoded();
    ASSERT_TRUE(runUntil([&] { return client.SawStatus("Playing"); }));
    const QVariantMap metadata = client.Metadata();
    EXPECT_EQ(metadata.value("xesam:title").toString(), "my book – ☃.aac") << "no tags: its name";
    EXPECT_EQ(QUrl(metadata.value("xesam:url").toString()), QUrl::fromLocalFile(path));
    EXPECT_NEAR(metadata.value("mpris:length").toLongLong(), 60000000, 100000);
    EXPECT_TRUE(client.Get("CanSeek").toBool());

    client.Call(client.PlayerInterface, "PlayPause");
    EXPECT_EQ(player().Status(), Status::Paused);
    EXPECT_FALSE(marked(0)) << "the window shows what the desktop did";
    ASSERT_TRUE(runUntil([&] { return client.SawStatus("Paused"); }));

    const int64_t from = player().PositionMs();
    client.Call(client.PlayerInterface, "Seek", {QVariant::fromValue(qlonglong(10000000))});
    EXPECT_NEAR(player().PositionMs(), from + 10000, 2);
    EXPECT_EQ(form->PositionSlider->value(), player().PositionMs());
    ASSERT_TRUE(runUntil([&] { return !client.Seeks.isEmpty(); }));
    EXPECT_NEAR(client.Seeks.back(), (from + 10000) * 1000, 2000);
    EXPECT_NEAR(client.Get("Position").toLongLong(), (from + 10000) * 1000, 2000);

    client.Call(client.PlayerInterface, "PlayPause");
    EXPECT_EQ(player().Status(), Status::Playing);
    EXPECT_TRUE(marked(0));

    form->showMinimized();
    client.Call("org.mpris.MediaPlayer2", "Raise");
    EXPECT_FALSE(form->windowState() & Qt::WindowMinimized) << "Raise brings the window up";

    form.reset();
    EXPECT_TRUE(runUntil([&] { return !client.Registered(); })) << "the player leaves the bus with the window";
}

// The name is still held, as by a window of ours that is closing: the
// window waits for it and takes it over when it is let go.
TEST_F(ListenTest, BusTheMediaControlsWaitForTheirNameToBeFreed)
{
    const QString name = QString::fromLatin1(MprisService::ServiceName);
    QDBusConnection standIn = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("standin"));
    ASSERT_TRUE(standIn.registerService(name));
    QDBusConnectionInterface *names = QDBusConnection::sessionBus().interface();

    EXPECT_TRUE(form->RegisterMediaControls());
    EXPECT_EQ(names->serviceOwner(name).value(), standIn.baseService());
    ASSERT_TRUE(standIn.unregisterService(name));
    QDBusConnection::disconnectFromBus(QStringLiteral("standin"));
    EXPECT_TRUE(runUntil([&] { return names->serviceOwner(name).value() == QDBusConnection::sessionBus().baseService(); }));
    qmtest::MprisClient client;
    EXPECT_EQ(client.Get("PlaybackStatus").toString(), "Stopped") << "the window answers";

    form.reset();
    EXPECT_TRUE(runUntil([&] { return !client.Registered(); })) << "and leaves with the window";
}

TEST_F(ListenTest, NoBusNothingIsRegisteredAndNothingFails)
{
    EXPECT_FALSE(form->RegisterMediaControls());
    listCopy(books().minute, "minute.aac");
    playDecoded();
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace

