// Sorting the list in the real window: header clicks, the list file that
// keeps its own order, the sort kept for the next start, and the commands
// acting on the row the user sees. Also the filter field's keys, the
// header's menu as the user opens it, and the cover during a real play.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <vector>

#include "app/AACUnit.h"
#include "app/PositionBar.h"
#include "filelist/ListFile.h"
#include "filelist/TagReader.h"
#include "tests/CoverFixture.h"
#include "tests/WindowTest.h"

namespace {

using qmtest::ShownDialog;

constexpr int PathColumn = 0;
constexpr int SizeColumn = 1;
constexpr int ArtistColumn = 3;

class SortingTest : public qmtest::WindowTest {
protected:
    void start()
    {
        form = qmtest::NewWindow(dialogs, folder.executable());
        form->show();
    }
    void startWithComponents()
    {
        ASSERT_TRUE(qmtest::LinkComponents(folder));
        start();
    }
    void stop() { form.reset(); }

    QTreeView *view() const { return qmtest::ListView(*form); }
    QString settingsValue(const QString &key) const
    {
        return QSettings(SettingsFileNameFor(folder.listFile()), QSettings::IniFormat).value(key).toString();
    }

    // The paths in the order the view shows them, less those it hides.
    QStringList shownPaths() const { return qmtest::ShownPaths(*form); }
    // The paths in the list's own order.
    QStringList rows() const
    {
        QStringList paths;
        for (int row = 0; row < form->RowCount(); ++row)
            paths << form->RowPath(row);
        return paths;
    }
    QModelIndex itemOf(const QString &path) const
    {
        return qmtest::ListCell(*form, qmtest::ShownRowOf(*form, path));
    }

    void clickHeader(int column)
    {
        QHeaderView *header = view()->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // Clicks the row of path where the view shows it.
    void clickRow(const QString &path, Qt::KeyboardModifiers keys = {})
    {
        const QModelIndex item = itemOf(path);
        ASSERT_TRUE(item.isValid()) << path.toStdString();
        view()->scrollTo(item);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, keys, view()->visualRect(item).center());
    }
    bool marked(const QString &path) const
    {
        return itemOf(path).data(Qt::DecorationRole).isValid();
    }

    QString copyTone(const QString &name, double seconds)
    {
        const qmtest::ToneFiles &tones = qmtest::Tones(seconds);
        EXPECT_TRUE(tones.ok) << "our encoder could not make the tone";
        QFile::copy(tones.aac, folder.path() + name);
        return folder.path() + name;
    }
    void play()
    {
        form->PlayToolButtonClick();
        ASSERT_TRUE(qmtest::RunUntilIdle(*form));
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
    }
};

// Header clicks on the path and the size, a second click the other way, a
// third back to the list's order; the list file stays as it was, byte for
// byte, and the sort comes back at the next start.
TEST_F(SortingTest, HeaderClicksSortAViewThatTheNextStartShowsAgain)
{
    // Sizes whose texts sort otherwise than their bytes; names whose digits
    // sort as numbers, in either case, and an accent sorted with its letter.
    const QString b10 = folder.makeFile("b 10.aac", 300);
    const QString big9 = folder.makeFile("B 9.aac", 2000);
    const QString a = folder.makeFile("a.aac", 1500000);
    const QString e = folder.makeFile("é.aac", 50);
    const QString f = folder.makeFile("f.aac", 999);
    ASSERT_TRUE(SaveAudioList(folder.listFile(), {b10, big9, a, e, f}, nullptr));
    const QByteArray listed = qmtest::ReadBytes(folder.listFile());

    start();
    const struct {
        int column;
        QStringList shown;
        int indicator;   // the header's indicator: its column, or -1
        Qt::SortOrder order;
    } clicks[] = {
        {PathColumn, {a, big9, b10, e, f}, PathColumn, Qt::AscendingOrder},
        {PathColumn, {f, e, b10, big9, a}, PathColumn, Qt::DescendingOrder},
        {PathColumn, {b10, big9, a, e, f}, -1, Qt::AscendingOrder},
        {SizeColumn, {e, b10, f, big9, a}, SizeColumn, Qt::AscendingOrder},
        {SizeColumn, {a, big9, f, b10, e}, SizeColumn, Qt::DescendingOrder},
    };
    for (const auto &click : clicks) {
        SCOPED_TRACE(::testing::Message() << "column " << click.column << ", " << click.shown.first().toStdString());
        clickHeader(click.column);
        EXPECT_EQ(shownPaths(), click.shown);
        EXPECT_EQ(rows(), (QStringList{b10, big9, a, e, f})) << "the rows keep the list's order";
        EXPECT_EQ(view()->header()->sortIndicatorSection(), click.indicator);
        if (click.indicator >= 0) {
            EXPECT_EQ(view()->header()->sortIndicatorOrder(), click.order);
        }
    }
    // The filter with the sort: the rows it keeps, in the order shown.
    qmtest::Part<QLineEdit>(*form, "FilterEdit")->setText(QStringLiteral("/b"));
    EXPECT_EQ(shownPaths(), (QStringList{big9, b10}));
    qmtest::Part<QLineEdit>(*form, "FilterEdit")->clear();
    stop();
    EXPECT_EQ(qmtest::ReadBytes(folder.listFile()), listed) << "sorting and filtering leave the list file alone";
    EXPECT_EQ(settingsValue("Window/SortColumn"), QStringLiteral("size"));
    EXPECT_EQ(settingsValue("Window/SortOrder"), QStringLiteral("descending"));

    start();
    EXPECT_EQ(shownPaths(), (QStringList{a, big9, f, b10, e})) << "the next start shows the sort";
    EXPECT_EQ(view()->header()->sortIndicatorSection(), SizeColumn);
    // A file added later takes its place in the order shown.
    const QString middle = folder.makeFile("middle.aac", 1000);
    form->AddFile(middle, true);
    EXPECT_EQ(shownPaths(), (QStringList{a, big9, middle, f, b10, e}));
    EXPECT_EQ(form->RowPath(form->SelectedIndex()), middle);
    form->DeleteToolButtonClick();
    clickHeader(SizeColumn);
    EXPECT_EQ(shownPaths(), (QStringList{b10, big9, a, e, f}));
    stop();
    EXPECT_EQ(qmtest::ReadBytes(folder.listFile()), listed);
    EXPECT_EQ(settingsValue("Window/SortColumn"), QString()) << "the list's own order is kept too";

    // A settings file of an earlier version, without a sort: the list's order.
    qmtest::WriteBytes(SettingsFileNameFor(folder.listFile()), "[Window]\nTagColumns=title\n");
    start();
    EXPECT_EQ(shownPaths(), (QStringList{b10, big9, a, e, f}));
    EXPECT_EQ(view()->header()->sortIndicatorSection(), -1);
    stop();
    EXPECT_EQ(qmtest::ReadBytes(SettingsFileNameFor(folder.listFile())), QByteArray("[Window]\nTagColumns=title\n"));
}

// The second click after rows came and went sorts them all: nothing the
// first click worked out is reused for rows it never saw, or for a row
// that is gone.
TEST_F(SortingTest, ASortAfterRowsChangedTakesThemIn)
{
    const QString b = folder.makeFile("b.aac"), d = folder.makeFile("d.aac"), f = folder.makeFile("f.aac");
    ASSERT_TRUE(SaveAudioList(folder.listFile(), {f, b, d}, nullptr));
    start();
    clickHeader(PathColumn);
    ASSERT_EQ(shownPaths(), (QStringList{b, d, f}));
    // The list's first row goes: every row after it is one up.
    clickRow(f);
    form->DeleteToolButtonClick();
    ASSERT_EQ(rows(), (QStringList{b, d}));
    clickHeader(PathColumn);
    EXPECT_EQ(shownPaths(), (QStringList{d, b}));
    const QString a = folder.makeFile("a.aac"), c = folder.makeFile("c.aac"), e = folder.makeFile("e.aac");
    form->AddFile(e, false);
    form->AddFile(a, false);
    EXPECT_EQ(shownPaths(), (QStringList{e, d, b, a}));
    clickHeader(PathColumn);
    EXPECT_EQ(shownPaths(), (QStringList{b, d, e, a}));
    clickHeader(PathColumn);
    EXPECT_EQ(shownPaths(), (QStringList{a, b, d, e}));
    form->AddFile(c, false);
    clickHeader(PathColumn);
    EXPECT_EQ(shownPaths(), (QStringList{e, d, c, b, a}));
}

// Play, the playing mark, Previous, Delete and AAC to MP3 after a sort: each
// acts on the row the user clicked, as the view shows it.
TEST_F(SortingTest, CommandsActOnTheRowTheUserSees)
{
    startWithComponents();
    const QString c = copyTone("c.aac", 1.5), a = copyTone("a.aac", 2.5), b = copyTone("b.aac", 3.5);
    for (const QString &path : {c, a, b})
        form->AddFile(path, false);
    clickHeader(PathColumn);
    ASSERT_EQ(shownPaths(), (QStringList{a, b, c}));

    // The first row shown is the list's second.
    clickRow(a);
    EXPECT_EQ(form->SelectedIndex(), 1);
    play();
    EXPECT_EQ(form->PlayerState().PlayingRow().data().toString(), a);
    EXPECT_FALSE(form->RowSubItem(1, WavSubItem).isEmpty()) << "the WAV is kept for a's row";
    EXPECT_TRUE(form->RowSubItem(0, WavSubItem).isEmpty());
    EXPECT_TRUE(form->RowSubItem(2, WavSubItem).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return marked(a); }, 10000));

    // Turned round, the mark stays on its file, and Previous is the row shown above it.
    clickHeader(PathColumn);
    ASSERT_EQ(shownPaths(), (QStringList{c, b, a}));
    EXPECT_TRUE(marked(a));
    EXPECT_FALSE(marked(c));
    qmtest::Button(*form, "PreviousToolButton")->click();
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    EXPECT_EQ(form->PlayerState().PlayingRow().data().toString(), b);
    ASSERT_TRUE(QTest::qWaitFor([&] { return marked(b); }, 10000));
    EXPECT_FALSE(marked(a));

    // Delete takes the clicked row and leaves the one playing.
    const QString wavA = form->RowSubItem(1, WavSubItem);
    clickRow(c);
    form->DeleteToolButtonClick();
    EXPECT_EQ(rows(), (QStringList{a, b}));
    EXPECT_EQ(form->PlayerState().PlayingRow().data().toString(), b);
    EXPECT_TRUE(marked(b));

    // AAC to MP3 on the row clicked: the dialog proposes its name, and the
    // MP3 is made from it, by way of its kept WAV.
    clickRow(a);
    const QString target = folder.path() + "a.mp3";
    dialogs.fileAnswers.push_back(target);
    form->AACtoMP3ToolButtonClick();
    ASSERT_TRUE(qmtest::RunUntilIdle(*form));
    ASSERT_FALSE(dialogs.fileDialogStates.empty());
    EXPECT_EQ(QFileInfo(dialogs.fileDialogStates.back().ProposedName).fileName(), QStringLiteral("a.mp3"));
    const FileTags made = ReadFileTags(target);
    EXPECT_NEAR(made.LengthMs, 2500, 200) << "made of a's tone, the 2.5 s one";
    EXPECT_EQ(form->RowSubItem(0, WavSubItem), wavA);

    // The playing row deleted: the sound stops, its WAV goes, the other stays.
    const QString wavB = form->RowSubItem(1, WavSubItem);
    clickRow(b);
    form->DeleteToolButtonClick();
    EXPECT_EQ(rows(), QStringList{a});
    EXPECT_FALSE(form->PlayerState().PlayingRow().isValid());
    EXPECT_FALSE(QFileInfo::exists(wavB));
    EXPECT_TRUE(QFileInfo::exists(wavA));
    EXPECT_TRUE(dialogs.messages().empty());
}

// Several rows, taken with Shift from a row the program selected: Delete
// removes those the user sees between them, whatever their list order.
TEST_F(SortingTest, ShiftSelectionAndDeleteFollowTheOrderShown)
{
    start();
    QStringList paths;
    for (const char *name : {"d.aac", "b.aac", "e.aac", "a.aac", "c.aac"})
        paths << folder.makeFile(QString::fromLatin1(name));
    for (const QString &path : paths)
        form->AddFile(path, false);
    clickHeader(PathColumn);
    // b and d (list rows 1 and 0), then Shift-click on d: b, c and d.
    ASSERT_TRUE(form->FindFile(paths[1]));
    clickRow(paths[0], Qt::ShiftModifier);
    EXPECT_EQ(form->SelectedRows(), (QList<int>{0, 1, 4}));
    form->DeleteToolButtonClick();
    EXPECT_EQ(rows(), (QStringList{paths[2], paths[3]}));
    EXPECT_EQ(shownPaths(), (QStringList{paths[3], paths[2]}));
}

// The focus frame on a row nobody selected, after a sort: Delete takes the
// framed row as the view shows it, not the row of that number in the list.
TEST_F(SortingTest, DeleteTakesTheFramedRowShown)
{
    start();
    const QString b = folder.makeFile("b.aac"), c = folder.makeFile("c.aac"), a = folder.makeFile("a.aac");
    for (const QString &path : {b, c, a})
        form->AddFile(path, false);
    clickHeader(PathColumn);
    ASSERT_EQ(shownPaths(), (QStringList{a, b, c}));
    view()->selectionModel()->setCurrentIndex(itemOf(a), QItemSelectionModel::NoUpdate);
    ASSERT_FALSE(view()->selectionModel()->hasSelection());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Delete);
    EXPECT_EQ(rows(), (QStringList{b, c}));
    EXPECT_TRUE(dialogs.messages().empty());
}

// Ctrl+F puts the keys in the filter field, and Esc there clears it.
TEST_F(SortingTest, CtrlFFindsAndEscClears)
{
    start();
    const QString one = folder.makeFile("one.aac"), two = folder.makeFile("two.aac");
    form->AddFile(one, false);
    form->AddFile(two, false);
    QApplication::setActiveWindow(form.get());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    view()->setFocus();
    auto *field = qmtest::Part<QLineEdit>(*form, "FilterEdit");
    ASSERT_FALSE(field->hasFocus());

    QTest::keyClick(view(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(field->hasFocus()) << "Ctrl+F goes to the field";
    // With its dot, the text cannot stand in the folder's random name.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("TWO.A"));
    EXPECT_EQ(field->text(), QStringLiteral("TWO.A"));
    EXPECT_EQ(shownPaths(), QStringList{two});
    EXPECT_EQ(qmtest::Label(*form, "FilterCountLabel")->text(), QStringLiteral("Showing 1 of 2"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(shownPaths(), (QStringList{one, two}));
    EXPECT_FALSE(qmtest::Label(*form, "FilterCountLabel")->isVisibleTo(form.get()));
}

// The filter takes rows out of view and brings them back: the playing mark
// and the player stay on their file, the rows still shown stay selected,
// and commands act on the rows the user sees.
TEST_F(SortingTest, AFilterKeepsThePlayingFileAndTheSelectionOfTheRowsItShows)
{
    startWithComponents();
    const QString alpha = copyTone("alpha.aac", 1.5), bravo = copyTone("bravo.aac", 1.5),
                  charlie = copyTone("charlie.aac", 1.5);
    for (const QString &path : {alpha, bravo, charlie})
        form->AddFile(path, false);
    clickHeader(PathColumn);
    clickHeader(PathColumn);
    ASSERT_EQ(shownPaths(), (QStringList{charlie, bravo, alpha}));
    clickRow(alpha);
    play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return marked(alpha); }, 10000));
    clickRow(bravo, Qt::ControlModifier);
    ASSERT_EQ(form->SelectedRows(), (QList<int>{0, 1}));

    // The dot keeps the text out of the folder's random name.
    auto *field = qmtest::Part<QLineEdit>(*form, "FilterEdit");
    field->setText(QStringLiteral("bravo."));
    EXPECT_EQ(shownPaths(), QStringList{bravo});
    EXPECT_EQ(form->SelectedRows(), QList<int>{1}) << "the hidden row is no longer selected";
    EXPECT_EQ(form->PlayerState().PlayingRow().data().toString(), alpha);

    field->clear();
    EXPECT_EQ(shownPaths(), (QStringList{charlie, bravo, alpha})) << "the sort stays";
    EXPECT_TRUE(marked(alpha));
    EXPECT_FALSE(marked(bravo));
    EXPECT_EQ(form->SelectedRows(), QList<int>{1});
    EXPECT_EQ(form->SelectedIndex(), 1);

    // Delete, with the filter on, takes the row clicked among those shown.
    field->setText(QStringLiteral("charlie."));
    clickRow(charlie);
    form->DeleteToolButtonClick();
    EXPECT_EQ(rows(), (QStringList{alpha, bravo}));
    EXPECT_TRUE(shownPaths().isEmpty());
    field->clear();
    EXPECT_EQ(form->PlayerState().PlayingRow().data().toString(), alpha);
    EXPECT_TRUE(marked(alpha));
    EXPECT_TRUE(dialogs.messages().empty());
}

// The header's menu as the user opens it: a right-click, an entry chosen;
// the column shows, and it is shown again at the next start.
TEST_F(SortingTest, HeaderMenuShowsAColumnAndTheChoiceIsKept)
{
    start();
    ASSERT_TRUE(view()->isColumnHidden(ArtistColumn));
    QStringList entries;
    bool checkedBefore = true;
    // The menu runs its own loop: the entry is chosen from within it.
    QTimer chooser;
    chooser.setInterval(20);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        chooser.stop();
        for (QAction *action : menu->actions()) {
            entries << action->text();
            if (action->text() == QStringLiteral("Artist")) {
                checkedBefore = action->isChecked();
                action->trigger();
            }
        }
        menu->close();
    });
    chooser.start();
    QHeaderView *header = view()->header();
    const QPoint at(header->sectionViewportPosition(PathColumn) + 5, header->height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &click);

    EXPECT_EQ(entries, (QStringList{"Title", "Artist", "Album", "Length", "Bit rate"}));
    EXPECT_FALSE(checkedBefore);
    EXPECT_FALSE(view()->isColumnHidden(ArtistColumn));
    stop();
    EXPECT_EQ(settingsValue("Window/TagColumns"), QStringLiteral("artist"));
    start();
    EXPECT_FALSE(view()->isColumnHidden(ArtistColumn));
    EXPECT_TRUE(view()->isColumnHidden(ArtistColumn - 1));
}

// The cover beside the slider follows a real play: the playing file's while
// it sounds, whatever is selected, and the selected one's once it stops.
TEST_F(SortingTest, TheCoverFollowsThePlayingFile)
{
    const QString covered = folder.path() + "covered.m4a";
    ASSERT_TRUE(qmtest::WriteCoveredM4a(covered, 6.0, QSize(48, 48), Qt::red));

    startWithComponents();
    const QString plain = copyTone("plain.aac", 1.5);
    form->AddFile(plain, false);
    form->AddFile(covered, true);
    QLabel *cover = qmtest::Label(*form, "CoverLabel");
    const auto showsRed = [&] {
        const QImage shown = cover->pixmap().toImage();
        return !shown.isNull() && QColor(shown.pixel(shown.width() / 2, shown.height() / 2)) == QColor(Qt::red);
    };
    const qsizetype beforePlay = qmtest::DeviceBytesWritten();
    play();
    ASSERT_TRUE(qmtest::SoundReachesTheDeviceAfter(beforePlay));
    ASSERT_TRUE(QTest::qWaitFor(showsRed, 30000));
    EXPECT_FALSE(form->PlayerState().CurrentTrack().ArtUrl.isEmpty()) << "the desktop is given it too";

    // Another row selected while it plays: the cover stays the playing one's.
    ASSERT_TRUE(form->FindFile(plain));
    QTest::qWait(300);
    EXPECT_TRUE(showsRed());

    // Stopped, the selected file shows, and it has no cover.
    form->StopToolButtonClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cover->pixmap().isNull(); }, 30000));
    EXPECT_EQ(cover->size(), QSize(PositionToolBar::CoverSize, PositionToolBar::CoverSize));
}

} // namespace
