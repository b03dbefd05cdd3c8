// How a batch ends in the window, on the paths other than a clean run: the
// overwrite question and its answers, a list file or an encoder that fails,
// an encoder that ends before it is done, MP3 to AAC onto a listed file, and
// Cancel; with the texts that say what became of the files.

#include <algorithm>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include "app/AACUnit.h"
#include "app/JobEndText.h"
#include "filelist/FileSize.h"
#include "jobs/TempNames.h"
#include "tests/WindowSupport.h"
#include "tests/WindowTest.h"
#include "tests/standins/ChildProcess.h"

using qmtest::ShownDialog;

namespace {

const QString StandinDir = QStringLiteral(QM_TEST_BIN_DIR "/standins/");
const QString EndedEarly = QStringLiteral("The encoder ended before this file was done.");

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class BatchEndsTest : public qmtest::WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qmtest::LinkComponents(folder));
        form = qmtest::NewWindow(dialogs, folder.executable());
        form->show();
        QDir().mkpath(out);
    }

    // The batch encoder of the stand-ins in place of ours.
    void useStandinEncoder()
    {
        QFile::remove(folder.path() + "aaccodec3.dll");
        ASSERT_TRUE(QFile::link(StandinDir + "encoder_batch/aaccodec3.dll", folder.path() + "aaccodec3.dll"));
    }

    // Rows of files that need not be audio: the encoder never reads them, or
    // is a stand-in.
    QStringList addRows(const QStringList &names)
    {
        QStringList paths;
        for (const QString &name : names) {
            paths << folder.makeFile("in/" + name);
            form->AddFile(paths.last(), true);
        }
        qmtest::ListView(*form)->selectAll();
        return paths;
    }

    // MP3 files that only the stand-in encoder reads.
    QStringList threeMp3Files()
    {
        return {folder.makeFile("in/one.mp3"), folder.makeFile("in/two.mp3"), folder.makeFile("in/three.mp3")};
    }

    // Several MP3 files to AAC, into out.
    void convertToAac(const QStringList &sources)
    {
        dialogs.fileAnswers = {sources.join(QChar(u'\0'))};
        dialogs.folderAnswers = {out};
        form->MP3toAACToolButtonClick();
    }

    void expectIdleAndClean()
    {
        EXPECT_FALSE(qmtest::Busy(*form));
        EXPECT_TRUE(qmtest::ListView(*form)->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(entriesOf(GetTempDir()).isEmpty()) << "no list file is left";
    }

    const QString out = folder.path() + "out";
};

// The question names every existing target, a link with where it leads, so
// that Overwrite All cannot approve a file outside the folder unseen.
TEST_F(BatchEndsTest, OverwriteQuestionListsTheTargetsAndWhereALinkLeads)
{
    addRows({"a.aac", "b.aac", "c.aac"});
    qmtest::WriteBytes(out + "/a.mp3", "old a");
    const QString elsewhere = folder.makeFile("elsewhere/x.mp3");
    ASSERT_TRUE(QFile::link(elsewhere, out + "/b.mp3"));
    dialogs.folderAnswers = {out};
    dialogs.overwriteAnswers = {OverwriteAnswer::Cancel};

    form->AACtoMP3ToolButtonClick();
    const QString question = "2 of the 3 files to write exist in \"" + out
        + "\" already. Overwrite them all, skip them, or cancel?";
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{
                                      {"overwrite", question, "a.mp3\nb.mp3 \u2192 " + elsewhere + " (a link)"}}));
    EXPECT_EQ(qmtest::ReadBytes(elsewhere), QByteArray(100, 'x'));
    EXPECT_EQ(entriesOf(out), (QStringList{"a.mp3", "b.mp3"}));
    expectIdleAndClean();
}

TEST_F(BatchEndsTest, SkippingEveryTargetSaysTheyWereKept)
{
    addRows({"a.aac", "b.aac"});
    qmtest::WriteBytes(out + "/a.mp3", "old a");
    qmtest::WriteBytes(out + "/b.mp3", "old b");
    dialogs.folderAnswers = {out};
    dialogs.overwriteAnswers = {OverwriteAnswer::Skip};

    form->AACtoMP3ToolButtonClick();
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].kind, "overwrite");
    EXPECT_EQ(messages[1], (ShownDialog{"information", AllTargetsSkippedText(2, out)}));
    EXPECT_EQ(messages[1].text,
              "All 2 files exist in \"" + out + "\" already and were kept as they are: nothing was converted.");
    EXPECT_EQ(qmtest::ReadBytes(out + "/a.mp3"), "old a");
    EXPECT_EQ(qmtest::ReadBytes(out + "/b.mp3"), "old b");
    expectIdleAndClean();
}

// A list file that the disk will not take: said, and nothing half-written
// is left.
TEST_F(BatchEndsTest, ListFileThatCannotBeWrittenIsReported)
{
    addRows({"a.aac", "b.aac"});
    dialogs.folderAnswers = {out};
    {
        // Files of this process may not grow past a few bytes while the
        // command runs; the signal that would end the process is ignored.
        struct sigaction ignore {}, old {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &old);
        rlimit before {};
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit tiny = before;
        tiny.rlim_cur = 8;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        form->AACtoMP3ToolButtonClick();
        setrlimit(RLIMIT_FSIZE, &before);
        sigaction(SIGXFSZ, &old, nullptr);
    }
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, "error");
    EXPECT_TRUE(messages[0].text.startsWith("Can't write the list of files to convert: ")) << messages[0].text.toStdString();
    EXPECT_GT(messages[0].text.size(), QStringLiteral("Can't write the list of files to convert: ").size())
        << "with the reason";
    EXPECT_TRUE(entriesOf(out).isEmpty());
    expectIdleAndClean();
}

TEST_F(BatchEndsTest, EncoderThatCannotStartIsReported)
{
    addRows({"a.aac", "b.aac"});
    QFile::remove(folder.path() + "aaccodec3.dll");
    folder.makeFile("aaccodec3.dll");   // there, but not a program
    dialogs.folderAnswers = {out};

    form->AACtoMP3ToolButtonClick();
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{{"error", "Can't start decode process."}}));
    EXPECT_TRUE(entriesOf(out).isEmpty());
    expectIdleAndClean();
}

// An encoder that ends in the middle: the file under way and those never
// reached have failed, and say why; the finished one is kept and listed.
TEST_F(BatchEndsTest, EncoderEndingBeforeAFileIsDoneFailsItAndTheRest)
{
    useStandinEncoder();
    const QStringList sources = threeMp3Files();
    qmtest::ScopedEnv stop("QM_STANDIN_STOP_AT", "2");

    convertToAac(sources);
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    EXPECT_EQ(dialogs.messages(),
              (std::vector<ShownDialog>{{"error", "Can't convert 2 of 3 files.",
                                         sources[1] + ": " + EndedEarly + "\n" + sources[2] + ": " + EndedEarly}}));
    EXPECT_EQ(entriesOf(out), QStringList{"one.aac"});
    ASSERT_EQ(form->RowCount(), 1);
    EXPECT_EQ(form->RowPath(0), out + "/one.aac");
    expectIdleAndClean();
}

// A batch's AAC file onto a listed one: the row stays, with the new size,
// and what it knew of the old content (its decoded WAV) goes.
TEST_F(BatchEndsTest, Mp3ToAacOntoAListedFileRefreshesItsRow)
{
    useStandinEncoder();
    const QString listed = out + "/two.aac";
    qmtest::WriteBytes(listed, QByteArray(5000, 'a'));
    form->AddFile(listed, true);
    const QString oldWav = folder.makeFile("old two.wav");
    form->SetRowSubItem(0, WavSubItem, oldWav);
    dialogs.overwriteAnswers = {OverwriteAnswer::OverwriteAll};

    convertToAac({folder.makeFile("in/one.mp3"), folder.makeFile("in/two.mp3")});
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    ASSERT_EQ(dialogs.messages().size(), 1u) << "only the question about two.aac";
    EXPECT_EQ(dialogs.messages()[0].detail, "two.aac");
    ASSERT_EQ(form->RowCount(), 2);
    EXPECT_EQ(form->RowPath(0), listed);
    EXPECT_EQ(form->RowPath(1), out + "/one.aac");
    EXPECT_EQ(qmtest::ReadBytes(listed), "stand-in output");
    EXPECT_EQ(form->RowSubItem(0, 0), FormatFileSize(QFileInfo(listed).size()));
    EXPECT_TRUE(form->RowSubItem(0, WavSubItem).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(oldWav));
    expectIdleAndClean();
}

// Cancel says in the status bar how many files were finished and kept.
TEST_F(BatchEndsTest, CancelSaysWhatWasKept)
{
    useStandinEncoder();
    const QStringList sources = threeMp3Files();
    qmtest::ScopedEnv wait("QM_STANDIN_WAIT_AFTER", "1");

    convertToAac(sources);
    const auto oneDone = [&] {
        const Batch *batch = form->Controller().RunningBatch();
        return batch && std::count_if(batch->Items().begin(), batch->Items().end(), [](const Batch::Item &item) {
                   return item.ItemState == Batch::State::Done;
               }) == 1;
    };
    ASSERT_TRUE(qmtest::RunUntil([&] { return !qmtest::Busy(*form) || oneDone(); }));
    ASSERT_TRUE(qmtest::Busy(*form));
    form->CancelButtonClick();
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(qmtest::StatusBar(*form)->currentMessage(), "Cancelled: 1 of 3 files was finished and kept.");
    EXPECT_EQ(entriesOf(out), QStringList{"one.aac"});
    EXPECT_EQ(form->RowCount(), 1);
    expectIdleAndClean();
}

TEST(JobEndTexts, NotificationNamesTheFileOrCountsTheFiles)
{
    const struct {
        int done, failed;
        QString name;
        JobEndNotice notice;
    } cases[] = {
        {1, 0, "song.mp3", {"Quavermill: done", "\"song.mp3\" is done."}},
        {0, 1, "song.aac", {"Quavermill: failed", "\"song.aac\" failed."}},
        {1, 0, "", {"Quavermill: done", "The job is done."}},
        {0, 1, "", {"Quavermill: failed", "The job failed."}},
        {13, 0, "", {"Quavermill: done", "13 files converted."}},
        {12, 1, "", {"Quavermill: done, 1 failed", "12 of 13 files converted, 1 failed."}},
        {1, 2, "", {"Quavermill: done, 2 failed", "1 of 3 files converted, 2 failed."}},
        {0, 3, "", {"Quavermill: failed", "All 3 files failed."}},
    };
    for (const auto &c : cases) {
        const JobEndNotice notice = JobEndNotification(c.done, c.failed, c.name);
        EXPECT_EQ(notice.Summary, c.notice.Summary) << c.done << " done, " << c.failed << " failed";
        EXPECT_EQ(notice.Body, c.notice.Body) << c.done << " done, " << c.failed << " failed";
    }
}

TEST(JobEndTexts, WhatCancelAndSkipKept)
{
    EXPECT_EQ(BatchCancelledText(0, 5), "Cancelled: none of the 5 files was finished.");
    EXPECT_EQ(BatchCancelledText(1, 5), "Cancelled: 1 of 5 files was finished and kept.");
    EXPECT_EQ(BatchCancelledText(4, 5), "Cancelled: 4 of 5 files were finished and kept.");
    EXPECT_EQ(AllTargetsSkippedText(1, "/m/out"),
              "The file exists in \"/m/out\" already and was kept as it is: nothing was converted.");
}

} // namespace
