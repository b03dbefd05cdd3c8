// The window: its components and start-up state, the busy overlay, the
// status bar, the file list and the list file.

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>

#include "app/AACUnit.h"
#include "app/Shutdown.h"
#include "filelist/FileSize.h"
#include "filelist/ListFile.h"
#include "tests/WindowSupport.h"

using qmtest::AppFolder;
using qmtest::ScriptedDialogs;
using qmtest::ShownDialog;

namespace {

const QString InitError = QStringLiteral("Can't init \"aaccodec1.dll\".");

class WindowTest : public ::testing::Test {
protected:
    AppFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TAACForm> form;

    void start()
    {
        form = std::make_unique<TAACForm>(dialogs, folder.executable());
        // The playback library opens the device once per process; later
        // windows of this test program report that, which is not under test.
        std::erase(dialogs.shown, ShownDialog{"error", InitError});
    }
    void stop() { form.reset(); }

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

    const std::vector<std::pair<QToolButton *, QString>> buttons = {
        {form->AddToolButton, "Add"}, {form->DeleteToolButton, "Delete"}, {form->PlayToolButton, "Play"},
        {form->StopToolButton, "Stop"}, {form->AACtoMP3ToolButton, "AAC to MP3"},
        {form->MP3toAACToolButton, "MP3 to AAC"}};
    int previousRight = -1;
    for (const auto &[button, caption] : buttons) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->size(), QSize(64, 52)) << caption.toStdString();
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_FALSE(button->icon().isNull()) << caption.toStdString();
        EXPECT_GT(button->x(), previousRight) << "buttons keep their order";
        previousRight = button->x();
    }

    ASSERT_EQ(form->ListView->columnCount(), 2);
    EXPECT_EQ(form->ListView->headerItem()->text(0), QStringLiteral("AAC Audio Files"));
    EXPECT_EQ(form->ListView->headerItem()->text(1), QStringLiteral("File Size"));
    EXPECT_GE(form->ListView->columnWidth(0), 330) << "the path column takes the width the window gives it";
    EXPECT_EQ(form->ListView->columnWidth(1), 100);
    EXPECT_EQ(form->ListView->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(form->ListView->editTriggers(), QAbstractItemView::NoEditTriggers);

    EXPECT_EQ(form->StatusPanels[0]->width(), 190);
    EXPECT_EQ(form->StatusPanels[1]->width(), 80);
    EXPECT_EQ(form->StatusPanels[2]->width(), 50);
    EXPECT_EQ(form->StatusPanels[1]->text(), QStringLiteral("freeware"));
    EXPECT_EQ(form->StatusPanels[2]->text(), QStringLiteral(" 0 file"));
    EXPECT_EQ(form->WebPanel->parentWidget(), form->StatusBar);

    EXPECT_TRUE(form->LogPanel->isHidden());
    EXPECT_EQ(form->LogPanel->width(), 233);
    EXPECT_GE(form->LogPanel->height(), 41) << "the text, and the progress row beneath it";
    EXPECT_FALSE(form->Timer->isActive());
    EXPECT_EQ(form->Timer->interval(), 500);

    const std::vector<std::tuple<FileDialogState *, QString, QString>> fileDialogs = {
        {&form->OpenDialog, "aac", "AAC Files (*.aac)|*.aac|All Files (*.*)|*.*"},
        {&form->SaveDialog1, "aac", "AAC Files (*.aac)|*.aac"},
        {&form->OpenDialog1, "mp3", "MP3 Files (*.mp3)|*.mp3"},
        {&form->SaveDialog, "mp3", "MP3 Files (*.mp3)|*.mp3"}};
    for (const auto &[state, ext, filter] : fileDialogs) {
        EXPECT_EQ(state->DefaultExt, ext);
        EXPECT_EQ(state->Filter, filter);
        EXPECT_TRUE(state->FileName.isEmpty());
    }

    EXPECT_EQ(form->AppDir, folder.path());
    const TJob &job = form->JobState();
    EXPECT_TRUE(job.OutputFile().isEmpty());
    EXPECT_TRUE(form->PlayerState().PlayingFile().isEmpty());
    EXPECT_EQ(form->PlayerState().PlayingIndex(), -1);
    EXPECT_EQ(job.Index(), -1);
    EXPECT_EQ(job.Kind(), jkNone);
    EXPECT_FALSE(job.ConvertAfterDecode() || job.AacToMp3Job() || job.Mp3ToAacJob() || job.InTick());
    EXPECT_FALSE(form->ListChanged);
    EXPECT_EQ(job.ReadBufferSize(), 1024u);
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
    EXPECT_EQ(form->StatusPanels[2]->text(), QStringLiteral(" 1 file"));
    form->AddFile(two, false);
    EXPECT_EQ(form->SelectedIndex(), 0) << "an unselected add leaves the selection";
    EXPECT_EQ(form->StatusPanels[2]->text(), QStringLiteral(" 2 files"));
    EXPECT_EQ(form->ListView->topLevelItem(0)->text(1), QStringLiteral("2.50 MB"));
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
    EXPECT_EQ(form->StatusPanels[2]->text(), QStringLiteral(" 3 files"));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(form->ListChanged);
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
    EXPECT_EQ(dialogs.fileDialogStates[1].Filter, QStringLiteral("AAC Files (*.aac)|*.aac|All Files (*.*)|*.*"));
}

TEST_F(WindowTest, DeleteRemovesTheSelectedRowAndUnloadsItsWavWhenPlaying)
{
    start();
    form->DeleteToolButtonClick();
    EXPECT_EQ(dialogs.messages(), (std::vector<ShownDialog>{{"information", "Please select one AAC file."}}));

    const QString a = folder.makeFile("a.aac"), b = folder.makeFile("b.aac"), c = folder.makeFile("c.aac");
    for (const QString &path : {a, b, c})
        form->AddFile(path, true);
    const QString wavA = folder.makeFile("a.wav"), wavB = folder.makeFile("b.wav");
    form->SetRowSubItem(0, WavSubItem, wavA);
    form->SetRowSubItem(1, WavSubItem, wavB);
    // Row b loaded: its WAV is no sound file, so the load fails, but the
    // player keeps the file and row all the same.
    form->FindFile(b);
    form->PlayToolButtonClick();
    ASSERT_EQ(form->PlayerState().PlayingIndex(), 1);
    ASSERT_EQ(form->PlayerState().PlayingFile(), QFile::encodeName(wavB));

    // Deleting a row that is not loaded leaves the player and its WAV alone.
    form->FindFile(a);
    form->DeleteToolButtonClick();
    EXPECT_EQ(rows(), (QStringList{b, c}));
    EXPECT_TRUE(QFileInfo::exists(wavA));
    EXPECT_EQ(form->PlayerState().PlayingIndex(), 1) << "not renumbered";

    // Row 1 is now c; the loaded index still names it.
    form->FindFile(c);
    form->SetRowSubItem(1, WavSubItem, wavB);
    form->DeleteToolButtonClick();
    EXPECT_EQ(rows(), QStringList{b});
    EXPECT_FALSE(QFileInfo::exists(wavB));
    EXPECT_EQ(form->PlayerState().PlayingIndex(), -1);
    EXPECT_TRUE(form->PlayerState().PlayingFile().isEmpty());
    EXPECT_EQ(form->StatusPanels[2]->text(), QStringLiteral(" 1 file"));
    EXPECT_TRUE(QFileInfo::exists(c)) << "the AAC file itself is never touched";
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
    // A path with a line break cannot be stored in a line; it must not spoil
    // the others.
    const QString lineBreak = folder.makeFile("line\nbreak.aac");

    start();
    for (const QString &path : paths)
        form->AddFile(path, false);
    form->AddFile(lineBreak, false);
    stop();

    start();
    EXPECT_EQ(rows(), paths);
    EXPECT_FALSE(form->ListChanged);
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
    EXPECT_EQ(form->StatusPanels[2]->text(), QStringLiteral(" 2 files"));
    EXPECT_FALSE(form->ListChanged);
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

    // Adding a file and removing it again still counts as a change.
    const QByteArray before = qmtest::ReadBytes(folder.listFile());
    qmtest::WriteBytes(folder.listFile(), "[audios]\ncount=1\naudio1=" + a.toUtf8() + "\naudio7=x\n");
    start();
    const QString d = folder.makeFile("d.aac");
    form->AddFile(d, true);
    form->DeleteToolButtonClick();
    stop();
    EXPECT_EQ(qmtest::ReadBytes(folder.listFile()), "[audios]\ncount=1\naudio1=" + a.toUtf8() + "\naudio7=x\n");
    EXPECT_NE(before, QByteArray());
}

TEST(ListFile, DamagedValuesReadAsTheFormatSays)
{
    AppFolder folder;
    const std::vector<std::pair<QByteArray, QStringList>> cases = {
        {"[audios]\ncount=abc\naudio1=x\n", {}},
        {"[audios]\naudio1=x\n", {}},
        {"[AUDIOS]\nCOUNT=2\nAudio2=  y  \n", {"", "y"}},
        {"[audios]\ncount=2x\naudio1=x\naudio1=ignored\n", {"x"}},
        {"[audios]\ncount=2000000000\naudio1=x\n", {"x"}},
        {"[other]\ncount=1\naudio1=x\n", {}},
        {"\xff\xfe garbage", {}},
    };
    for (const auto &[bytes, paths] : cases) {
        qmtest::WriteBytes(folder.listFile(), bytes);
        EXPECT_EQ(LoadAudioList(folder.listFile()), paths) << bytes.toStdString();
    }
    EXPECT_EQ(LoadAudioList(folder.path() + "absent.ini"), QStringList());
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
    {
        TAACForm form(dialogs, folder.executable());
        form.AddFile(folder.makeFile("x.aac"), true);
    }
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
    const int w = form->LogPanel->width(), h = form->LogPanel->height();
    const QPoint shown((frame.width() - w) / 2, (frame.height() - h) / 2 - h);

    form->SetControlsEnabled(false);
    EXPECT_TRUE(form->LogPanel->isVisible());
    EXPECT_EQ(form->LogPanel->pos(), shown);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    for (QWidget *w : std::initializer_list<QWidget *>{form->ToolBar, form->ListView, form->AddToolButton,
                                                      form->DeleteToolButton, form->PlayToolButton,
                                                      form->StopToolButton, form->AACtoMP3ToolButton,
                                                      form->MP3toAACToolButton})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    form->SetStatusText(QStringLiteral("Decoding audio ..."));
    EXPECT_EQ(form->LogPanel->text(), QStringLiteral("Decoding audio ..."));
    EXPECT_FALSE(form->close()) << "closing is refused while busy";
    EXPECT_TRUE(form->isVisible());

    // The overlay stays centred after every resize.
    for (const QSize size : {QSize(700, 500), QSize(1400, 900), QSize(520, 350)}) {
        form->resize(size);
        QApplication::processEvents();
        const QRect resized = form->frameGeometry();
        EXPECT_EQ(form->LogPanel->pos(), QPoint((resized.width() - w) / 2, (resized.height() - h) / 2 - h));
    }

    form->SetControlsEnabled(true);
    EXPECT_TRUE(form->LogPanel->isHidden());
    EXPECT_TRUE(form->LogPanel->text().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form->PlayToolButton->isEnabled() && form->ListView->isEnabled());

    form->resize(512, 346);
    QApplication::processEvents();
    form->SetControlsEnabled(false);
    EXPECT_EQ(form->LogPanel->pos(), shown) << "shown at the same place every time";
    form->SetControlsEnabled(true);
    EXPECT_TRUE(form->close());
}

TEST_F(WindowTest, WebPanelCoversPanelZeroAndOpensTheAddress)
{
    start();
    form->show();
    for (const QSize size : {QSize(512, 346), QSize(800, 400), QSize(400, 300)}) {
        form->resize(size);
        QApplication::processEvents();
        const QRect panel = form->StatusPanels[0]->geometry();
        EXPECT_EQ(form->WebPanel->geometry(), QRect(panel.left(), panel.top(), panel.width() - 15, panel.height()));
    }
    EXPECT_EQ(form->WebPanel->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(form->WebPanel->text().isEmpty());
    form->WebPanelClick();
    EXPECT_EQ(form->WebPanel->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(dialogs.openedUrls, QStringList{form->WebPanel->text()});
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
    start();
    const QString a = folder.makeFile("a.aac"), b = folder.makeFile("b.aac");
    form->AddFile(a, true);
    form->AddFile(b, true);
    const QString wavA = folder.makeFile("a.wav"), wavB = folder.makeFile("b.wav");
    form->SetRowSubItem(0, WavSubItem, wavA);
    form->SetRowSubItem(1, WavSubItem, wavB);
    stop();
    EXPECT_FALSE(QFileInfo::exists(wavA));
    EXPECT_FALSE(QFileInfo::exists(wavB));
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b));
}

} // namespace
