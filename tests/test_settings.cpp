// The settings file, the helpers that turn settings into encoder options and
// proposed names, and the preferences dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "app/Preferences.h"
#include "settings/Settings.h"

#include <functional>
#include <ostream>
#include <vector>

#include <sys/stat.h>

// Tests how settings travel between INI files, the Settings object, the helpers that derive
// arguments, names and window places from them, and the preferences dialog. Most file tests write
// raw text into a temporary folder, load it into a Settings object, then compare both the values
// and the bytes left on disk, since reading must not alter a file. The dialog tests build on the
// same folder and replace the folder chooser and error reporter with lambdas, so no test waits for
// a person. PrintTo stays outside the unnamed namespace because googletest finds it through
// argument-dependent lookup, in the namespace of QString.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The assertion leaves only this helper, not the calling test, so after a failed open the caller
// goes on with whatever is at the path.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text);
}

// A file that cannot be opened gives the same empty result as an empty one, so tests that care
// whether a file exists ask QFileInfo instead.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of an INI file, without blank ones, for comparing what was written.
QStringList linesOf(const QString &path)
{
    return QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Each test gets a new fixture and with it an empty folder of its own, which QTemporaryDir removes
// with its contents at the end. The path helpers only build names and create nothing, so a
// settings file exists only once a test or Save has written it.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    QString path(const QString &name) const { return Dir.filePath(name); }
    QString settingsFile() const { return path(QStringLiteral("quavermill-settings.ini")); }
    QString oldDialogsFile() const { return path(QStringLiteral("quavermill-dialogs.ini")); }

    QTemporaryDir Dir;
};

// Folder and loudness come last with defaults, so a case names them only when it is about them.
EncodingChoices choices(Mp3Quality mp3, int aac, AacContainer container, const QString &folder = QString(),
                        bool loudness = true)
{
    return EncodingChoices{mp3, aac, container, folder, loudness};
}

// The quality expected wherever a case leaves Mp3Quality out but sets something else, so that
// EncodingChoices() alone will not do.
const Mp3Quality V2 {Mp3Quality::Vbr, 2};

// The raw bytes of a file and the choices that must come out of it; the name appears in the trace
// of a failure.
struct FileCase {
    const char *name;
    QByteArray text;
    EncodingChoices expected;
};

// Every value the file may hold, read leniently; whatever cannot be read is
// its default, and reading leaves the file exactly as it was.
TEST_F(SettingsTest, ReadsEachValueAndTakesTheDefaultForWhatItCannotRead)
{
    const QByteArray utf8Folder = QStringLiteral("/home/me/Musik \u00e9t\u00e9").toUtf8();
    // Limits are tried on both sides: an AacBitrate of 96 or 320 is taken, while 95 and 321 fall
    // back to 192. Each key falls back on its own, so a file with only Mp3Quality=CBR128 still has
    // the default bitrate and container. The last case gives its length explicitly because the
    // text starts with a zero byte, and a QByteArray made from the bare literal would be empty.
    const std::vector<FileCase> cases = {
        {"empty file", "", EncodingChoices()},
        {"only an output section", "[Output]\nFolder=/srv/out\n",
         choices(V2, 192, AacContainer::Adts, QStringLiteral("/srv/out"))},
        {"best VBR, least AAC, m4a", "[Encoding]\nMp3Quality=V0\nAacBitrate=96\nAacContainer=m4a\n",
         choices({Mp3Quality::Vbr, 0}, 96, AacContainer::Mp4)},
        {"smallest VBR, most AAC", "[Encoding]\nMp3Quality=V9\nAacBitrate=320\nAacContainer=aac\n",
         choices({Mp3Quality::Vbr, 9}, 320, AacContainer::Adts)},
        {"case and blanks", "[Encoding]\nMp3Quality = v5 \nAacBitrate= 250\nAacContainer=M4A\n",
         choices({Mp3Quality::Vbr, 5}, 250, AacContainer::Mp4)},
        {"lowest CBR", "[Encoding]\nMp3Quality=CBR128\n", choices({Mp3Quality::Cbr, 128}, 192, AacContainer::Adts)},
        {"highest CBR", "[Encoding]\nMp3Quality=cbr320\n", choices({Mp3Quality::Cbr, 320}, 192, AacContainer::Adts)},
        {"a folder in UTF-8", "[Output]\nFolder=" + utf8Folder + "\n",
         choices(V2, 192, AacContainer::Adts, QString::fromUtf8(utf8Folder))},
        {"a hand-typed folder with a comma", "[Output]\nFolder=/home/me/a,b\n",
         choices(V2, 192, AacContainer::Adts, QStringLiteral("/home/me/a,b"))},
        {"loudness not measured", "[Encoding]\nLoudness=false\n",
         choices(V2, 192, AacContainer::Adts, QString(), false)},
        {"loudness as a word of its own", "[Encoding]\nLoudness=maybe\n", EncodingChoices()},
        {"VBR beyond 9", "[Encoding]\nMp3Quality=V10\n", EncodingChoices()},
        {"a CBR rate not offered", "[Encoding]\nMp3Quality=CBR224\n", EncodingChoices()},
        {"a word for the quality", "[Encoding]\nMp3Quality=best\nAacBitrate=high\n", EncodingChoices()},
        {"AAC below the range", "[Encoding]\nAacBitrate=95\n", EncodingChoices()},
        {"AAC above the range", "[Encoding]\nAacBitrate=321\n", EncodingChoices()},
        {"AAC with a unit", "[Encoding]\nAacBitrate=128k\n", EncodingChoices()},
        {"AAC negative", "[Encoding]\nAacBitrate=-128\n", EncodingChoices()},
        {"another container", "[Encoding]\nAacContainer=mp4\n", EncodingChoices()},
        {"a relative folder", "[Output]\nFolder=Music\n", EncodingChoices()},
        {"keys in the wrong section", "[Output]\nMp3Quality=V0\n[Encoding]\nFolder=/srv\n", EncodingChoices()},
        {"not an INI file at all", QByteArray("\x00\xff\xfe garbage ===\n[[[", 18), EncodingChoices()},
    };
    // A file of its own for each case: QSettings keeps what it read of a
    // file, and two cases of one size written within the same instant would
    // look unchanged to it.
    int number = 0;
    for (const FileCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("case%1.ini").arg(++number));
        writeFile(file, c.text);
        Settings settings(file);
        settings.Load();
        // Comparing field by field makes a failure name the setting that differs, which one
        // comparison of the whole struct would not.
        EXPECT_EQ(settings.Choices().Mp3.Mode, c.expected.Mp3.Mode);
        EXPECT_EQ(settings.Choices().Mp3.Value, c.expected.Mp3.Value);
        EXPECT_EQ(settings.Choices().AacBitrate, c.expected.AacBitrate);
        EXPECT_EQ(settings.Choices().Container, c.expected.Container);
        EXPECT_EQ(settings.Choices().OutputFolder, c.expected.OutputFolder);
        EXPECT_EQ(settings.Choices().Loudness, c.expected.Loudness);
        // Falling back to a default does not count as a change. Save therefore succeeds without
        // writing, and even the unreadable values are still in the file afterwards.
        EXPECT_FALSE(settings.HasChanges());
        EXPECT_TRUE(settings.Save());
        EXPECT_EQ(readFile(file), c.text);
    }
}

TEST_F(SettingsTest, NoFileMeansEveryDefaultAndNoFileIsMade)
{
    Settings settings(settingsFile(), oldDialogsFile());
    settings.Load();
    EXPECT_TRUE(settings.Choices() == EncodingChoices());
    EXPECT_TRUE(settings.Window() == WindowGeometry());
    EXPECT_TRUE(settings.DialogFolder(QStringLiteral("SaveDialog")).isEmpty());
    // Setting a value equal to the one already held is no change, even when the file has no such
    // key, so the Save below has nothing to write and must not create a file.
    settings.SetChoices(EncodingChoices());
    settings.SetDialogFolder(QStringLiteral("SaveDialog"), QString());
    EXPECT_TRUE(settings.Save());
    EXPECT_FALSE(QFileInfo::exists(settingsFile()));
    EXPECT_FALSE(QFileInfo::exists(oldDialogsFile()));
}

TEST_F(SettingsTest, AChangeWritesTheKeysAsAUserWouldTypeThemAndReadsBack)
{
    Settings settings(settingsFile());
    settings.Load();
    // Each of these values differs from its default, so a key that was not written would show up
    // as a default after reading back.
    const EncodingChoices chosen = choices({Mp3Quality::Cbr, 256}, 128, AacContainer::Mp4, path("out"));
    settings.SetChoices(chosen);
    ASSERT_TRUE(settings.Save());
    const QStringList lines = linesOf(settingsFile());
    for (const QString &line : {QStringLiteral("[Encoding]"), QStringLiteral("Mp3Quality=CBR256"),
                                QStringLiteral("AacBitrate=128"), QStringLiteral("AacContainer=m4a"),
                                QStringLiteral("[Output]"), QStringLiteral("Folder=") + path("out")})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " in\n" << readFile(settingsFile()).toStdString();

    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Loudness"))) << "measuring, the default, writes no key";
    // A second object has to load the file itself, so the comparison tests what is on disk and not
    // what the first object remembers.
    Settings again(settingsFile());
    again.Load();
    EXPECT_TRUE(again.Choices() == chosen);

    // Turned off, the key says so; turned on again, it goes.
    EncodingChoices quiet = chosen;
    quiet.Loudness = false;
    again.SetChoices(quiet);
    ASSERT_TRUE(again.Save());
    EXPECT_TRUE(linesOf(settingsFile()).contains(QStringLiteral("Loudness=false")));
    EXPECT_EQ(LoudnessArguments(quiet), QStringList{QStringLiteral("--no-loudness")});
    again.SetChoices(chosen);
    ASSERT_TRUE(again.Save());
    // Going back to the default has to remove the key that the previous save wrote; leaving
    // Loudness=false behind would turn measuring off again at the next load.
    EXPECT_FALSE(readFile(settingsFile()).contains("Loudness"));
    EXPECT_TRUE(LoudnessArguments(chosen).isEmpty());
}

// A change of one choice writes the four together, so that a value the file
// held but that could not be read gives way to what the dialog showed; what
// the program does not know of stays, and with no change nothing is written
// (the user's comment survives).
TEST_F(SettingsTest, WritesOnlyOnAChangeAndKeepsWhatItDoesNotKnow)
{
    // V12 is out of range, so Choices() holds V2 from the start, while 128 is read as it stands.
    // The comment on the first line serves as a marker: QSettings does not keep comments when it
    // rewrites a file, so finding it again shows that nothing was written.
    writeFile(settingsFile(), "; chosen by hand\n[Encoding]\nMp3Quality=V12\nAacBitrate=128\n[Extra]\nKeep=1\n");
    Settings settings(settingsFile());
    settings.Load();
    EncodingChoices same = settings.Choices();
    settings.SetChoices(same);
    ASSERT_TRUE(settings.Save());
    EXPECT_TRUE(readFile(settingsFile()).startsWith("; chosen by hand"));

    // Only the container changes, yet Mp3Quality goes from V12 to V2 in the file, and
    // AacBitrate=128 is written again with the value it had. The unknown key in [Extra] has to
    // survive the same rewrite.
    same.Container = AacContainer::Mp4;
    settings.SetChoices(same);
    ASSERT_TRUE(settings.Save());
    const QStringList lines = linesOf(settingsFile());
    EXPECT_TRUE(lines.contains(QStringLiteral("Mp3Quality=V2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("AacBitrate=128")));
    EXPECT_TRUE(lines.contains(QStringLiteral("AacContainer=m4a")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Keep=1")));
    EXPECT_FALSE(settings.HasChanges());
}

TEST_F(SettingsTest, ASaveThatCannotWriteSaysSoAndKeepsTheChange)
{
    // A plain file takes the place of the parent folder, so nothing can be created below it.
    // Unlike a folder without write permission, this also fails for a user with full rights.
    writeFile(path("a-file"), "");
    Settings settings(path("a-file/quavermill-settings.ini"));
    settings.Load();
    settings.SetChoices(choices({Mp3Quality::Vbr, 0}, 192, AacContainer::Adts));
    EXPECT_FALSE(settings.Save());
    // The change stays pending after a failed save, so a later Save can try again.
    EXPECT_TRUE(settings.HasChanges());
}

// Something other than a file where a settings file belongs (a FIFO, which
// would hold the open up for good, a folder, a device behind a link) is
// neither read nor replaced: every default, and a save that says it failed.
TEST_F(SettingsTest, OnlyARegularFileIsReadOrReplaced)
{
    // make puts the odd object at a path and returns whether that worked; stillThere tells whether
    // the same object is there after a load and a failed save.
    struct Case {
        const char *name;
        std::function<bool(const QString &)> make;
        std::function<bool(const QString &)> stillThere;
    };
    // lstat looks at the path itself and does not follow a link, so only a FIFO standing directly
    // at the path counts.
    const auto isFifo = [](const QString &p) {
        struct stat status {};
        return lstat(QFile::encodeName(p).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
    };
    // /dev/zero never reaches an end, so code that followed the link and read the whole file would
    // not finish. The check on the link target also notices if the link was replaced by a regular
    // file.
    const std::vector<Case> cases = {
        {"a FIFO", [](const QString &p) { return mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }, isFifo},
        {"a folder", [](const QString &p) { return QDir().mkdir(p); }, [](const QString &p) { return QFileInfo(p).isDir(); }},
        {"a link to a device", [](const QString &p) { return QFile::link(QStringLiteral("/dev/zero"), p); },
         [](const QString &p) { return QFileInfo(p).symLinkTarget() == QStringLiteral("/dev/zero"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both names are occupied, since Load may turn to the old dialogs file as well as to the
        // settings file.
        for (const QString &file : {settingsFile(), oldDialogsFile()}) {
            ASSERT_TRUE(c.make(file));
        }
        Settings settings(settingsFile(), oldDialogsFile());
        settings.Load();
        EXPECT_TRUE(settings.Choices() == EncodingChoices());
        EXPECT_TRUE(settings.DialogFolder(QStringLiteral("OpenDialog")).isEmpty());
        // V0 differs from the default, so there is a real change to save; without one, Save would
        // return true and prove nothing.
        settings.SetChoices(choices({Mp3Quality::Vbr, 0}, 192, AacContainer::Adts));
        EXPECT_FALSE(settings.Save());
        for (const QString &file : {settingsFile(), oldDialogsFile()}) {
            EXPECT_TRUE(c.stillThere(file)) << file.toStdString();
            // QFile::remove takes away the FIFO and the link, rmdir the folder; the call that does
            // not fit simply fails. Without this clearing, make would fail in the next round
            // because the names would be taken.
            QFile::remove(file);
            QDir().rmdir(file);
        }
    }
}

// The folders of the old dialogs file are taken while the settings file has
// none; the first save puts them in the settings file, and from then on the
// old file, left in place, is not read.
TEST_F(SettingsTest, TheOldDialogsFileIsReadUntilItsFoldersAreSavedHere)
{
    // OpenDialog1 holds a relative folder, which is refused here just as it is for the output
    // folder.
    const QByteArray old = "[OpenDialog]\nFolder=/home/me/aac\n[SaveDialog]\nFolder=/home/me/mp3\n"
                           "[OpenDialog1]\nFolder=relative\n";
    writeFile(oldDialogsFile(), old);
    {
        Settings settings(settingsFile(), oldDialogsFile());
        settings.Load();
        EXPECT_EQ(settings.DialogFolder(QStringLiteral("OpenDialog")), QStringLiteral("/home/me/aac"));
        EXPECT_EQ(settings.DialogFolder(QStringLiteral("SaveDialog")), QStringLiteral("/home/me/mp3"));
        EXPECT_TRUE(settings.DialogFolder(QStringLiteral("OpenDialog1")).isEmpty());
        // Taking over old folders is not a change by itself, so this first Save writes nothing.
        // The folders reach the settings file only together with a real change, here the window
        // size set below.
        EXPECT_FALSE(settings.HasChanges());
        ASSERT_TRUE(settings.Save());
        EXPECT_FALSE(QFileInfo::exists(settingsFile()));

        // Another change carries the migrated folders along.
        settings.SetWindow(WindowGeometry{QSize(600, 400), std::nullopt, false, {}, {}, std::nullopt, std::nullopt,
                                          Qt::AscendingOrder});
        ASSERT_TRUE(settings.Save());
    }
    // In the old file each dialog is a section with a Folder key; in the settings file the
    // dialog's name becomes the key inside [Dialogs].
    const QStringList lines = linesOf(settingsFile());
    EXPECT_TRUE(lines.contains(QStringLiteral("[Dialogs]")));
    EXPECT_TRUE(lines.contains(QStringLiteral("OpenDialog=/home/me/aac")));
    EXPECT_TRUE(lines.contains(QStringLiteral("SaveDialog=/home/me/mp3")));
    EXPECT_EQ(readFile(oldDialogsFile()), old);

    // The old file now offers another folder for OpenDialog and one for SaveDialog1, which the
    // settings file lacks. Neither may be taken: once the settings file has dialog folders, the
    // old file is passed over as a whole and does not fill gaps key by key.
    writeFile(oldDialogsFile(), "[OpenDialog]\nFolder=/elsewhere\n[SaveDialog1]\nFolder=/elsewhere\n");
    Settings later(settingsFile(), oldDialogsFile());
    later.Load();
    EXPECT_EQ(later.DialogFolder(QStringLiteral("OpenDialog")), QStringLiteral("/home/me/aac"));
    EXPECT_TRUE(later.DialogFolder(QStringLiteral("SaveDialog1")).isEmpty());
}

TEST_F(SettingsTest, DialogFoldersAreWrittenWhenTheyChange)
{
    Settings settings(settingsFile(), oldDialogsFile());
    settings.Load();
    settings.SetDialogFolder(QStringLiteral("SaveDialog1"), path("aac"));
    ASSERT_TRUE(settings.Save());
    // The same folder again, after a save, must leave nothing pending.
    settings.SetDialogFolder(QStringLiteral("SaveDialog1"), path("aac"));
    EXPECT_FALSE(settings.HasChanges());
    // The second save must add its key without losing SaveDialog1 from the first. Neither folder
    // exists on disk, so reading back does not depend on that.
    settings.SetDialogFolder(QStringLiteral("OpenDialog1"), path("mp3"));
    ASSERT_TRUE(settings.Save());

    Settings again(settingsFile(), oldDialogsFile());
    again.Load();
    EXPECT_EQ(again.DialogFolder(QStringLiteral("SaveDialog1")), path("aac"));
    EXPECT_EQ(again.DialogFolder(QStringLiteral("OpenDialog1")), path("mp3"));
}

// Qt's record of the place and the column widths come back as they were
// saved; the keys of an earlier version are read, and give way to the record
// at the next save.
TEST_F(SettingsTest, WindowGeometryRoundTripsAndUnreadableValuesAreNotRestored)
{
    // This file has only the earlier keys, so Placement is empty after loading. The window set
    // afterwards has no Size or Position, which is why those keys must be gone after the save.
    writeFile(settingsFile(), "[Window]\nWidth=700\nHeight=500\nX=5\nY=6\nMaximized=true\n");
    WindowGeometry window;
    window.ColumnWidths = {320, 95, 150, 80};
    // The fifth byte is zero, so the length of 16 is given explicitly; otherwise the array would
    // end after four bytes. It also tests that arbitrary bytes survive the trip through a text
    // file.
    window.Placement = QByteArray("\x01\xd9\xd0\xcb\0\x03 any bytes", 16);
    window.TagColumns = QStringList{QStringLiteral("title"), QStringLiteral("length")};
    {
        Settings settings(settingsFile());
        settings.Load();
        EXPECT_TRUE(settings.Window().Placement.isEmpty());
        settings.SetWindow(window);
        ASSERT_TRUE(settings.Save());
    }
    Settings saved(settingsFile());
    saved.Load();
    EXPECT_TRUE(saved.Window() == window);
    EXPECT_EQ(saved.Window().Size, std::nullopt) << "the old keys went";

    // No tag column shown is a choice of its own, kept apart from none made.
    window.TagColumns = QStringList();
    saved.SetWindow(window);
    ASSERT_TRUE(saved.Save());
    Settings none(settingsFile());
    none.Load();
    // The expected value is an optional that holds an empty list. An empty optional would mean
    // that no choice was made, and it compares unequal.
    EXPECT_EQ(none.Window().TagColumns, std::optional<QStringList>(QStringList()));

    struct Case {
        const char *name;
        QByteArray text;
        WindowGeometry expected;
    };
    // Width and Height count only together, and so do X and Y: with Width=700 alone there is no
    // size, yet the position 5,6 is kept. Column widths are taken as a whole or not at all, so
    // 300,wide gives none. SortColumn is trimmed and lowercased, and an empty one is a choice of
    // its own, for which SortOrder is ignored and ascending stands. Maximized accepts TRUE but not
    // yes.
    const std::vector<Case> cases = {
        {"hand-written widths", "[Window]\nWidth=700\nHeight=500\nColumnWidths=300,120\nMaximized=TRUE\n",
         {QSize(700, 500), std::nullopt, true, {300, 120}, {}, std::nullopt, std::nullopt, Qt::AscendingOrder}},
        {"a width without a height", "[Window]\nWidth=700\nX=5\nY=6\n",
         {std::nullopt, QPoint(5, 6), false, {}, {}, std::nullopt, std::nullopt, Qt::AscendingOrder}},
        {"a sort, in any case", "[Window]\nSortColumn= Size\nSortOrder=DESCENDING\n",
         {std::nullopt, std::nullopt, false, {}, {}, std::nullopt, QStringLiteral("size"), Qt::DescendingOrder}},
        {"the list's own order", "[Window]\nSortColumn=\nSortOrder=descending\n",
         {std::nullopt, std::nullopt, false, {}, {}, std::nullopt, QString(), Qt::AscendingOrder}},
        {"a zero size and a word", "[Window]\nWidth=0\nHeight=500\nX=five\nY=6\nMaximized=yes\n", {}},
        {"a size beyond any screen", "[Window]\nWidth=70000\nHeight=500\n", {}},
        {"an unreadable column", "[Window]\nColumnWidths=300,wide\n", {}},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("case%1.ini").arg(++number));
        writeFile(file, c.text);
        Settings settings(file);
        settings.Load();
        // Placement and TagColumns are not compared here, as none of these files sets them; the
        // round trip above covers both.
        EXPECT_TRUE(settings.Window().Size == c.expected.Size);
        EXPECT_TRUE(settings.Window().Position == c.expected.Position);
        EXPECT_EQ(settings.Window().Maximized, c.expected.Maximized);
        EXPECT_EQ(settings.Window().ColumnWidths, c.expected.ColumnWidths);
        EXPECT_EQ(settings.Window().SortColumn, c.expected.SortColumn);
        EXPECT_EQ(settings.Window().SortOrder, c.expected.SortOrder);
    }
}

// Both names keep the folder and the stem of the list file and put their suffix before .ini, so
// the three files stay together wherever the list is.
TEST(SettingsFileNames, SitBesideTheListFile)
{
    EXPECT_EQ(SettingsFileNameFor(QStringLiteral("/opt/q/bin/quavermill.ini")),
              QStringLiteral("/opt/q/bin/quavermill-settings.ini"));
    EXPECT_EQ(OldDialogsFileNameFor(QStringLiteral("/opt/q/bin/quavermill.ini")),
              QStringLiteral("/opt/q/bin/quavermill-dialogs.ini"));
}

// With the defaults the encoder is given no option at all, so its command
// line is what it was before there were settings.
TEST(EncoderArguments, FollowTheChoicesAndAreEmptyForTheDefaults)
{
    struct Mp3Case {
        Mp3Quality quality;
        QStringList expected;
    };
    // Variable quality passes its number to -q:a, constant quality its rate to -b:a with a k
    // added. Only V2 yields nothing; constant 192 still needs its option, although 192 is the
    // default bitrate on the AAC side.
    const std::vector<Mp3Case> mp3 = {
        {{Mp3Quality::Vbr, 2}, {}},
        {{Mp3Quality::Vbr, 0}, {"-q:a", "0"}},
        {{Mp3Quality::Vbr, 9}, {"-q:a", "9"}},
        {{Mp3Quality::Cbr, 128}, {"-b:a", "128k"}},
        {{Mp3Quality::Cbr, 192}, {"-b:a", "192k"}},
        {{Mp3Quality::Cbr, 320}, {"-b:a", "320k"}},
    };
    for (const Mp3Case &c : mp3)
        EXPECT_EQ(Mp3EncoderArguments(c.quality), c.expected) << Mp3QualityText(c.quality).toStdString();

    // The constant is used instead of a number, so this line keeps testing the default even if its
    // value changes.
    EXPECT_EQ(AacEncoderArguments(DefaultAacBitrate), QStringList());
    EXPECT_EQ(AacEncoderArguments(96), QStringList({"-b:a", "96k"}));
    EXPECT_EQ(AacEncoderArguments(250), QStringList({"-b:a", "250k"}));
    EXPECT_EQ(AacEncoderArguments(320), QStringList({"-b:a", "320k"}));

    EXPECT_EQ(AacTargetExtension(AacContainer::Adts), QStringLiteral(".aac"));
    EXPECT_EQ(AacTargetExtension(AacContainer::Mp4), QStringLiteral(".m4a"));
}

TEST_F(SettingsTest, ASaveDialogProposesTheOutputFolderElseItsLastElseTheSources)
{
    // These folders must really exist, since a proposal passes over a folder that is not there.
    // The names gone and gone too are never created.
    for (const char *folder : {"out", "last", "src"})
        ASSERT_TRUE(QDir(Dir.path()).mkdir(QLatin1String(folder)));
    // The name has two dots, which shows that only the last suffix is replaced: Song.live.aac
    // becomes Song.live.mp3, not Song.mp3.
    const QString source = path("src/Song.live.aac");
    struct Case {
        const char *name;
        QString output;
        QString last;
        QString expected;
    };
    // Each candidate is tested separately, so with the output folder gone the dialog's last folder
    // is still tried before the source's. A trailing slash must not lead to a doubled one in the
    // result.
    const std::vector<Case> cases = {
        {"the output folder first", path("out"), path("last"), path("out/Song.live.mp3")},
        {"then the dialog's last", QString(), path("last"), path("last/Song.live.mp3")},
        {"then the source's", QString(), QString(), path("src/Song.live.mp3")},
        {"an output folder gone", path("gone"), path("last"), path("last/Song.live.mp3")},
        {"both gone", path("gone"), path("gone too"), path("src/Song.live.mp3")},
        {"a trailing slash", path("out") + QLatin1Char('/'), QString(), path("out/Song.live.mp3")},
        {"a file where a folder was", source, QString(), path("src/Song.live.mp3")},
    };
    // The source has to exist as a regular file for the last case, where its path is given as the
    // output folder and must be refused because it is not a folder.
    writeFile(source, "");
    for (const Case &c : cases)
        EXPECT_EQ(ProposedSavePath(c.output, c.last, source, QStringLiteral(".mp3")), c.expected) << c.name;
}

// Where a batch puts its files: read leniently, the batch as it always was
// for whatever is missing or cannot be read, and the file left as it was.
TEST_F(SettingsTest, BatchPlacementIsReadLenientlyAndTheDefaultIsTheOldBatch)
{
    struct Case {
        const char *name;
        QByteArray text;
        BatchPlacement expected;
    };
    // The destination is trimmed and read in any case, so " Mirror " counts as mirror. In the last
    // case the file holds a backslash and an n, which the INI format reads as a line break; a
    // pattern containing one is dropped in favour of the default.
    const std::vector<Case> cases = {
        {"no batch section", "[Output]\nFolder=/srv/out\n", BatchPlacement()},
        {"beside", "[Batch]\nDestination=beside\n", {Destination::BesideSource, {}, {}}},
        {"mirror with all",
         "[Batch]\nDestination= Mirror \nNamePattern=%album%/%track% %title%\nMirrorFolder=/srv/lib\n",
         {Destination::Mirrored, QStringLiteral("%album%/%track% %title%"), QStringLiteral("/srv/lib")}},
        {"one folder", "[Batch]\nDestination=folder\nNamePattern=%artist% - %title%\n",
         {Destination::OneFolder, QStringLiteral("%artist% - %title%"), {}}},
        {"an unknown destination", "[Batch]\nDestination=elsewhere\n", BatchPlacement()},
        {"a relative mirror folder", "[Batch]\nMirrorFolder=lib\n", BatchPlacement()},
        {"a line break in the pattern", "[Batch]\nNamePattern=%title%\\n%artist%\n", BatchPlacement()},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("batch%1.ini").arg(++number));
        writeFile(file, c.text);
        Settings settings(file);
        settings.Load();
        EXPECT_EQ(settings.Placement().Destination, c.expected.Destination);
        EXPECT_EQ(settings.Placement().NamePattern, c.expected.NamePattern);
        EXPECT_EQ(settings.Placement().MirrorFolder, c.expected.MirrorFolder);
        // Nothing was changed after loading, so Save reports success and the refused values stay
        // in the file as well.
        EXPECT_TRUE(settings.Save());
        EXPECT_EQ(readFile(file), c.text);
    }
}

// A change of placement writes its three keys and nothing else: every line
// of the other sections stays as it was, and the pattern comes back as it
// was typed.
TEST_F(SettingsTest, BatchPlacementRoundTripsAndLeavesTheOtherKeys)
{
    // Three sections that the placement does not belong to, with six lines that are not blank.
    // They are searched for one by one after the save.
    const QByteArray before =
        "[Encoding]\nMp3Quality=V0\n\n[Output]\nFolder=/srv/out\n\n[Dialogs]\nBatchMP3Folder=/srv/last\n";
    writeFile(settingsFile(), before);
    Settings settings(settingsFile());
    settings.Load();
    // The pattern holds a comma, quotes, a semicolon, a percent sign, an equals sign and brackets,
    // which an INI file can treat as syntax, and the folder has a comma and a blank. Written
    // without quoting or escaping, they could come back cut short or split into a list.
    const BatchPlacement chosen {Destination::Mirrored, QStringLiteral("%album%, \"%title%\"; 100% = [x]"),
                                 path("lib, mine")};
    settings.SetPlacement(chosen);
    ASSERT_TRUE(settings.Save());
    const QStringList lines = linesOf(settingsFile());
    for (const QString &line : QString::fromUtf8(before).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    // Six lines from before, plus the [Batch] heading and its three keys, make ten. An extra key
    // written along with the placement, such as a default AacBitrate, would raise the count.
    EXPECT_EQ(lines.size(), 10) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Destination=mirror"))) << lines.join('\n').toStdString();

    Settings again(settingsFile());
    again.Load();
    EXPECT_TRUE(again.Placement() == chosen) << again.Placement().NamePattern.toStdString();
    EXPECT_TRUE(again.Choices() == settings.Choices());
    EXPECT_EQ(again.DialogFolder(QStringLiteral("BatchMP3Folder")), QStringLiteral("/srv/last"));
}

// The batch's folder step starts at the folder last mirrored under (for a
// mirror), else the preferences' output folder, else where it last was.
TEST_F(SettingsTest, TheBatchFolderStepStartsAtTheOutputFolder)
{
    // gone is left out on purpose: a folder that does not exist must give way to the next
    // candidate.
    for (const char *folder : {"out", "mirror", "last"})
        ASSERT_TRUE(QDir(Dir.path()).mkdir(QLatin1String(folder)));
    // beside carries the same mirror folder as mirror, so the different results below come from
    // the destination alone.
    const BatchPlacement one;
    const BatchPlacement beside {Destination::BesideSource, {}, path("mirror")};
    const BatchPlacement mirror {Destination::Mirrored, {}, path("mirror")};
    const BatchPlacement mirrorGone {Destination::Mirrored, {}, path("gone")};
    EXPECT_EQ(BatchFolderStart(one, path("out"), path("last")), path("out"));
    EXPECT_EQ(BatchFolderStart(one, QString(), path("last")), path("last"));
    EXPECT_EQ(BatchFolderStart(one, path("gone"), path("last")), path("last"));
    EXPECT_EQ(BatchFolderStart(mirror, path("out"), path("last")), path("mirror"));
    EXPECT_EQ(BatchFolderStart(mirrorGone, path("out"), path("last")), path("out"));
    // A batch that writes beside its sources has no folder to start from, so the result is empty
    // although both an output folder and a last folder exist.
    EXPECT_EQ(BatchFolderStart(beside, path("out"), path("last")), QString());
}

// What counts is how much of the top edge can be reached, not how much of the window is visible.
// At x=-400 a frame 514 wide still shows 114 pixels and passes; at x=-480 it shows 34 and fails.
// Vertically, a top 10 pixels above the screen passes and one 40 above does not.
TEST(OnScreen, APositionCountsWhenTheWindowsTopEdgeCanBeGrabbed)
{
    // The second screen spans x from 1920 up to 3200 and is 1024 high. A frame at x=3300 therefore
    // lies on neither screen, and one at 2500,1030 starts just below the second.
    const QList<QRect> screens = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    struct Case {
        const char *name;
        QRect frame;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"inside the first screen", QRect(100, 80, 514, 346), true},
        {"on the second screen", QRect(2500, 500, 514, 346), true},
        {"across both", QRect(1700, 100, 514, 346), true},
        {"mostly off to the left", QRect(-400, 100, 514, 346), true},
        {"only a sliver on the left", QRect(-480, 100, 514, 346), false},
        {"on a screen now gone", QRect(3300, 100, 514, 346), false},
        {"below the second screen", QRect(2500, 1030, 514, 346), false},
        {"title bar above the top", QRect(100, -40, 514, 346), false},
        {"title bar half up", QRect(100, -10, 514, 346), true},
        {"no size", QRect(100, 80, 0, 0), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsOnScreen(c.frame, screens), c.expected) << c.name;
    // Without a screen no position counts, so an empty list must give false.
    EXPECT_FALSE(IsOnScreen(QRect(100, 80, 514, 346), {}));
}

// The size is limited to the area first and the position is adjusted afterwards; the other way
// round, a frame that is too large could not be placed. A frame that already fits comes back
// unchanged.
TEST(FitToArea, ShrinksAndMovesAFrameIntoTheArea)
{
    const QRect area(0, 24, 1600, 976);
    struct Case {
        const char *name;
        QRect frame;
        QRect expected;
    };
    // The area ends at x=1600 and y=1000. A 900x640 frame at 1200,800 would reach 2100,1440, so it
    // moves to 1600-900=700 and 1000-640=360. The last frame is cut from 2000 to 1600 wide, which
    // leaves x=0, and its height of 300 puts it at y=700.
    const std::vector<Case> cases = {
        {"inside", QRect(100, 80, 900, 640), QRect(100, 80, 900, 640)},
        {"twice the size at 2x", QRect(0, 24, 1800, 1280), QRect(0, 24, 1600, 976)},
        {"as large as X allows", QRect(0, 0, 32767, 32767), QRect(0, 24, 1600, 976)},
        {"hanging over the right and bottom", QRect(1200, 800, 900, 640), QRect(700, 360, 900, 640)},
        {"above and left of the area", QRect(-300, -50, 900, 640), QRect(0, 24, 900, 640)},
        {"far off, and too wide", QRect(30000, 30000, 2000, 300), QRect(0, 700, 1600, 300)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitToArea(c.frame, area), c.expected) << c.name;
}

// Drives the real dialog without showing it, by setting its controls and clicking its buttons. The
// member Settings hides the class of the same name, which is why the class is written ::Settings
// here. It is initialised from settingsFile(), which works because the base class, with its
// temporary folder, is constructed first.
class PreferencesTest : public SettingsTest {
protected:
    // The dialog over freshly loaded settings, with a folder dialog that
    // answers Answer and counts its uses.
    std::unique_ptr<PreferencesDialog> open()
    {
        // Loading again for each dialog makes it start from what the file holds now. A test must
        // therefore write its file before calling open.
        Settings.Load();
        auto dialog = std::make_unique<PreferencesDialog>(Settings);
        // Both lambdas capture the fixture, so a dialog must not outlive it; the tests keep theirs
        // in local variables.
        dialog->SetFolderChooser([this](QWidget *, const QString &) {
            ++FolderDialogs;
            return Answer;
        });
        dialog->SetErrorReporter([this](QWidget *, const QString &text) { Errors << text; });
        return dialog;
    }
    // click() runs the connected slots before it returns, so a test can check the result and the
    // file right after this call.
    static void press(PreferencesDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        dialog.findChild<QDialogButtonBox *>()->button(which)->click();
    }
    // Entries are found by their data, such as CBR320, and not by the text shown. An unknown name
    // gives -1, which the assertion stops here, because setCurrentIndex(-1) would clear the
    // selection.
    static void selectMp3(PreferencesDialog &dialog, const QString &text)
    {
        const int index = dialog.Mp3QualityCombo->findData(text);
        ASSERT_GE(index, 0) << text.toStdString();
        dialog.Mp3QualityCombo->setCurrentIndex(index);
    }

    ::Settings Settings {settingsFile()};
    // What the replaced folder dialog returns; left empty, it stands for a cancelled one.
    QString Answer;
    // Counts openings of the folder dialog, so a test can tell that one appeared, or that none
    // did.
    int FolderDialogs = 0;
    // Collects the reported texts in place of a message box, which would wait for a click.
    QStringList Errors;
};

TEST_F(PreferencesTest, ShowsTheDefaultsAndLeavesNoFileWhenNothingChanges)
{
    // Ok and Cancel must both leave the folder without a settings file when the controls end up
    // where they began.
    for (auto button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        auto dialog = open();
        EXPECT_EQ(dialog->Mp3QualityCombo->currentData().toString(), QStringLiteral("V2"));
        EXPECT_EQ(dialog->Mp3QualityCombo->count(), 15);
        EXPECT_EQ(dialog->AacBitrateSpin->value(), 192);
        EXPECT_TRUE(dialog->AdtsRadio->isChecked());
        EXPECT_TRUE(dialog->BesideSourceRadio->isChecked());
        // The value goes to 256 and back to 192. What counts at Ok is the final state compared
        // with the settings, not whether a control was touched.
        dialog->AacBitrateSpin->setValue(256);
        dialog->AacBitrateSpin->setValue(192);
        press(*dialog, button);
        EXPECT_FALSE(QFileInfo::exists(settingsFile()));
    }
    EXPECT_EQ(FolderDialogs, 0);
}

TEST_F(PreferencesTest, OkSavesWhatTheControlsShow)
{
    Answer = path("out");
    auto dialog = open();
    selectMp3(*dialog, QStringLiteral("CBR320"));
    dialog->AacBitrateSpin->setValue(256);
    dialog->Mp4Radio->click();
    // Selecting this button opens the folder dialog by itself, which is why the count is already 1
    // and the edit field holds the answer without a click on the choose button.
    dialog->ChosenFolderRadio->click();
    EXPECT_EQ(FolderDialogs, 1);
    EXPECT_EQ(dialog->FolderEdit->text(), path("out"));
    press(*dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    const QStringList lines = linesOf(settingsFile());
    for (const QString &line : {QStringLiteral("Mp3Quality=CBR320"), QStringLiteral("AacBitrate=256"),
                                QStringLiteral("AacContainer=m4a"), QStringLiteral("Folder=") + path("out")})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    // The dialog changes the very object it was given, so the caller sees the new choices without
    // loading the file again.
    EXPECT_TRUE(Settings.Choices() == choices({Mp3Quality::Cbr, 320}, 256, AacContainer::Mp4, path("out")));
}

TEST_F(PreferencesTest, ShowsTheFileAndCancelLeavesItAsItWas)
{
    const QByteArray text = "[Encoding]\nMp3Quality=V0\nAacBitrate=128\nAacContainer=m4a\n[Output]\nFolder="
        + path("out").toUtf8() + "\n";
    writeFile(settingsFile(), text);
    auto dialog = open();
    EXPECT_EQ(dialog->Mp3QualityCombo->currentData().toString(), QStringLiteral("V0"));
    EXPECT_EQ(dialog->AacBitrateSpin->value(), 128);
    EXPECT_TRUE(dialog->Mp4Radio->isChecked());
    EXPECT_TRUE(dialog->ChosenFolderRadio->isChecked());
    EXPECT_EQ(dialog->FolderEdit->text(), path("out"));

    // Two changes that Cancel has to discard, one in a list and one in a pair of radio buttons.
    selectMp3(*dialog, QStringLiteral("V7"));
    dialog->BesideSourceRadio->click();
    press(*dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(readFile(settingsFile()), text);
    // The object in memory must still hold V0 and not V7, or the next save for some other reason
    // would write the cancelled choice.
    EXPECT_EQ(Settings.Choices().Mp3.Value, 0);

    // Back to beside the source, this time kept.
    dialog = open();
    dialog->BesideSourceRadio->click();
    press(*dialog, QDialogButtonBox::Ok);
    // The Folder key stays with an empty value instead of being removed, unlike Loudness, whose
    // default leaves no key. The match is on a whole line, so Folder= followed by a path would not
    // pass.
    EXPECT_TRUE(linesOf(settingsFile()).contains(QStringLiteral("Folder=")));
    EXPECT_TRUE(Settings.Choices().OutputFolder.isEmpty());
}

// Answer is empty throughout. The radio button and the choose button both open the dialog, and
// after each cancellation the selection has to return to beside the source, so that Ok finds no
// change and writes no file.
TEST_F(PreferencesTest, ACancelledFolderDialogKeepsBesideTheSource)
{
    auto dialog = open();
    dialog->ChosenFolderRadio->click();
    EXPECT_EQ(FolderDialogs, 1);
    EXPECT_TRUE(dialog->BesideSourceRadio->isChecked());
    dialog->ChooseFolderButton->click();
    EXPECT_EQ(FolderDialogs, 2);
    EXPECT_TRUE(dialog->BesideSourceRadio->isChecked());
    press(*dialog, QDialogButtonBox::Ok);
    EXPECT_FALSE(QFileInfo::exists(settingsFile()));
}

TEST_F(PreferencesTest, AFileThatCannotBeWrittenIsReportedAndTheDialogStays)
{
    // The same plain file in place of a folder as in the failing save above; it makes the write
    // fail while loading still yields the defaults.
    writeFile(path("a-file"), "");
    Settings = ::Settings(path("a-file/quavermill-settings.ini"));
    auto dialog = open();
    selectMp3(*dialog, QStringLiteral("V4"));
    press(*dialog, QDialogButtonBox::Ok);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.constFirst(), QStringLiteral("Can't write to \"%1\".").arg(Settings.FileName()));
    // The dialog must not close as accepted, so the user can try again or cancel. The choices are
    // back at their former values, so V4 does not stay in the object although it never reached the
    // file.
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(Settings.Choices() == EncodingChoices());
}

// Screen readers announce a control by its accessible name. The list is written out by hand, so a
// new control has to be added to it; on a failure the class name hints at which one lacks a name.
TEST_F(PreferencesTest, EveryControlHasAnAccessibleName)
{
    auto dialog = open();
    for (QWidget *control : QList<QWidget *>{dialog->Mp3QualityCombo, dialog->AacBitrateSpin, dialog->AdtsRadio,
                                             dialog->Mp4Radio, dialog->BesideSourceRadio, dialog->ChosenFolderRadio,
                                             dialog->FolderEdit, dialog->ChooseFolderButton})
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
}

}  // namespace

// The tests need a main of their own because widgets can be created only while a QApplication
// exists.
int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin when it is constructed;
    // offscreen lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt removes the options it recognises from argc and argv here, and googletest then reads what
    // is left.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
