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
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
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
constexpr int64_t LongBookMs = LongBookMinutes * 60000;
// Lyrics that the decoder carries into the WAV's tags, before its samples.
constexpr int LyricsBytes = 6000;

// An ID3v2.4 tag as it leads an ADTS file: a title, and lyrics in a comment
// long enough that the decoded WAV's samples begin beyond its first 4 KiB.
QByteArray LyricsTag(const QByteArray &title, int lyricsBytes)
{
    const auto syncsafe = [](int n) {
        const char bytes[] = {char(n >> 21 & 0x7f), char(n >> 14 & 0x7f), char(n >> 7 & 0x7f), char(n & 0x7f)};
        return QByteArray(bytes, sizeof bytes);
    };
    const auto frame = [&](const QByteArray &id, const QByteArray &body) {
        return id + syncsafe(body.size()) + QByteArray(2, '\0') + body;
    };
    const QByteArray lyrics = QByteArray("la la la\n").repeated(lyricsBytes / 9 + 1).left(lyricsBytes);
    const QByteArray frames = frame("TIT2", '\3' + title) + frame("COMM", QByteArray("\3eng\0", 5) + lyrics);
    return QByteArray("ID3\4\0\0", 6) + syncsafe(frames.size()) + frames;
}

// A minute's tone, a long book made by joining its frames, and the long book
// with lyrics in its tags.
struct Books {
    QTemporaryDir dir;
    QString minute, longBook, lyricsBook;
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
        if (!out.flush())
            return;
        lyricsBook = dir.path() + "/lyrics.aac";
        qmtest::WriteBytes(lyricsBook, LyricsTag("Long Lyrics", LyricsBytes) + qmtest::ReadBytes(longBook));
        ok = QFileInfo(lyricsBook).size() > QFileInfo(longBook).size();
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

    bool marked(int row) const { return qmtest::ListCell(*form, row).data(Qt::DecorationRole).isValid(); }
    QString description(int row, int column = 0) const
    {
        return qmtest::ListCell(*form, row, column).data(Qt::AccessibleDescriptionRole).toString();
    }
    // The description of the row's first cell, read as assistive technology
    // reads it.
    QString accessibleDescription(int row) const
    {
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(qmtest::ListView(*form));
        QAccessibleInterface *cell = view && view->tableInterface() ? view->tableInterface()->cellAt(row, 0) : nullptr;
        return cell ? cell->text(QAccessible::Description) : QStringLiteral("(no cell)");
    }
    const Player &player() const { return form->PlayerState(); }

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

// Waits until the device has been given wantedFrames after `before`, and
// checks that they are the WAV's from its first frame on.
void expectHeardFromItsStart(qsizetype before, const QString &wav, long wantedFrames)
{
    std::vector<float> heard;
    ASSERT_TRUE(qmtest::RunUntil([&] {
        heard = qmtest::AudibleDeviceFrames(before);
        return static_cast<long>(heard.size() / Channels) >= wantedFrames;
    }));
    expectTheWavFromItsStart(heard, qmtest::AudibleWavFrames(wav), wantedFrames);
}

TEST_F(ListenTest, SoundStartsWhileTheDecodeRunsAndGoesOnWithoutARestart)
{
    listCopy(books().longBook, "long book.aac");
    const qsizetype before = qmtest::DeviceBytesWritten();

    form->PlayToolButtonClick();
    EXPECT_EQ(qmtest::LogPanel(*form)->text(), "Decoding audio ...");
    EXPECT_TRUE(qmtest::Button(*form, "PlayToolButton")->isEnabled()) << "a decode for playing leaves the list usable";
    const QString wav = form->Controller().RunningJob().OutputFile();
    const pid_t decoder = form->Controller().RunningJob().ProcessInfo().pid;
    ASSERT_TRUE(runUntil([&] { return player().Status() == Status::Playing || !busy(); }));

    // The sound has started, and the decoder is still at work.
    ASSERT_EQ(player().Status(), Status::Playing);
    EXPECT_TRUE(busy());
    EXPECT_FALSE(processGone(decoder));
    EXPECT_TRUE(QFileInfo::exists(wav + ".part"));
    EXPECT_FALSE(QFileInfo::exists(wav)) << "the WAV has its name only when complete";
    EXPECT_TRUE(qmtest::LogPanel(*form)->isVisible());
    EXPECT_TRUE(qmtest::Part<QSlider>(*form, "PositionSlider")->isEnabled())
        << "the slider stays usable during the job";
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
    expectHeardFromItsStart(before, wav, player().PositionMs() * Rate / 1000 + 2 * Rate);
}

TEST_F(ListenTest, CancelDuringAPlayingDecodeLeavesNothingBehind)
{
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Esc" : "Cancel");
        listCopy(books().longBook, byEscape ? "by escape.aac" : "by cancel.aac");
        form->PlayToolButtonClick();
        const pid_t decoder = form->Controller().RunningJob().ProcessInfo().pid;
        ASSERT_TRUE(runUntil([&] { return player().Status() == Status::Playing || !busy(); }));
        ASSERT_TRUE(busy()) << "the decode still runs";
        const uint32_t stream = Stream;

        if (byEscape) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            QTest::keyClick(form.get(), Qt::Key_Escape);
        } else {
            qmtest::LogPanel(*form)->CancelButton()->click();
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
        EXPECT_FALSE(qmtest::Part<QSlider>(*form, "PositionSlider")->isEnabled());
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_TRUE(qmtest::DeviceStaysSilentAfter(after));
    }
}

TEST_F(ListenTest, ADecoderThatDiesWhileItsSoundPlaysIsReportedAndLeavesNothing)
{
    listCopy(books().longBook, "dies.aac");
    form->PlayToolButtonClick();
    const pid_t decoder = form->Controller().RunningJob().ProcessInfo().pid;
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
    EXPECT_EQ(qmtest::Part<QSlider>(*form, "PositionSlider")->maximum(), player().LengthMs());
    EXPECT_TRUE(qmtest::Label(*form, "PositionLabel")->text().endsWith(" / 1:00"))
        << qmtest::Label(*form, "PositionLabel")->text().toStdString();

    QSignalSpy seeks(&form->PlayerState(), &MediaControl::Seeked);
    qmtest::Part<QSlider>(*form, "PositionSlider")->setFocus();
    const struct {
        Qt::Key key;
        int64_t movesMs;
    } keys[] = {{Qt::Key_Right, 5000}, {Qt::Key_PageUp, 30000}, {Qt::Key_Left, -5000}, {Qt::Key_PageDown, -30000}};
    for (const auto &[key, movesMs] : keys) {
        const int64_t from = player().PositionMs();
        QTest::keyClick(qmtest::Part<QSlider>(*form, "PositionSlider"), key);
        EXPECT_NEAR(player().PositionMs(), from + movesMs, 2) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(qmtest::Part<QSlider>(*form, "PositionSlider")->value(), player().PositionMs());
    }
    EXPECT_EQ(seeks.count(), 4) << "every jump is told";

    // Assistive tools, voice control among them, set the value directly.
    QAccessibleInterface *slider
        = QAccessible::queryAccessibleInterface(qmtest::Part<QSlider>(*form, "PositionSlider"));
    ASSERT_TRUE(slider && slider->valueInterface());
    slider->valueInterface()->setCurrentValue(20000);
    EXPECT_NEAR(player().PositionMs(), 20000, 2);
    EXPECT_EQ(seeks.count(), 5);
    EXPECT_TRUE(qmtest::Label(*form, "PositionLabel")->text().startsWith("0:20"))
        << qmtest::Label(*form, "PositionLabel")->text().toStdString();

    // A click on the groove goes there, wherever the handle is.
    const QRect groove = qmtest::Part<QSlider>(*form, "PositionSlider")->rect();
    QTest::mouseClick(qmtest::Part<QSlider>(*form, "PositionSlider"), Qt::LeftButton, {},
                      QPoint(groove.width() * 3 / 4, groove.center().y()));
    EXPECT_NEAR(player().PositionMs(), 45000, 6000);
    EXPECT_TRUE(qmtest::Label(*form, "PositionLabel")->text().startsWith("0:4"))
        << qmtest::Label(*form, "PositionLabel")->text().toStdString();

    // While it sounds, the slider follows.
    const int64_t clicked = player().PositionMs();
    form->PlayToolButtonClick();
    ASSERT_TRUE(runUntil([&] { return qmtest::Part<QSlider>(*form, "PositionSlider")->value() > clicked + 1000; }));
}

TEST_F(ListenTest, AtTheEndOfATrackTheMarkGoesAndPlayStartsAgain)
{
    listCopy(books().minute, "minute.aac");
    playDecoded();
    EXPECT_TRUE(marked(0));
    QSignalSpy ended(&form->PlayerState(), &Player::TrackEnded);
    qmtest::Part<QSlider>(*form, "PositionSlider")->setFocus();
    QTest::keyClick(qmtest::Part<QSlider>(*form, "PositionSlider"), Qt::Key_End);
    ASSERT_TRUE(runUntil([&] { return !ended.isEmpty(); }));

    EXPECT_EQ(player().Status(), Status::Stopped);
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(description(0).isEmpty());
    EXPECT_TRUE(accessibleDescription(0).isEmpty());
    EXPECT_EQ(player().PositionMs(), 0);
    EXPECT_EQ(qmtest::Part<QSlider>(*form, "PositionSlider")->value(), 0);
    EXPECT_TRUE(qmtest::Part<QSlider>(*form, "PositionSlider")->isEnabled()) << "the track stays loaded";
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

// Lyrics in the tags put the WAV's samples far from its start. The sound
// starts while the decode runs all the same, goes on through its end, and is
// the WAV from its first frame.
TEST_F(ListenTest, AFileWithLongTagsSoundsWhileItDecodesAndAfter)
{
    listCopy(books().lyricsBook, "lyrics.aac");
    const qsizetype before = qmtest::DeviceBytesWritten();
    form->PlayToolButtonClick();
    const QString wav = form->Controller().RunningJob().OutputFile();
    ASSERT_TRUE(runUntil([&] { return Stream != 0 || !busy(); }));
    ASSERT_TRUE(busy()) << "the decode still runs";
    EXPECT_TRUE(qmtest::SoundReachesTheDeviceAfter(before));

    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(player().Status(), Status::Playing) << "it sounds on after the decode";
    EXPECT_EQ(player().CurrentTrack().Title, "Long Lyrics");
    EXPECT_NEAR(player().LengthMs(), LongBookMs, 2000);
    expectHeardFromItsStart(before, wav, player().PositionMs() * Rate / 1000 + Rate);
}

// While the decode runs, the position bar shows the length the decoder gave
// as soon as it has given it, and before that only the position: never the
// length of the part decoded so far.
TEST_F(ListenTest, TheLengthIsTheDecodersAsSoonAsItIsKnown)
{
    listCopy(books().longBook, "long book.aac");
    form->PlayToolButtonClick();
    QStringList labels;
    QSet<int> maximums;
    bool knownWhileDecoding = false;
    ASSERT_TRUE(qmtest::RunUntil([&] { return !busy(); }, [&] {
        if (!busy())
            return;
        const QString label = qmtest::Label(*form, "PositionLabel")->text();
        if (labels.isEmpty() || labels.back() != label)
            labels << label;
        maximums << qmtest::Part<QSlider>(*form, "PositionSlider")->maximum();
        knownWhileDecoding = knownWhileDecoding || player().CurrentTrack().LengthUs > 0;
    }));
    EXPECT_TRUE(knownWhileDecoding) << "the length was known before the decode ended";
    for (const QString &label : labels)
        EXPECT_TRUE(!label.contains('/') || label.endsWith(" / 15:00")) << label.toStdString();
    EXPECT_TRUE(labels.back().endsWith(" / 15:00")) << labels.back().toStdString();
    for (const int maximum : maximums)
        EXPECT_TRUE(maximum == 0 || std::abs(maximum - LongBookMs) < 2000) << maximum;
}

// The player's row is one record that follows its row: deleting rows above
// it leaves it sounding and marked, and a later Delete of the row that took
// its old place leaves it alone too. Only deleting its own row stops it.
TEST_F(ListenTest, DeletingRowsAboveThePlayingRowLeavesItsSoundAlone)
{
    const char *names[] = {"a.aac", "b.aac", "c.aac", "d.aac", "e.aac"};
    for (const char *name : names)
        listCopy(books().minute, name);
    const auto select = [&](std::initializer_list<int> rows) {
        qmtest::ListView(*form)->clearSelection();
        for (const int row : rows)
            qmtest::ListView(*form)->selectionModel()->select(qmtest::ListCell(*form, row),
                                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    select({2});
    playDecoded();
    const QString playing = form->RowPath(2);

    select({0, 1});
    form->DeleteToolButtonClick();
    ASSERT_EQ(form->RowCount(), 3);
    ASSERT_EQ(form->RowPath(0), playing);
    EXPECT_EQ(player().PlayingIndex(), 0);
    EXPECT_EQ(player().Status(), Status::Playing);
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(2));

    select({2});
    form->DeleteToolButtonClick();
    ASSERT_EQ(form->RowCount(), 2);
    EXPECT_EQ(player().Status(), Status::Playing) << "another row's Delete leaves the sound alone";
    EXPECT_FALSE(player().PlayingFile().isEmpty());
    form->StopToolButtonClick();
    EXPECT_FALSE(marked(0)) << "the mark goes from the row that plays";
    select({0});
    form->PlayToolButtonClick();
    EXPECT_TRUE(marked(0));

    select({0});
    form->DeleteToolButtonClick();
    EXPECT_EQ(player().Status(), Status::Stopped) << "its own row's Delete stops it";
    EXPECT_TRUE(player().PlayingFile().isEmpty());
    EXPECT_EQ(player().PlayingIndex(), -1);
    EXPECT_FALSE(marked(0));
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
    EXPECT_EQ(qmtest::Part<QSlider>(*form, "PositionSlider")->value(), player().PositionMs());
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

// The desktop learns the length from the decoder as the window does, while
// the decode runs, rather than when it has ended.
TEST_F(ListenTest, BusTheLengthIsPublishedAsSoonAsTheDecoderTellsIt)
{
    qmtest::MprisClient client;
    ASSERT_TRUE(form->RegisterMediaControls());
    listCopy(books().longBook, "long book.aac");
    form->PlayToolButtonClick();
    qlonglong published = 0;
    bool whileDecoding = false;
    ASSERT_TRUE(runUntil([&] {
        for (const QVariantMap &changed : client.Changes) {
            QVariantMap metadata;
            changed.value(QStringLiteral("Metadata")).value<QDBusArgument>() >> metadata;
            if (metadata.contains("mpris:length")) {
                published = metadata.value("mpris:length").toLongLong();
                whileDecoding = busy();
                return true;
            }
        }
        return !busy() && client.Changes.size() > 3;
    }));
    EXPECT_TRUE(whileDecoding) << "told while the decode ran";
    EXPECT_NEAR(published, LongBookMs * 1000, 2000000);
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
}

// The desktop's controls and the window agree: Stop keeps the place in both
// and both say Paused; with a row selected and nothing loaded, Play plays it;
// the volume is the player's.
TEST_F(ListenTest, BusTheDesktopsControlsAgreeWithTheWindow)
{
    qmtest::MprisClient client;
    ASSERT_TRUE(form->RegisterMediaControls());
    EXPECT_FALSE(client.Get("CanPlay").toBool()) << "nothing to play";
    listCopy(books().minute, "minute.aac");
    EXPECT_TRUE(client.Get("CanPlay").toBool()) << "the selected row";
    EXPECT_TRUE(client.Get("CanControl").toBool());

    client.Call(client.PlayerInterface, "Play");
    EXPECT_TRUE(busy()) << "the row is decoded";
    EXPECT_TRUE(client.Get("CanPlay").toBool()) << "Play stays usable while a row decodes for playing";
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    ASSERT_EQ(player().Status(), Status::Playing);
    EXPECT_TRUE(dialogs.messages().empty());

    struct Stop {
        const char *by;
        std::function<void()> stop;
    };
    const Stop stops[] = {{"the window", [&] { form->StopToolButtonClick(); }},
                          {"the desktop", [&] { client.Call(client.PlayerInterface, "Stop"); }}};
    for (const Stop &stop : stops) {
        SCOPED_TRACE(stop.by);
        client.Call(client.PlayerInterface, "Play");
        ASSERT_EQ(player().Status(), Status::Playing);
        ASSERT_TRUE(runUntil([&] { return player().PositionMs() > 500; }));
        stop.stop();
        const int64_t at = player().PositionMs();
        EXPECT_GT(at, 500) << "the place is kept";
        EXPECT_EQ(player().Status(), Status::Paused);
        EXPECT_EQ(client.Get("PlaybackStatus").toString(), "Paused");
        EXPECT_NEAR(client.Get("Position").toLongLong(), at * 1000, 1000);
        EXPECT_FALSE(marked(0));
    }

    client.Changes.clear();
    ASSERT_TRUE(client.Set("Volume", 0.25));
    EXPECT_EQ(client.Get("Volume").toDouble(), 0.25);
    float level = 0;
    ASSERT_TRUE(BASS_ChannelGetAttribute(Stream, BASS_ATTRIB_VOL, &level));
    EXPECT_EQ(level, 0.25f);
    ASSERT_TRUE(runUntil([&] { return !client.Changes.isEmpty(); }));
    EXPECT_EQ(client.Changes.front().value("Volume").toDouble(), 0.25);
    ASSERT_TRUE(client.Set("Volume", -1.0));
    EXPECT_EQ(client.Get("Volume").toDouble(), 0.0) << "below 0 is silence";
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

