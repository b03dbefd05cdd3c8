// The window: its components and start-up state, the busy overlay, the
// status bar, the file list and the list file.

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>
#include <QImage>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QComboBox>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

#include "app/AACUnit.h"
#include "app/Preferences.h"
#include "app/Shutdown.h"
#include "filelist/FileSize.h"
#include "filelist/ListFile.h"
#include "filelist/WavCache.h"
#include "jobs/TempNames.h"
#include "tests/CoverFixture.h"
#include "tests/WindowSupport.h"
#include "tests/tag_fixtures.h"

using qmtest::AppFolder;
using qmtest::ScriptedDialogs;
using qmtest::ShownDialog;

namespace {

// Long enough to keep playing through a test, however loaded the machine.
constexpr double LongTone = 30;

class WindowTest : public ::testing::Test {
protected:
    AppFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TAACForm> form;

    void start() { form = qmtest::NewWindow(dialogs, folder.executable()); }
    void stop() { form.reset(); }

    // A window that finds our codec components beside it.
    void startWithComponents()
    {
        ASSERT_TRUE(qmtest::LinkComponents(folder));
        start();
    }

    // A copy of a tone made by our encoder, in the folder.
    QString copyTone(const QString &name, double seconds = 1.5)
    {
        const qmtest::ToneFiles &tones = qmtest::Tones(seconds);
        EXPECT_TRUE(tones.ok) << "our encoder could not make the tone";
        QFile::copy(tones.aac, folder.path() + name);
        return folder.path() + name;
    }

    // Plays the path's row as the user would: decoded first, then sounded.
    void play(const QString &path)
    {
        ASSERT_TRUE(form->FindFile(path));
        form->PlayToolButtonClick();
        ASSERT_TRUE(qmtest::RunUntilIdle(*form));
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
    }

    QStringList rows() const
    {
        QStringList paths;
        for (int i = 0; i < form->RowCount(); ++i)
            paths << form->RowPath(i);
        return paths;
    }
};

TEST_F(WindowTest, ComponentsAndStartUpState)
{
    start();
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quavermill 1.2"));

    const std::vector<std::pair<QToolButton *, QString>> buttons
        = {{qmtest::Button(*form, "AddToolButton"), "Add"},
           {qmtest::Button(*form, "DeleteToolButton"), "Delete"},
           {qmtest::Button(*form, "PlayToolButton"), "Play"},
           {qmtest::Button(*form, "StopToolButton"), "Stop"},
           {qmtest::Button(*form, "AACtoMP3ToolButton"), "AAC to MP3"},
           {qmtest::Button(*form, "MP3toAACToolButton"), "MP3 to AAC"}};
    int previousRight = -1;
    for (const auto &[button, caption] : buttons) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->size(), QSize(64, 52)) << caption.toStdString();
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_FALSE(button->icon().isNull()) << caption.toStdString();
        EXPECT_GT(button->x(), previousRight) << "buttons keep their order";
        previousRight = button->x();
    }

    // The tag columns follow, hidden until the user shows them.
    ASSERT_EQ(qmtest::ListView(*form)->model()->columnCount(), 7);
    for (int column = 2; column < 7; ++column)
        EXPECT_TRUE(qmtest::ListView(*form)->isColumnHidden(column)) << column;
    EXPECT_EQ(qmtest::ListView(*form)->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("AAC Audio Files"));
    EXPECT_EQ(qmtest::ListView(*form)->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("File Size"));
    EXPECT_GE(qmtest::ListView(*form)->columnWidth(0), 330) << "the path column takes the width the window gives it";
    EXPECT_EQ(qmtest::ListView(*form)->columnWidth(1), 100);
    EXPECT_EQ(qmtest::ListView(*form)->selectionMode(), QAbstractItemView::ExtendedSelection)
        << "several rows for the commands that act on many";
    EXPECT_EQ(qmtest::ListView(*form)->editTriggers(), QAbstractItemView::NoEditTriggers);

    EXPECT_EQ(qmtest::StatusPanel(*form, 0)->width(), 190);
    EXPECT_EQ(qmtest::StatusPanel(*form, 1)->width(), 80);
    EXPECT_EQ(qmtest::StatusPanel(*form, 2)->width(), 50);
    EXPECT_EQ(qmtest::StatusPanel(*form, 1)->text(), QStringLiteral("freeware"));
    EXPECT_EQ(qmtest::StatusPanel(*form, 2)->text(), QStringLiteral(" 0 file"));
    EXPECT_EQ(qmtest::Label(*form, "WebPanel")->parentWidget(), qmtest::StatusBar(*form));

    EXPECT_TRUE(qmtest::LogPanel(*form)->isHidden());
    // The text in the top 41 pixels, the progress row beneath it, inside the frame.
    EXPECT_EQ(qmtest::LogPanel(*form)->size(), QSize(233, 71));
    const QRect inside = qmtest::LogPanel(*form)->contentsRect();
    EXPECT_LE(inside.top() + qmtest::LogPanel(*form)->indent() + qmtest::LogPanel(*form)->fontMetrics().height(), 41);
    for (const QWidget *control : {static_cast<QWidget *>(qmtest::LogPanel(*form)->ProgressBar()),
                                   static_cast<QWidget *>(qmtest::LogPanel(*form)->CancelButton())}) {
        EXPECT_GE(control->y(), 41) << control->objectName().toStdString();
        EXPECT_TRUE(inside.contains(control->geometry())) << control->objectName().toStdString();
    }
    EXPECT_FALSE(qmtest::LogPanel(*form)->ProgressBar()->geometry().intersects(
        qmtest::LogPanel(*form)->CancelButton()->geometry()));
    EXPECT_FALSE(qmtest::Timer(*form)->isActive());
    EXPECT_EQ(qmtest::Timer(*form)->interval(), 500);

    const std::vector<std::tuple<const FileDialogState *, QString, QString>> fileDialogs
        = {{&form->DialogState("OpenDialog"), "aac",
            "AAC Files (*.aac *.m4a *.m4b)|*.aac;*.m4a;*.m4b|AAC Files (*.aac)|*.aac|All Files (*.*)|*.*"},
           {&form->DialogState("SaveDialog1"), "aac", "AAC Files (*.aac)|*.aac"},
           {&form->DialogState("OpenDialog1"), "mp3", "MP3 Files (*.mp3)|*.mp3"},
           {&form->DialogState("SaveDialog"), "mp3", "MP3 Files (*.mp3)|*.mp3"}};
    for (const auto &[state, ext, filter] : fileDialogs) {
        EXPECT_EQ(state->DefaultExt, ext);
        EXPECT_EQ(state->Filter, filter);
        EXPECT_TRUE(state->FileName.isEmpty());
    }

    EXPECT_EQ(form->Controller().AppDir(), folder.path());
    const Job &job = form->Controller().RunningJob();
    EXPECT_TRUE(job.OutputFile().isEmpty());
    EXPECT_TRUE(form->PlayerState().PlayingFile().isEmpty());
    EXPECT_EQ(form->PlayerState().PlayingIndex(), -1);
    EXPECT_EQ(job.Index(), -1);
    EXPECT_EQ(job.Kind(), jkNone);
    EXPECT_EQ(form->Controller().CurrentState(), JobController::State::Idle);
    EXPECT_FALSE(form->ListRows().Changed());
    EXPECT_EQ(Stream, 0u);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST(FileSizeText, DecimalUnitsAndTrueSizesOfLargeFiles)
{
    QLocale::setDefault(QLocale::c());
    const std::vector<std::pair<int64_t, QString>> cases = {
        {0, "0 Bytes"}, {999, "999 Bytes"}, {1000, "1.00 KB"}, {999999, "1000.00 KB"},
        {1000000, "1.00 MB"}, {2500000, "2.50 MB"}, {2147483648LL, "2147.48 MB"},
        {5000000000LL, "5000.00 MB"}};
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(FormatFileSize(bytes), text) << bytes;

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatFileSize(2500000), QStringLiteral("2,50 MB"));
    EXPECT_EQ(FormatFileSize(1234567890), QStringLiteral("1234,57 MB")) << "no group separator";
    QLocale::setDefault(QLocale::c());
}

TEST_F(WindowTest, AddingFilesFindsRowsExactlyAndCountsThem)
{
    start();
    const QString one = folder.makeFile("one.aac", 2500000);
    const QString two = folder.makeFile("two.aac", 999);

    form->AddFile(one, true);
    EXPECT_EQ(qmtest::StatusPanel(*form, 2)->text(), QStringLiteral(" 1 file"));
    form->AddFile(two, false);
    EXPECT_EQ(form->SelectedIndex(), 0) << "an unselected add leaves the selection";
    EXPECT_EQ(qmtest::StatusPanel(*form, 2)->text(), QStringLiteral(" 2 files"));
    EXPECT_EQ(qmtest::ListCell(*form, 0, 1).data().toString(), QStringLiteral("2.50 MB"));
    EXPECT_EQ(form->RowSubItem(1, 0), QStringLiteral("999 Bytes"));
    EXPECT_TRUE(form->RowSubItem(1, WavSubItem).isEmpty());

    form->AddFile(two, false);
    EXPECT_EQ(form->RowCount(), 2) << "a listed path is not added twice";
    EXPECT_EQ(form->SelectedIndex(), 1) << "it is selected instead";

    // Paths are compared exactly, letter case included.
    const QString upper = folder.makeFile("ONE.aac");
    form->AddFile(upper, true);
    EXPECT_EQ(rows(), (QStringList{one, two, upper}));
    EXPECT_EQ(form->SelectedIndex(), 2);

    form->AddFile(folder.path() + "missing.aac", true);
    form->AddFile(QString(), true);
    EXPECT_EQ(form->RowCount(), 3);
    EXPECT_EQ(qmtest::StatusPanel(*form, 2)->text(), QStringLiteral(" 3 files"));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(form->ListRows().Changed());

    // A size cut to 32 bits would show 4 GiB as "0 Bytes".
    QLocale::setDefault(QLocale::c());
    const QString big = folder.makeFile("big.aac", 0);
    std::error_code error;
    std::filesystem::resize_file(big.toStdString(), int64_t{4} << 30, error);
    if (error)
        GTEST_SKIP() << "the file system refuses a sparse 4 GiB file";
    form->AddFile(big, false);
    EXPECT_EQ(form->RowSubItem(3, 0), QStringLiteral("4294.97 MB"));
}

TEST_F(WindowTest, RowsAreFoundByPathAfterDeletes)
{
    start();
    const QString a = folder.makeFile("a.aac"), b = folder.makeFile("b.aac"), c = folder.makeFile("c.aac");
    for (const QString &path : {a, b, c})
        form->AddFile(path, false);

    ASSERT_TRUE(form->FindFile(b));
    form->DeleteToolButtonClick();
    EXPECT_FALSE(form->FindFile(b)) << "a deleted row is not found";
    EXPECT_TRUE(form->FindFile(c));
    EXPECT_EQ(form->SelectedIndex(), 1) << "rows after the deleted one move up";

    form->AddFile(b, true);
    EXPECT_EQ(rows(), (QStringList{a, c, b})) << "a deleted path can be added again";
    EXPECT_EQ(form->SelectedIndex(), 2);

    ASSERT_TRUE(form->FindFile(a));
    form->DeleteToolButtonClick();
    form->AddFile(c, false);
    form->AddFile(b, false);
    EXPECT_EQ(rows(), (QStringList{c, b}));
    EXPECT_EQ(form->SelectedIndex(), 1);
    EXPECT_EQ(qmtest::StatusPanel(*form, 2)->text(), QStringLiteral(" 2 files"));
}

TEST_F(WindowTest, OnlyRegularFilesAreListed)
{
    const QString regular = folder.makeFile("song.aac");
    const QString fifo = folder.path() + "fifo.aac";
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString directory = folder.path() + "folder.aac";
    QDir().mkpath(directory);
    const QString linkToRegular = folder.path() + "link.aac";
    const QString linkToDevice = folder.path() + "zero.aac";
    const QString dangling = folder.path() + "dangling.aac";
    ASSERT_TRUE(QFile::link(regular, linkToRegular));
    ASSERT_TRUE(QFile::link("/dev/zero", linkToDevice));
    ASSERT_TRUE(QFile::link(folder.path() + "gone.aac", dangling));

    const std::vector<std::pair<QString, bool>> cases = {
        {regular, true}, {linkToRegular, true}, {"/dev/zero", false}, {"/dev/null", false},
        {fifo, false}, {"/proc/self/mem", false}, {"/proc/self/status", false}, {directory, false},
        {linkToDevice, false}, {dangling, false}};
    QStringList listed, all;
    QByteArray listFile = "[audios]\ncount=" + QByteArray::number(cases.size()) + "\n";
    for (const auto &[path, regularFile] : cases) {
        all << path;
        if (regularFile)
            listed << path;
        listFile += "audio" + QByteArray::number(all.size()) + "=" + path.toUtf8() + "\n";
    }

    // By Add: nothing but the regular files, and no message.
    start();
    for (const QString &path : all)
        form->AddFile(path, true);
    EXPECT_EQ(rows(), listed);
    EXPECT_TRUE(dialogs.messages().empty());
    stop();

    // Chosen many at once, the kernel's files first this time: each file
    // system's kind is looked up once for all of them.
    QFile::remove(folder.listFile());
    start();
    QStringList reversed = all;
    std::reverse(reversed.begin(), reversed.end());
    form->AddFiles(reversed);
    EXPECT_EQ(rows(), QStringList({listed[1], listed[0]}));
    EXPECT_EQ(qmtest::StatusPanel(*form, 2)->text(), QStringLiteral(" 2 files"));
    EXPECT_TRUE(dialogs.messages().empty());
    stop();

    // From the list file at start-up, where a file named twice is listed
    // once; every row listed reaches the view.
    listFile.replace("count=" + QByteArray::number(cases.size()), "count=" + QByteArray::number(cases.size() + 1));
    listFile += "audio" + QByteArray::number(all.size() + 1) + "=" + regular.toUtf8() + "\n";
    qmtest::WriteBytes(folder.listFile(), listFile);
    start();
    EXPECT_EQ(rows(), listed);
    EXPECT_EQ(qmtest::ShownPaths(*form), listed);
    EXPECT_EQ(qmtest::StatusPanel(*form, 2)->text(), QStringLiteral(" 2 files"));
}

// The list file keeps one path a line, so a name with a line break in it
// could not come back: it is refused, with a message, however it comes.
TEST_F(WindowTest, NamesWithALineBreakAreRefusedWithAMessage)
{
    const QString plain = folder.makeFile("plain.aac");
    const QStringList broken = {folder.makeFile("line\nbreak.aac"), folder.makeFile("carriage\rreturn.aac"),
                                folder.makeFile("both\r\n.aac")};
    start();
    dialogs.fileAnswers = {broken[0]};
    form->AddToolButtonClick();
    form->AddFiles({broken[1], plain, broken[2]});
    EXPECT_EQ(rows(), QStringList{plain});
    std::vector<ShownDialog> expected;
    for (const QString &path : broken)
        expected.push_back({"error", QStringLiteral("Can't list \"%1\": its name holds a line break.").arg(path)});
    EXPECT_EQ(dialogs.messages(), expected);
    stop();
    start();
    EXPECT_EQ(rows(), QStringList{plain}) << "what was listed comes back";
}

TEST_F(WindowTest, AddCommandUsesTheOpenDialogAndKeepsItsFileName)
{
    start();
    const QString song = folder.makeFile("song.aac");
    dialogs.fileAnswers = {song, QString()};
    form->AddToolButtonClick();
    form->AddToolButtonClick();
    EXPECT_EQ(rows(), QStringList{song});
    ASSERT_EQ(dialogs.fileDialogStates.size(), 2u);
    EXPECT_EQ(dialogs.fileDialogStates[1].FileName, song) << "the dialog starts at its last file";
    EXPECT_EQ(dialogs.fileDialogStates[1].Filter,
              QStringLiteral("AAC Files (*.aac *.m4a *.m4b)|*.aac;*.m4a;*.m4b|AAC Files (*.aac)|*.aac|All Files (*.*)|*.*"));
}

TEST_F(WindowTest, DeletingThePlayingRowStopsTheSoundAndRemovesItsWav)
{
    startWithComponents();
    form->DeleteToolButtonClick();
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{{"information", "Please select one AAC file."}}));
    dialogs.clear();

    const QString a = copyTone("a.aac", LongTone), b = folder.makeFile("b.aac"), c = folder.makeFile("c.aac");
    for (const QString &path : {a, b, c})
        form->AddFile(path, true);
    const qsizetype beforePlay = qmtest::DeviceBytesWritten();
    play(a);
    const QString wav = form->RowSubItem(0, WavSubItem);
    ASSERT_TRUE(QFileInfo::exists(wav));
    ASSERT_TRUE(qmtest::SoundReachesTheDeviceAfter(beforePlay)) << "the row plays";

    // Deleting another row leaves the sound playing, and the WAV in place.
    form->FindFile(c);
    form->DeleteToolButtonClick();
    EXPECT_EQ(rows(), (QStringList{a, b}));
    EXPECT_TRUE(qmtest::SoundReachesTheDeviceAfter(qmtest::DeviceBytesWritten())) << "still playing";
    EXPECT_TRUE(QFileInfo::exists(wav));

    form->FindFile(a);
    form->DeleteToolButtonClick();
    EXPECT_TRUE(qmtest::DeviceStaysSilentAfter(qmtest::DeviceBytesWritten())) << "the sound stops";
    EXPECT_EQ(rows(), QStringList{b});
    EXPECT_FALSE(QFileInfo::exists(wav));
    EXPECT_EQ(qmtest::StatusPanel(*form, 2)->text(), QStringLiteral(" 1 file"));
    EXPECT_TRUE(QFileInfo::exists(a)) << "the AAC file itself is never touched";
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(WindowTest, ListFileKeepsOddPathsExactly)
{
    const QStringList names = {
        "with blanks.aac", "a=b.aac", "semi;colon.aac", "hash#mark.aac", "quote\"inside.aac",
        "back\\slash.aac", "Grüße – ☃ 日本.aac", " leading blank.aac", "trailing blank.aac ",
        "\"quoted\"", "-leading-dash.aac", "[section].aac"};
    QStringList paths;
    for (const QString &name : names)
        paths << folder.makeFile(name);
    // A path with a line break cannot be stored in a line; it is refused,
    // and must not spoil the others.
    const QString lineBreak = folder.makeFile("line\nbreak.aac");

    start();
    for (const QString &path : paths)
        form->AddFile(path, false);
    form->AddFile(lineBreak, false);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    stop();
    dialogs.clear();

    start();
    EXPECT_EQ(rows(), paths);
    EXPECT_FALSE(form->ListRows().Changed());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(WindowTest, UnchangedListLeavesTheListFileAsItWas)
{
    const QString one = folder.makeFile("one.aac"), three = folder.makeFile("three.aac");
    const QByteArray original = QStringLiteral("; kept as it is\r\n[audios]\r\ncount=3\r\naudio1=%1\r\n"
                                               "audio2=%2\r\naudio3=%3\r\n")
                                    .arg(one, folder.path() + "gone.aac", three)
                                    .toUtf8();
    qmtest::WriteBytes(folder.listFile(), original);

    start();
    EXPECT_EQ(rows(), (QStringList{one, three}));
    EXPECT_EQ(form->SelectedIndex(), -1) << "loaded rows are not selected";
    EXPECT_EQ(qmtest::StatusPanel(*form, 2)->text(), QStringLiteral(" 2 files"));
    EXPECT_FALSE(form->ListRows().Changed());
    stop();
    EXPECT_EQ(qmtest::ReadBytes(folder.listFile()), original);
}

TEST_F(WindowTest, NoListFileAndNoChangeWritesNothing)
{
    start();
    EXPECT_EQ(form->RowCount(), 0);
    stop();
    EXPECT_FALSE(QFileInfo::exists(folder.listFile()));
}

TEST_F(WindowTest, ChangedListIsRewrittenKeepingOtherLines)
{
    const QString a = folder.makeFile("a.aac"), b = folder.makeFile("b.aac"), c = folder.makeFile("c.aac");
    qmtest::WriteBytes(folder.listFile(),
                       QStringLiteral("[other]\nkey=value\n[audios]\ncount=3\naudio1=%1\naudio2=%2\naudio3=%3\n")
                           .arg(a, b, c).toUtf8());
    start();
    form->FindFile(b);
    form->DeleteToolButtonClick();
    stop();
    EXPECT_EQ(QString::fromUtf8(qmtest::ReadBytes(folder.listFile())),
              QStringLiteral("[other]\nkey=value\n[audios]\ncount=2\naudio1=%1\naudio2=%2\naudio3=%3\n").arg(a, c, c));

    // Adding a file and removing it again still counts as a change: the
    // file is written anew, with the same bytes.
    const QByteArray held = "[audios]\ncount=1\naudio1=" + a.toUtf8() + "\naudio7=x\n";
    qmtest::WriteBytes(folder.listFile(), held);
    const QDateTime longAgo = QDateTime::fromSecsSinceEpoch(1000000000);
    {
        QFile file(folder.listFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    start();
    const QString d = folder.makeFile("d.aac");
    form->AddFile(d, true);
    form->DeleteToolButtonClick();
    stop();
    EXPECT_NE(QFileInfo(folder.listFile()).lastModified(), longAgo) << "the list file was not written";
    EXPECT_EQ(qmtest::ReadBytes(folder.listFile()), held);
}

TEST(ListFile, DamagedValuesReadAsTheFormatSays)
{
    AppFolder folder;
    // Whatever the numbers say, reading costs no more than the file's size:
    // only the keys present are read, and a missing one adds nothing.
    const std::vector<std::pair<QByteArray, QStringList>> cases = {
        {"[audios]\ncount=abc\naudio1=x\n", {}},
        {"[audios]\ncount=2x\naudio1=x\n", {}},
        {"[audios]\ncount=-1\naudio1=x\n", {}},
        {"[audios]\ncount=\naudio1=x\n", {}},
        {"[audios]\naudio1=x\n", {}},
        {"[AUDIOS]\nCOUNT= 2 \nAudio2=  y  \naudio3=z\n", {"y"}},
        {"[audios]\ncount=2\naudio1=x\naudio1=ignored\naudio01=not audio1\naudio2=\n", {"x", ""}},
        {"[audios]\ncount=2000000000\naudio1=x\n", {"x"}},
        {"[audios]\ncount=2147483647\naudio2147483647=far\naudio1=x\n", {"x", "far"}},
        {"[audios]\ncount=99999999999999999999\naudio2=y\naudio1=x\naudio99999999999999999999999=far\n",
         {"x", "y", "far"}},
        {"[other]\ncount=1\naudio1=x\n", {}},
        {"[audios]\ncount=1\naudio1=first\n[audios]\ncount=2\naudio1=second\naudio2=y\n", {"first"}},
        {"\xef\xbb\xbf[audios]\r\ncount=2\r\naudio1=x\r\naudio2=\"  y \"\r\n", {"x", "  y "}},
        {"[audios]\rcount=2\raudio1=x\raudio2=y", {"x", "y"}},
        {"[audios]\ncount=1\naudio1=/a/\xc3\xa9t\xc3\xa9.aac\n", {"/a/été.aac"}},
        {"\xff\xfe garbage", {}},
    };
    for (const auto &[bytes, paths] : cases) {
        qmtest::WriteBytes(folder.listFile(), bytes);
        EXPECT_EQ(LoadAudioList(folder.listFile()), paths) << bytes.toStdString();
    }
    EXPECT_EQ(LoadAudioList(folder.path() + "absent.ini"), QStringList());
}

TEST(ListFile, SavingKeepsOtherLinesByteForByteAndIsStable)
{
    AppFolder folder;
    struct Case {
        QByteArray before;
        QStringList paths;
        QByteArray after;
    };
    const std::vector<Case> cases = {
        // No file yet.
        {"", {"/m/a.aac"}, "[audios]\ncount=1\naudio1=/m/a.aac\n"},
        // Lines of others keep their endings and their bytes, invalid UTF-8
        // included; the list's keys are rewritten where they stand, and new
        // ones follow the section's last key with the file's first ending.
        {"; note\r\n[other]\rkey=\xff\xfe\xc3(\r[audios]\r\nCount = 5\raudio1=old\naudio9=kept\n\n[z]\nk=v",
         {"/m/a.aac", "/m/b.aac"},
         "; note\r\n[other]\rkey=\xff\xfe\xc3(\r[audios]\r\ncount=2\raudio1=/m/a.aac\naudio9=kept\n"
         "audio2=/m/b.aac\r\n\n[z]\nk=v"},
        // A last line without an ending gets one only when lines follow it.
        {"[audios]\ncount=1\naudio1=x", {"/m/x.aac", "/m/y.aac"},
         "[audios]\ncount=2\naudio1=/m/x.aac\naudio2=/m/y.aac\n"},
        {"[audios]\ncount=1\naudio1=x\nmine=\xff", {"/m/x.aac"}, "[audios]\ncount=1\naudio1=/m/x.aac\nmine=\xff"},
        {"\xef\xbb\xbf[audios]\rcount=0\r", {"/m/a.aac"}, "\xef\xbb\xbf[audios]\rcount=1\raudio1=/m/a.aac\r"},
        // Values that need quotes to read back, and a line break that must
        // not be able to write keys of its own.
        {"[audios]\n", {" /m/blank.aac ", "\"q\"", "/m/x\naudio1=evil", "/m/\u00e9.aac"},
         "[audios]\ncount=4\naudio1=\" /m/blank.aac \"\naudio2=\"\"q\"\"\naudio3=\naudio4=/m/\xc3\xa9.aac\n"},
    };
    for (const Case &c : cases) {
        QFile::remove(folder.listFile());
        if (!c.before.isEmpty())
            qmtest::WriteBytes(folder.listFile(), c.before);
        QString error;
        ASSERT_TRUE(SaveAudioList(folder.listFile(), c.paths, &error)) << error.toStdString();
        EXPECT_EQ(qmtest::ReadBytes(folder.listFile()), c.after) << c.before.toStdString();
        ASSERT_TRUE(SaveAudioList(folder.listFile(), c.paths, &error));
        EXPECT_EQ(qmtest::ReadBytes(folder.listFile()), c.after) << "saved twice: " << c.before.toStdString();
        QStringList stored = c.paths;
        for (QString &path : stored) {
            if (path.contains(QLatin1Char('\n')))
                path.clear();
        }
        EXPECT_EQ(LoadAudioList(folder.listFile()), stored) << c.before.toStdString();
    }
}

TEST(ListFile, FailedSaveLeavesThePreviousFileWhole)
{
    AppFolder folder;
    const QByteArray previous = "[audios]\ncount=1\naudio1=/music/kept.aac\n";
    qmtest::WriteBytes(folder.listFile(), previous);

    // A file-size limit makes the write fail part-way, as a full disk does.
    QStringList paths;
    for (int i = 0; i < 2000; ++i)
        paths << QStringLiteral("/music/a rather long folder name/song number %1.aac").arg(i);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved_ok = SaveAudioList(folder.listFile(), paths, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(qmtest::ReadBytes(folder.listFile()), previous);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"quavermill.ini"}) << "no temporary file left";

    // The window reports a failed save instead of losing the list silently.
    QFile::remove(folder.listFile());
    QDir().mkpath(folder.listFile());   // a folder where the file should go
    ScriptedDialogs dialogs;
    qmtest::NewWindow(dialogs, folder.executable())->AddFile(folder.makeFile("x.aac"), true);
    const auto messages = dialogs.messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const ShownDialog &d) {
        return d.kind == "error" && d.text.startsWith("Can't save the file list to");
    }));
}

TEST_F(WindowTest, BusyOverlayDisablesEverythingAndSitsAboveTheMiddle)
{
    start();
    form->show();
    form->resize(512, 346);
    QApplication::processEvents();
    const QRect frame = form->frameGeometry();
    const int w = qmtest::LogPanel(*form)->width(), h = qmtest::LogPanel(*form)->height();
    const QPoint shown((frame.width() - w) / 2, (frame.height() - h) / 2 - h);

    form->SetControlsEnabled(false);
    EXPECT_TRUE(qmtest::LogPanel(*form)->isVisible());
    EXPECT_EQ(qmtest::LogPanel(*form)->pos(), shown);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    for (QWidget *w : std::initializer_list<QWidget *>{
             qmtest::Part<QToolBar>(*form, "ToolBar"), qmtest::ListView(*form), qmtest::Button(*form, "AddToolButton"),
             qmtest::Button(*form, "DeleteToolButton"), qmtest::Button(*form, "PlayToolButton"),
             qmtest::Button(*form, "StopToolButton"), qmtest::Button(*form, "AACtoMP3ToolButton"),
             qmtest::Button(*form, "MP3toAACToolButton")})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    form->SetStatusText(QStringLiteral("Decoding audio ..."));
    EXPECT_EQ(qmtest::LogPanel(*form)->text(), QStringLiteral("Decoding audio ..."));
    // A refused close shows nothing: no text anywhere in the window changes.
    const auto shownTexts = [this] {
        QStringList texts{form->windowTitle(), qmtest::StatusBar(*form)->currentMessage(),
                          qmtest::LogPanel(*form)->text(), qmtest::Label(*form, "WebPanel")->text()};
        for (const int panel : {0, 1, 2})
            texts << qmtest::StatusPanel(*form, panel)->text();
        return texts;
    };
    const QStringList before = shownTexts();
    EXPECT_FALSE(form->close()) << "closing is refused while busy";
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(shownTexts(), before);
    EXPECT_TRUE(dialogs.messages().empty());

    // After a resize the overlay sits one panel-width left of the place that
    // showing it gives, at the same height.
    for (const QSize size : {QSize(700, 500), QSize(1400, 900), QSize(520, 350)}) {
        form->resize(size);
        QApplication::processEvents();
        const QRect resized = form->frameGeometry();
        EXPECT_EQ(qmtest::LogPanel(*form)->pos(), QPoint((resized.width() - w) / 2 - w, (resized.height() - h) / 2 - h))
            << size.width() << "x" << size.height();
    }

    form->SetControlsEnabled(true);
    EXPECT_TRUE(qmtest::LogPanel(*form)->isHidden());
    EXPECT_TRUE(qmtest::LogPanel(*form)->text().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(qmtest::Button(*form, "PlayToolButton")->isEnabled() && qmtest::ListView(*form)->isEnabled());

    form->resize(512, 346);
    QApplication::processEvents();
    form->SetControlsEnabled(false);
    EXPECT_EQ(qmtest::LogPanel(*form)->pos(), shown) << "shown at the same place every time";
    form->SetControlsEnabled(true);
    EXPECT_TRUE(form->close());
}

// With no web page given at build time, the link names the program and opens
// an About box with the versions of the libraries under the components.
TEST_F(WindowTest, WebPanelCoversPanelZeroAndOpensTheAboutBox)
{
    start();
    form->show();
    for (const QSize size : {QSize(512, 346), QSize(800, 400), QSize(400, 300)}) {
        form->resize(size);
        QApplication::processEvents();
        const QRect panel = qmtest::StatusPanel(*form, 0)->geometry();
        EXPECT_EQ(qmtest::Label(*form, "WebPanel")->geometry(),
                  QRect(panel.left(), panel.top(), panel.width() - 15, panel.height()));
    }
    EXPECT_EQ(qmtest::Label(*form, "WebPanel")->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(qmtest::Label(*form, "WebPanel")->text(), QStringLiteral("Quavermill 1.2"));
    EXPECT_EQ(qmtest::Label(*form, "WebPanel")->cursor().shape(), Qt::PointingHandCursor);
    for (int click = 0; click < 2; ++click)
        form->WebPanelClick();
    EXPECT_TRUE(dialogs.openedUrls.isEmpty()) << "no page that is not ours";
    const QList<QMessageBox *> boxes = form->findChildren<QMessageBox *>(QStringLiteral("AboutBox"));
    ASSERT_EQ(boxes.size(), 1) << "one box however often it is clicked";
    const QString text = boxes.front()->text();
    for (const QString &expected :
         {QStringLiteral("Quavermill 1.2"), QStringLiteral("freeware"), QStringLiteral("aaccodec1.dll (playback): interface 2.4."),
          QStringLiteral("libavformat "), QStringLiteral("libavcodec "), QStringLiteral("libswresample "),
          QStringLiteral("SDL 2."), QStringLiteral("libsndfile"), QStringLiteral("Qt ") + qVersion()})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("example"))) << text.toStdString();
    boxes.front()->accept();
}

TEST_F(WindowTest, TerminationSignalSavesTheListAndRemovesTemporaryWavs)
{
    start();
    const QString song = folder.makeFile("song.aac");
    const QString wav = folder.makeFile("song.wav");
    form->AddFile(song, true);
    form->SetRowSubItem(0, WavSubItem, wav);
    form->SetControlsEnabled(false);   // even in the middle of a job
    ASSERT_TRUE(InstallShutdownHandlers(*form));

    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QTimer guard;
    guard.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    guard.start(20000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);

    EXPECT_FALSE(QFileInfo::exists(wav));
    EXPECT_EQ(LoadAudioList(folder.listFile()), QStringList{song});
    stop();
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

TEST_F(WindowTest, ClosingAfterPlayingTwoRowsDeletesBothWavs)
{
    startWithComponents();
    const QString a = copyTone("a.aac"), b = copyTone("b.aac");
    form->AddFile(a, true);
    form->AddFile(b, true);
    play(a);
    play(b);
    const QString wavA = form->RowSubItem(0, WavSubItem), wavB = form->RowSubItem(1, WavSubItem);
    ASSERT_FALSE(wavA.isEmpty() || wavB.isEmpty());
    ASSERT_NE(wavA, wavB);
    ASSERT_TRUE(QFileInfo::exists(wavA) && QFileInfo::exists(wavB));
    stop();
    EXPECT_FALSE(QFileInfo::exists(wavA));
    EXPECT_FALSE(QFileInfo::exists(wavB));
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b));
}

} // namespace

// The window's place: restored at start, a place off every screen ignored,
// and a run that changed nothing writes no settings file.
TEST_F(WindowTest, WindowPlaceIsRestoredAndAPlainRunWritesNothing)
{
    const QString settingsFile = SettingsFileNameFor(folder.listFile());
    const auto open = [&] {
        start();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    };

    open();
    stop();
    EXPECT_FALSE(QFileInfo::exists(settingsFile)) << "opened and closed, nothing changed";

    open();
    form->resize(640, 420);
    form->move(40, 30);
    QApplication::processEvents();
    stop();
    EXPECT_FALSE(QSettings(settingsFile, QSettings::IniFormat).value("Window/Geometry").toByteArray().isEmpty());

    open();
    EXPECT_EQ(form->size(), QSize(640, 420));
    EXPECT_EQ(form->pos(), QPoint(40, 30));
    EXPECT_EQ(qmtest::ListView(*form)->columnWidth(1), 100);
    stop();

    // Maximised: the size it goes back to is kept.
    open();
    form->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(form->isMaximized());
    stop();
    open();
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(form->normalGeometry().size(), QSize(640, 420));
    stop();

    // A file of an earlier version, by hand: a screen that is gone, and a
    // wider size column.
    {
        QFile::remove(settingsFile);
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue("Window/Width", 640);
        settings.setValue("Window/Height", 420);
        settings.setValue("Window/X", 30000);
        settings.setValue("Window/Y", 30000);
        settings.setValue("Window/Maximized", false);
        settings.setValue("Window/ColumnWidths", "400, 140");
    }
    open();
    EXPECT_EQ(form->size(), QSize(640, 420));
    EXPECT_FALSE(form->isMaximized());
    EXPECT_TRUE(form->screen()->availableGeometry().contains(form->pos())) << "placed where it can be seen";
    EXPECT_EQ(qmtest::ListView(*form)->columnWidth(1), 140);
    stop();
}

// A place larger than the screen (saved at another scale, on a larger
// monitor, or typed by hand) comes back fitted to the screen's free area.
TEST_F(WindowTest, ARestoredWindowFitsTheScreen)
{
    const QString settingsFile = SettingsFileNameFor(folder.listFile());
    start();
    const QRect area = form->screen()->availableGeometry();
    stop();
    const QSize beyond = area.size() + QSize(200, 100);
    std::unique_ptr<QWidget> large = std::make_unique<QWidget>();
    large->setGeometry(QRect(area.topLeft(), beyond));
    const QByteArray largePlacement = large->saveGeometry();

    struct Case {
        const char *name;
        QMap<QString, QVariant> keys;
    };
    const std::vector<Case> cases = {
        {"as large as X allows", {{"Window/Width", 32767}, {"Window/Height", 32767}}},
        {"larger than the screen", {{"Window/Width", beyond.width()}, {"Window/Height", beyond.height()},
                                    {"Window/X", area.left()}, {"Window/Y", area.top()}}},
        {"Qt's record of a larger window", {{"Window/Geometry", largePlacement}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(settingsFile);
        {
            QSettings settings(settingsFile, QSettings::IniFormat);
            for (auto key = c.keys.cbegin(); key != c.keys.cend(); ++key)
                settings.setValue(key.key(), key.value());
        }
        start();
        EXPECT_TRUE(area.contains(form->frameGeometry())) << "before it is shown";
        form->show();
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(form->frameGeometry()));
        stop();
    }
}

// Ctrl+, opens the preferences; what they choose is written at once and
// used by the window.
TEST_F(WindowTest, PreferencesOpenFromTheWindowAndKeepTheChoices)
{
    start();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(qmtest::ListView(*form)->actions().contains(qmtest::Part<QAction>(*form, "PreferencesAction")))
        << "in the list's context menu";
    std::unique_ptr<QMenu> barMenu(form->createPopupMenu());
    EXPECT_TRUE(barMenu->actions().contains(qmtest::Part<QAction>(*form, "PreferencesAction")))
        << "in the tool bar's context menu";

    bool shown = false;
    QTimer::singleShot(0, form.get(), [&] {
        auto *dialog = qobject_cast<PreferencesDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        dialog->Mp3QualityCombo->setCurrentIndex(dialog->Mp3QualityCombo->findData("CBR192"));
        dialog->accept();
    });
    QTest::keyClick(qmtest::ListView(*form), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_TRUE(shown);
    EXPECT_EQ(form->SettingsState().Choices().Mp3, (Mp3Quality{Mp3Quality::Cbr, 192}));
    EXPECT_EQ(QSettings(SettingsFileNameFor(folder.listFile()), QSettings::IniFormat).value("Encoding/Mp3Quality"),
              "CBR192");
}

// A file whose name alone nearly fills the 255 bytes a name may have: its
// temporary WAV, and the ".part" of the WAV that grows while it plays, must
// still have room.
TEST_F(WindowTest, AFileWithALongNamePlays)
{
    startWithComponents();
    const QString longName = QString(83, QChar(0x97F3)) + ".aac";   // 249 + 4 bytes of UTF-8
    ASSERT_EQ(longName.toUtf8().size(), 253);
    const QString song = copyTone(longName);
    form->AddFile(song, true);
    play(song);
    const QString wav = form->RowSubItem(0, WavSubItem);
    EXPECT_TRUE(QFileInfo(wav).isFile()) << wav.toStdString();
    EXPECT_LE(QFileInfo(wav).fileName().toUtf8().size() + 8 + 5, 255) << "room for a counter and \".part\"";
    stop();
}

namespace {

// The ink of the playing mark: the colour of most of the pixels in the row's
// decoration that differ from the row's background (a selected row's may be
// a gradient, so each line of pixels is compared with its own).
QColor markInk(const QTreeView *list, int row)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    const int iconSide = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
    // Left of the text and inside the grid lines, the decoration alone; the
    // last column is background.
    const QRect decoration(rect.left() + 1, rect.top() + 1, iconSide + 4, rect.height() - 3);
    const QImage shot = list->viewport()->grab(decoration).toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y) {
        const QRgb background = shot.pixel(shot.width() - 1, y);
        for (int x = 0; x < shot.width() - 1; ++x)
            if (shot.pixel(x, y) != background)
                ++counts[shot.pixel(x, y)];
    }
    if (counts.empty())
        return {};
    return QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) {
                               return a.second < b.second;
                           })->first);
}

// The style lays a faint tint of its own over the current row, mark included:
// a colour is the same when each channel is within a small step.
bool nearlyEqual(const QColor &a, const QColor &b)
{
    constexpr int Step = 32;
    return std::abs(a.red() - b.red()) < Step && std::abs(a.green() - b.green()) < Step
        && std::abs(a.blue() - b.blue()) < Step;
}

} // namespace

// On a dark palette the playing mark must stand out from the blue of the
// selection: on the selected row it takes the selection's text colour, and
// elsewhere it keeps a colour of its own.
TEST_F(WindowTest, PlayingMarkIsReadableOnTheSelectedRowOfADarkPalette)
{
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(group, QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        dark.setColor(group, QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
        dark.setColor(group, QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
        dark.setColor(group, QPalette::Highlight, QColor(0x26, 0x4f, 0x8f));
        dark.setColor(group, QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    }
    QApplication::setPalette(dark);
    const std::shared_ptr<void> restore(nullptr, [&](void *) { QApplication::setPalette(saved); });

    startWithComponents();
    form->show();
    const QString song = copyTone("song.aac", LongTone);
    form->AddFile(song, true);
    play(song);
    ASSERT_TRUE(qmtest::RunUntil([&] { return qmtest::ListCell(*form, 0).data(Qt::DecorationRole).isValid(); }))
        << "the playing row is marked";
    QApplication::processEvents();

    ASSERT_EQ(form->SelectedIndex(), 0);
    const QColor selected = markInk(qmtest::ListView(*form), 0);
    EXPECT_TRUE(nearlyEqual(selected, dark.color(QPalette::HighlightedText)))
        << "on the selected row: " << selected.name().toStdString();
    qmtest::ListView(*form)->clearSelection();
    QApplication::processEvents();
    const QColor unselected = markInk(qmtest::ListView(*form), 0);
    EXPECT_TRUE(nearlyEqual(unselected, dark.color(QPalette::Highlight)))
        << "elsewhere: " << unselected.name().toStdString();
    stop();
}

// The rows' WAVs stay within their limit: those used longest ago go first,
// never one that is kept (playing, or being written), and one that has gone
// meanwhile is forgotten.
TEST(WavCache, RemovesTheWavsUsedLongestAgoBeyondTheLimit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto make = [&](const QString &name, int bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'w'));
        return file.fileName();
    };
    int64_t limit = 3000;
    WavCache cache([&] { return limit; });
    const QString a = make("a.wav", 1000), b = make("b.wav", 1000), c = make("c.wav", 1000);
    for (const QString &wav : {a, b, c})
        cache.Use(wav);
    EXPECT_TRUE(cache.Trim({}).isEmpty()) << "at the limit, nothing goes";

    cache.Use(a);   // played again: b is now the oldest
    const QString d = make("d.wav", 1500);
    cache.Use(d);
    EXPECT_EQ(cache.Trim({d}), (QStringList{b, c}));
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(d));
    EXPECT_FALSE(QFileInfo::exists(b) || QFileInfo::exists(c));

    limit = 0;
    EXPECT_EQ(cache.Trim({a, d}), QStringList()) << "the kept ones stay, whatever the limit";
    QFile::remove(a);
    EXPECT_EQ(cache.Trim({}), QStringList{d}) << "a WAV gone meanwhile is not counted";
}

// A decode that cannot fit is refused with the folder and the space it
// needs, before anything is written: a sparse source as large as the free
// space of the temporary folder.
TEST_F(WindowTest, ADecodeThatCannotFitIsRefused)
{
    EXPECT_EQ(NoRoomForWav("/tmp/q/", 1000000, 2000000), std::nullopt);
    startWithComponents();
    const QString folderOfWavs = GetTempDir();
    const std::optional<int64_t> free = FreeBytesIn(folderOfWavs);
    ASSERT_TRUE(free.has_value());
    const QString song = folder.makeFile("huge.aac");
    ASSERT_TRUE(QFile::resize(song, *free));
    form->AddFile(song, true);
    form->PlayToolButtonClick();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().front().kind, "error");
    EXPECT_TRUE(dialogs.messages().front().text.startsWith(
        QStringLiteral("Not enough free space in \"%1\" to decode the file: it needs at least ").arg(folderOfWavs)))
        << dialogs.messages().front().text.toStdString();
    EXPECT_TRUE(qmtest::LogPanel(*form)->isHidden()) << "no job started";
    EXPECT_TRUE(QDir(folderOfWavs).isEmpty());
    stop();
}

// Tagged files of each kind, made by the tests, shown through the real
// window: the tag columns, the filter over them, and the columns' choice
// kept for the next start.
class TagColumnsTest : public WindowTest {
protected:
    struct File {
        QString path;
        QStringList columns;   // Title, Artist, Album, Length, as shown
    };
    std::vector<File> files;

    void SetUp() override
    {
        using namespace tag_fixtures;
        const auto make = [this](const QString &name, Container container, auto tag, QStringList columns) {
            const QString path = folder.path() + name;
            write_audio(path.toStdString(), container, 3.5);
            tag(path.toStdString());
            files.push_back({path, columns});
        };
        // Unreadable first, so that it is asked for before the others.
        files.push_back({folder.makeFile("not audio.aac", 5000), {"", "", "", ""}});
        make("mp4.m4a", Container::M4a, [](const std::string &p) { tag_mp4(p, {"Título", "Ærtist", "Albüm", {}}); },
             {"Título", "Ærtist", "Albüm", "0:03"});
        make("id3.mp3", Container::Mp3, [](const std::string &p) { tag_id3v2(p, {"Drei", "Émile", "Ålbum", {}}, 3); },
             {"Drei", "Émile", "Ålbum", "0:03"});
        make("no title.aac", Container::Adts, [](const std::string &p) { tag_id3v2(p, {"", "<b>Bold</b>", "", {}}, 4); },
             {"no title", "<b>Bold</b>", "", "0:03"});
    }

    // A cell of the row that shows path.
    QString cell(const QString &path, int column) const
    {
        return qmtest::ListCell(*form, qmtest::ShownRowOf(*form, path), column).data().toString();
    }

    // Waits until every readable file's length is shown.
    bool tagsShown() const
    {
        return QTest::qWaitFor([&] {
            for (const File &file : files)
                if (!file.columns[3].isEmpty() && cell(file.path, 6).isEmpty())
                    return false;
            return true;
        }, 30000);
    }

    QList<QString> shownPaths() const { return qmtest::ShownPaths(*form); }
};

TEST_F(TagColumnsTest, ColumnsShowWhatEachFileHoldsAndTheChoiceIsKept)
{
    start();
    for (const File &file : files)
        form->AddFile(file.path, false);
    ASSERT_TRUE(tagsShown());
    for (const File &file : files) {
        SCOPED_TRACE(file.path.toStdString());
        EXPECT_EQ(cell(file.path, 0), file.path);
        EXPECT_EQ((QStringList{cell(file.path, 2), cell(file.path, 3), cell(file.path, 4), cell(file.path, 5)}),
                  file.columns);
        EXPECT_EQ(cell(file.path, 6).isEmpty(), file.columns[3].isEmpty()) << cell(file.path, 6).toStdString();
    }
    const QAbstractItemModel *view = qmtest::ListView(*form)->model();
    EXPECT_EQ(view->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Title"));
    EXPECT_EQ(view->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Bit rate"));

    // Shown from the header's menu, the columns and their widths come back.
    form->SetTagColumnShown(2, true);
    form->SetTagColumnShown(5, true);
    qmtest::ListView(*form)->setColumnWidth(2, 210);
    stop();
    EXPECT_EQ(QSettings(folder.path() + "quavermill-settings.ini", QSettings::IniFormat).value("Window/TagColumns").toStringList(),
              (QStringList{"title", "length"}));
    start();
    EXPECT_FALSE(qmtest::ListView(*form)->isColumnHidden(2));
    EXPECT_TRUE(qmtest::ListView(*form)->isColumnHidden(3));
    EXPECT_FALSE(qmtest::ListView(*form)->isColumnHidden(5));
    EXPECT_EQ(qmtest::ListView(*form)->columnWidth(2), 210);
    EXPECT_EQ(qmtest::ListView(*form)->columnWidth(1), 100);
    form->SetTagColumnShown(2, false);
    form->SetTagColumnShown(5, false);
    stop();
    start();
    for (int column = 2; column < 7; ++column)
        EXPECT_TRUE(qmtest::ListView(*form)->isColumnHidden(column)) << "none shown is kept too";
}

TEST_F(TagColumnsTest, FilterShowsMatchingRowsAndCommandsActOnThemOnly)
{
    start();
    for (const File &file : files)
        form->AddFile(file.path, false);
    ASSERT_TRUE(tagsShown());

    const struct {
        const char *typed;
        QList<int> shown;   // indices into files
    } cases[] = {
        {"emile", {2}},          // an artist, without its accent
        {"ALBÜM", {1, 2}},       // albums, up to case and accents
        {"ÆRTIST", {1}},         // a letter of its own, in either case
        {"no title", {3}},       // the path
        {"<b>", {3}},            // markup is text like any other
        {"nothing like it", {}},
        {"", {0, 1, 2, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        qmtest::Part<QLineEdit>(*form, "FilterEdit")->setText(QString::fromUtf8(c.typed));
        QList<QString> expected;
        for (int i : c.shown)
            expected << files[size_t(i)].path;
        EXPECT_EQ(shownPaths(), expected);
        EXPECT_EQ(qmtest::StatusPanel(*form, 2)->text(), QStringLiteral(" 4 files")) << "the count is of all files";
        EXPECT_EQ(qmtest::Label(*form, "FilterCountLabel")->isVisibleTo(form.get()), *c.typed != '\0');
        if (*c.typed) {
            EXPECT_EQ(qmtest::Label(*form, "FilterCountLabel")->text(),
                      QStringLiteral("Showing %1 of 4").arg(c.shown.size()));
        }
    }

    // Every row selected, then filtered: the commands see the shown row only.
    qmtest::ListView(*form)->selectAll();
    qmtest::Part<QLineEdit>(*form, "FilterEdit")->setText(QStringLiteral("emile"));
    EXPECT_EQ(form->SelectedRows(), QList<int>{2});
    EXPECT_EQ(form->SelectedIndex(), 2);
    qmtest::ListView(*form)->selectAll();
    EXPECT_EQ(form->SelectedRows(), QList<int>{2}) << "Ctrl+A takes no hidden row";
    form->DeleteToolButtonClick();
    EXPECT_EQ(rows(), (QStringList{files[0].path, files[1].path, files[3].path}));
    EXPECT_EQ(qmtest::Label(*form, "FilterCountLabel")->text(), QStringLiteral("Showing 0 of 3"));

    // A listed file added again is selected, and shown though it does not match.
    form->AddFile(files[1].path, true);
    EXPECT_EQ(form->SelectedIndex(), 1);
    EXPECT_TRUE(shownPaths().contains(files[1].path));

    // Esc clears the field, and every row is back.
    QTest::keyClick(qmtest::Part<QLineEdit>(*form, "FilterEdit"), Qt::Key_Escape);
    EXPECT_TRUE(qmtest::Part<QLineEdit>(*form, "FilterEdit")->text().isEmpty());
    EXPECT_EQ(shownPaths().size(), 3);
    EXPECT_FALSE(qmtest::Label(*form, "FilterCountLabel")->isVisibleTo(form.get()));
}

// The cover of the selected file sits before the position slider, in a slot
// that keeps its size whether there is a cover or not.
TEST_F(TagColumnsTest, TheSelectedFilesCoverIsShownInAFixedSlot)
{
    const QString covered = folder.path() + "covered.m4a";
    ASSERT_TRUE(qmtest::WriteCoveredM4a(covered, 1.0, QSize(64, 32), Qt::red));

    start();
    form->AddFile(files[1].path, false);
    form->AddFile(covered, true);
    const QSize slot = qmtest::Label(*form, "CoverLabel")->size();
    EXPECT_EQ(slot, QSize(PositionToolBar::CoverSize, PositionToolBar::CoverSize));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !qmtest::Label(*form, "CoverLabel")->pixmap().isNull(); }, 30000));
    const QImage shown = qmtest::Label(*form, "CoverLabel")->pixmap().toImage();
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::red));
    EXPECT_LE(shown.width(), slot.width() * form->devicePixelRatio());

    // A file without a cover shows nothing, and the slot stays as it was.
    ASSERT_TRUE(form->FindFile(files[1].path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return qmtest::Label(*form, "CoverLabel")->pixmap().isNull(); }, 30000));
    EXPECT_EQ(qmtest::Label(*form, "CoverLabel")->size(), slot);
}

// The list's context menu acts on the selected row as the buttons do.
TEST_F(WindowTest, RowMenuCopiesOpensAndDeletesTheSelectedRow)
{
    start();
    const QString one = folder.makeFile("sub dir/one.aac");
    const QString two = folder.makeFile("two.aac");
    form->AddFile(one, true);
    form->AddFile(two, false);
    const auto trigger = [&](const char *name) {
        QAction *action = qmtest::ListView(*form)->findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(qmtest::ListView(*form)->actions().contains(action)) << name;
        action->trigger();
    };
    trigger("CopyPathAction");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), one);
    trigger("OpenFolderAction");
    EXPECT_EQ(dialogs.openedUrls, QStringList{QUrl::fromLocalFile(folder.path() + "sub dir").toString()});
    trigger("DeleteRowAction");
    EXPECT_EQ(rows(), QStringList{two});
    trigger("PlayRowAction");
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{{"information", "Please select one AAC file."}}));
}
