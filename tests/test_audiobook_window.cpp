// Books in the window: the chapter list beside the slider and its keys, the
// previous and next row in the order shown, speed, volume and Continue, and
// the media controls' Play and Next on a private bus.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/AACUnit.h"
#include "app/ChapterList.h"
#include "filelist/TagReader.h"
#include "settings/Settings.h"
#include "tests/MprisClient.h"
#include "tests/WindowSupport.h"
#include "tests/tag_fixtures.h"

namespace {

using Status = MediaControl::PlaybackStatus;

// Three chapters of ten seconds; the second has no title of its own.
const std::vector<tag_fixtures::Chapter> BookChapters = {
    {0, 10000, "Opening"},
    {10000, 20000, ""},
    {20000, 30000, "Ending"},
};

// Each test gets a fresh folder and a real window with scripted dialogs. A test lists tones it has
// made, plays them through the window's own buttons and keys, and reads the result from the player
// and the widgets. A restart is form.reset() followed by start(), with the folder left as it was,
// so what the second window knows can only come from the files there.
class BookWindow : public ::testing::Test {
protected:
    qmtest::AppFolder folder;
    qmtest::ScriptedDialogs dialogs;
    // Declared last, so it is destroyed first, while the folder and the dialogs it was made with
    // still exist.
    std::unique_ptr<TAACForm> form;

    void SetUp() override
    {
        // A failed ASSERT here leaves SetUp before start(), and GoogleTest then skips the test
        // body, so no test runs on a null form.
        ASSERT_TRUE(qmtest::LinkComponents(folder));
        start();
    }

    // Call form.reset() first when restarting: the assignment builds the new window before it
    // deletes the old one, and the two would overlap on the same folder.
    void start() { form = qmtest::NewWindow(dialogs, folder.executable()); }

    // Goes through the current form on each call, so it stays right after a restart. A reference
    // held across form.reset() would dangle.
    const Player &player() const { return form->PlayerState(); }

    // A tone in an .m4a made here, with the given chapters, and listed.
    QString listBook(const QString &name, double seconds, const std::vector<tag_fixtures::Chapter> &chapters = {})
    {
        const QString path = folder.path() + name;
        tag_fixtures::write_audio(QFile::encodeName(path).toStdString(), tag_fixtures::Container::M4a, seconds,
                                  64000, chapters);
        // Callers play the book straight after this with no select() between, so they lean on the
        // new row being the selected one.
        form->AddFile(path, true);
        return path;
    }

    // Makes the given row the only selected one. Needed when the row to play is not the one listed
    // last.
    void select(int row)
    {
        QTreeView *list = qmtest::ListView(*form);
        // The Select flag below adds to what is selected, so the old selection has to go first.
        // The Rows flag widens the one cell to its whole row.
        list->clearSelection();
        list->selectionModel()->select(qmtest::ListCell(*form, row),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Plays the selected row until its decode has settled.
    void playSelected()
    {
        // The ASSERTs in this helper end only the helper: after a failure the calling test still
        // runs on, so the first failure reported is the one to read.
        form->PlayToolButtonClick();
        ASSERT_TRUE(qmtest::RunUntilIdle(*form));
        // No job running does not yet mean that sound is heard, so the status is awaited on its
        // own.
        ASSERT_TRUE(qmtest::RunUntil([&] { return player().Status() == Status::Playing; }));
        // The streamed text is evaluated only when the check fails, which is when the list has a
        // front().
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
    }

    // Leaves the three-chapter book playing near its start, with its chapters known to the player.
    void playBook()
    {
        // Spaces, quotes and a letter outside ASCII, so that playing the book also takes such a
        // path through the decode.
        listBook(QStringLiteral("a book 'é'.m4a"), 30, BookChapters);
        playSelected();
        // Playing status does not promise that the chapters have been read, and tests use them at
        // once.
        ASSERT_TRUE(qmtest::RunUntil([&] { return player().Chapters().size() == 3; }));
    }

    // Past the length from which places are kept, at a low rate to stay
    // cheap, with two chapters.
    static constexpr double LongBookSeconds = ResumePlaces::LongFileMs / 1000.0 + 30;
    static constexpr int64_t LongBookMs = static_cast<int64_t>(LongBookSeconds * 1000);
    // 300000 ms. The place of nine minutes used below, 540000 ms, therefore lies in the second
    // chapter, index 1.
    static constexpr int64_t SecondChapterMs = 5 * 60 * 1000;

    // Encoding ten minutes takes a while: the book is made once, and copied.
    static void writeLongBook(const QString &path)
    {
        // Static, so the folder lasts until the process ends and later tests find the book in it.
        // Each test works on its own copy and may do with it what it likes.
        static QTemporaryDir store;
        const QString made = store.filePath(QStringLiteral("long book.m4a"));
        if (!QFile::exists(made))
            tag_fixtures::write_audio(QFile::encodeName(made).toStdString(), tag_fixtures::Container::M4a,
                                      LongBookSeconds, 16000,
                                      {{0, SecondChapterMs, "First"}, {SecondChapterMs, LongBookMs, "Second"}});
        // QFile::copy does not overwrite, so the path must not exist yet.
        ASSERT_TRUE(QFile::copy(made, path));
    }

    ChapterBox *chapterList() const { return qmtest::Part<ChapterBox>(*form, "ChapterList"); }
    // The text begins with the time and, in a book with chapters, ends with the title of the
    // current one. Tests look at those two ends only.
    QString timeText() const { return qmtest::Label(*form, "PositionLabel")->text(); }

    // The window shown and active, as shortcuts need it.
    void showActive()
    {
        // The order matters: a window must be shown before it can become active, and activation
        // arrives later as an event, hence the wait.
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

TEST_F(BookWindow, TheChapterListShowsTheBooksChaptersAndMovesTheSound)
{
    form->show();
    EXPECT_FALSE(chapterList()->isVisibleTo(form.get())) << "nothing plays yet";
    playBook();

    ChapterBox *list = chapterList();
    ASSERT_TRUE(list->isVisibleTo(form.get()));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), "0:00  Opening");
    // The number counts from one, so the chapter at index 1 is "Chapter 2".
    EXPECT_EQ(list->itemText(1), "0:10  Chapter 2") << "a chapter without a title is named by its number";
    EXPECT_EQ(list->itemText(2), "0:20  Ending");
    EXPECT_EQ(list->currentIndex(), 0) << "the one that sounds is marked";
    EXPECT_TRUE(timeText().endsWith("Opening")) << timeText().toStdString();

    // The ticks lie at the starts, left to right on the slider.
    const auto *ticks = qmtest::Part<ChapterTicks>(*form, "ChapterTicks");
    ASSERT_EQ(ticks->Chapters().size(), 3);
    EXPECT_TRUE(ticks->isVisible());
    // Only the order of the ticks is compared, since their exact places depend on how wide the
    // slider is drawn.
    EXPECT_LT(ticks->TickX(0), ticks->TickX(10000));
    EXPECT_LT(ticks->TickX(10000), ticks->TickX(20000));

    // Qt sends activated only for a choice by the user, not for setCurrentIndex(), so the signal
    // is emitted here to stand for a click on the third chapter.
    emit list->activated(2);
    EXPECT_GE(player().PositionMs(), 20000);
    // The sound runs on after the jump to 20000, so a second is allowed before the check.
    EXPECT_LT(player().PositionMs(), 21000);
    ASSERT_TRUE(qmtest::RunUntil([&] { return player().CurrentChapter() == 2; }));
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_TRUE(timeText().endsWith("Ending")) << timeText().toStdString();

    // A file without chapters takes the list, the ticks and the title away.
    listBook(QStringLiteral("plain.m4a"), 3);
    playSelected();
    ASSERT_TRUE(qmtest::RunUntil([&] { return !list->isVisibleTo(form.get()); }));
    EXPECT_FALSE(ticks->isVisible());
    EXPECT_FALSE(timeText().contains("Ending")) << timeText().toStdString();
}

TEST_F(BookWindow, CtrlArrowsGoByChapterOutsideTheFilterField)
{
    showActive();
    playBook();
    QTreeView *list = qmtest::ListView(*form);
    // Key events go to the focused widget, and this test is about which widget has the focus.
    list->setFocus();

    QTest::keyClick(list, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(player().CurrentChapter(), 1);
    EXPECT_GE(player().PositionMs(), 10000);
    // A slider has uses of its own for the arrow keys, so the chapter step is tried with the focus
    // there as well.
    QSlider *slider = qmtest::Part<QSlider>(*form, "PositionSlider");
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(player().CurrentChapter(), 2) << "from the slider too";

    // In the filter field the keys move by words, and the sound stays.
    auto *filter = qmtest::Part<QLineEdit>(*form, "FilterEdit");
    filter->setFocus();
    // The text matches the book's name, so its row stays shown and the list can take the focus
    // again below.
    filter->setText("a book");
    // From the start of the text, Ctrl+Right has a word to pass over, which the cursor check below
    // relies on.
    filter->setCursorPosition(0);
    const int64_t before = player().PositionMs();
    QTest::keyClick(filter, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(player().CurrentChapter(), 2);
    // The book keeps playing meanwhile, so the position may grow a little. A jump forward by a
    // chapter would be far more.
    EXPECT_LT(player().PositionMs() - before, 1000);
    QTest::keyClick(filter, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_GT(filter->cursorPosition(), 0) << "the field has its own keys";

    list->setFocus();
    // Chapter 2 was entered only moments ago, so this goes to the start of chapter 1, at 10000,
    // and not to the start of chapter 2.
    QTest::keyClick(list, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(player().CurrentChapter(), 1) << "just after a start, to the chapter before";
    EXPECT_LT(player().PositionMs(), 11000);
}

TEST_F(BookWindow, PreviousAndNextGoByTheRowsShownPassingOverFilteredOnes)
{
    for (const char *name : {"keep one.m4a", "skip two.m4a", "keep three.m4a", "keep four.m4a"})
        listBook(QString::fromUtf8(name), 1.5);
    // Hides row 1, "skip two". Next should then go 0, 2, 3 and stay at 3, and Previous 3, 2, 0.
    qmtest::Part<QLineEdit>(*form, "FilterEdit")->setText("keep");
    auto *previous = qmtest::Button(*form, "PreviousToolButton");
    auto *next = qmtest::Button(*form, "NextToolButton");
    EXPECT_FALSE(previous->toolTip().isEmpty());
    EXPECT_FALSE(next->toolTip().isEmpty());

    select(0);
    playSelected();
    next->click();
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    // Indexes count all rows of the list, hidden ones too, so the second row shown is 2.
    EXPECT_EQ(player().PlayingIndex(), 2) << "the hidden row is passed over";
    EXPECT_EQ(form->SelectedIndex(), 2);
    next->click();
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    // The files last 1.5 seconds and may end between clicks. That does no harm here, as
    // PlayingIndex() still names the row after its sound has ended.
    EXPECT_EQ(player().PlayingIndex(), 3);
    next->click();
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    EXPECT_EQ(player().PlayingIndex(), 3) << "nothing after the last";

    previous->click();
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    EXPECT_EQ(player().PlayingIndex(), 2);
    previous->click();
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    EXPECT_EQ(player().PlayingIndex(), 0);
    ASSERT_TRUE(qmtest::RunUntil([&] { return player().Status() == Status::Playing; }));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(BookWindow, SpeedAndVolumeFollowThePlayerAndTheVolumeIsKept)
{
    auto *speed = qmtest::Button(*form, "SpeedToolButton");
    EXPECT_EQ(speed->text(), "1×");
    QList<QAction *> speeds = speed->menu()->actions();
    ASSERT_EQ(speeds.size(), 6);
    // The fourth of the six entries is 1.5×.
    speeds[3]->trigger();
    EXPECT_DOUBLE_EQ(player().Speed(), 1.5);
    EXPECT_EQ(speed->text(), "1.5×");
    EXPECT_TRUE(speeds[3]->isChecked());

    QSlider *volume = qmtest::Part<QSlider>(*form, "VolumeSlider");
    EXPECT_EQ(volume->value(), 100) << "full volume without a settings file";
    volume->setValue(40);
    EXPECT_DOUBLE_EQ(player().Volume(), 0.4);
    // Closing the window first means the file is read as a finished run leaves it.
    form.reset();

    const QString settings = SettingsFileNameFor(folder.listFile());
    EXPECT_EQ(QSettings(settings, QSettings::IniFormat).value("Player/Volume").toString(), "40");
    start();
    EXPECT_EQ(qmtest::Part<QSlider>(*form, "VolumeSlider")->value(), 40);
    EXPECT_DOUBLE_EQ(player().Volume(), 0.4);
    form.reset();

    // A value that cannot be read is full volume, as before there was one.
    for (const char *bad : {"loud", "-5", "250", ""}) {
        {
            // The inner block ends this object before start(): its destructor writes the value to
            // the file, which the new window then reads.
            QSettings file(settings, QSettings::IniFormat);
            file.setValue("Player/Volume", QString::fromLatin1(bad));
        }
        start();
        EXPECT_DOUBLE_EQ(player().Volume(), 1.0) << bad;
        EXPECT_EQ(qmtest::Part<QSlider>(*form, "VolumeSlider")->value(), 100) << bad;
        form.reset();
    }
}

TEST_F(BookWindow, NothingOfThePlayerIsWrittenUntilItIsChanged)
{
    // A temporary, so the value is on disk when the statement ends. The file now has one setting
    // that is not the player's.
    QSettings(SettingsFileNameFor(folder.listFile()), QSettings::IniFormat).setValue("Encoding/AacBitrate", 128);
    const QByteArray before = qmtest::ReadBytes(SettingsFileNameFor(folder.listFile()));
    // Two windows are closed in this test, the one from SetUp and a restarted one. Neither may
    // change a byte of the file.
    form.reset();
    start();
    form.reset();
    EXPECT_EQ(qmtest::ReadBytes(SettingsFileNameFor(folder.listFile())), before);
}

TEST_F(BookWindow, ContinuePlaysTheNextRowAtTheEndAndIsKept)
{
    listBook("first.m4a", 1.5);
    listBook("second.m4a", 1.5);
    auto *continues = qmtest::Button(*form, "ContinueToolButton");
    EXPECT_FALSE(continues->isChecked());
    continues->click();
    // The second file was listed last, so the first has to be selected for there to be a row to go
    // on to.
    select(0);
    playSelected();
    ASSERT_TRUE(qmtest::RunUntil([&] { return player().PlayingIndex() == 1; }));
    ASSERT_TRUE(qmtest::RunUntil([&] { return player().Status() == Status::Playing; }));
    // The last row ends, and nothing follows.
    ASSERT_TRUE(qmtest::RunUntil([&] { return player().Status() == Status::Stopped; }));
    EXPECT_EQ(player().PlayingIndex(), 1);
    form.reset();

    start();
    EXPECT_TRUE(qmtest::Button(*form, "ContinueToolButton")->isChecked());
    // Switches Continue off again for the second half of the test.
    qmtest::Button(*form, "ContinueToolButton")->click();
    select(0);
    playSelected();
    ASSERT_TRUE(qmtest::RunUntil([&] { return player().Status() == Status::Stopped; }));
    // That nothing happens cannot be awaited as a condition, so the player gets two of its watch
    // intervals in which it could still have gone on to row 1.
    QTest::qWait(Player::WatchIntervalMs * 2);
    EXPECT_EQ(player().PlayingIndex(), 0) << "without Continue the end is the end";
}

TEST_F(BookWindow, TheSliderShowsTheKeptPlaceOfALongBookBeforeTheSoundAfterARestart)
{
    constexpr int64_t PlaceMs = 9 * 60 * 1000;
    const QString path = folder.path() + "long book.m4a";
    writeLongBook(path);
    form->AddFile(path, true);
    playSelected();
    QSlider *slider = qmtest::Part<QSlider>(*form, "PositionSlider");
    // The slider counts in milliseconds of the book, and setting its value seeks.
    slider->setValue(static_cast<int>(PlaceMs));
    ASSERT_NEAR(player().PositionMs(), PlaceMs, 1000);
    form->StopToolButtonClick();
    form.reset();

    start();
    // The row must have come back with the restarted window's list, since this test does not add
    // the file again.
    ASSERT_TRUE(form->FindFile(path));
    form->PlayToolButtonClick();
    // One round of events and no more: running until idle would let the sound start, and the
    // checks below are about the moment before it.
    QApplication::processEvents();
    EXPECT_TRUE(timeText().startsWith("9:00")) << "the time says it at once: " << timeText().toStdString();
    // The earlier slider went with the old window, so it is looked up again.
    slider = qmtest::Part<QSlider>(*form, "PositionSlider");
    EXPECT_NEAR(slider->value(), PlaceMs, 1000) << "the slider too, before the sound";
    EXPECT_NE(player().Status(), Status::Playing);
    ASSERT_TRUE(qmtest::RunUntil([&] { return player().Status() == Status::Playing; }));
    EXPECT_GE(player().PositionMs(), PlaceMs - 1000) << "and the sound starts there";
    form->StopToolButtonClick();
}

// After a restart the WAV is gone: a long book with a kept place is decoded
// from that place, so that its first sound is the place, and all the window
// tells is in the book's own time. That WAV holds only the end of the book:
// it is not the row's, and AAC to MP3 decodes the whole book.
TEST_F(BookWindow, AfterARestartALongBookIsDecodedFromItsKeptPlace)
{
    constexpr int64_t PlaceMs = 9 * 60 * 1000;
    constexpr int64_t EarlierMs = 60 * 1000;
    const QString path = folder.path() + "long book.m4a";
    writeLongBook(path);
    form->AddFile(path, true);
    playSelected();
    qmtest::Part<QSlider>(*form, "PositionSlider")->setValue(static_cast<int>(PlaceMs));
    form->StopToolButtonClick();
    form.reset();

    start();
    ASSERT_TRUE(form->FindFile(path));
    // The sound ran on a little between the seek and Stop, so the kept place is near PlaceMs but
    // not equal to it. The exact comparisons below use this value.
    const int64_t kept = player().KeptPlaceMs(path);
    ASSERT_NEAR(kept, PlaceMs, 1000);
    std::vector<int64_t> positions;
    // Connected before Play, or the first position told could be missed.
    QObject::connect(&player(), &Player::PositionChanged, form.get(),
                     [&positions](int64_t positionMs, int64_t) { positions.push_back(positionMs); });
    form->PlayToolButtonClick();
    ASSERT_TRUE(qmtest::RunUntil([&] { return player().Status() == Status::Playing; }));
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front(), kept) << "the first position told is the place";
    EXPECT_GE(*std::min_element(positions.begin(), positions.end()), kept) << "and none before it";
    // The WAV's own time starts at zero at this place, so a position in the book is this start
    // plus the position in the WAV.
    EXPECT_EQ(player().WavStartMs(), kept) << "decoded from the place";
    QSlider *slider = qmtest::Part<QSlider>(*form, "PositionSlider");
    EXPECT_NEAR(slider->value(), kept, 1000);
    EXPECT_TRUE(timeText().startsWith("9:00")) << timeText().toStdString();
    ASSERT_TRUE(qmtest::RunUntil([&] { return player().Chapters().size() == 2; }));
    // 540000 ms lies past the second chapter's start at 300000. Counted in the WAV's own time the
    // position would be near zero, and the chapter would be 0.
    EXPECT_EQ(player().CurrentChapter(), 1) << "the chapter at the place, in the book's time";

    // The sound may begin while the decode still runs, so the row and the length are checked only
    // once it has ended.
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
    EXPECT_TRUE(form->RowSubItem(0, WavSubItem).isEmpty()) << "a WAV from a place is not the row's";
    EXPECT_NEAR(player().LengthMs(), LongBookMs, 100) << "the whole book's length";
    EXPECT_GE(player().PositionMs(), kept);
    form->StopToolButtonClick();
    EXPECT_GE(player().KeptPlaceMs(path), kept) << "Stop keeps the place in the book's time";

    // Stopped and played again, it goes on in the same WAV.
    const QByteArray part = player().PlayingFile();
    form->PlayToolButtonClick();
    ASSERT_TRUE(qmtest::RunUntil([&] { return player().Status() == Status::Playing; }));
    EXPECT_EQ(player().PlayingFile(), part);
    EXPECT_FALSE(qmtest::Busy(*form)) << "nothing decoded again";

    // Before the place the WAV holds nothing: the book is decoded from there.
    slider->setValue(static_cast<int>(EarlierMs));
    // All three conditions are needed: the status may still be Playing from the old WAV, and a new
    // start alone does not show that sound has moved on from it.
    ASSERT_TRUE(qmtest::RunUntil([&] {
        return player().Status() == Status::Playing && player().WavStartMs() == EarlierMs
            && player().PositionMs() > EarlierMs;
    }));
    EXPECT_LT(player().PositionMs(), PlaceMs);
    EXPECT_FALSE(QFile::exists(QFile::decodeName(part))) << "the WAV from the place went with its track";
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    form->StopToolButtonClick();

    const QString mp3 = folder.path() + "long book.mp3";
    // Forgets what was shown so far, so that the count below covers the conversion alone.
    dialogs.clear();
    dialogs.fileAnswers = {mp3};
    // The book has chapters, so it asks first: one MP3 is the answer here.
    dialogs.choiceAnswers = {0};
    form->AACtoMP3ToolButtonClick();
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    // The one message is the question about chapters. An error would make it two.
    ASSERT_EQ(dialogs.messages().size(), 1u) << dialogs.messages().back().text.toStdString();
    EXPECT_EQ(dialogs.messages().front().kind, "choose");
    EXPECT_FALSE(form->RowSubItem(0, WavSubItem).isEmpty()) << "the whole book's WAV is the row's";
    // Encoded from the WAV that starts at EarlierMs, the MP3 would be 60000 ms short, far outside
    // the tolerance.
    EXPECT_NEAR(ReadFileTags(mp3).LengthMs, LongBookMs, 1000) << "the MP3 holds the whole book";
}

TEST_F(BookWindow, BusTheMediaKeysPlayTheSelectedRowAndGoByChapterThenRow)
{
    qmtest::MprisClient client;
    ASSERT_TRUE(form->RegisterMediaControls());
    listBook("a book.m4a", 30, BookChapters);
    listBook("after.m4a", 1.5);
    // "after.m4a" was listed last, so the book has to be selected again for Play to mean it.
    select(0);
    // The client sees the window only through the bus, so its properties are polled until the
    // change shows there.
    ASSERT_TRUE(qmtest::RunUntil([&] { return client.Get("CanPlay").toBool(); }));

    client.Call(client.PlayerInterface, "Play");
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    ASSERT_TRUE(qmtest::RunUntil([&] { return player().Status() == Status::Playing; }));
    EXPECT_EQ(player().PlayingIndex(), 0) << "the selected row";
    ASSERT_TRUE(qmtest::RunUntil([&] { return player().Chapters().size() == 3; }));

    client.Call(client.PlayerInterface, "Next");
    EXPECT_EQ(player().CurrentChapter(), 1);
    client.Call(client.PlayerInterface, "Next");
    EXPECT_EQ(player().CurrentChapter(), 2);
    EXPECT_TRUE(client.Get("CanGoNext").toBool()) << "a row comes after the last chapter";
    // The last chapter is playing, so this Next leaves the book for row 1.
    client.Call(client.PlayerInterface, "Next");
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    EXPECT_EQ(player().PlayingIndex(), 1);
    // Row 1 is the last row and has no chapters, so there is nothing left to go to.
    ASSERT_TRUE(qmtest::RunUntil([&] { return !client.Get("CanGoNext").toBool(); }));
    // With no chapter to go back to in row 1, Previous goes by row, back to the book.
    client.Call(client.PlayerInterface, "Previous");
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    EXPECT_EQ(player().PlayingIndex(), 0);
}

} // namespace
