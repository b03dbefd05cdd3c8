// Jobs end to end in the window: decoding before playing, both conversions,
// the monitor's settling, refusals, and the runner's cleanup. Real child
// processes: our codec programs for the main paths, stand-ins for failures.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/AACUnit.h"
#include "app/NativePath.h"
#include "codecs/Bass.h"
#include "codecs/CommandLines.h"
#include "jobs/TempNames.h"
#include "tests/WindowSupport.h"

using qmtest::AppFolder;
using qmtest::ScriptedDialogs;
using qmtest::ShownDialog;
namespace fs = std::filesystem;

namespace {

constexpr auto JobGuard = std::chrono::seconds(60);
const QString BinDir = QStringLiteral(QM_BIN_DIR "/");
const QString StandinDir = QStringLiteral(QM_TEST_BIN_DIR "/standins/");
const QString CodecError = QStringLiteral("Codec is error, please re-install.");

const qmtest::ToneFiles &fixtures()
{
    return qmtest::Tones();
}

int openDescriptors()
{
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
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

class JobsTest : public ::testing::Test {
protected:
    AppFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TAACForm> form;
    std::set<QString> overlayTexts;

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

    QString copyIn(const QString &source, const QString &name)
    {
        const QString target = folder.path() + name;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
        return target;
    }

    bool busy() const { return form->LogPanel->isVisible() || form->Timer->isActive(); }

    // Lets the timer drive the job to its end, noting what the overlay shows.
    bool runUntilIdle() { return qmtest::RunUntilIdle(*form, &overlayTexts); }

    void addAndSelect(const QString &path)
    {
        form->AddFile(path, true);
        ASSERT_TRUE(form->FindFile(path));
    }
};

TEST_F(JobsTest, PlayOnANewRowDecodesThenPlaysAndKeepsTheWav)
{
    start();
    const QString song = copyIn(fixtures().aac, "my song.aac");
    addAndSelect(song);
    const qsizetype before = deviceOutput().size();

    form->PlayToolButtonClick();
    EXPECT_EQ(form->JobKind, jkDecode);
    EXPECT_TRUE(form->LogPanel->isVisible());
    EXPECT_FALSE(form->close()) << "closing is refused during a decode";
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(overlayTexts.contains("Decoding audio ..."));
    EXPECT_TRUE(dialogs.messages().empty());

    const QString wav = form->RowSubItem(0, WavSubItem);
    EXPECT_EQ(wav, GetTempDir() + "my song.wav");
    EXPECT_GT(QFileInfo(wav).size(), 44);
    EXPECT_EQ(form->PlayingIndex, 0);
    EXPECT_EQ(form->PlayingFile, QFile::encodeName(wav));
    EXPECT_GE(Stream, 45u);
    EXPECT_EQ(form->JobIndex, -1);
    EXPECT_TRUE(form->OutputFile.isEmpty());
    EXPECT_TRUE(soundReachesTheDeviceAfter(before)) << "the decoded tone is heard";

    // Play, Stop, Play on the same row uses the one stream.
    const uint32_t stream = Stream;
    form->StopToolButtonClick();
    form->PlayToolButtonClick();
    EXPECT_EQ(Stream, stream);
    EXPECT_FALSE(busy()) << "a decoded row plays without a job";

    // Another row, by a double-click: the first stream is freed before the
    // second is made.
    const QString other = copyIn(fixtures().aac, "other.aac");
    addAndSelect(other);
    emit form->ListView->itemDoubleClicked(form->ListView->topLevelItem(1), 0);
    EXPECT_EQ(form->JobKind, jkDecode);
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(form->PlayingIndex, 1);
    EXPECT_NE(Stream, stream);
    EXPECT_EQ(BASS_ChannelStop(stream), 0) << "the first row's stream is gone";
    const QString otherWav = form->RowSubItem(1, WavSubItem);

    EXPECT_TRUE(form->close()) << "closing is allowed after the decode";
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(wav)) << "the temporary WAVs go with the window";
    EXPECT_FALSE(QFileInfo::exists(otherWav));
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
    EXPECT_EQ(form->JobKind, jkDecode);
    EXPECT_TRUE(form->ConvertAfterDecode);
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_GT(QFileInfo(target).size(), 1000);
    EXPECT_EQ(form->JobKind, jkEncode);
    EXPECT_TRUE(overlayTexts.contains("Decoding audio ..."));
    const QString wav = form->RowSubItem(0, WavSubItem);
    EXPECT_TRUE(QFileInfo::exists(wav));

    // The row keeps its WAV: the second conversion starts the encoder at once.
    const QString second = folder.path() + "second.mp3";
    dialogs.fileAnswers = {second};
    form->AACtoMP3ToolButtonClick();
    EXPECT_EQ(form->JobKind, jkEncode);
    EXPECT_TRUE(form->AacToMp3Job);
    EXPECT_EQ(form->OutputFile, second);
    ASSERT_TRUE(runUntilIdle());
    EXPECT_GT(QFileInfo(second).size(), 1000);
    EXPECT_EQ(form->RowCount(), 1) << "an MP3 is not listed";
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
    EXPECT_TRUE(form->Mp3ToAacJob);
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_EQ(form->RowCount(), 2);
    EXPECT_EQ(form->RowPath(1), target);
    EXPECT_EQ(form->SelectedIndex(), 1);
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
    form->ListView->clearSelection();
    form->AACtoMP3ToolButtonClick();
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{{"plain", "Please select one AAC file."}}));
    // MP3 to AAC onto its own source, by another spelling.
    dialogs.clear();
    const QString mp3 = copyIn(fixtures().mp3, "self.mp3");
    dialogs.fileAnswers = {mp3, folder.path() + "./self.mp3"};
    form->MP3toAACToolButtonClick();
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{{"error", "Can't convert \"" + mp3 + "\" into itself."}}));
    // A source that went away after it was chosen.
    dialogs.clear();
    dialogs.fileAnswers = {folder.path() + "gone.mp3", folder.path() + "new.aac"};
    form->MP3toAACToolButtonClick();
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{{"error", "Not exists \"" + folder.path() + "gone.mp3\""}}));

    EXPECT_EQ(form->ProcessInfo.pid, 0) << "no child was started";
    EXPECT_FALSE(busy());
    EXPECT_EQ(qmtest::ReadBytes(existing), before);
    EXPECT_EQ(qmtest::ReadBytes(mp3), qmtest::ReadBytes(fixtures().mp3));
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
        {"open", "MP3 Files (*.mp3)|*.mp3"}, {"save", "AAC Files (*.aac)|*.aac"}, {"error", CodecError}};
    EXPECT_EQ(dialogs.shown, expected);
    EXPECT_EQ(form->ProcessInfo.pid, 0);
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
        const QString wav = form->OutputFile;
        ASSERT_FALSE(wav.isEmpty());
        ASSERT_TRUE(runUntilIdle());
        EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{{"error", "Can't decode file."}}));
        EXPECT_FALSE(QFileInfo::exists(wav)) << "a zero-byte WAV is deleted";
        EXPECT_TRUE(form->RowSubItem(0, WavSubItem).isEmpty());
        EXPECT_EQ(form->PlayingIndex, -1);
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
    EXPECT_TRUE(form->ListView->isEnabled());
}

TEST_F(JobsTest, ChattyEncoderNeverBlocksAndShowsItsProgress)
{
    start(BinDir + "aaccodec2.dll", StandinDir + "encoder_flood/aaccodec3.dll");
    const QString mp3 = copyIn(fixtures().mp3, "in.mp3");
    dialogs.fileAnswers = {mp3, folder.path() + "out.aac"};
    form->MP3toAACToolButtonClick();
    ASSERT_TRUE(runUntilIdle()) << "the encoder stalled on a full pipe";
    EXPECT_TRUE(dialogs.messages().empty());
    const bool progressShown = std::any_of(overlayTexts.begin(), overlayTexts.end(), [](const QString &text) {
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
    const int descriptors = openDescriptors();
    // Drive the monitor by hand: waiting for real ticks would take minutes.
    form->Timer->setInterval(24 * 60 * 60 * 1000);
    for (int job = 0; job < 500; ++job) {
        form->DecodeFile(song, false);
        const auto deadline = std::chrono::steady_clock::now() + JobGuard;
        while (form->LogPanel->isVisible() && std::chrono::steady_clock::now() < deadline) {
            form->TimerTimer();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_FALSE(form->LogPanel->isVisible()) << "job " << job;
    }
    EXPECT_EQ(openDescriptors(), descriptors);
    EXPECT_FALSE(hasUnreapedChild());
    EXPECT_EQ(dialogs.messages().size(), 500u);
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
