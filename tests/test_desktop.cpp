// The window as a desktop application: keyboard shortcuts, drops of files and
// folders, several files from one Add, a double-click on empty space, files
// from the command line, and the looks that must hold on any palette and
// scale.

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "app/AACUnit.h"
#include "app/AddFiles.h"
#include "app/Icons.h"
#include "tests/WindowSupport.h"

using qmtest::AppFolder;
using qmtest::ShownDialog;

namespace {

// Must match the program's message letter for letter: record() drops a message by comparing it
// with this text. A different wording would land in shown and upset the tests that expect it
// empty.
const QString InitError = QStringLiteral("Can't init \"aaccodec1.dll\".");
const QString SelectOne = QStringLiteral("Please select one AAC file.");
// The tests take this error as the sign that Play had a row to work on, because without one the
// answer is SelectOne.
const QString CodecError = QStringLiteral("Codec is error, please re-install.");

// Dialogs whose open dialog answers with several files at once, as a person
// choosing more than one file does.
class MultiFileDialogs final : public DialogInterface {
public:
    // Tests clear this just before the action they look at and then compare the whole vector, so
    // an extra message fails them as much as a missing one.
    std::vector<ShownDialog> shown;
    // Each accepted Add takes one entry from the front. An empty list is not taken off, so it goes
    // on cancelling later Adds as well.
    std::deque<QStringList> openAnswers;   // an empty list cancels
    // Counts cancelled Add dialogs too, because it goes up before the answers are looked at.
    int opened = 0;   // the Add dialog
    QStringList fileDialogs;   // the title of every file dialog, in order

    void ShowError(const QString &text) override { record("error", text); }
    void ShowInformation(const QString &text) override { record("information", text); }
    // The comma operator records the question first and then answers No.
    bool Confirm(const QString &text) override { return record("confirm", text), false; }
    void ShowPlain(const QString &text) override { record("plain", text); }
    void ShowSystemError(const QString &text) override { record("system", text); }
    // Notes the title and cancels, which is enough for a test to see that a command reached its
    // dialog.
    bool ExecuteSave(FileDialogState &state) override
    {
        fileDialogs << state.Title;
        return false;
    }
    void OpenUrl(const QString &) override {}
    bool ExecuteOpen(FileDialogState &state) override
    {
        fileDialogs << state.Title;
        // The title alone tells the Add dialog from other open dialogs. Those are cancelled here
        // without touching opened or openAnswers.
        if (state.Title != QLatin1String("Add AAC files"))
            return false;
        ++opened;
        EXPECT_TRUE(state.MultiSelect);
        if (openAnswers.empty() || openAnswers.front().isEmpty())
            return false;
        state.FileNames = openAnswers.front();
        // constLast() needs a list that is not empty, which the check above ensures. For {a, b}
        // this gives b.
        state.FileName = state.FileNames.constLast();
        openAnswers.pop_front();
        return true;
    }

private:
    void record(const char *kind, const QString &text)
    {
        // The playback library opens the device once per test program.
        if (text != InitError)
            shown.push_back({kind, text});
    }
};

class DesktopTest : public ::testing::Test {
protected:
    AppFolder folder;
    MultiFileDialogs dialogs;
    // Declared last so that it is destroyed first: the window is built with dialogs and a path
    // from folder, and saves its list when it goes.
    std::unique_ptr<TAACForm> form;

    // A test may also call this itself to start the window again. It should reset form first; see
    // KeysActOnTheRowWithTheFocusFrame.
    void SetUp() override
    {
        form = std::make_unique<TAACForm>(dialogs, folder.executable());
        form->show();
        form->activateWindow();
        // Focus and shortcuts need an active window. When GoogleTest runs SetUp, a failure here
        // skips the test body; when a test calls SetUp itself, it only returns from SetUp.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QStringList rows() const
    {
        QStringList paths;
        for (int i = 0; i < form->RowCount(); ++i)
            paths << form->RowPath(i);
        return paths;
    }

    // Takes the key as an int so that tests can loop over key codes. Events still queued after the
    // click are handled before returning, so the caller can check the result at once.
    void key(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }

    // Sends a drag over the list and drops it; true when the list took it.
    bool drop(const QList<QUrl> &urls)
    {
        // Lives on the stack, which is enough because sendEvent() delivers both events before it
        // returns.
        QMimeData data;
        data.setUrls(urls);
        // An item view receives its drag and mouse events through its viewport, and the positions
        // are in the viewport's coordinates.
        QWidget *viewport = qmtest::ListView(*form)->viewport();
        const QPoint at = viewport->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        // A refused enter ends the drag, as it would on a desktop, so the drop event is sent only
        // to a list that agreed to take it.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
        return dropped.isAccepted();
    }
};

TEST_F(DesktopTest, KeyboardRunsTheCommandsThroughTheirButtons)
{
    const QString a = folder.makeFile("a.aac"), b = folder.makeFile("b.aac");
    dialogs.openAnswers = {{a, b}};
    key(qmtest::ListView(*form), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.opened, 1);
    EXPECT_EQ(rows(), (QStringList{a, b}));
    EXPECT_EQ(form->SelectedIndex(), 1) << "the last file chosen is selected";

    // Enter plays the selected row: with no decoder here, Play reports that.
    for (const int enter : {Qt::Key_Return, Qt::Key_Enter}) {
        dialogs.shown.clear();
        key(qmtest::ListView(*form), enter);
        EXPECT_EQ(dialogs.shown, (std::vector<ShownDialog>{{"error", CodecError}})) << enter;
    }

    // Row 1 is still selected from the Add, so b goes and a stays.
    key(qmtest::ListView(*form), Qt::Key_Delete);
    EXPECT_EQ(rows(), QStringList{a});

    // Ctrl+. stops, Ctrl+M and Ctrl+Shift+M open their conversions' dialogs.
    ASSERT_TRUE(form->FindFile(a));
    // Watching the button's own signal shows that the shortcut goes through the button, which a
    // direct call to the command would not.
    QSignalSpy stopped(qmtest::Button(*form, "StopToolButton"), &QToolButton::clicked);
    key(qmtest::ListView(*form), Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(stopped.count(), 1);
    dialogs.fileDialogs.clear();
    key(qmtest::ListView(*form), Qt::Key_M, Qt::ControlModifier);
    key(qmtest::ListView(*form), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.fileDialogs, (QStringList{"Save the MP3 file as", "Choose the MP3 file to convert"}));

    // While a job runs, the commands stay out of reach and closing is
    // refused; afterwards Ctrl+Q closes.
    form->SetControlsEnabled(false);
    dialogs.shown.clear();
    key(form.get(), Qt::Key_O, Qt::ControlModifier);
    key(form.get(), Qt::Key_Delete);
    key(form.get(), Qt::Key_Q, Qt::ControlModifier);
    // Still 1 from the Ctrl+O at the start of the test, so no second Add dialog opened.
    EXPECT_EQ(dialogs.opened, 1);
    EXPECT_EQ(rows(), QStringList{a});
    EXPECT_TRUE(form->isVisible());
    form->SetControlsEnabled(true);
    key(qmtest::ListView(*form), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
    // Nothing was cleared since the job began, so this covers both the refused close and the one
    // that worked.
    EXPECT_TRUE(dialogs.shown.empty());
}

// The list shows the focus frame on a row that nobody selected: after a
// start that loaded rows, and after Delete. The keys that act on the
// selected row take that row, as its frame promises; until a key is
// pressed, nothing is selected.
TEST_F(DesktopTest, KeysActOnTheRowWithTheFocusFrame)
{
    const QString a = folder.makeFile("a.aac"), b = folder.makeFile("b.aac"), c = folder.makeFile("c.aac");
    for (const QString &path : {a, b, c})
        form->AddFile(path, false);
    // Needed before SetUp(): the assignment there builds the new window before it destroys the old
    // one, so without this the new window would start before the old one had saved its rows.
    form.reset();   // saves the list file
    SetUp();
    ASSERT_EQ(rows(), (QStringList{a, b, c}));
    ASSERT_TRUE(qmtest::ListView(*form)->hasFocus());
    EXPECT_EQ(form->SelectedIndex(), -1) << "rows from the list file start unselected";
    // A Qt view keeps the current row, which has the frame, apart from the selection. So the
    // current row can be 0 while SelectedIndex() is -1.
    ASSERT_EQ(qmtest::ListView(*form)->currentIndex().row(), 0) << "the first row has the focus frame";

    for (const int enter : {Qt::Key_Return, Qt::Key_Enter}) {
        // Removes the selection but keeps the current row. The first round leaves row 0 selected,
        // and without this the second key would not be tested on a merely framed row.
        qmtest::ListView(*form)->clearSelection();
        dialogs.shown.clear();
        key(qmtest::ListView(*form), enter);
        EXPECT_EQ(dialogs.shown, (std::vector<ShownDialog>{{"error", CodecError}})) << "Play ran on it: " << enter;
        EXPECT_EQ(form->SelectedIndex(), 0);
    }

    // Delete, then Delete again: each takes the row with the frame.
    dialogs.shown.clear();
    key(qmtest::ListView(*form), Qt::Key_Delete);
    EXPECT_EQ(rows(), (QStringList{b, c}));
    EXPECT_EQ(form->SelectedIndex(), -1) << "Delete leaves nothing selected";
    ASSERT_TRUE(qmtest::ListView(*form)->currentIndex().isValid());
    // The path is read rather than assumed, since the test does not fix whether b or c gets the
    // frame. It must be read before the key, because the row number means nothing once the row is
    // gone.
    const QString framed = form->RowPath(qmtest::ListView(*form)->currentIndex().row());
    key(qmtest::ListView(*form), Qt::Key_Delete);
    EXPECT_EQ(rows().size(), 1);
    EXPECT_FALSE(rows().contains(framed));
    EXPECT_TRUE(dialogs.shown.empty());

    // With no rows left there is no frame, and the keys say so.
    key(qmtest::ListView(*form), Qt::Key_Delete);
    ASSERT_EQ(form->RowCount(), 0);
    key(qmtest::ListView(*form), Qt::Key_Return);
    key(qmtest::ListView(*form), Qt::Key_Delete);
    // One message for Return and one for Delete; shown was empty until the last row had gone.
    EXPECT_EQ(dialogs.shown, (std::vector<ShownDialog>{{"information", SelectOne}, {"information", SelectOne}}));
}

TEST_F(DesktopTest, EachButtonsTooltipNamesItsShortcut)
{
    // The texts are compared whole, so a changed shortcut or label has to be changed here too.
    const std::vector<std::pair<QToolButton *, QString>> buttons
        = {{qmtest::Button(*form, "AddToolButton"), "Add (Ctrl+O)"},
           {qmtest::Button(*form, "DeleteToolButton"), "Delete (Del)"},
           {qmtest::Button(*form, "PlayToolButton"), "Play (Enter)"},
           {qmtest::Button(*form, "StopToolButton"), "Stop (Ctrl+.)"},
           {qmtest::Button(*form, "AACtoMP3ToolButton"), "AAC to MP3 (Ctrl+M)"},
           {qmtest::Button(*form, "MP3toAACToolButton"), "MP3 to AAC (Ctrl+Shift+M)"}};
    for (const auto &[button, tooltip] : buttons)
        EXPECT_EQ(button->toolTip(), tooltip);
}

TEST_F(DesktopTest, DoubleClickOnEmptySpacePlaysTheSelection)
{
    QWidget *viewport = qmtest::ListView(*form)->viewport();
    // Five pixels above the bottom edge, which is clear of the rows as long as the list holds only
    // one or none.
    const QPoint empty(viewport->width() / 2, viewport->height() - 5);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_EQ(dialogs.shown, (std::vector<ShownDialog>{{"information", SelectOne}}));

    // Below the rows, with a row selected, it plays that row.
    form->AddFile(folder.makeFile("a.aac"), true);
    dialogs.shown.clear();
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_EQ(dialogs.shown, (std::vector<ShownDialog>{{"error", CodecError}}));
}

TEST_F(DesktopTest, DropsAddFilesAndTheAACFilesOfFolders)
{
    // Dropped files are added by their content: these begin as AAC does.
    const auto makeAac = [this](const QString &name) {
        const QString path = folder.makeFile(name);
        // The content decides whether a dropped file is added, so the name alone would not do.
        qmtest::WriteBytes(path, QByteArray::fromHex("fff15080021ffc"));
        return path;
    };
    const QString loose = makeAac("loose.adts");
    // No separator is added here, so this relies on folder.path() ending in one.
    const QString album = folder.path() + QStringLiteral("album");
    const QString t2 = makeAac("album/track 2.aac");
    const QString t10 = makeAac("album/track 10.AAC");
    folder.makeFile("album/cover.jpg");
    folder.makeFile("album/notes.aac.txt");
    const QString deep = makeAac("album/disc 2/track 1.aac");
    // MPEG-4 audio and audiobooks are AAC files too.
    const QString t3 = makeAac("album/track 3.m4a");
    // The capitals here and in "track 10.AAC" check that the case of an extension does not matter.
    // The .jpg, .txt and .mp4 files must stay out, and "notes.aac.txt" shows that only the last
    // extension counts.
    const QString book = makeAac("album/book.M4B");
    folder.makeFile("album/video.mp4");
    const QString listed = makeAac("listed.aac");
    form->AddFile(listed, false);

    ASSERT_TRUE(drop({QUrl::fromLocalFile(loose), QUrl::fromLocalFile(album)}));
    // Numbers in names are compared by value, so "track 10" comes after "track 3" and not before
    // "track 2". The subfolder "disc 2" takes its place by name between "book" and "track 2".
    EXPECT_EQ(rows(), (QStringList{listed, loose, book, deep, t2, t3, t10}))
        << "a dropped file as it is, then the folder's AAC files in name order";
    // One row was listed already and six were added, so the last one, t10, is row 6.
    EXPECT_EQ(form->SelectedIndex(), 6);
    EXPECT_TRUE(form->ListRows().Changed());

    // Web addresses and files already listed add nothing new; the listed one
    // is selected.
    ASSERT_TRUE(drop({QUrl(QStringLiteral("https://example.org/a.aac")), QUrl::fromLocalFile(listed)}));
    EXPECT_EQ(form->RowCount(), 7);
    // The selection moves back from row 6 to the listed file in row 0, although the row count
    // stays at 7.
    EXPECT_EQ(form->SelectedIndex(), 0);

    form->SetControlsEnabled(false);
    EXPECT_FALSE(drop({QUrl::fromLocalFile(folder.makeFile("late.aac"))})) << "no drops while a job runs";
    form->SetControlsEnabled(true);
    EXPECT_EQ(form->RowCount(), 7);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DesktopTest, FilesArrivingDuringAJobWaitForItsEnd)
{
    const QString a = folder.makeFile("a.aac"), b = folder.makeFile("b.aac");
    form->SetControlsEnabled(false);
    form->AddFiles({a, b});
    // Gives files that were added too early the time to show up. A check straight after AddFiles()
    // would also pass if they were merely slow to arrive.
    QTest::qWait(1500);
    EXPECT_EQ(form->RowCount(), 0);
    form->SetControlsEnabled(true);
    // Returns as soon as both rows are there; the 20 seconds are only an upper limit for slow
    // machines.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->RowCount() == 2; }, 20000));
    EXPECT_EQ(form->SelectedIndex(), 1);
}

TEST(CommandLine, FilesBecomeCleanAbsolutePaths)
{
    const QString cwd = QDir::currentPath();
    // Covers relative names, a name that begins with a dash, ".." parts and file URLs with
    // escapes. The last case begins with "file" and contains a colon but is no URL, so it must
    // stay a plain name.
    const std::vector<std::pair<QString, QString>> cases = {
        {"song.aac", cwd + "/song.aac"},
        {"./-x.aac", cwd + "/-x.aac"},
        {"/music/../other/b.aac", "/other/b.aac"},
        {"file:///tmp/with%20blank.aac", "/tmp/with blank.aac"},
        {"file name:with colon.aac", cwd + "/file name:with colon.aac"},
    };
    for (const auto &[argument, path] : cases)
        EXPECT_EQ(CommandLinePaths({argument}), QStringList{path}) << argument.toStdString();
}

TEST_F(DesktopTest, PathColumnStretchesAndElidesInTheMiddle)
{
    const QString name = QStringLiteral("the end of a long name.aac");
    const QString path = folder.makeFile(QString(120, QLatin1Char('d')) + QStringLiteral("/") + name, 2500000);
    form->AddFile(path, true);
    for (const int width : {512, 1200}) {
        form->resize(width, 346);
        QApplication::processEvents();
        // The size column keeps 100 pixels at both widths and the path column takes the rest: a
        // viewport 500 wide would leave it 400.
        EXPECT_EQ(qmtest::ListView(*form)->columnWidth(1), 100);
        EXPECT_EQ(qmtest::ListView(*form)->columnWidth(0) + 100, qmtest::ListView(*form)->viewport()->width()) << width;
    }
    EXPECT_EQ(qmtest::ListView(*form)->textElideMode(), Qt::ElideMiddle);

    // The whole path is the row's tooltip.
    QWidget *viewport = qmtest::ListView(*form)->viewport();
    const QRect pathCell = qmtest::ListView(*form)->visualRect(qmtest::ListCell(*form, 0));
    // Stands in for a mouse resting on the cell, so the test need not move the pointer or wait for
    // the hover delay.
    QHelpEvent help(QEvent::ToolTip, pathCell.topLeft() + QPoint(10, 5), viewport->mapToGlobal(pathCell.topLeft()));
    QApplication::sendEvent(viewport, &help);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::text() == path; }, 5000)) << QToolTip::text().toStdString();
    // The tooltip is shared by the whole program, so it is taken down before anything else is
    // checked.
    QToolTip::hideText();

    // The size text sits at the right of its column.
    const QImage shot = viewport->grab().toImage();
    // The size column starts where the path column ends. This is in logical pixels, while the
    // image is in device pixels, hence the multiplications by devicePixelRatio(): at a ratio of 2,
    // x = 403 is read at 806.
    const int sizeLeft = qmtest::ListView(*form)->columnWidth(0);
    const int row = pathCell.center().y() * shot.devicePixelRatio();
    // Sampled three pixels inside the column, where right-aligned text has not begun, on the line
    // through the middle of the row.
    const QRgb background = shot.pixel(qRound((sizeLeft + 3) * shot.devicePixelRatio()), row);
    // Stays -1 if no pixel differs from the background, and then the comparison below fails, so a
    // missing size text is noticed too.
    int firstInk = -1;
    for (int x = qRound((sizeLeft + 3) * shot.devicePixelRatio()); x < shot.width() && firstInk < 0; ++x)
        if (shot.pixel(x, row) != background)
            firstInk = x;
    EXPECT_GT(firstInk / shot.devicePixelRatio(), sizeLeft + 40) << "sizes are right-aligned";
}

TEST_F(DesktopTest, ListShowsItsFocus)
{
    // Reads the leftmost pixel halfway down the whole widget, not the viewport, because the focus
    // is shown on the frame around the list.
    const auto edge = [&] {
        const QImage shot = qmtest::ListView(*form)->grab().toImage();
        return shot.pixelColor(0, shot.height() / 2);
    };
    qmtest::ListView(*form)->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(qmtest::ListView(*form)->hasFocus()) << "the list has the focus";
    EXPECT_EQ(edge(), qmtest::ListView(*form)->palette().color(QPalette::Highlight));
    qmtest::Button(*form, "AddToolButton")->setFocus();
    QApplication::processEvents();
    EXPECT_NE(edge(), qmtest::ListView(*form)->palette().color(QPalette::Highlight));
}

TEST_F(DesktopTest, CountPanelIsAsWideAsItsText)
{
    QLabel *count = qmtest::StatusPanel(*form, 2);
    EXPECT_EQ(count->width(), 50);
    count->setText(QStringLiteral(" 120 files"));
    QApplication::processEvents();
    // The frame takes its width on both sides: a text 60 pixels wide in a frame of 1 needs at
    // least 62.
    EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance(count->text()) + 2 * count->frameWidth());
}

TEST_F(DesktopTest, WindowFontIsTahomaOrTheDesktopsOwn)
{
    const QFont expected = QFontDatabase::families().contains(QStringLiteral("Tahoma"))
        ? QFont(QStringLiteral("Tahoma"), 8)
        : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    EXPECT_EQ(form->font().family(), expected.family());
    EXPECT_EQ(form->font().pointSizeF(), expected.pointSizeF());
}

// The colour that covers most of an image's opaque pixels.
QColor mainColour(const QImage &image)
{
    // Only fully opaque pixels are counted, since the smoothed edges of a drawing are partly
    // transparent and would add mixed colours.
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                ++counts[image.pixel(x, y)];
    // max_element() on an empty map returns end(), which must not be read. The invalid colour
    // returned instead equals none of the palette's colours, so the caller's check fails.
    if (counts.empty())
        return {};
    return QColor::fromRgba(std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) {
                                return a.second < b.second;
                            })->first);
}

TEST(ToolIcons, DrawnInThePalettesColoursAtTheScreensResolution)
{
    // The palette belongs to the whole application, so it is put back at the end for the tests
    // that follow. The checks in between use EXPECT, which does not leave the test early and skip
    // that.
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));

    std::vector<QImage> images;
    for (const QPalette &palette : {saved, dark}) {
        // Has to come before ToolIcon(), which takes its colours from the application's palette.
        QApplication::setPalette(palette);
        for (int image = 0; image < ToolImageCount; ++image) {
            const QIcon icon = ToolIcon(image);
            const QPixmap sharp = icon.pixmap(QSize(32, 32), 2.0);
            EXPECT_EQ(sharp.size(), QSize(64, 64)) << "drawn at twice the size, not scaled up";
            images.push_back(sharp.toImage());
        }
        // Stop is drawn in the text colour, Play in the highlight colour.
        EXPECT_EQ(mainColour(images[images.size() - 3]), palette.color(QPalette::WindowText));
        // Counting from the end picks the icons just added in either round: size() - 4 is always
        // image ToolImageCount - 4 of the current palette.
        EXPECT_EQ(mainColour(images[images.size() - 4]), palette.color(QPalette::Highlight));
        const QImage disabled = ToolIcon(2).pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage();
        EXPECT_EQ(mainColour(disabled), palette.color(QPalette::Disabled, QPalette::WindowText));
    }
    QApplication::setPalette(saved);

    // Compares each pair once, across both palettes. An icon that ignored the palette would equal
    // its own image from the other round and fail here.
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << "images " << i << " and " << j << " look the same";
}

} // namespace

namespace {

// A row chosen by the program (a file handed over, dropped, found again)
// becomes the anchor of a Shift selection, as a clicked row does.
TEST_F(DesktopTest, ShiftSelectionStartsAtTheRowTheProgramSelected)
{
    QStringList paths;
    // The number is padded to two digits, giving "song 00.aac" to "song 19.aac".
    for (int i = 0; i < 20; ++i)
        paths << folder.makeFile(QStringLiteral("song %1.aac").arg(i, 2, 10, QChar(u'0')));
    for (const QString &path : paths)
        form->AddFile(path, false);
    QWidget *viewport = qmtest::ListView(*form)->viewport();
    const auto click = [&](int row) {
        const QRect rect = qmtest::ListView(*form)->visualRect(qmtest::ListCell(*form, row));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, rect.center());
    };

    struct Case {
        const char *how;
        std::function<void()> select;   // selects the last row
    };
    // Handed-over and dropped files are added by their content: these begin
    // as AAC does.
    const QString handed = folder.makeFile("handed over.aac");
    const QString dropped = folder.makeFile("dropped.aac");
    for (const QString &path : {handed, dropped})
        qmtest::WriteBytes(path, QByteArray::fromHex("fff15080021ffc"));
    // The order matters: "found again" selects the last row only because "dropped" has just added
    // that file there. ASSERT_TRUE inside a lambda returns from the lambda alone, not from the
    // test.
    const std::vector<Case> cases = {
        {"handed over", [&] { form->AddFiles({handed}); }},
        {"dropped", [&] { ASSERT_TRUE(drop({QUrl::fromLocalFile(dropped)})); }},
        {"found again", [&] { form->AddFile(dropped, true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // Puts the anchor on row 1, far from the row the program selects next, so that an anchor
        // left behind shows up in the result.
        click(1);
        c.select();
        // Handed-over files may be added after AddFiles() has returned, so the test waits for the
        // new last row to be selected before it presses a key.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->SelectedIndex() == form->RowCount() - 1; }, 20000));
        qmtest::ListView(*form)->setFocus();
        key(qmtest::ListView(*form), Qt::Key_Up, Qt::ShiftModifier);
        const int last = form->RowCount() - 1;
        // After "handed over" there are 21 rows and the last is 20, so Shift+Up must give 19 and
        // 20. Had the anchor stayed on the clicked row, the selection would run from 1 to 19.
        EXPECT_EQ(form->SelectedRows(), (QList<int>{last - 1, last}));
    }
}

} // namespace
