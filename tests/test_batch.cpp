// Many files at once, as a user meets it: several rows selected in the real
// window, one folder chosen, one run of our real encoder for the whole
// batch; several MP3 files to AAC; Delete on several rows.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <signal.h>
#include <thread>

#include "app/AACUnit.h"
#include "codecs/CommandLines.h"
#include "jobs/TempNames.h"
#include "tests/WindowSupport.h"
#include "tests/WindowTest.h"
#include "tests/standins/ChildProcess.h"

using qmtest::AppFolder;
using qmtest::ScriptedDialogs;

namespace {

const QString BinDir = QStringLiteral(QM_BIN_DIR "/");
constexpr int BytesPerSecond = 44100 * 2 * 2;

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The file is audio of about the given length, by our decoder's account.
::testing::AssertionResult decodesToSeconds(const QString &path, double seconds)
{
    QTemporaryDir dir;
    const QString wav = dir.path() + "/check.wav";
    if (!qmtest::RunCodec(DecoderCommandLine(BinDir, wav, path)))
        return ::testing::AssertionFailure() << path.toStdString() << " does not decode";
    const double got = static_cast<double>(QFileInfo(wav).size() - 44) / BytesPerSecond;
    if (got < seconds * 0.95 || got > seconds * 1.1)
        return ::testing::AssertionFailure() << path.toStdString() << " holds " << got << " s, not " << seconds;
    return ::testing::AssertionSuccess();
}

class BatchTest : public qmtest::WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qmtest::Tones().ok);
        ASSERT_TRUE(qmtest::LinkComponents(folder));
        form = qmtest::NewWindow(dialogs, folder.executable());
        form->show();
    }

    QString outFolder(const QString &name = "out")
    {
        QDir().mkpath(folder.path() + name);
        return folder.path() + name;
    }

    template <typename Condition>
    bool runUntil(Condition done)
    {
        return qmtest::RunUntil(done, [this] { qmtest::NoteOverlayText(*form, overlayTexts); });
    }

    bool runUntilIdle()
    {
        return runUntil([this] { return !qmtest::Busy(*form); });
    }

    // A file of the running batch is done.
    bool batchHasDone() const
    {
        const Batch *batch = form->Controller().RunningBatch();
        return batch && std::any_of(batch->Items().begin(), batch->Items().end(), [](const Batch::Item &item) {
                   return item.ItemState == Batch::State::Done;
               });
    }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(qmtest::ListView(*form)->viewport(), Qt::LeftButton, modifiers,
                          qmtest::ListView(*form)->visualRect(qmtest::ListCell(*form, row)).center());
    }

    void expectIdle()
    {
        EXPECT_FALSE(qmtest::Busy(*form));
        EXPECT_TRUE(qmtest::ListView(*form)->isEnabled() && qmtest::Button(*form, "AACtoMP3ToolButton")->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

// Ctrl+A, AAC to MP3 and one folder convert the whole list: every MP3 is
// there and whole, two sources of the same name do not meet, and odd names
// arrive as they are.
TEST_F(BatchTest, CtrlAThenAacToMp3ConvertsTheWholeListIntoOneFolder)
{
    const QStringList sources = {
        copyIn(qmtest::Tones(60).aac, "long one.aac"),
        copyIn(qmtest::Tones().aac, "x/song.aac"),
        copyIn(qmtest::Tones().aac, "y/song.aac"),
        copyIn(qmtest::Tones().aac, "y/-lead \"q\" $x \u00fc.aac"),
    };
    for (const QString &source : sources)
        form->AddFile(source, true);
    QTest::keyClick(qmtest::ListView(*form), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(form->SelectedRows().size(), 4);
    const QString out = outFolder();
    dialogs.folderAnswers = {out};

    qmtest::Button(*form, "AACtoMP3ToolButton")->click();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "folder") << "one folder dialog, no file dialog";
    EXPECT_EQ(entriesOf(out), (QStringList{"-lead \"q\" $x \u00fc.mp3", "long one.mp3", "song (2).mp3", "song.mp3"}));
    EXPECT_TRUE(decodesToSeconds(out + "/long one.mp3", 60));
    for (const QString name : {"song.mp3", "song (2).mp3", "-lead \"q\" $x \u00fc.mp3"})
        EXPECT_TRUE(decodesToSeconds(out + "/" + name, 1.5));
    EXPECT_EQ(form->RowCount(), 4) << "MP3 files are not listed";
    EXPECT_EQ(form->SelectedRows().size(), 4) << "the selection stays";
    expectIdle();
    EXPECT_TRUE(entriesOf(GetTempDir()).isEmpty()) << "the list file goes with the job";

    // The folder dialog opens where it was last used.
    dialogs.folderAnswers = {QString()};
    qmtest::Button(*form, "AACtoMP3ToolButton")->click();
    ASSERT_FALSE(dialogs.fileDialogStates.empty());
    EXPECT_EQ(dialogs.fileDialogStates.back().Folder, out);
    EXPECT_FALSE(qmtest::Busy(*form));
    // Also in the next run.
    form.reset();
    form = qmtest::NewWindow(dialogs, folder.executable());
    EXPECT_EQ(form->DialogState("BatchMP3Folder").Folder, out);
}

TEST_F(BatchTest, CorruptFileIsNamedWithItsReasonAndTheOthersAreConverted)
{
    const QString good1 = copyIn(qmtest::Tones().aac, "one.aac");
    const QString bad = folder.makeFile("bad.aac", 5000);
    const QString good2 = copyIn(qmtest::Tones().aac, "two.aac");
    for (const QString &source : {good1, bad, good2})
        form->AddFile(source, true);
    QTest::keyClick(qmtest::ListView(*form), Qt::Key_A, Qt::ControlModifier);
    const QString out = outFolder();
    dialogs.folderAnswers = {out};

    form->AACtoMP3ToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(entriesOf(out), (QStringList{"one.mp3", "two.mp3"})) << "nothing left of the corrupt one";
    EXPECT_TRUE(decodesToSeconds(out + "/two.mp3", 1.5));
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, "error");
    EXPECT_EQ(messages[0].text, "Can't convert 1 of 3 files.");
    // The encoder's own reason, after the file's name.
    const QRegularExpression reason(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(bad) + QStringLiteral(": cannot recognise the input as audio: .+")));
    EXPECT_TRUE(reason.match(messages[0].detail).hasMatch()) << messages[0].detail.toStdString();
    EXPECT_FALSE(messages[0].detail.contains("\n")) << "the good files are not listed";
    expectIdle();
}

// One question for all existing targets; each answer does what it says.
TEST_F(BatchTest, ExistingTargetsAreAskedAboutOnce)
{
    const QString a = copyIn(qmtest::Tones().aac, "a.aac");
    const QString b = copyIn(qmtest::Tones().aac, "b.aac");
    const QString c = copyIn(qmtest::Tones().aac, "c.aac");
    for (const QString &source : {a, b, c})
        form->AddFile(source, true);
    struct Case {
        OverwriteAnswer answer;
        bool replaced;     // a.mp3 and b.mp3, which exist, are encoded anew
        bool cMade;        // c.mp3, which did not exist
    };
    for (const Case &k : {Case{OverwriteAnswer::OverwriteAll, true, true}, Case{OverwriteAnswer::Skip, false, true},
                          Case{OverwriteAnswer::Cancel, false, false}}) {
        SCOPED_TRACE(static_cast<int>(k.answer));
        const QString out = outFolder("out" + QString::number(static_cast<int>(k.answer)));
        qmtest::WriteBytes(out + "/a.mp3", "old a");
        qmtest::WriteBytes(out + "/b.mp3", "old b");
        QTest::keyClick(qmtest::ListView(*form), Qt::Key_A, Qt::ControlModifier);
        dialogs.clear();
        dialogs.folderAnswers = {out};
        dialogs.overwriteAnswers = {k.answer};

        form->AACtoMP3ToolButtonClick();
        ASSERT_TRUE(runUntilIdle());
        const auto messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, "overwrite");
        EXPECT_TRUE(messages[0].text.startsWith("2 of the 3 files to write exist in \"" + out + "\" already."))
            << messages[0].text.toStdString();
        EXPECT_EQ(qmtest::ReadBytes(out + "/a.mp3") != "old a", k.replaced);
        EXPECT_EQ(qmtest::ReadBytes(out + "/b.mp3") != "old b", k.replaced);
        if (k.replaced) {
            EXPECT_TRUE(decodesToSeconds(out + "/a.mp3", 1.5));
        }
        EXPECT_EQ(QFileInfo::exists(out + "/c.mp3"), k.cMade);
        expectIdle();
    }
}

// Cancel in the middle of several MP3 files to AAC: the overlay names the
// file under way, the files under way leave nothing, the finished ones stay
// whole and join the list, and no child is left.
TEST_F(BatchTest, CancelKeepsTheFinishedFilesAndLeavesNothingHalfMade)
{
    // Two files at a time, a minute each: long enough for the window to look
    // while one is under way.
    qmtest::ScopedEnv cores("QUAVERMILL_THREADS", "2");
    QStringList sources;
    for (int i = 1; i <= 5; ++i)
        sources << copyIn(qmtest::Tones(60).mp3, QStringLiteral("in/track %1.mp3").arg(i));
    const QString out = outFolder();
    dialogs.fileAnswers = {sources.join(QChar(u'\0'))};
    dialogs.folderAnswers = {out};

    form->MP3toAACToolButtonClick();
    ASSERT_TRUE(qmtest::Busy(*form));
    const pid_t pid = form->Controller().RunningJob().ProcessInfo().pid;
    ASSERT_TRUE(runUntil([this] { return !qmtest::Busy(*form) || batchHasDone(); }));
    ASSERT_TRUE(qmtest::Busy(*form)) << "the batch ended before it could be cancelled";
    const QRegularExpression named(QStringLiteral("^([1-5]) of 5: track \\1\\.mp3$"));
    EXPECT_TRUE(std::any_of(overlayTexts.begin(), overlayTexts.end(),
                            [&](const QString &text) { return named.match(text).hasMatch(); }))
        << "the overlay named a file under way";
    qmtest::LogPanel(*form)->CancelButton()->click();
    ASSERT_TRUE(runUntilIdle());
    expectIdle();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(kill(pid, 0) == -1 && errno == ESRCH) << "the encoder is gone, not even a zombie";

    // Files side by side may end in any order.
    const QStringList made = entriesOf(out);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_LT(made.size(), 5) << "the batch was cut short";
    for (const QString &name : made) {
        EXPECT_TRUE(decodesToSeconds(out + "/" + name, 60)) << "only whole files are left";
        EXPECT_TRUE(form->FindFile(out + "/" + name)) << "and each joins the list";
    }
    EXPECT_EQ(form->RowCount(), made.size());
    EXPECT_TRUE(entriesOf(GetTempDir()).isEmpty());
}

TEST_F(BatchTest, SeveralMp3FilesToAacJoinTheListAndOneFileIsAsBefore)
{
    const QStringList sources = {copyIn(qmtest::Tones().mp3, "in/one.mp3"), copyIn(qmtest::Tones().mp3, "in/two.mp3"),
                                 copyIn(qmtest::Tones().mp3, "in/three.mp3")};
    const QString out = outFolder();
    // two.aac is listed already: it is replaced and its row kept.
    const QString listed = copyIn(qmtest::Tones().aac, "out/two.aac");
    form->AddFile(listed, true);
    dialogs.fileAnswers = {sources.join(QChar(u'\0'))};
    dialogs.folderAnswers = {out};
    dialogs.overwriteAnswers = {OverwriteAnswer::OverwriteAll};

    form->MP3toAACToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_EQ(dialogs.messages().size(), 1u) << "only the question about two.aac";
    EXPECT_EQ(form->RowCount(), 3);
    QStringList rows;
    for (int row = 0; row < form->RowCount(); ++row)
        rows << form->RowPath(row);
    EXPECT_EQ(rows, (QStringList{out + "/two.aac", out + "/one.aac", out + "/three.aac"}));
    EXPECT_EQ(form->SelectedIndex(), 2) << "the last result is selected, as a single result is";
    for (const QString &row : rows)
        EXPECT_TRUE(decodesToSeconds(row, 1.5));

    // One file: the save dialog as before, no folder dialog.
    dialogs.clear();
    dialogs.fileAnswers = {sources[0], out + "/single.aac"};
    form->MP3toAACToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, "open");
    EXPECT_EQ(dialogs.shown[1].kind, "save");
    EXPECT_TRUE(form->FindFile(out + "/single.aac"));
}

// Delete removes every selected row, each as the one-row Delete does: the
// playing one stops and its WAV goes.
TEST_F(BatchTest, DeletingSeveralRowsThePlayingOneAmongThem)
{
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        paths << copyIn(qmtest::Tones().aac, QStringLiteral("row %1.aac").arg(i));
        form->AddFile(paths.last(), false);
    }
    clickRow(1);
    form->PlayToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(form->PlayerState().PlayingIndex(), 1);
    const QString wav = form->RowSubItem(1, WavSubItem);
    ASSERT_TRUE(QFileInfo::exists(wav));

    clickRow(0);
    clickRow(1, Qt::ControlModifier);
    clickRow(3, Qt::ControlModifier);
    EXPECT_EQ(form->SelectedRows(), (QList<int>{0, 1, 3}));
    EXPECT_EQ(form->SelectedIndex(), 3) << "the current row is the one last clicked";
    form->DeleteToolButtonClick();
    ASSERT_EQ(form->RowCount(), 1);
    EXPECT_EQ(form->RowPath(0), paths[2]);
    EXPECT_TRUE(form->PlayerState().PlayingFile().isEmpty()) << "the player let its row go";
    EXPECT_FALSE(QFileInfo::exists(wav));
    EXPECT_TRUE(dialogs.messages().empty());
    for (const QString &path : paths)
        EXPECT_TRUE(QFileInfo::exists(path)) << "the AAC files themselves stay";
}

} // namespace
