// Where a batch puts its files: names made from tags by a pattern, kept
// inside the chosen folder whatever the tags hold; clashes; the mirrored
// tree; the folders a batch makes; and a real batch of our encoder into a
// mirrored tree named from the sources' tags.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

#include <chrono>
#include <map>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "jobs/Batch.h"
#include "jobs/JobController.h"
#include "jobs/NameTags.h"
#include "jobs/OutputNames.h"
#include "tests/QtPrinters.h"
#include "tests/tag_fixtures.h"

namespace {

// Checks where a batch's files go, from single names up to encoded files on disk. NameFromPattern
// turns a pattern and one file's tags into a relative path; PlanOutputNames does it for a list of
// sources, joins the names to a destination and numbers those that clash. A Batch takes the same
// choices in a fixed order: SetSources, NameTargets, then WriteListFile, which makes the folders.
// BatchRun hands such a batch to a JobController and ticks it until it is idle. Tests that need
// real files keep them in temporary folders.
const QString BinDir = QStringLiteral(QM_BIN_DIR "/");
// Only a limit for a batch that hangs: the run returns as soon as the controller is idle.
constexpr auto Patience = std::chrono::seconds(60);

// Given to the planner as its test for two paths being one file. It compares exactly, case
// included, so a clash between names that differ only in case has to be found by the planner
// itself.
bool samePath(const QString &a, const QString &b)
{
    return a == b;
}

// Makes the folders above the file as well, and empties a file that is already there. A failed
// ASSERT leaves this helper only; the calling test goes on.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Keeps the order of the plan, so a test can compare all targets in one go and see which source
// got the number.
std::vector<QString> targetsOf(const std::vector<OutputName> &names)
{
    std::vector<QString> targets;
    for (const OutputName &name : names)
        targets.push_back(name.Target);
    return targets;
}

// Tags by source, for the planning functions.
NameTagSource tagsFrom(std::map<QString, NameTags> table)
{
    // The table is moved into the function, which can then be kept after the caller's map is gone.
    // A source that is not in it gets empty tags, like a file without any.
    return [table = std::move(table)](const QString &source) {
        const auto found = table.find(source);
        return found == table.end() ? NameTags() : found->second;
    };
}

// Decoding replaces a broken sequence by U+FFFD, so the bytes do not come back the same. Half of a
// two-byte character, for example, would return as the three bytes of U+FFFD.
bool isValidUtf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// Our encoder run for a batch by the job controller, ticked as the window's
// timer would tick it, with what the controller says of the end.
class BatchRun {
public:
    BatchRun()
    {
        // Puts the encoder into the temporary folder under its own name, so the controller can be
        // pointed there and not at the build folder.
        EXPECT_TRUE(QFile::link(BinDir + "aaccodec3.dll", AppDir.path() + "/aaccodec3.dll"));
        Jobs.SetAppDir(AppDir.path() + "/");
        // Paths are added in the order they are reported, which lets a test compare them with the
        // planned order.
        QObject::connect(&Jobs, &JobController::FileMade, [this](const QString &path) { Made << path; });
        // Each failure adds two entries, the text and then the detail, so a size of 2 means one
        // report.
        QObject::connect(&Jobs, &JobController::Failed,
                         [this](const QString &text, const QString &detail) { Failures << text << detail; });
    }

    ::testing::AssertionResult Run(std::unique_ptr<Batch> batch)
    {
        // The batch passes to the controller here, so a test looks at its items before the run. A
        // refused start returns at once with the controller's own message.
        const platform::Status started = Jobs.RunBatch(std::move(batch), true, {});
        if (!started)
            return ::testing::AssertionFailure() << started.error().message();
        // A steady clock keeps a change of the system time from ending the wait early or
        // stretching it.
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!Jobs.IsIdle()) {
            if (std::chrono::steady_clock::now() > deadline)
                return ::testing::AssertionFailure() << "the batch did not end";
            Jobs.TimerTimer();
            // Lets queued events through between two ticks, for 10 ms at most; the call returns
            // earlier when none are waiting.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return ::testing::AssertionSuccess();
    }

    QStringList Made;
    QStringList Failures;

private:
    // Declared before the controller and so destroyed after it: the folder is there for as long as
    // the controller may use it.
    QTemporaryDir AppDir;
    JobController Jobs;
};

} // namespace

// What a pattern makes of one source's tags: always a relative path of
// clean parts, whatever the tags hold.
TEST(NamePatterns, TagsGiveSafeRelativeNames)
{
    struct Case {
        const char *what;
        QString pattern;
        // Fields a case does not name stay empty, and that is what sets off the fallbacks.
        NameTags tags;
        QString expected;
    };
    // Its name without the ending, "track 07", is what %name% gives and what stands in for a
    // missing title or an empty file name.
    const QString source = QStringLiteral("/music/in/track 07.m4a");
    // Numbers lose their total, and a track gets two digits: "3/12" gives 03, while disc "2/3"
    // gives 2. The date 2001-05-04 gives its year. A refused character becomes one underscore
    // each, so ?" turns into two. Only a slash in the pattern makes a folder; one from a tag
    // becomes an underscore. The control character case passes its length of 6, since the text
    // would otherwise end at the NUL inside it.
    const std::vector<Case> cases = {
        {"plain", "%artist% - %title%", {.Title = "Song", .Artist = "Band"}, "Band - Song"},
        {"folders from the pattern", "%album%/%track% %title%", {.Title = "X", .Album = "Best", .Track = "3/12"},
         "Best/03 X"},
        {"missing tags fall back", "%artist%/%album%/%track% %title%", {}, "Unknown Artist/Unknown Album/track 07"},
        {"album artist falls back to the artist", "%albumartist%", {.Artist = "Solo"}, "Solo"},
        {"disc, year and genre", "%disc%-%year% %genre%", {.Disc = "2/3", .Year = "2001-05-04", .Genre = "Jazz"},
         "2-2001 Jazz"},
        {"a track that is no number stays", "%track%", {.Track = "A1"}, "A1"},
        {"a slash in a value is no folder", "%artist%/%title%", {.Title = "T", .Artist = "AC/DC"}, "AC_DC/T"},
        {"dot-dot values go", "%artist%/%album%/%title%", {.Title = "..", .Artist = "..", .Album = "."}, "track 07"},
        {"dot-dot in the pattern goes", "../../%title%", {.Title = "T"}, "T"},
        {"an absolute pattern stays inside", "/etc/%title%", {.Title = "passwd"}, "etc/passwd"},
        {"only dots", "%title%", {.Title = "...."}, "track 07"},
        {"empty folder levels drop out", "%year%//%title%", {.Title = "T"}, "T"},
        {"what FAT refuses", "%title%", {.Title = "a:b*c?\"d<e>f|g\\h"}, "a_b_c__d_e_f_g_h"},
        {"control characters", "%title%", {.Title = QString::fromUtf8("a\nb\0c\x7f", 6)}, "a_b_c_"},
        {"blanks and dots at the ends", "%album%/%title%", {.Title = " T ", .Album = " Vol. 2... "}, "Vol. 2/T"},
        {"no hidden names", "%album%/%title%", {.Title = "...And Justice", .Album = ".x"}, "x/And Justice"},
        {"non-ASCII kept", "%artist% - %title%", {.Title = "J\u00f3ga", .Artist = "Bj\u00f6rk"},
         "Bj\u00f6rk - J\u00f3ga"},
        {"a leading dash kept", "%artist% %title%", {.Title = "x", .Artist = "-rf"}, "-rf x"},
        {"case of the field", "%TITLE% (%Year%)", {.Title = "T", .Year = "1999"}, "T (1999)"},
        {"unknown fields and lone percents stay", "100% %foo% %name%", {}, "100% %foo% track 07"},
        {"an empty file name is the source's", "%album%/", {.Album = "A"}, "A/track 07"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NameFromPattern(c.pattern, c.tags, source), c.expected) << c.what;

    // Field names count in any case here too.
    EXPECT_TRUE(PatternUsesTags("%Album%/%name%"));
    // %name% comes from the path and not from the tags, so such a pattern can be used without
    // reading a file.
    EXPECT_FALSE(PatternUsesTags("%name% copy"));
    // A field is listed once however often it occurs, and the lone percent after 100 is not taken
    // for one.
    EXPECT_EQ(UnknownPatternFields("%artst% - %title% %artst% 100%"), QStringList{"%artst%"});
}

// A long value is cut to what a file system takes, between characters, with
// room for the ending and a number.
TEST(NamePatterns, LongValuesAreCutBetweenCharacters)
{
    const QString source = QStringLiteral("/m/x.aac");
    // Cutting by UTF-16 units could split this pair, and cutting by bytes could split the four.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x8e\xb5");   // four bytes, two UTF-16 units
    // Characters of one, two and four bytes: 300 of them make 300, 600 and 1200 bytes, so a count
    // of characters could not stand in for a count of bytes.
    for (const QString &unit : {QStringLiteral("a"), QStringLiteral("\u00e9"), emoji}) {
        const QString title = unit.repeated(300);
        // The bytes to keep free for the ending and a number. They are taken from the file's name
        // only, as a folder needs neither.
        for (const int reserve : {0, 12}) {
            const QString name = NameFromPattern("%album%/%title%", {.Title = title, .Album = title}, source, reserve);
            const QStringList parts = name.split('/');
            // Fatal, because the lines below read both parts.
            ASSERT_EQ(parts.size(), 2) << name.toStdString();
            const QByteArray folder = parts[0].toUtf8();
            const QByteArray file = parts[1].toUtf8();
            EXPECT_LE(folder.size(), MaxNameBytes);
            // The lower bound shows that no more is cut than needed. The longest character has
            // four bytes, so stopping before one that does not fit wastes three at most.
            EXPECT_GT(folder.size(), MaxNameBytes - 4);
            EXPECT_LE(file.size(), MaxNameBytes - reserve);
            EXPECT_GT(file.size(), MaxNameBytes - reserve - 4);
            EXPECT_TRUE(isValidUtf8(folder) && isValidUtf8(file));
            // What is left must be the beginning of the title, with nothing replaced or added.
            EXPECT_TRUE(title.startsWith(parts[1]));
        }
    }
}

// Two sources that would share a name are marked, and the later one is
// numbered; so is a name that is a source's own.
TEST(OutputPlans, ClashesAreMarkedAndNumbered)
{
    QTemporaryDir dir;
    const QString in = dir.path() + "/in/";
    const QString out = dir.path() + "/out";
    const QStringList sources = {in + "1.m4a", in + "2.m4a", in + "3.m4a", in + "x.m4a"};
    for (const QString &source : sources)
        touch(source);
    const NameTags same {.Title = "Song", .Artist = "Band"};
    // The fourth source is missing on purpose: it has no tags and is named "Unknown Artist - x".
    const auto tags = tagsFrom({{sources[0], same}, {sources[1], same}, {sources[2], {.Title = "Other"}}});
    const auto names = PlanOutputNames(sources, {Destination::OneFolder, out, "%artist% - %title%", ".mp3"}, tags,
                                       samePath);
    // The order of the sources decides: the first keeps the plain name, and the second gets its
    // number before the ending, starting at 2.
    EXPECT_EQ(targetsOf(names), (std::vector<QString>{out + "/Band - Song.mp3", out + "/Band - Song (2).mp3",
                                                      out + "/Unknown Artist - Other.mp3",
                                                      out + "/Unknown Artist - x.mp3"}));
    // The first is marked too, although its own name did not change.
    EXPECT_TRUE(names[0].Clashes && names[1].Clashes);
    EXPECT_FALSE(names[2].Clashes || names[3].Clashes);

    // Beside the sources, a name may be the source itself (an ALAC .m4a to
    // an AAC .m4a): it is numbered, never the file still to be read.
    const auto beside = PlanOutputNames({sources[3]}, {Destination::BesideSource, QString(), QString(), ".m4a"},
                                        {}, samePath);
    // Without a pattern the source's own name is used, and with the same ending that is the source
    // itself. The number applies even though no other target competes for the name.
    EXPECT_EQ(beside[0].Target, in + "x (2).m4a");
    EXPECT_TRUE(beside[0].Clashes);
    // Beside the sources, the base is the folder of the source, without a slash at the end.
    EXPECT_EQ(beside[0].Base, dir.path() + "/in");

    // Names from tags that differ only in case are one file on FAT.
    const auto folded = PlanOutputNames(
        {in + "1.m4a", in + "2.m4a"}, {Destination::OneFolder, out, "%title%", ".mp3"},
        tagsFrom({{in + "1.m4a", {.Title = "\u00c9t\u00e9"}}, {in + "2.m4a", {.Title = "\u00c9T\u00c9"}}}), samePath);
    // The letters that differ are outside ASCII, so folding A to Z alone would miss this clash.
    // Each name still keeps the case of its tag.
    EXPECT_EQ(targetsOf(folded), (std::vector<QString>{out + "/\u00c9t\u00e9.mp3", out + "/\u00c9T\u00c9 (2).mp3"}));
    EXPECT_TRUE(folded[0].Clashes && folded[1].Clashes);

    // A name with what looks like a placeholder is numbered as it reads.
    const auto percent = PlanOutputNames({"/a/100%1.aac", "/b/100%1.aac"}, {Destination::OneFolder, out, {}, ".mp3"},
                                         {}, samePath);
    // Filling in the number with QString::arg on the name itself would replace the %1 that belongs
    // to it.
    EXPECT_EQ(targetsOf(percent), (std::vector<QString>{out + "/100%1.mp3", out + "/100%1 (2).mp3"}));
}

// The sources' folders rebuilt under the chosen one, from their deepest
// common folder.
TEST(OutputPlans, MirroredTreeFromTheCommonRoot)
{
    const QString out = QStringLiteral("/out");
    struct Case {
        const char *what;
        QStringList sources;
        QString root;
        std::vector<QString> targets;
    };
    // None of these paths is created, so the common folder has to come from the text alone. /m/bc
    // and /m/b share the letters "/m/b" but no folder below /m, and /m/b/../a counts as /m/a. One
    // name in two folders is no clash here, because the mirrored folders keep the files apart.
    const std::vector<Case> cases = {
        {"nested folders", {"/m/a/x.aac", "/m/a/b/y.aac", "/m/c/z.m4a"}, "/m",
         {"/out/a/x.mp3", "/out/a/b/y.mp3", "/out/c/z.mp3"}},
        {"one folder", {"/m/a/x.aac", "/m/a/y.aac"}, "/m/a", {"/out/x.mp3", "/out/y.mp3"}},
        {"a single source", {"/m/a/b/x.aac"}, "/m/a/b", {"/out/x.mp3"}},
        {"common by whole names, not letters", {"/m/bc/x.aac", "/m/b/y.aac"}, "/m", {"/out/bc/x.mp3", "/out/b/y.mp3"}},
        {"nothing in common but the root", {"/m/x.aac", "/n/y.aac"}, "/", {"/out/m/x.mp3", "/out/n/y.mp3"}},
        {"the same name in two folders", {"/m/a/x.aac", "/m/b/x.aac"}, "/m", {"/out/a/x.mp3", "/out/b/x.mp3"}},
        {"paths written loosely", {"/m/./a/x.aac", "/m/b/../a/y.aac"}, "/m/a", {"/out/x.mp3", "/out/y.mp3"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CommonFolder(c.sources), c.root) << c.what;
        // The empty pattern keeps each source's own name and changes only the ending.
        const auto names = PlanOutputNames(c.sources, {Destination::Mirrored, out, {}, ".mp3"}, {}, samePath);
        EXPECT_EQ(targetsOf(names), c.targets) << c.what;
        // The base stays the chosen folder even where the target lies several levels below it.
        for (const OutputName &name : names)
            EXPECT_EQ(name.Base, out) << c.what;
    }

    // With a pattern, its folders come below the mirrored ones.
    const QStringList sources = {"/m/a/x.aac", "/m/b/y.aac"};
    const auto tags = tagsFrom({{sources[0], {.Title = "T", .Album = "Al"}}});
    const auto names = PlanOutputNames(sources, {Destination::Mirrored, out, "%album%/%title%", ".mp3"}, tags,
                                       samePath);
    // The second source has no tags, so its album folder is the fallback and its title the file's
    // name, below the mirrored folder b.
    EXPECT_EQ(targetsOf(names), (std::vector<QString>{"/out/a/Al/T.mp3", "/out/b/Unknown Album/y.mp3"}));
}

// The tags a pattern uses, as TagLib wrote them, from MP3 and MP4.
TEST(NameTagsReader, ReadsEveryFieldAndNothingFromWhatIsNoFile)
{
    QTemporaryDir dir;
    // The two containers store tags in different ways, yet the same fields must come back from
    // both.
    for (const auto &[name, container] :
         {std::pair{"t.mp3", tag_fixtures::Container::Mp3}, std::pair{"t.m4a", tag_fixtures::Container::M4a}}) {
        const std::string path = (dir.path() + "/" + name).toStdString();
        tag_fixtures::write_audio(path, container, 0.2);
        {
            // The inner block closes TagLib's file, with the tags saved, before ReadNameTags opens
            // the same path.
            TagLib::FileRef file(path.c_str());
            ASSERT_FALSE(file.isNull()) << name;
            TagLib::PropertyMap properties;
            // TagLib takes a plain char string for Latin-1 unless told otherwise, which would turn
            // the accented letter into two characters.
            properties["TITLE"] = TagLib::String("Ti/tle \u00e9", TagLib::String::UTF8);
            properties["ARTIST"] = TagLib::String("Artist");
            properties["ALBUM"] = TagLib::String("Album");
            properties["ALBUMARTIST"] = TagLib::String("Various");
            properties["TRACKNUMBER"] = TagLib::String("3/12");
            properties["DISCNUMBER"] = TagLib::String("2/2");
            properties["DATE"] = TagLib::String("2001");
            properties["GENRE"] = TagLib::String("Jazz");
            file.file()->setProperties(properties);
            ASSERT_TRUE(file.save()) << name;
        }
        const NameTags tags = ReadNameTags(QString::fromStdString(path));
        EXPECT_EQ(tags.Title, QString::fromUtf8("Ti/tle \u00e9")) << name;
        EXPECT_EQ(tags.Artist, "Artist") << name;
        EXPECT_EQ(tags.Album, "Album") << name;
        EXPECT_EQ(tags.AlbumArtist, "Various") << name;
        // The reader returns the number with its total. Cutting it down to 03 is left to the
        // pattern, as the name built below shows.
        EXPECT_EQ(tags.Track, "3/12") << name;
        EXPECT_EQ(tags.Disc, "2/2") << name;
        EXPECT_EQ(tags.Year, "2001") << name;
        EXPECT_EQ(tags.Genre, "Jazz") << name;
        EXPECT_EQ(NameFromPattern("%albumartist%/%disc%-%track% %title%", tags, QString::fromStdString(path)),
                  QString::fromUtf8("Various/2-03 Ti_tle \u00e9"));
    }
    // The dialog's source of tags reads each file once.
    int reads = 0;
    // Counts the reads behind the cache. Three questions about two paths must cost two reads, the
    // repeated one being answered from memory.
    const NameTagSource cached = CachedNameTags([&reads](const QString &path) {
        ++reads;
        return NameTags {.Title = path};
    });
    EXPECT_EQ(cached("/a").Title, "/a");
    EXPECT_EQ(cached("/b").Title, "/b");
    EXPECT_EQ(cached("/a").Title, "/a");
    EXPECT_EQ(reads, 2);

    const QString fifo = dir.path() + "/fifo.mp3";
    // Opening a pipe to read waits until someone writes to it, so a reader that did not check what
    // the path is would hang here instead of failing.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : {fifo, dir.path() + "/missing.mp3", dir.path()})
        EXPECT_EQ(ReadNameTags(path).Title, QString()) << path.toStdString();
}

// The folders a batch's names need are made when its list is written, with
// the user's umask and never through a link; a file whose folder cannot be
// made fails on its own, with the reason, and is left out of the list.
TEST(BatchFolders, MadeWithTheUmaskAndNeverThroughALink)
{
    QTemporaryDir dir;
    const QString in = dir.path() + "/in/";
    const QString out = dir.path() + "/out";
    // The chosen folder and the one behind the link are made before the mask changes, so the mask
    // shows only on what the batch makes.
    QDir().mkpath(out);
    QDir().mkpath(dir.path() + "/elsewhere");
    const QStringList sources = {in + "1.m4a", in + "2.m4a", in + "3.m4a", in + "4.m4a"};
    for (const QString &source : sources)
        touch(source);
    // The album "Linked" would lead out of the chosen folder through this link, and "Blocked"
    // meets a plain file where a folder is needed.
    ASSERT_TRUE(QFile::link(dir.path() + "/elsewhere", out + "/Linked"));
    touch(out + "/Blocked");
    const auto tags = tagsFrom({{sources[0], {.Title = "One", .Album = "Made"}},
                                {sources[1], {.Title = "Two", .Album = "Linked"}},
                                {sources[2], {.Title = "Three", .Album = "Blocked"}},
                                {sources[3], {.Title = "Four", .Album = "Made"}}});
    // The mask belongs to the whole process. With 027 a folder asked for with 0777 becomes 0750,
    // which is checked below.
    const mode_t oldMask = umask(027);
    Batch batch;
    batch.SetSources(sources);
    batch.NameTargets({Destination::OneFolder, out, "%album%/%title%", ".mp3"}, samePath, tags);
    const platform::Result<QString> list = batch.WriteListFile(dir.path() + "/");
    // Put back before the first ASSERT, which could otherwise leave the test with the changed mask
    // still set for those that follow.
    umask(oldMask);
    ASSERT_TRUE(list) << list.error().message();

    struct stat made {};
    // lstat does not follow links, so a link in place of the folder would be seen as one.
    ASSERT_EQ(lstat(QFile::encodeName(out + "/Made").constData(), &made), 0);
    EXPECT_TRUE(S_ISDIR(made.st_mode));
    EXPECT_EQ(made.st_mode & 0777, 0750u);
    // The items keep the order of the sources, and those that failed stay among them with their
    // reason.
    const auto &items = batch.Items();
    EXPECT_EQ(items[0].ItemState, Batch::State::Waiting);
    EXPECT_EQ(items[3].ItemState, Batch::State::Waiting);
    EXPECT_EQ(items[1].ItemState, Batch::State::Failed);
    EXPECT_TRUE(items[1].Reason.contains(out + "/Linked") && items[1].Reason.contains("link"))
        << items[1].Reason.toStdString();
    EXPECT_EQ(items[2].ItemState, Batch::State::Failed);
    EXPECT_TRUE(items[2].Reason.contains(out + "/Blocked")) << items[2].Reason.toStdString();
    EXPECT_TRUE(QDir(dir.path() + "/elsewhere").isEmpty()) << "nothing went through the link";

    QFile listFile(list.value());
    ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
    // The list holds source and target in turn, each ended by a NUL. Splitting at the NUL
    // therefore leaves one empty entry after the last, which the expected list includes.
    const QList<QByteArray> entries = listFile.readAll().split('\0');
    EXPECT_EQ(entries, (QList<QByteArray>{QFile::encodeName(sources[0]), QFile::encodeName(out + "/Made/One.mp3"),
                                          QFile::encodeName(sources[3]), QFile::encodeName(out + "/Made/Four.mp3"),
                                          QByteArray()}));
    EXPECT_EQ(batch.Planned(), 4) << "the two that failed count in the batch's result";
}

// A real batch: tagged AAC files from nested folders through our encoder,
// into the mirrored tree, named from their tags; two that share their tags
// in one folder both arrive.
// Folders made for files that never came (a batch cancelled, failed or
// skipped) go with the batch; one that holds a file, or was there before,
// stays.
TEST(BatchFolders, FoldersLeftEmptyGoWithTheBatch)
{
    QTemporaryDir dir;
    const QString out = dir.path() + "/out";
    // There before the batch, so it must stay even though nothing is written into it.
    QDir().mkpath(out + "/Before");
    const QStringList sources = {dir.path() + "/1.m4a", dir.path() + "/2.m4a", dir.path() + "/3.m4a"};
    for (const QString &source : sources)
        touch(source);
    const auto tags = tagsFrom({{sources[0], {.Title = "One", .Artist = "A", .Album = "Empty"}},
                                {sources[1], {.Title = "Two", .Artist = "B", .Album = "Written"}},
                                {sources[2], {.Title = "Three", .Artist = "C", .Album = "Before"}}});
    {
        // The block sets the moment: the batch removes its empty folders when it is destroyed at
        // the end.
        Batch batch;
        batch.SetSources(sources);
        batch.NameTargets({Destination::OneFolder, out, "%album%/%artist%/%title%", ".mp3"}, samePath, tags);
        ASSERT_TRUE(batch.WriteListFile(dir.path() + "/"));
        // Without this, finding the folder gone later would prove nothing, as it might never have
        // been made.
        ASSERT_TRUE(QFileInfo(out + "/Empty/A").isDir());
        // Stands for the encoder's output, at the path planned for the second source. It is what
        // keeps both of its folder levels.
        touch(out + "/Written/B/Two.mp3");
    }
    EXPECT_FALSE(QFileInfo::exists(out + "/Empty")) << "made for nothing, both levels";
    EXPECT_TRUE(QFileInfo::exists(out + "/Written/B/Two.mp3"));
    EXPECT_TRUE(QFileInfo(out + "/Before").isDir()) << "the user's own folder";
    EXPECT_FALSE(QFileInfo::exists(out + "/Before/C")) << "made inside it for nothing";
}

TEST(MirroredBatch, TheEncoderWritesWhereTheNamesSay)
{
    QTemporaryDir work;
    const QString root = work.path() + "/library";
    struct Source {
        QString path;
        tag_fixtures::Tags tags;
    };
    // The first two share tags and folder, so their names clash. The third has a colon to replace,
    // no album, and a file name that begins with a dash and holds a space, like an option on a
    // command line.
    const std::vector<Source> sources = {
        {root + "/rock/a.m4a", {"Song", "Band", "Album"}},
        {root + "/rock/b.m4a", {"Song", "Band", "Album"}},
        {root + "/jazz/late/-c d.m4a", {"Blue: \u00e9", "Trio", ""}},
    };
    QStringList paths;
    for (const Source &source : sources) {
        QDir().mkpath(QFileInfo(source.path).path());
        tag_fixtures::write_audio(source.path.toStdString(), tag_fixtures::Container::M4a, 0.3);
        tag_fixtures::tag_mp4(source.path.toStdString(), source.tags);
        paths << source.path;
    }
    const QString out = work.path() + "/out";
    QDir().mkpath(out);
    auto batch = std::make_unique<Batch>();
    batch->SetSources(paths);
    // No source of tags is passed, yet the names below hold the tags' values: by default they are
    // read from the files.
    batch->NameTargets({Destination::Mirrored, out, "%album%/%artist% - %title%", ".aac"}, samePath);
    // The library folder is the common root, so rock and jazz/late are rebuilt under the chosen
    // folder. The pattern's own folders come below them.
    const std::vector<QString> expected = {out + "/rock/Album/Band - Song.aac", out + "/rock/Album/Band - Song (2).aac",
                                           out + "/jazz/late/Unknown Album/Trio - Blue_ \u00e9.aac"};
    // Checked before the run, which takes the batch away.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(batch->Items()[i].Target, expected[i]);

    BatchRun run;
    ASSERT_TRUE(run.Run(std::move(batch)));
    EXPECT_TRUE(run.Failures.isEmpty()) << run.Failures.join('\n').toStdString();
    // All files are reported, in the order of the sources, the numbered one included.
    EXPECT_EQ(run.Made, QStringList(expected.begin(), expected.end()));
    for (const QString &target : expected) {
        // An empty or barely started file would also exist, so the size has to show that sound was
        // written.
        EXPECT_GT(QFileInfo(target).size(), 1000) << target.toStdString();
        EXPECT_FALSE(QFileInfo(target).isSymLink());
    }
    // Looks at the top level only: nothing but the two mirrored folders may be left there.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"jazz", "rock"}));
}

// When no file's folder can be made, the batch still ends as a batch does:
// each file named with its reason, and nothing written.
TEST(MirroredBatch, FilesWhoseFoldersCannotBeMadeAreEachReported)
{
    QTemporaryDir work;
    const QString out = work.path() + "/out";
    // A file stands where the mirrored folder for the first source would go.
    touch(out + "/a");
    const QStringList sources = {work.path() + "/in/a/x.m4a", work.path() + "/in/b/y.m4a"};
    for (const QString &source : sources) {
        QDir().mkpath(QFileInfo(source).path());
        tag_fixtures::write_audio(source.toStdString(), tag_fixtures::Container::M4a, 0.2);
    }
    // For the second source it is a link, leading to the sources' own folder.
    ASSERT_TRUE(QFile::link(work.path() + "/in", out + "/b"));
    auto batch = std::make_unique<Batch>();
    batch->SetSources(sources);
    batch->NameTargets({Destination::Mirrored, out, {}, ".aac"}, samePath);
    BatchRun run;
    // Success here means that the batch started and came to its end, not that it made a file.
    ASSERT_TRUE(run.Run(std::move(batch)));
    EXPECT_TRUE(run.Made.isEmpty());
    // One report for the whole batch, text and detail, rather than one for each file.
    ASSERT_EQ(run.Failures.size(), 2);
    EXPECT_EQ(run.Failures[0], "Can't convert 2 of 2 files.");
    const QStringList details = run.Failures[1].split('\n');
    // The detail has one line for each failed file, in the order of the sources, beginning with
    // the source's path.
    ASSERT_EQ(details.size(), 2) << run.Failures[1].toStdString();
    EXPECT_TRUE(details[0].startsWith(sources[0] + ": ") && details[0].contains("in the way"))
        << details[0].toStdString();
    EXPECT_TRUE(details[1].startsWith(sources[1] + ": ") && details[1].contains("link")) << details[1].toStdString();
    // The source's folder still holds the source and no other file.
    EXPECT_EQ(QDir(work.path() + "/in/b").entryList(QDir::Files), QStringList{"y.m4a"});
}

int main(int argc, char **argv)
{
    // The event loop that BatchRun turns between its ticks needs the application object, so it is
    // made before the tests run.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
