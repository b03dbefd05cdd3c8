// Jobs end to end in the window: decoding before playing, both conversions,
// the monitor's settling, refusals, and the runner's cleanup. Real child
// processes: our codec programs for the main paths, stand-ins for failures.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/AACUnit.h"
#include "platform/NativePath.h"
#include "codecs/Bass.h"
#include "codecs/CommandLines.h"
#include "jobs/TempNames.h"
#include "settings/Settings.h"
#include "tests/WindowSupport.h"
#include "tests/WindowTest.h"
#include "tests/standins/ChildProcess.h"
#include "tests/tag_fixtures.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/chapterframe.h>
#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

using qmtest::AppFolder;
using qmtest::ScopedEnv;
using qmtest::ScriptedDialogs;
using qmtest::ShownDialog;
namespace fs = std::filesystem;

namespace {

constexpr auto JobGuard = std::chrono::seconds(60);
const QString BinDir = QStringLiteral(QM_BIN_DIR "/");
const QString StandinDir = QStringLiteral(QM_TEST_BIN_DIR "/standins/");
const QString CodecError = QStringLiteral("Codec is error, please re-install.");

// Fixtures made once from a generated tone by our own encoder.
struct Fixtures {
    QTemporaryDir dir;
    QString aac, mp3, minuteAac;
    bool ok = false;

    Fixtures()
    {
        const QString wav = dir.path() + "/tone.wav";
        qmtest::WriteToneWav(wav, 1.5);
        aac = dir.path() + "/tone.aac";
        mp3 = dir.path() + "/tone.mp3";
        const QString minuteWav = dir.path() + "/minute.wav";
        qmtest::WriteToneWav(minuteWav, 60);
        minuteAac = dir.path() + "/minute.aac";
        ok = qmtest::RunCodec(EncoderCommandLine(BinDir, wav, aac)) && qmtest::RunCodec(EncoderCommandLine(BinDir, wav, mp3))
            && qmtest::RunCodec(EncoderCommandLine(BinDir, minuteWav, minuteAac));
        QFile::remove(minuteWav);
    }
};

// What a file holds, by its first bytes: "mp3", "adts", "mp4" or "other".
QString audioFormatOf(const QString &path)
{
    QByteArray bytes = qmtest::ReadBytes(path);
    if (bytes.startsWith("ID3") && bytes.size() > 10) {
        // An ID3v2 tag: its size is four 7-bit bytes, after a 10-byte header.
        const int size = (bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 | (bytes[9] & 0x7f);
        bytes = bytes.mid(10 + size);
    }
    if (bytes.size() >= 8 && bytes.mid(4, 4) == "ftyp")
        return "mp4";
    if (bytes.size() < 2 || static_cast<uint8_t>(bytes[0]) != 0xff || (bytes[1] & 0xe0) != 0xe0)
        return "other";
    // Frame sync, then the layer: 00 for ADTS, 01 for MPEG layer III.
    const int layer = (bytes[1] >> 1) & 0x3;
    return layer == 0 ? "adts" : layer == 1 ? "mp3" : "other";
}

// True when the process is gone, not even a zombie left.
bool processGone(pid_t pid)
{
    return pid > 0 && kill(pid, 0) == -1 && errno == ESRCH;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

const Fixtures &fixtures()
{
    static Fixtures f;
    return f;
}

// Every open descriptor but the wake-up ones of Qt's threads: the window's
// worker pools start and retire threads as the machine's load has it, each
// with one of these, while what a job opens (pipes, files, process handles)
// is never one.
int openDescriptors()
{
    int count = 0;
    for (const fs::directory_entry &entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(entry.path(), error).string() != "anon_inode:[eventfd]")
            ++count;
    }
    return count;
}

QByteArray deviceOutput()
{
    return qmtest::DeviceOutput();
}

bool soundReachesTheDeviceAfter(qsizetype from)
{
    return qmtest::SoundReachesTheDeviceAfter(from);
}

bool hasUnreapedChild()
{
    siginfo_t info{};
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
}

class JobsTest : public qmtest::WindowTest {
protected:
    // Components: the real ones unless a test names stand-ins.
    void start(const QString &decoder = BinDir + "aaccodec2.dll", const QString &encoder = BinDir + "aaccodec3.dll")
    {
        ASSERT_TRUE(fixtures().ok) << "our encoder could not make the fixtures";
        link(BinDir + "aaccodec1.dll", "aaccodec1.dll");
        if (!decoder.isEmpty())
            link(decoder, "aaccodec2.dll");
        if (!encoder.isEmpty())
            link(encoder, "aaccodec3.dll");
        form = qmtest::NewWindow(dialogs, folder.executable());
        form->show();
    }

    void link(const QString &target, const QString &name)
    {
        QFile::remove(folder.path() + name);
        ASSERT_TRUE(QFile::link(target, folder.path() + name));
    }

    bool busy() const { return qmtest::LogPanel(*form)->isVisible() || qmtest::Timer(*form)->isActive(); }

    // Notes what the overlay shows now: its text, and the bar's value or
    // -1 for a bar that only shows that something runs.
    void noteOverlay()
    {
        if (!qmtest::LogPanel(*form)->isVisible())
            return;
        overlayTexts.insert(qmtest::LogPanel(*form)->text());
        const int value = qmtest::LogPanel(*form)->ProgressBar()->maximum() == 0
                              ? -1
                              : qmtest::LogPanel(*form)->ProgressBar()->value();
        if (barValues.empty() || barValues.back() != value)
            barValues.push_back(value);
    }

    // Lets the timer drive the job to its end, noting what the overlay shows.
    bool runUntilIdle()
    {
        return runUntil([this] { return !busy(); });
    }

    template <typename Condition>
    bool runUntil(Condition done)
    {
        return qmtest::RunUntil(done, [this] { noteOverlay(); });
    }

    // The window idle again, every command usable.
    void expectIdle()
    {
        EXPECT_FALSE(busy());
        EXPECT_TRUE(qmtest::ListView(*form)->isEnabled() && qmtest::Button(*form, "AACtoMP3ToolButton")->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(form->focusWidget(), qmtest::ListView(*form)) << "the list has the focus back";
    }

    // Starts with path listed by the list file, and selected.
    void startListing(const QString &path, const QString &decoder = BinDir + "aaccodec2.dll",
                      const QString &encoder = BinDir + "aaccodec3.dll")
    {
        start(decoder, encoder);
        form->AddFile(path, true);
        form.reset();
        start(decoder, encoder);
        ASSERT_TRUE(form->FindFile(path));
    }

    std::vector<int> barValues;

    void addAndSelect(const QString &path)
    {
        form->AddFile(path, true);
        ASSERT_TRUE(form->FindFile(path));
    }
};

TEST_F(JobsTest, PlayOnANewRowDecodesThenPlaysAndKeepsTheWav)
{
    start();
    // A minute, so that it still sounds when the decode has settled: the
    // sound starts while the decode runs, and the disk driver plays faster
    // than real time.
    const QString song = copyIn(fixtures().minuteAac, "my song.aac");
    addAndSelect(song);
    const qsizetype before = deviceOutput().size();

    form->PlayToolButtonClick();
    EXPECT_EQ(form->Controller().RunningJob().Kind(), jkDecode);
    EXPECT_TRUE(qmtest::LogPanel(*form)->isVisible());
    EXPECT_FALSE(form->close()) << "closing is refused during a decode";
    EXPECT_TRUE(qmtest::StatusBar(*form)->currentMessage().isEmpty()) << "and shows nothing";
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(overlayTexts.contains("Decoding audio ..."));
    EXPECT_TRUE(dialogs.messages().empty());

    const QString wav = form->RowSubItem(0, WavSubItem);
    EXPECT_EQ(wav, GetTempDir() + "my song.wav");
    EXPECT_GT(QFileInfo(wav).size(), 44);
    EXPECT_EQ(form->PlayerState().PlayingIndex(), 0);
    EXPECT_EQ(form->PlayerState().PlayingFile(), QFile::encodeName(wav));
    EXPECT_GE(Stream, 45u);
    EXPECT_EQ(form->Controller().RunningJob().Index(), -1);
    EXPECT_TRUE(form->Controller().RunningJob().OutputFile().isEmpty());
    EXPECT_TRUE(soundReachesTheDeviceAfter(before)) << "the decoded tone is heard";
    const auto marked = [this](int row) { return qmtest::ListCell(*form, row).data(Qt::DecorationRole).isValid(); };
    EXPECT_TRUE(marked(0)) << "the playing row shows it";

    // Play, Stop, Play on the same row uses the one stream.
    const uint32_t stream = Stream;
    form->StopToolButtonClick();
    EXPECT_FALSE(marked(0));
    form->PlayToolButtonClick();
    EXPECT_TRUE(marked(0));
    EXPECT_EQ(Stream, stream);
    EXPECT_FALSE(busy()) << "a decoded row plays without a job";

    // Another row, by a double-click: the first stream is freed before the
    // second is made, and only the second sounds.
    const QString other = copyIn(fixtures().minuteAac, "other.aac");
    addAndSelect(other);
    const qsizetype beforeOther = qmtest::DeviceBytesWritten();
    emit qmtest::ListView(*form)->doubleClicked(qmtest::ListCell(*form, 1));
    EXPECT_EQ(form->Controller().RunningJob().Kind(), jkDecode);
    EXPECT_EQ(BASS_ChannelGetLength(stream), BASS_NO_POSITION) << "the first row's stream is gone at once";
    EXPECT_EQ(Stream, 0u) << "before the second row's stream is made";
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(form->PlayerState().PlayingIndex(), 1);
    EXPECT_GE(Stream, 45u);
    EXPECT_NE(Stream, stream);
    const QString otherWav = form->RowSubItem(1, WavSubItem);
    // What the device is given from the second row's first frame on is that
    // row's WAV alone, nothing of the first row mixed into it.
    const std::vector<float> want = qmtest::AudibleWavFrames(otherWav);
    ASSERT_GT(want.size(), 64u);
    std::vector<float> heard;
    size_t start = 0;
    EXPECT_TRUE(runUntil([&] {
        heard = qmtest::AudibleDeviceFrames(beforeOther);
        const auto found = std::search(heard.begin(), heard.end(), want.begin(), want.begin() + 64);
        start = static_cast<size_t>(found - heard.begin());
        return found != heard.end() && heard.size() - start >= want.size() / 2;
    })) << "the second row is heard from its start";
    EXPECT_TRUE(std::equal(heard.begin() + start, heard.end(), want.begin(),
                           want.begin() + std::min(want.size(), heard.size() - start)))
        << "the second row alone";
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(marked(1));
    form->DeleteToolButtonClick();
    ASSERT_EQ(form->RowCount(), 1);
    EXPECT_FALSE(marked(0)) << "the mark goes with the playing row";

    EXPECT_TRUE(form->close()) << "closing is allowed after the decode";
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(wav)) << "the temporary WAVs go with the window";
    EXPECT_FALSE(QFileInfo::exists(otherWav));
}

// A decode for playing is not a job the user asked for: while it runs the
// list stays usable, another row's Play or Stop ends it and leaves nothing,
// and a conversion ends it and says so.
TEST_F(JobsTest, WhileARowIsDecodedForPlayingTheListStaysUsable)
{
    ScopedEnv slow("QM_STANDIN_SLEEP_MS", "600000");
    start(StandinDir + "decoder_slow/aaccodec2.dll");
    for (const char *name : {"first.aac", "second.aac", "third.aac"})
        form->AddFile(copyIn(fixtures().aac, name), false);
    const auto click = [this](int row) {
        QTest::mouseClick(qmtest::ListView(*form)->viewport(), Qt::LeftButton, Qt::NoModifier,
                          qmtest::ListView(*form)->visualRect(qmtest::ListCell(*form, row)).center());
    };
    const auto tempFiles = [] { return QDir(GetTempDir()).entryList(QDir::Files | QDir::Hidden); };
    click(0);
    form->PlayToolButtonClick();
    ASSERT_TRUE(busy());
    EXPECT_EQ(qmtest::LogPanel(*form)->text(), "Decoding audio ...");
    const pid_t first = form->Controller().RunningJob().ProcessInfo().pid;
    for (const QWidget *control : std::initializer_list<const QWidget *>{
             qmtest::ListView(*form), qmtest::Button(*form, "PlayToolButton"), qmtest::Button(*form, "StopToolButton"),
             qmtest::Button(*form, "DeleteToolButton"), qmtest::Button(*form, "AACtoMP3ToolButton"),
             qmtest::Button(*form, "MP3toAACToolButton")})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();

    // Another row: the selection moves, and its Play ends the first decode.
    click(1);
    EXPECT_EQ(form->SelectedIndex(), 1);
    form->PlayToolButtonClick();
    EXPECT_TRUE(processGone(first));
    EXPECT_EQ(form->Controller().RunningJob().Index(), 1);
    const pid_t second = form->Controller().RunningJob().ProcessInfo().pid;
    EXPECT_NE(second, first);
    EXPECT_TRUE(form->RowSubItem(0, WavSubItem).isEmpty());
    form->PlayToolButtonClick();
    EXPECT_EQ(form->Controller().RunningJob().ProcessInfo().pid, second) << "Play of the row under way changes nothing";

    // Stop ends it too, and the window is idle.
    form->StopToolButtonClick();
    EXPECT_TRUE(processGone(second));
    EXPECT_FALSE(busy());
    EXPECT_EQ(tempFiles(), QStringList()) << "no WAV, whole or part";

    // Delete of an earlier row: the decode goes on for its row.
    form->PlayToolButtonClick();
    const pid_t third = form->Controller().RunningJob().ProcessInfo().pid;
    click(0);
    form->DeleteToolButtonClick();
    ASSERT_EQ(form->RowCount(), 2);
    EXPECT_EQ(form->Controller().RunningJob().Index(), 0);
    EXPECT_FALSE(processGone(third));

    // A conversion ends it, and says so.
    const QString target = folder.path() + "new.aac";
    dialogs.fileAnswers = {copyIn(fixtures().mp3, "in.mp3"), target};
    form->MP3toAACToolButtonClick();
    EXPECT_TRUE(processGone(third));
    EXPECT_EQ(qmtest::StatusBar(*form)->currentMessage(),
              "Stopped playing \"second.aac\", which was still being decoded, to start the conversion.");
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(tempFiles(), QStringList());
    expectIdle();
}

TEST_F(JobsTest, AacToMp3DecodesFirstThenEncodesAndReusesTheWav)
{
    start();
    const QString song = copyIn(fixtures().aac, "song.aac");
    addAndSelect(song);
    const QString target = folder.path() + "out/first \"take\".mp3";
    QDir().mkpath(folder.path() + "out");
    dialogs.fileAnswers = {target};

    form->AACtoMP3ToolButtonClick();
    EXPECT_EQ(form->Controller().RunningJob().Kind(), jkDecode);
    EXPECT_TRUE(form->Controller().CurrentState() == JobController::State::DecodingToConvert);
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(audioFormatOf(target), "mp3");
    EXPECT_GT(QFileInfo(target).size(), 1000);
    EXPECT_EQ(form->Controller().RunningJob().Kind(), jkEncode);
    EXPECT_TRUE(overlayTexts.contains("Decoding audio ..."));
    const QString wav = form->RowSubItem(0, WavSubItem);
    struct stat wavBefore {};
    ASSERT_EQ(stat(QFile::encodeName(wav).constData(), &wavBefore), 0);

    // The row keeps its WAV: the second conversion starts the encoder at once.
    const QString second = folder.path() + "second.mp3";
    dialogs.fileAnswers = {second};
    form->AACtoMP3ToolButtonClick();
    EXPECT_EQ(form->Controller().RunningJob().Kind(), jkEncode);
    EXPECT_TRUE(form->Controller().CurrentState() == JobController::State::EncodingMp3);
    EXPECT_EQ(form->Controller().RunningJob().OutputFile(), second);
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(audioFormatOf(second), "mp3");
    EXPECT_GT(QFileInfo(second).size(), 1000);
    EXPECT_EQ(form->RowCount(), 1) << "an MP3 is not listed";
    // The same WAV, not one decoded anew: same path, same file, untouched.
    EXPECT_EQ(form->RowSubItem(0, WavSubItem), wav);
    struct stat wavAfter {};
    ASSERT_EQ(stat(QFile::encodeName(wav).constData(), &wavAfter), 0);
    EXPECT_EQ(wavAfter.st_ino, wavBefore.st_ino);
    EXPECT_EQ(wavAfter.st_mtim.tv_sec, wavBefore.st_mtim.tv_sec);
    EXPECT_EQ(wavAfter.st_mtim.tv_nsec, wavBefore.st_mtim.tv_nsec);
}

// The MP3 of a listed file holds its cover and its chapters, whether the
// row is decoded for it first or its WAV is there already: the WAV holds
// neither.
TEST_F(JobsTest, AacToMp3KeepsTheCoverAndChaptersOfTheListedFile)
{
    namespace tf = tag_fixtures;
    start();
    const QString book = folder.path() + "-a \"book\" é.m4a";
    tf::write_audio(NativePath(book), tf::Container::M4a, 3.0, 64000,
                    {{0, 1200, "Opening"}, {1200, 3000, "Second chapter"}});
    const std::vector<uint8_t> cover = tf::fake_jpeg(5000);
    tf::tag_mp4(NativePath(book), {"The book", "Someone", "Books", {{cover}}});
    addAndSelect(book);

    for (const QString name : {"first.mp3", "second.mp3"}) {
        const QString target = folder.path() + name;
        dialogs.clear();
        dialogs.fileAnswers = {target};
        // A book with chapters asks first: one MP3 is the answer here.
        dialogs.choiceAnswers = {0};
        form->AACtoMP3ToolButtonClick();
        ASSERT_TRUE(runUntilIdle()) << name.toStdString();
        ASSERT_EQ(dialogs.messages().size(), 1u) << dialogs.messages().back().text.toStdString();
        EXPECT_EQ(dialogs.messages().front().kind, "choose");

        TagLib::MPEG::File mp3(NativePath(target).c_str());
        ASSERT_TRUE(mp3.isValid()) << name.toStdString();
        TagLib::ID3v2::Tag *tag = mp3.ID3v2Tag();
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->title().to8Bit(true), "The book");
        const TagLib::ID3v2::FrameList pictures = tag->frameList("APIC");
        ASSERT_EQ(pictures.size(), 1u) << name.toStdString();
        const TagLib::ByteVector bytes = static_cast<TagLib::ID3v2::AttachedPictureFrame *>(pictures.front())->picture();
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), cover);
        const TagLib::ID3v2::FrameList chapters = tag->frameList("CHAP");
        ASSERT_EQ(chapters.size(), 2u) << name.toStdString();
        const auto *second = static_cast<TagLib::ID3v2::ChapterFrame *>(chapters[1]);
        EXPECT_EQ(second->startTime(), 1200u);
        const TagLib::ID3v2::FrameList titles = second->embeddedFrameList("TIT2");
        ASSERT_FALSE(titles.isEmpty());
        EXPECT_EQ(titles.front()->toString().to8Bit(true), "Second chapter");
    }
    EXPECT_FALSE(form->RowSubItem(0, WavSubItem).isEmpty()) << "the second conversion used the row's WAV";
}

// A job is settled as soon as its program ends, not on the ticks after:
// with the ticks an hour apart, a decode and the encode chained to it still
// run through to the end.
TEST_F(JobsTest, AJobIsSettledWhenItsProgramEnds)
{
    start();
    addAndSelect(copyIn(fixtures().aac, "song.aac"));
    const QString target = folder.path() + "song.mp3";
    dialogs.fileAnswers = {target};
    qmtest::Timer(*form)->setInterval(std::chrono::hours(1));

    form->AACtoMP3ToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(audioFormatOf(target), "mp3");
    EXPECT_GT(QFileInfo(target).size(), 1000);
    EXPECT_EQ(form->Controller().RunningJob().Kind(), jkEncode);
}

TEST_F(JobsTest, Mp3ToAacListsTheNewFileOrSelectsTheListedOne)
{
    start();
    const QString other = folder.makeFile("other.aac");
    form->AddFile(other, true);
    // Odd names reach the encoder unchanged.
    const QString source = copyIn(fixtures().mp3, "in $HOME `id` \"q\" ü.mp3");
    const QString target = folder.path() + "-out $(x) 'ä' \"t\".aac";
    dialogs.fileAnswers = {source, target};

    form->MP3toAACToolButtonClick();
    EXPECT_TRUE(form->Controller().CurrentState() == JobController::State::EncodingAac);
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_EQ(form->RowCount(), 2);
    EXPECT_EQ(form->RowPath(1), target);
    EXPECT_EQ(form->SelectedIndex(), 1);
    EXPECT_EQ(audioFormatOf(target), "adts");
    EXPECT_GT(QFileInfo(target).size(), 1000);
    EXPECT_TRUE(overlayTexts.contains("Starting to encode audio ..."));

    // Onto a listed path: the file is overwritten and its row selected, and
    // what the row knew of the old content goes.
    const QString staleWav = folder.makeFile("stale.wav");
    form->SetRowSubItem(1, WavSubItem, staleWav);
    form->SetRowSubItem(1, 0, QStringLiteral("stale size"));
    form->FindFile(other);
    dialogs.fileAnswers = {source, target};
    dialogs.confirmAnswers = {true};
    form->MP3toAACToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(dialogs.messages(),
              (std::vector<ShownDialog>{{"confirm", "The AAC file \"" + target + "\" exists, do you want to overwrite it?"}}));
    EXPECT_EQ(form->RowCount(), 2);
    EXPECT_EQ(form->SelectedIndex(), 1);
    EXPECT_TRUE(form->RowSubItem(1, WavSubItem).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(staleWav));
    EXPECT_TRUE(form->RowSubItem(1, 0).endsWith("KB")) << form->RowSubItem(1, 0).toStdString();
}

TEST_F(JobsTest, RefusalsStartNothing)
{
    start();
    const QString song = copyIn(fixtures().aac, "song.aac");
    addAndSelect(song);
    const QString existing = folder.makeFile("existing.mp3");
    const QByteArray before = qmtest::ReadBytes(existing);

    // An existing target and the answer No.
    dialogs.fileAnswers = {existing};
    form->AACtoMP3ToolButtonClick();
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{
                                      {"confirm", "The MP3 file \"" + existing + "\" exists, do you want to overwrite it?"}}));
    // No row selected for AAC to MP3.
    dialogs.clear();
    qmtest::ListView(*form)->clearSelection();
    form->AACtoMP3ToolButtonClick();
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{{"plain", "Please select one AAC file."}}));
    // A source that went away after it was chosen.
    dialogs.clear();
    dialogs.fileAnswers = {folder.path() + "gone.mp3", folder.path() + "new.aac"};
    form->MP3toAACToolButtonClick();
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{{"error", "Not exists \"" + folder.path() + "gone.mp3\""}}));

    EXPECT_EQ(form->Controller().RunningJob().ProcessInfo().pid, 0) << "no child was started";
    EXPECT_FALSE(busy());
    EXPECT_EQ(qmtest::ReadBytes(existing), before);
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "new.aac"));
}

TEST_F(JobsTest, MissingDecoderIsReportedAfterTheDialogs)
{
    start(QString());
    const QString song = copyIn(fixtures().aac, "song.aac");
    addAndSelect(song);
    const QString mp3 = copyIn(fixtures().mp3, "in.mp3");

    form->PlayToolButtonClick();
    dialogs.fileAnswers = {folder.path() + "t.mp3"};
    form->AACtoMP3ToolButtonClick();
    dialogs.fileAnswers = {mp3, folder.path() + "t.aac"};
    form->MP3toAACToolButtonClick();
    const std::vector<ShownDialog> expected = {
        {"error", CodecError},
        {"save", "MP3 Files (*.mp3)|*.mp3"}, {"error", CodecError},
        {"open", "MP3 Files (*.mp3)|*.mp3|Other audio files (*.flac *.wav *.ogg *.oga *.opus *.m4a)|"
                 "*.flac;*.wav;*.ogg;*.oga;*.opus;*.m4a"},
        {"save", "AAC Files (*.aac)|*.aac"}, {"error", CodecError}};
    EXPECT_EQ(dialogs.shown, expected);
    EXPECT_EQ(form->Controller().RunningJob().ProcessInfo().pid, 0);
    EXPECT_FALSE(busy());
}

TEST_F(JobsTest, FailedDecodesAreReportedAndLeaveTheRowUndecoded)
{
    for (const QString standin : {"decoder_noop", "decoder_empty"}) {
        SCOPED_TRACE(standin.toStdString());
        form.reset();
        dialogs.clear();
        start(StandinDir + standin + "/aaccodec2.dll");
        const QString song = copyIn(fixtures().aac, "song.aac");
        addAndSelect(song);
        form->PlayToolButtonClick();
        const QString wav = form->Controller().RunningJob().OutputFile();
        ASSERT_FALSE(wav.isEmpty());
        ASSERT_TRUE(runUntilIdle());
        EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{{"error", "Can't decode file."}}));
        EXPECT_FALSE(QFileInfo::exists(wav)) << "a zero-byte WAV is deleted";
        EXPECT_TRUE(form->RowSubItem(0, WavSubItem).isEmpty());
        EXPECT_EQ(form->PlayerState().PlayingIndex(), -1);
    }
}

TEST_F(JobsTest, ProgramThatCannotStartIsReported)
{
    start(folder.makeFile("not-a-program"));
    const QString song = copyIn(fixtures().aac, "song.aac");
    addAndSelect(song);
    form->PlayToolButtonClick();
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{{"error", "Can't start decode process."}}));
    EXPECT_FALSE(busy());
    EXPECT_TRUE(qmtest::ListView(*form)->isEnabled());
}

TEST_F(JobsTest, ChattyEncoderNeverBlocksAndShowsItsProgress)
{
    start(BinDir + "aaccodec2.dll", StandinDir + "encoder_flood/aaccodec3.dll");
    const QString mp3 = copyIn(fixtures().mp3, "in.mp3");
    dialogs.fileAnswers = {mp3, folder.path() + "out.aac"};
    // Every text the overlay is given, also one that the program's end
    // replaces before a look at the overlay could see it.
    QStringList statusTexts;
    QObject::connect(&form->Controller(), &JobController::StatusText, form.get(),
                     [&statusTexts](const QString &text) { statusTexts << text; });
    form->MP3toAACToolButtonClick();
    ASSERT_TRUE(runUntilIdle()) << "the encoder stalled on a full pipe";
    EXPECT_TRUE(dialogs.messages().empty());
    const bool progressShown = std::any_of(statusTexts.begin(), statusTexts.end(), [](const QString &text) {
        return text.startsWith("Encoding audio ") && text.endsWith("kb");
    });
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(form->RowCount(), 1);
}

TEST_F(JobsTest, ManyJobsLeaveNoDescriptorOrZombieBehind)
{
    start(StandinDir + "decoder_noop/aaccodec2.dll");
    const QString song = copyIn(fixtures().aac, "song.aac");
    addAndSelect(song);
    GetTempDir();   // the window's folder stays open for its whole life
    const int descriptors = openDescriptors();
    // Drive the monitor by hand: waiting for real ticks would take minutes.
    qmtest::Timer(*form)->setInterval(24 * 60 * 60 * 1000);
    for (int job = 0; job < 500; ++job) {
        form->DecodeFile(song, false, 0);
        const auto deadline = std::chrono::steady_clock::now() + JobGuard;
        while (qmtest::LogPanel(*form)->isVisible() && std::chrono::steady_clock::now() < deadline) {
            form->TimerTimer();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_FALSE(qmtest::LogPanel(*form)->isVisible()) << "job " << job;
    }
    // Fewer is fine: the sound device of an earlier test may close meanwhile.
    // A descriptor lost by each job would show 500 more.
    EXPECT_LE(openDescriptors(), descriptors);
    EXPECT_FALSE(hasUnreapedChild());
    EXPECT_EQ(dialogs.messages().size(), 500u);
}

// The command decides the target's format, whatever the typed name ends in;
// a target that is the source itself, under any spelling, is refused before
// any question.
TEST_F(JobsTest, TargetsTakeTheCommandsFormatAndNeverTheSource)
{
    start();
    const QString song = copyIn(fixtures().aac, "song.aac");
    const QString mp3 = copyIn(fixtures().mp3, "in.mp3");
    // An AAC file listed under a name ending in .mp3, and an MP3 file named
    // .aac: the only sources that a target can still meet once the command's
    // ending is appended.
    const QString listed = copyIn(fixtures().aac, "listed.mp3");
    const QString mp3Named = copyIn(fixtures().mp3, "self.aac");
    ASSERT_TRUE(QFile::link(listed, folder.path() + "link.mp3"));
    ASSERT_EQ(::link(NativePath(listed).c_str(), NativePath(folder.path() + "hard.mp3").c_str()), 0);
    ASSERT_TRUE(QFile::link(mp3Named, folder.path() + "link.aac"));
    QDir().mkpath(folder.path() + "sub");
    form->AddFile(song, false);
    form->AddFile(listed, false);

    struct Case {
        bool aacToMp3;
        QString source, typed;
        QString target;   // empty: refused as the source itself
        QString format;
    };
    const std::vector<Case> cases = {
        {true, song, "song.aac", "song.aac.mp3", "mp3"},
        {true, song, "notes.txt", "notes.txt.mp3", "mp3"},
        {true, song, "Loud.MP3", "Loud.MP3", "mp3"},
        {false, mp3, "out.wav", "out.wav.aac", "adts"},
        {false, mp3, "Out.M4A", "Out.M4A", "mp4"},
        {true, listed, "./listed.mp3", {}, {}},
        {true, listed, "sub/../listed.mp3", {}, {}},
        {true, listed, "listed", {}, {}},
        {true, listed, "link.mp3", {}, {}},
        {true, listed, "hard.mp3", {}, {}},
        {false, mp3Named, "./self.aac", {}, {}},
        {false, mp3Named, "self", {}, {}},
        {false, mp3Named, "link.aac", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialogs.clear();
        const QByteArray sourceBefore = qmtest::ReadBytes(c.source);
        if (c.aacToMp3) {
            ASSERT_TRUE(form->FindFile(c.source));
            dialogs.fileAnswers = {folder.path() + c.typed};
            form->AACtoMP3ToolButtonClick();
        } else {
            dialogs.fileAnswers = {c.source, folder.path() + c.typed};
            form->MP3toAACToolButtonClick();
        }
        if (c.target.isEmpty()) {
            EXPECT_EQ(dialogs.messages(),
                      (std::vector<ShownDialog>{{"error", "Can't convert \"" + c.source + "\" into itself."}}));
            EXPECT_FALSE(busy());
        } else {
            ASSERT_TRUE(runUntilIdle());
            EXPECT_TRUE(dialogs.messages().empty());
            EXPECT_EQ(audioFormatOf(folder.path() + c.target), c.format);
        }
        EXPECT_EQ(qmtest::ReadBytes(c.source), sourceBefore);
    }
    EXPECT_EQ(audioFormatOf(listed), "adts") << "the listed file is untouched";
}

// A stand-in encoder reports its length, then one progress line each time the
// test opens a gate.
class ProgressTest : public JobsTest {
protected:
    QTemporaryDir gates;
    ScopedEnv gateEnv{"QM_PROGRESS_GATE", NativePath(gates.path()).c_str()};

    void open(const QString &gate) { qmtest::WriteBytes(gates.path() + "/" + gate, "open"); }
    int bar() const { return qmtest::LogPanel(*form)->ProgressBar()->value(); }
    bool barRuns() const { return qmtest::LogPanel(*form)->ProgressBar()->maximum() == 0; }
    // The values the bar showed, without the spells where it only ran.
    std::vector<int> shownValues() const
    {
        std::vector<int> values;
        std::copy_if(barValues.begin(), barValues.end(), std::back_inserter(values), [](int v) { return v >= 0; });
        return values;
    }
    void startMp3ToAac()
    {
        start(BinDir + "aaccodec2.dll", StandinDir + "progress_encoder/aaccodec3.dll");
        const QString mp3 = copyIn(fixtures().mp3, "in.mp3");
        dialogs.fileAnswers = {mp3, folder.path() + "out.aac"};
        form->MP3toAACToolButtonClick();
        ASSERT_TRUE(busy());
    }
};

TEST_F(ProgressTest, BarFollowsTheReportedTimeAndEndsFull)
{
    ScopedEnv duration("QM_PROGRESS_DURATION", "00:01:40.00");
    ScopedEnv times("QM_PROGRESS_TIMES", "25,50,75,100");
    startMp3ToAac();
    ASSERT_TRUE(runUntil([this] { return !barRuns(); })) << "the length is known";
    EXPECT_EQ(bar(), 0);
    for (int step = 0; step < 3; ++step) {
        if (step == 2) {
            // Enough time gone by for an estimate of the time left.
            QTest::qWait(1100);
        }
        open(QStringLiteral("encode-%1").arg(step));
        const int expected = 25 * (step + 1);
        ASSERT_TRUE(runUntil([&] { return bar() == expected; })) << expected << "% never shown";
    }
    const QString text = qmtest::LogPanel(*form)->ProgressBar()->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^75% \u2014 \\d+:\\d\\d left$")).match(text).hasMatch())
        << text.toStdString();
    EXPECT_EQ(qmtest::LogPanel(*form)->text(), "Encoding audio 300kb") << "the overlay's own text stays";
    open("encode-3");
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(bar(), 100);
    std::vector<int> values = shownValues();
    if (!values.empty() && values.back() == 100)
        values.pop_back();   // a tick read the last line before the encoder was gone
    EXPECT_EQ(values, (std::vector<int>{0, 25, 50, 75}));
}

TEST_F(ProgressTest, BarWithoutALengthOnlyShowsThatTheJobRuns)
{
    ScopedEnv duration("QM_PROGRESS_DURATION", nullptr);
    ScopedEnv times("QM_PROGRESS_TIMES", "25,50");
    startMp3ToAac();
    open("encode-0");
    ASSERT_TRUE(runUntil([this] { return qmtest::LogPanel(*form)->text() == "Encoding audio 100kb"; }));
    EXPECT_TRUE(barRuns());
    open("encode-1");
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(shownValues().empty()) << "nothing was guessed";
    EXPECT_EQ(form->RowCount(), 1);
}

TEST_F(ProgressTest, AacToMp3IsOneBarAcrossTheDecodeAndTheEncode)
{
    ScopedEnv duration("QM_PROGRESS_DURATION", "00:01:40.00");
    ScopedEnv times("QM_PROGRESS_TIMES", "50,100");
    start(StandinDir + "progress_decoder/aaccodec2.dll", StandinDir + "progress_encoder/aaccodec3.dll");
    addAndSelect(copyIn(fixtures().aac, "song.aac"));
    dialogs.fileAnswers = {folder.path() + "song.mp3"};
    form->AACtoMP3ToolButtonClick();

    open("decode-0");
    ASSERT_TRUE(runUntil([this] { return !barRuns() && bar() > 0; }));
    const int halfDecoded = bar();
    open("decode-1");
    ASSERT_TRUE(runUntil([this] { return form->Controller().RunningJob().Kind() == jkEncode && !barRuns(); }));
    const int encodeStarts = bar();
    open("encode-0");
    ASSERT_TRUE(runUntil([&] { return bar() > encodeStarts; }));
    const int halfEncoded = bar();
    open("encode-1");
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(dialogs.messages().empty());

    EXPECT_LT(0, halfDecoded);
    EXPECT_LT(halfDecoded, encodeStarts);
    EXPECT_LT(encodeStarts, halfEncoded);
    EXPECT_LT(halfEncoded, 100);
    EXPECT_EQ(bar(), 100);
    const std::vector<int> values = shownValues();
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << "the bar never goes back";
}

TEST_F(JobsTest, RealComponentsMoveTheBarToTheEnd)
{
    QProcess probe;
    probe.start(BinDir + "aaccodec2.dll", {"-o", folder.path() + "probe.wav", fixtures().minuteAac});
    ASSERT_TRUE(probe.waitForFinished(60000));
    if (!probe.readAllStandardError().contains("Duration: "))
        GTEST_SKIP() << "this build's decoder does not report the length of its input";

    start();
    addAndSelect(copyIn(fixtures().minuteAac, "minute.aac"));
    const QString target = folder.path() + "minute.mp3";
    dialogs.fileAnswers = {target};
    form->AACtoMP3ToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(audioFormatOf(target), "mp3");
    EXPECT_EQ(qmtest::LogPanel(*form)->ProgressBar()->value(), 100);
    std::vector<int> values;
    std::copy_if(barValues.begin(), barValues.end(), std::back_inserter(values), [](int v) { return v >= 0; });
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](int v) { return v > 0 && v < 100; }))
        << "the bar moves on the way";
}

// Cancel at any point: the child is gone, nothing it wrote is left, the
// window is idle, and the list and the source are as they were.
TEST_F(ProgressTest, CancelLeavesNothingBehind)
{
    struct Case {
        const char *name;
        bool duringEncode, byEscape, ignoresTerm;
    };
    for (const Case &c : {Case{"decode, Cancel button", false, false, false},
                          Case{"encode, Esc", true, true, false},
                          Case{"decode ignoring SIGTERM", false, false, true}}) {
        SCOPED_TRACE(c.name);
        form.reset();
        dialogs.clear();
        ASSERT_TRUE(fixtures().ok) << "made before the temporary folder moves";
        QTemporaryDir temp, out;
        ScopedEnv tmp("TMPDIR", NativePath(temp.path()).c_str());
        ScopedEnv duration("QM_PROGRESS_DURATION", "00:01:40.00");
        ScopedEnv times("QM_PROGRESS_TIMES", "50,100");
        ScopedEnv partial("QM_PROGRESS_PARTIAL", "1");
        ScopedEnv ignore("QM_PROGRESS_IGNORE_TERM", c.ignoresTerm ? "1" : nullptr);
        for (const char *gate : {"decode-0", "decode-1"})
            QFile::remove(gates.path() + "/" + gate);
        if (c.duringEncode) {
            open("decode-0");
            open("decode-1");
        }
        const QString song = copyIn(fixtures().aac, "song.aac");
        startListing(song, StandinDir + "progress_decoder/aaccodec2.dll", StandinDir + "progress_encoder/aaccodec3.dll");
        const QByteArray listBefore = qmtest::ReadBytes(folder.listFile());
        const QString target = out.path() + "/song.mp3";
        dialogs.fileAnswers = {target};
        form->AACtoMP3ToolButtonClick();
        const QString wav = form->Controller().RunningJob().OutputFile();
        ASSERT_TRUE(wav.startsWith(temp.path()));
        const QString partialOutput = c.duringEncode ? target : wav;
        ASSERT_TRUE(runUntil([&] {
            return form->Controller().RunningJob().Kind() == (c.duringEncode ? jkEncode : jkDecode) && QFileInfo::exists(partialOutput);
        }));
        const pid_t child = form->Controller().RunningJob().ProcessInfo().pid;

        if (c.byEscape) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            QTest::keyClick(form.get(), Qt::Key_Escape);
        } else {
            qmtest::LogPanel(*form)->CancelButton()->click();
        }
        EXPECT_TRUE(processGone(child));
        EXPECT_FALSE(hasUnreapedChild());
        EXPECT_EQ(entriesOf(out.path()), QStringList()) << "no output, partial or temporary";
        EXPECT_TRUE(dialogs.messages().empty());
        expectIdle();
        ASSERT_EQ(form->RowCount(), 1);
        if (c.duringEncode)
            EXPECT_EQ(form->RowSubItem(0, WavSubItem), wav) << "the finished decode stays with its row";
        else
            EXPECT_EQ(entriesOf(GetTempDir()), QStringList()) << "no stray WAV";
        // No later tick comes back to the cancelled job.
        QTest::qWait(1200);
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_FALSE(busy());

        form.reset();
        EXPECT_EQ(qmtest::ReadBytes(folder.listFile()), listBefore);
        EXPECT_EQ(qmtest::ReadBytes(song), qmtest::ReadBytes(fixtures().aac));
        EXPECT_EQ(entriesOf(temp.path()), QStringList());
    }
}

TEST_F(JobsTest, CancelRightAfterTheStartLeavesTheTargetsAsTheyWere)
{
    ASSERT_TRUE(fixtures().ok) << "made before the temporary folder moves";
    QTemporaryDir temp;
    ScopedEnv tmp("TMPDIR", NativePath(temp.path()).c_str());
    const QString song = copyIn(fixtures().minuteAac, "minute.aac");
    const QString mp3 = copyIn(fixtures().mp3, "in.mp3");
    const QString old = folder.makeFile("old.mp3");
    const QByteArray oldBytes = qmtest::ReadBytes(old);
    startListing(song);
    const QByteArray listBefore = qmtest::ReadBytes(folder.listFile());
    const QStringList entriesBefore = entriesOf(folder.path());

    // AAC to MP3 onto a file the user agreed to replace, then MP3 to AAC onto
    // a new one.
    dialogs.fileAnswers = {old, mp3, folder.path() + "new.aac"};
    dialogs.confirmAnswers = {true};
    for (void (TAACForm::*command)() : {&TAACForm::AACtoMP3ToolButtonClick, &TAACForm::MP3toAACToolButtonClick}) {
        ((*form).*command)();
        ASSERT_TRUE(busy());
        const pid_t child = form->Controller().RunningJob().ProcessInfo().pid;
        qmtest::LogPanel(*form)->CancelButton()->click();
        EXPECT_TRUE(processGone(child));
        expectIdle();
        EXPECT_EQ(entriesOf(folder.path()), entriesBefore);
        EXPECT_EQ(entriesOf(GetTempDir()), QStringList());
    }
    EXPECT_EQ(qmtest::ReadBytes(old), oldBytes);
    EXPECT_FALSE(hasUnreapedChild());
    EXPECT_EQ(dialogs.messages().size(), 1u) << "the overwrite question only";
    EXPECT_EQ(form->RowCount(), 1);

    // Ended while a decode runs, as by a termination signal: nothing of the
    // job outlives the window either.
    form->PlayToolButtonClick();
    ASSERT_TRUE(busy());
    const pid_t child = form->Controller().RunningJob().ProcessInfo().pid;
    form.reset();
    EXPECT_TRUE(processGone(child));
    EXPECT_EQ(entriesOf(temp.path()), QStringList());
    EXPECT_EQ(qmtest::ReadBytes(folder.listFile()), listBefore);
}

TEST_F(JobsTest, FailureReasonFollowsTheMessage)
{
    start();
    // Our decoder on a file that is no audio at all.
    const QString bad = folder.makeFile("bad.aac", 3000);
    addAndSelect(bad);
    form->PlayToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    std::vector<ShownDialog> messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Can't decode file.");
    EXPECT_TRUE(messages[0].detail.startsWith("aaccodec2.dll: " + bad + ": ")) << messages[0].detail.toStdString();

    // An unwritable target folder is found before anything starts.
    dialogs.clear();
    addAndSelect(copyIn(fixtures().aac, "song.aac"));
    const QString mp3 = copyIn(fixtures().mp3, "in.mp3");
    const QString missing = folder.path() + "missing";
    dialogs.fileAnswers = {missing + "/out.mp3", mp3, missing + "/out.aac"};
    form->AACtoMP3ToolButtonClick();
    form->MP3toAACToolButtonClick();
    const ShownDialog cantWrite{"error", "Can't write to \"" + missing + "\"."};
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{cantWrite, cantWrite}));
    EXPECT_FALSE(busy());

    // The encoder's last line, exactly.
    form.reset();
    dialogs.clear();
    ScopedEnv fail("QM_PROGRESS_FAIL", "Permission denied");
    start(BinDir + "aaccodec2.dll", StandinDir + "progress_encoder/aaccodec3.dll");
    const QString target = folder.path() + "out.aac";
    dialogs.fileAnswers = {mp3, target};
    form->MP3toAACToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{
                                      {"error", "Can't encode file.",
                                       "aaccodec3.dll: " + target + ": cannot create a file in the output's folder: Permission denied"}}));
}

// The window's WAVs live in a folder of its own, which it removes as it
// closes; another user can neither read them nor plant a link where the
// decoder is about to write. A start removes what windows that died left.
TEST_F(JobsTest, WavsLiveInAPrivateFolderThatOnlyTheWindowUses)
{
    ASSERT_TRUE(fixtures().ok) << "made before the temporary folder moves";
    QTemporaryDir temp;
    ASSERT_EQ(chmod(NativePath(temp.path()).c_str(), 01777), 0) << "shared, as /tmp is";
    ScopedEnv tmp("TMPDIR", NativePath(temp.path()).c_str());
    const QString prefix = temp.path() + "/quavermill-" + QString::number(geteuid()) + "-";
    // Killed windows' folders, one with a link to a file of ours inside.
    const QString precious = folder.makeFile("precious.txt");
    const QByteArray preciousBytes = qmtest::ReadBytes(precious);
    for (const QString &dead : {prefix + "Dead01", prefix + "Dead02"}) {
        ASSERT_TRUE(QDir().mkdir(dead));
        qmtest::WriteBytes(dead + "/song.wav", "left over");
        ASSERT_TRUE(QFile::link(precious, dead + "/link.wav"));
    }

    start();
    EXPECT_EQ(entriesOf(temp.path()), QStringList()) << "the dead windows' folders are gone";
    EXPECT_EQ(qmtest::ReadBytes(precious), preciousBytes);
    const QString first = copyIn(fixtures().aac, "first.aac");
    const QString second = copyIn(fixtures().aac, "second.aac");
    form->AddFile(second, false);
    addAndSelect(first);
    form->PlayToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    const QString tempDir = GetTempDir();
    EXPECT_TRUE(tempDir.startsWith(prefix)) << tempDir.toStdString();
    EXPECT_EQ(form->RowSubItem(1, WavSubItem), tempDir + "first.wav");
    struct stat info {};
    ASSERT_EQ(lstat(NativePath(tempDir).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());

    if (geteuid() == 0) {
        // Another user tries to put a link where the second row's WAV will go.
        const std::string planted = NativePath(tempDir + "second.wav");
        const std::string victim = NativePath(precious);
        const int attempt =
            qmtest::AsAnotherUser([&] { return symlink(victim.c_str(), planted.c_str()) == 0 ? 3 : 0; });
        ASSERT_GE(attempt, 0) << "the other user's process did not start or did not end";
        EXPECT_EQ(attempt, 0) << "2: could not drop to uid 65534, 3: planted a link at the WAV's name";
    } else {
        std::cout << "[  NOTE    ] not root: the other user's attempt is not played\n";
    }
    ASSERT_TRUE(form->FindFile(second));
    form->PlayToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(form->RowSubItem(0, WavSubItem), tempDir + "second.wav");
    EXPECT_EQ(qmtest::ReadBytes(precious), preciousBytes);
    EXPECT_TRUE(dialogs.messages().empty());

    form.reset();
    EXPECT_EQ(entriesOf(temp.path()), QStringList()) << "the folder goes with the window";
}

// A command acts on the row that was selected when it began: a file handed
// over while its dialog is open waits, and is listed once the job is done.
TEST_F(JobsTest, FilesHandedOverDuringADialogWaitForTheCommand)
{
    start();
    const QString d = copyIn(fixtures().aac, "d.aac");
    const QString c = copyIn(fixtures().aac, "c.aac");
    addAndSelect(d);
    const QString target = folder.path() + "d.mp3";
    dialogs.fileAnswers = {target};
    int rowsDuringTheDialog = -1;
    dialogs.whileFileDialogOpen = [&] {
        form->AddFiles({c});
        rowsDuringTheDialog = form->RowCount();
    };

    form->AACtoMP3ToolButtonClick();
    dialogs.whileFileDialogOpen = nullptr;
    EXPECT_EQ(rowsDuringTheDialog, 1) << "the handed-over file waits";
    ASSERT_TRUE(runUntilIdle());
    ASSERT_TRUE(runUntil([this] { return form->RowCount() == 2; })) << "and is listed after the job";
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(audioFormatOf(target), "mp3");
    EXPECT_EQ(form->RowPath(0), d);
    EXPECT_EQ(form->RowSubItem(0, WavSubItem), GetTempDir() + "d.wav");
    EXPECT_EQ(form->RowPath(1), c);
    EXPECT_EQ(form->RowSubItem(1, WavSubItem), QString()) << "c was never decoded";
    EXPECT_EQ(form->SelectedIndex(), 1);
}

// Deleting a row removes its WAV, whether it plays or not.
TEST_F(JobsTest, DeletingARowThatIsNotPlayingRemovesItsWav)
{
    start();
    const QString first = copyIn(fixtures().aac, "first.aac");
    const QString second = copyIn(fixtures().aac, "second.aac");
    form->AddFile(second, false);
    form->AddFile(first, false);
    for (const QString &song : {first, second}) {
        ASSERT_TRUE(form->FindFile(song));
        form->PlayToolButtonClick();
        ASSERT_TRUE(runUntilIdle());
    }
    ASSERT_EQ(form->PlayerState().PlayingIndex(), 0) << "the second row plays";
    const QString wav = form->RowSubItem(1, WavSubItem);
    ASSERT_TRUE(QFileInfo::exists(wav));
    ASSERT_TRUE(form->FindFile(first));
    form->DeleteToolButtonClick();
    EXPECT_FALSE(QFileInfo::exists(wav));
    EXPECT_EQ(form->PlayerState().PlayingIndex(), 0) << "the other row plays on";
    EXPECT_TRUE(QFileInfo::exists(form->RowSubItem(0, WavSubItem)));
}

// A WAV removed behind the window's back (by a cleaner, or the user) is
// forgotten: Play and AAC to MP3 decode the row again, as if never played.
TEST_F(JobsTest, AWavThatHasGoneIsDecodedAgain)
{
    start();
    const QString song = copyIn(fixtures().aac, "song.aac");
    addAndSelect(song);
    form->PlayToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    form->StopToolButtonClick();
    const QString wav = form->RowSubItem(0, WavSubItem);
    ASSERT_TRUE(QFile::remove(wav));

    form->PlayToolButtonClick();
    EXPECT_EQ(form->Controller().RunningJob().Kind(), jkDecode);
    EXPECT_TRUE(busy()) << "Play decodes again";
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(QFileInfo::exists(form->RowSubItem(0, WavSubItem)));
    EXPECT_EQ(form->PlayerState().PlayingFile(), QFile::encodeName(form->RowSubItem(0, WavSubItem)));
    EXPECT_NE(Stream, 0u);

    ASSERT_TRUE(QFile::remove(form->RowSubItem(0, WavSubItem)));
    const QString target = folder.path() + "song.mp3";
    dialogs.fileAnswers = {target};
    form->AACtoMP3ToolButtonClick();
    EXPECT_EQ(form->Controller().RunningJob().Kind(), jkDecode) << "AAC to MP3 decodes again";
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(audioFormatOf(target), "mp3");
    EXPECT_TRUE(QFileInfo::exists(form->RowSubItem(0, WavSubItem)));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST(JobOutputSize, LargeOutputsAreNotJudgedEmpty)
{
    QTemporaryDir dir;
    const QString big = dir.path() + "/big.aac";
    {
        std::ofstream out(NativePath(big), std::ios::binary);
    }
    std::error_code error;
    // A 32-bit size of 4 GiB reads as 0: the output would be judged empty.
    fs::resize_file(NativePath(big), 4LL * 1024 * 1024 * 1024, error);
    if (error)
        GTEST_SKIP() << "the file system refuses a sparse 4 GiB file";
    EXPECT_EQ(GetFileSizeOf(big), 4LL * 1024 * 1024 * 1024);
    EXPECT_THROW(GetFileSizeOf(dir.path() + "/absent"), std::runtime_error);
}

} // namespace

// The user's choices: the encoders' quality and container, the output folder,
// and the folders the save dialogs open in.

namespace {

// Messages go to the script; the file dialogs are the real ones, so that a
// test sees where they open.
class RealFileDialogs final : public DialogInterface {
public:
    explicit RealFileDialogs(ScriptedDialogs &messages) : Messages(messages) {}
    void ShowError(const QString &text) override { Messages.ShowError(text); }
    void ShowErrorDetail(const QString &text, const QString &detail) override { Messages.ShowErrorDetail(text, detail); }
    void ShowInformation(const QString &text) override { Messages.ShowInformation(text); }
    bool Confirm(const QString &text) override { return Messages.Confirm(text); }
    void ShowPlain(const QString &text) override { Messages.ShowPlain(text); }
    void ShowSystemError(const QString &text) override { Messages.ShowSystemError(text); }
    bool ExecuteOpen(FileDialogState &state) override { return Files.ExecuteOpen(state); }
    bool ExecuteSave(FileDialogState &state) override { return Files.ExecuteSave(state); }
    void OpenUrl(const QString &address) override { Messages.OpenUrl(address); }

private:
    ScriptedDialogs &Messages;
    QtDialogs Files;
};

// What a real file dialog showed as it opened.
struct SeenDialog {
    QString title;
    QString folder;
    QString file;   // what its name field holds, as a full path
    QStringList filters;
    QString filter;   // the one selected
};

// Answers each real file dialog as it opens: a path chooses that file, an
// empty one (or none left) cancels. Notes first what the dialog showed.
class FileDialogAnswers final : public QObject {
public:
    std::deque<QString> answers;
    std::vector<SeenDialog> seen;

    FileDialogAnswers()
    {
        Poll.setInterval(10);
        connect(&Poll, &QTimer::timeout, this, [this] { answer(); });
        Poll.start();
    }

private:
    void answer()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // A dialog is noted and given its answer once, even when it is still
        // taking the chosen name on the next look.
        if (dialog != Answering) {
            Answering = dialog;
            seen.push_back({dialog->windowTitle(), dialog->directory().absolutePath(),
                            dialog->selectedFiles().value(0), dialog->nameFilters(), dialog->selectedNameFilter()});
            Path = answers.empty() ? QString() : answers.front();
            if (!answers.empty())
                answers.pop_front();
        }
        if (Path.isEmpty()) {
            dialog->reject();
            return;
        }
        // The folder first, then the name in it: a whole path to a file that
        // the dialog's folder view has not listed yet may leave the proposed
        // name in place, and accepting would then choose that instead.
        const QFileInfo chosen(Path);
        dialog->setDirectory(chosen.absolutePath());
        dialog->selectFile(chosen.fileName());
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(chosen.fileName());
        if (QFileInfo(dialog->selectedFiles().value(0)) != chosen)
            return;   // the folder is still being listed: the next look
        static_cast<QDialog *>(dialog)->accept();   // the file dialog checks the name as its OK button would
    }

    QTimer Poll;
    QPointer<QFileDialog> Answering;
    QString Path;
};

void writeSettings(const QString &file, const std::vector<std::pair<QString, QString>> &values)
{
    QSettings settings(file, QSettings::IniFormat);
    for (const auto &[key, value] : values)
        settings.setValue(key, value);
}

// Three seconds of stereo noise: a tone would let the encoders spend far
// less than the rate asked for.
void writeNoiseWav(const QString &path)
{
    constexpr int Rate = 44100, Channels = 2, Seconds = 3;
    const uint32_t dataSize = Rate * Channels * 2 * Seconds;
    QByteArray wav;
    const auto put32 = [&wav](uint32_t v) { for (int i = 0; i < 4; ++i) wav.append(char(v >> (8 * i))); };
    const auto put16 = [&wav](uint16_t v) { wav.append(char(v)).append(char(v >> 8)); };
    wav.append("RIFF");
    put32(36 + dataSize);
    wav.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(Channels);
    put32(Rate);
    put32(Rate * Channels * 2);
    put16(Channels * 2);
    put16(16);
    wav.append("data");
    put32(dataSize);
    uint32_t seed = 12345;
    for (uint32_t i = 0; i < dataSize / 2; ++i) {
        seed = seed * 1664525u + 1013904223u;
        put16(uint16_t(int16_t((seed >> 16) & 0x3fff) - 0x2000));
    }
    qmtest::WriteBytes(path, wav);
}

// The bit rates of an MP3's frames, and the tag its first frame carries
// ("Info" for constant, "Xing" for variable bit rate).
struct Mp3Frames {
    std::set<int> kbps;
    QByteArray tag;
};

Mp3Frames scanMp3(const QString &path)
{
    static const int rates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    const QByteArray bytes = qmtest::ReadBytes(path);
    qsizetype pos = 0;
    if (bytes.startsWith("ID3") && bytes.size() > 10)
        pos = 10 + ((bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 | (bytes[9] & 0x7f));
    Mp3Frames frames;
    bool first = true;
    while (pos + 4 <= bytes.size()) {
        const auto byte = [&](qsizetype i) { return uint32_t(uint8_t(bytes[pos + i])); };
        const uint32_t header = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        if ((header >> 21) != 0x7ff || ((header >> 17) & 3) != 1 || ((header >> 19) & 3) != 3)
            break;   // an ID3v1 tag at the end, or no MPEG-1 layer III frame
        const int kbps = rates[(header >> 12) & 0xf];
        const int rate = std::array{44100, 48000, 32000, 0}[(header >> 10) & 3];
        if (kbps == 0 || rate == 0)
            break;
        const qsizetype size = 144000 * kbps / rate + ((header >> 9) & 1);
        if (first) {
            const QByteArray frame = bytes.mid(pos, size);
            frames.tag = frame.contains("Info") ? "Info" : frame.contains("Xing") ? "Xing" : "";
            first = false;
        }
        frames.kbps.insert(kbps);
        pos += size;
    }
    return frames;
}

// The average bit rate an MP4 file records for its audio (in its esds box).
int64_t mp4AverageBitrate(const QString &path)
{
    const QByteArray bytes = qmtest::ReadBytes(path);
    qsizetype pos = bytes.indexOf("esds");
    if (pos < 0)
        return -1;
    pos += 8;   // the name, version and flags
    const auto length = [&] {
        int value = 0;
        for (int i = 0; i < 4 && pos < bytes.size(); ++i) {
            const uint8_t b = uint8_t(bytes[pos++]);
            value = value << 7 | (b & 0x7f);
            if (!(b & 0x80))
                break;
        }
        return value;
    };
    if (pos >= bytes.size() || bytes[pos++] != 0x03)
        return -1;
    length();
    pos += 3;   // ES id and flags
    if (pos >= bytes.size() || bytes[pos++] != 0x04)
        return -1;
    length();
    pos += 1 + 1 + 3 + 4;   // object type, stream type, buffer size, maximum rate
    if (pos + 4 > bytes.size())
        return -1;
    const auto byte = [&](qsizetype i) { return int64_t(uint8_t(bytes[pos + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

} // namespace

// The save dialogs propose <folder>/<name>.<ext>: the output folder if one is
// set, else the folder that dialog last used (in this run or an earlier
// one), else the source's. Seen in the real dialogs as they open.
TEST_F(JobsTest, DialogsProposeTheTargetAndReopenWhereTheyWereLastUsed)
{
    start();   // lays the components out
    const QString song = copyIn(fixtures().aac, "music/song.aac");
    const QString mp3 = copyIn(fixtures().mp3, "mp3s/in.mp3");
    const QString existing = folder.makeFile("exports/old.mp3");
    const QString settingsFile = SettingsFileNameFor(folder.listFile());
    RealFileDialogs real(dialogs);
    FileDialogAnswers answers;
    const auto reopen = [&] {
        form.reset();
        form = std::make_unique<TAACForm>(real, folder.executable());
        form->show();
        addAndSelect(song);
        answers.seen.clear();
    };
    const auto expectSeen = [&](size_t index, const QString &title, const QString &file) {
        ASSERT_GT(answers.seen.size(), index);
        const SeenDialog &seen = answers.seen[index];
        EXPECT_EQ(seen.title, title);
        EXPECT_EQ(seen.folder, QFileInfo(file).absolutePath()) << title.toStdString();
        EXPECT_EQ(seen.file, file) << title.toStdString();
    };
    const QString path = QDir::cleanPath(folder.path());

    // First use: beside the source.
    form.reset();
    reopen();
    answers.answers = {"", mp3, "", ""};
    form->AACtoMP3ToolButtonClick();
    form->MP3toAACToolButtonClick();
    form->AddToolButtonClick();
    EXPECT_FALSE(busy());
    ASSERT_EQ(answers.seen.size(), 4u);
    expectSeen(0, "Save the MP3 file as", path + "/music/song.mp3");
    EXPECT_EQ(answers.seen[1].title, "Choose the MP3 file to convert");
    expectSeen(2, "Save the AAC file as", path + "/mp3s/in.aac");
    EXPECT_EQ(answers.seen[2].filters, QStringList{"AAC Files (*.aac)"});
    // Add's own entry first and selected; the entries it had stay.
    EXPECT_EQ(answers.seen[3].title, "Add AAC files");
    EXPECT_EQ(answers.seen[3].filters,
              (QStringList{"AAC Files (*.aac *.m4a *.m4b)", "AAC Files (*.aac)", "All Files (*)"}));
    EXPECT_EQ(answers.seen[3].filter, "AAC Files (*.aac *.m4a *.m4b)");

    // Chosen in another folder (and declined there): the next time the
    // dialog opens in that folder.
    dialogs.confirmAnswers = {false};
    answers.seen.clear();
    answers.answers = {existing, ""};
    form->AACtoMP3ToolButtonClick();
    form->AACtoMP3ToolButtonClick();
    EXPECT_FALSE(busy());
    ASSERT_EQ(answers.seen.size(), 2u);
    expectSeen(1, "Save the MP3 file as", path + "/exports/song.mp3");

    // And in the next run, kept in the settings file and not in the list.
    reopen();
    answers.answers = {"", ""};
    form->AACtoMP3ToolButtonClick();
    form->MP3toAACToolButtonClick();
    ASSERT_EQ(answers.seen.size(), 2u);
    expectSeen(0, "Save the MP3 file as", path + "/exports/song.mp3");
    EXPECT_EQ(answers.seen[1].folder, path + "/mp3s") << "the MP3 to convert";
    EXPECT_TRUE(QFileInfo::exists(settingsFile));
    EXPECT_FALSE(QFileInfo::exists(OldDialogsFileNameFor(folder.listFile())));
    EXPECT_FALSE(qmtest::ReadBytes(folder.listFile()).contains("exports"));

    // An output folder outranks them all; the container decides the ending.
    form.reset();
    const QString out = path + "/out";
    ASSERT_TRUE(QDir().mkpath(out));
    writeSettings(settingsFile, {{"Output/Folder", out}, {"Encoding/AacContainer", "m4a"}});
    reopen();
    answers.answers = {"", mp3, ""};
    form->AACtoMP3ToolButtonClick();
    form->MP3toAACToolButtonClick();
    ASSERT_EQ(answers.seen.size(), 3u);
    expectSeen(0, "Save the MP3 file as", out + "/song.mp3");
    expectSeen(2, "Save the AAC file as", out + "/in.m4a");
    EXPECT_EQ(answers.seen[2].filters, QStringList{"AAC Files (*.m4a)"});
    EXPECT_FALSE(busy());
}

// The conversions use the quality, bit rate and container of the settings
// file; the output's headers tell what the encoder was asked for.
TEST_F(JobsTest, ConversionsFollowTheChoices)
{
    ASSERT_TRUE(fixtures().ok);
    const QString wav = folder.path() + "noise.wav";
    writeNoiseWav(wav);
    const QString aac = folder.path() + "music/noise.aac";
    const QString mp3 = folder.path() + "music/noise.mp3";
    QDir().mkpath(folder.path() + "music");
    ASSERT_TRUE(qmtest::RunCodec(EncoderCommandLine(BinDir, wav, aac)));
    ASSERT_TRUE(qmtest::RunCodec(EncoderCommandLine(BinDir, wav, mp3)));
    EXPECT_EQ(scanMp3(mp3).tag, "Xing") << "without options, the MP3 is VBR";
    const auto loudnessTagged = [](const QString &file) {
        return TagLib::FileRef(NativePath(file).c_str()).file()->properties().contains("REPLAYGAIN_TRACK_GAIN");
    };
    EXPECT_TRUE(loudnessTagged(mp3)) << "without options, the loudness is measured";

    writeSettings(SettingsFileNameFor(folder.listFile()),
                  {{"Encoding/Mp3Quality", "CBR128"}, {"Encoding/AacBitrate", "96"}, {"Encoding/AacContainer", "m4a"},
                   {"Encoding/Loudness", "false"}});
    start();
    addAndSelect(aac);

    // AAC to MP3: constant 128 kbit/s, through the decode first and then at
    // once from the row's WAV.
    for (const QString name : {"exports/first", "exports/second.mp3"}) {
        QDir().mkpath(folder.path() + "exports");
        dialogs.fileAnswers = {folder.path() + name};
        form->AACtoMP3ToolButtonClick();
        ASSERT_TRUE(runUntilIdle());
        const QString target = folder.path() + "exports/" + QFileInfo(name).completeBaseName() + ".mp3";
        const Mp3Frames frames = scanMp3(target);
        EXPECT_EQ(frames.kbps, std::set<int>{128}) << name.toStdString();
        EXPECT_EQ(frames.tag, "Info") << name.toStdString();
        EXPECT_FALSE(loudnessTagged(target)) << name.toStdString();
    }

    // MP3 to AAC: an MPEG-4 file at 96 kbit/s; a name without an ending gets
    // ".m4a", one typed with ".aac" keeps it (and its format).
    dialogs.fileAnswers = {mp3, folder.path() + "exports/back"};
    form->MP3toAACToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(dialogs.fileDialogStates.back().ProposedName.endsWith("/music/noise.m4a"));
    const QString m4a = folder.path() + "exports/back.m4a";
    EXPECT_EQ(audioFormatOf(m4a), "mp4");
    EXPECT_NEAR(double(mp4AverageBitrate(m4a)), 96000.0, 96000.0 * 0.15);
    EXPECT_TRUE(form->FindFile(m4a)) << "the new file joins the list";

    dialogs.fileAnswers = {mp3, folder.path() + "exports/adts.aac"};
    form->MP3toAACToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(audioFormatOf(folder.path() + "exports/adts.aac"), "adts");
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "exports/adts.aac.m4a"));
}
