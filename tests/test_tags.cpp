// The list's tag columns without a window: reading tags from real files,
// the cache that keeps them between runs, the scanner that reads them off
// the window's thread, and the table model with its sorted, filtered view.

#include "filelist/FileListModel.h"
#include "filelist/FileListProxy.h"
#include "filelist/FoldedText.h"
#include "filelist/LengthText.h"
#include "filelist/TagCache.h"
#include "filelist/TagReader.h"
#include "filelist/TagScanner.h"
#include "tests/QtPrinters.h"
#include "tests/tag_fixtures.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>

using namespace tag_fixtures;

namespace {

// Upper limit for each wait on a scanner. A wait ends as soon as its condition holds, so this
// costs time only when a scanner fails to answer, and then the test fails instead of hanging.
constexpr int WaitMs = 30000;
// 50 MiB, or 52428800 bytes. The same size is used from two sides: the text tags beside such a
// picture must still be read, while ReadCover must give back nothing for it.
constexpr size_t HugeCoverBytes = 50 * 1024 * 1024;

// Turns the text into UTF-8, so that it compares directly with the literals here and a failing
// check prints readable text.
std::string Str(const QString &text)
{
    return text.toStdString();
}

// One untagged file of each kind, made once for the whole program and
// copied by the cases that tag it.
class Sources {
public:
    // Built on the first call and kept until the program ends, when the temporary folder is
    // deleted with its files. Tests must not tag these files themselves, because every later
    // CopyOf would then start from a tagged one.
    static Sources &Get()
    {
        static Sources sources;
        return sources;
    }
    // at() throws for a container the constructor did not list, where operator[] would not even
    // compile in this const method.
    QString Of(Container container) const { return Paths.at(container); }

private:
    // Fills the path map first and then writes one file for each entry, so a new container needs
    // only another line here. The audio is 2.0 seconds long, which is what ReadTags checks as
    // about 2000 ms.
    Sources()
    {
        Paths[Container::M4a] = Dir.filePath(QStringLiteral("plain.m4a"));
        Paths[Container::Mp3] = Dir.filePath(QStringLiteral("plain.mp3"));
        Paths[Container::Adts] = Dir.filePath(QStringLiteral("plain.aac"));
        for (const auto &[container, path] : Paths)
            write_audio(Str(path), container, 2.0);
    }
    QTemporaryDir Dir;
    std::map<Container, QString> Paths;
};

// Returns the target path so that a call can stand where the path is needed. A failed copy throws,
// which ends the test at once instead of letting it go on to tag or read a file that is not there.
QString CopyOf(Container container, const QString &to)
{
    // QFile::copy refuses to overwrite, so an earlier file of that name has to go first. If there
    // is none, the failed removal does no harm.
    QFile::remove(to);
    if (!QFile::copy(Sources::Get().Of(container), to))
        throw std::runtime_error("can't copy to " + Str(to));
    // QFile::copy carries the permissions of the source over. Setting them here makes sure the tag
    // helpers can write to the copy.
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return to;
}

// Collects what a scanner delivers until it says it has finished.
struct Delivered {
    // Connect before calling Request, as a signal sent earlier is lost. With Context as the
    // receiver, the lambdas run in the thread that made this object, so Order, ByPath and Finished
    // need no lock even when the scanner emits from another thread.
    explicit Delivered(TagScanner &scanner)
    {
        QObject::connect(&scanner, &TagScanner::TagsRead, &Context, [this](const QList<TagRecord> &batch) {
            for (const TagRecord &record : batch) {
                // Order keeps every delivery, repeats included, while ByPath keeps just the last
                // record of a path. Comparing the size of Order with the number of files therefore
                // shows a file that was answered twice.
                Order << record.Path;
                ByPath[record.Path] = record;
            }
        });
        QObject::connect(&scanner, &TagScanner::Finished, &Context, [this] { ++Finished; });
    }
    // The count runs from the construction of this object, not from the call: after one finished
    // request, waiting for a second takes times = 2. The wait runs the event loop, without which
    // queued deliveries would not arrive. Gives false when the time runs out.
    bool WaitForFinished(int times = 1)
    {
        return QTest::qWaitFor([&] { return Finished >= times; }, WaitMs);
    }
    QStringList Order;
    QHash<QString, TagRecord> ByPath;
    // Counts Finished signals, not files. Context is declared after this and the containers, so it
    // is destroyed first and the connections are gone before the fields that the lambdas write to.
    int Finished = 0;
    // Ends the connections with this record, so that a scanner may outlive it.
    QObject Context;
};

} // namespace

// --- reading one file -------------------------------------------------------

struct ReadCase {
    // Becomes part of the test's name, so it has to be unique within the list and made of letters,
    // digits and underscores.
    const char *name;
    Container container;
    // Tags the file after it is copied; none leaves it untagged.
    std::function<void(const std::string &)> tag;
    // The texts expected in the columns, as UTF-8. They may differ from what was written to the
    // file, as with line breaks, outer spaces or invalid bytes.
    std::string title, artist, album;
    bool readable;
};

// GoogleTest finds this by argument type when it prints a parameter. Without it a failing case
// would be shown as the raw bytes of the struct.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

// Carries no state of its own; each case makes its own folder and file. The cases run as
// Files/ReadTags, apart from the plain ReadTags tests further down.
class ReadTags : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTags, ColumnsShowWhatTheFileHolds)
{
    const ReadCase &c = GetParam();
    QTemporaryDir dir;
    // The copy is called just "file", with no extension, so the reader has to recognise each
    // container by its content.
    const QString path = CopyOf(c.container, dir.filePath(QStringLiteral("file")));
    if (c.tag)
        c.tag(Str(path));

    const FileTags tags = ReadFileTags(path);
    EXPECT_EQ(tags.Readable, c.readable);
    EXPECT_EQ(Str(tags.Title), c.title);
    EXPECT_EQ(Str(tags.Artist), c.artist);
    EXPECT_EQ(Str(tags.Album), c.album);
    // Two seconds of audio, found in the headers, not by decoding.
    EXPECT_NEAR(tags.LengthMs, 2000, 150);
    // Allows 108 to 148, as the length check above allows 1850 to 2150 ms. The tolerance leaves
    // room for headers and for a last frame that does not end exactly at two seconds.
    EXPECT_NEAR(tags.BitRate, 128, 20);
}

// A nullptr tagger gives an empty std::function, which the test skips, so the file stays untagged
// but readable. In invalid_utf8 each of the three bad bytes FF, FE and C3 becomes one U+FFFD,
// written EF BF BD in UTF-8. In markup_and_controls the newline and the tab each become a space,
// and the spaces around the artist are cut off.
INSTANTIATE_TEST_SUITE_P(Files, ReadTags, ::testing::Values(
    ReadCase{ "m4a_untagged", Container::M4a, nullptr, "", "", "", true },
    ReadCase{ "m4a_tagged", Container::M4a,
              [](const std::string &p) { tag_mp4(p, { "Título", "Ærtist", "Albüm", {} }); },
              "Título", "Ærtist", "Albüm", true },
    ReadCase{ "m4a_cover", Container::M4a,
              [](const std::string &p) { tag_mp4(p, { "T", "A", "B", { { fake_jpeg(2000) } } }); },
              "T", "A", "B", true },
    ReadCase{ "m4a_huge_cover", Container::M4a,
              [](const std::string &p) { tag_mp4(p, { "Big", "A", "B", { { fake_jpeg(HugeCoverBytes) } } }); },
              "Big", "A", "B", true },
    ReadCase{ "mp3_untagged", Container::Mp3, nullptr, "", "", "", true },
    ReadCase{ "mp3_id3v23", Container::Mp3,
              [](const std::string &p) { tag_id3v2(p, { "Drei", "Künstler", "Ålbum", {} }, 3); },
              "Drei", "Künstler", "Ålbum", true },
    ReadCase{ "mp3_id3v24_cover", Container::Mp3,
              [](const std::string &p) { tag_id3v2(p, { "Vier", "B", "C", { { fake_jpeg(3000) } } }, 4); },
              "Vier", "B", "C", true },
    // The title sits in the same ID3v2 block as the picture.
    ReadCase{ "mp3_huge_cover", Container::Mp3,
              [](const std::string &p) { tag_id3v2(p, { "Big", "B", "C", { { fake_jpeg(HugeCoverBytes) } } }, 3); },
              "Big", "B", "C", true },
    ReadCase{ "adts_id3v24", Container::Adts,
              [](const std::string &p) { tag_id3v2(p, { "Raw", "Stream", "AAC", {} }, 4); },
              "Raw", "Stream", "AAC", true },
    ReadCase{ "invalid_utf8", Container::Mp3,
              [](const std::string &p) { prepend_raw_id3v24(p, "Bad \xff\xfe\xc3 end", "Good"); },
              "Bad \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd end", "Good", "", true },
    // Markup stays as typed; line breaks and tabs would break the row.
    ReadCase{ "markup_and_controls", Container::M4a,
              [](const std::string &p) { tag_mp4(p, { "<b>bold</b>\nline\ttab", " <img src=x> ", "&amp;", {} }); },
              "<b>bold</b> line tab", "<img src=x>", "&amp;", true }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReadTags, InvalidUtf8DoesNotHideTheRest)
{
    // The exact replacement is TagLib's; what matters is that the text is
    // valid, shows what it can, and the other fields survive.
    QTemporaryDir dir;
    const QString path = CopyOf(Container::Mp3, dir.filePath(QStringLiteral("bad.mp3")));
    // C0 80 is an overlong form of the zero character and not valid UTF-8. The checks below ask
    // only for a title that starts with A and is well formed, and for an artist that is untouched.
    prepend_raw_id3v24(Str(path), "A\xc0\x80Z", "Artist");
    const FileTags tags = ReadFileTags(path);
    EXPECT_TRUE(tags.Title.startsWith(u'A')) << Str(tags.Title);
    EXPECT_TRUE(tags.Title.isValidUtf16());
    EXPECT_EQ(Str(tags.Artist), "Artist");
}

// Each path here has a different reason to fail: wrong content, no content, cut content, no
// regular file, no frame, a folder, and no file at all. The extensions promise audio, so only a
// look at the file itself can tell.
TEST(ReadTags, FilesThatAreNotAudioGiveEmptyColumns)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.m4a"));
    const QString empty = dir.filePath(QStringLiteral("empty.aac"));
    const QString cut = dir.filePath(QStringLiteral("cut.m4a"));
    QFile f(text);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray("Dear diary, this is not audio.\n").repeated(100));
    f.close();
    // Opening for writing creates the file, and the temporary object closes it at the end of the
    // statement, leaving zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    // An MP4 cut in the middle of its header.
    QFile source(Sources::Get().Of(Container::M4a));
    source.open(QIODevice::ReadOnly);
    QFile cutFile(cut);
    cutFile.open(QIODevice::WriteOnly);
    // Takes the first 200 bytes of a good file, so it begins like a real MP4 and then breaks off.
    // The file is closed right after, since buffered bytes might otherwise not be on disk when the
    // reader looks.
    cutFile.write(source.read(200));
    cutFile.close();

    // A FIFO would wait for a writer forever if it were opened.
    const QString fifo = dir.filePath(QStringLiteral("fifo.m4a"));
    // Asserted rather than expected: if the FIFO could not be made, the loop would only test
    // another missing file.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Garbage with no frame in it, larger than any read may cost.
    const QString sparse = dir.filePath(QStringLiteral("sparse.mp3"));
    QFile sparseFile(sparse);
    sparseFile.open(QIODevice::WriteOnly);
    // Growing the file to 64 GiB writes no data, so on a file system with sparse files it takes
    // almost no space. A reader that searched it to the end for a frame would keep the test busy
    // for a very long time.
    sparseFile.resize(qint64(64) * 1024 * 1024 * 1024);
    sparseFile.close();

    for (const QString &path : { text, empty, cut, fifo, sparse, dir.path(),
                                 dir.filePath(QStringLiteral("missing.m4a")) }) {
        SCOPED_TRACE(Str(path));
        const FileTags tags = ReadFileTags(path);
        EXPECT_FALSE(tags.Readable);
        EXPECT_TRUE(tags.Title.isEmpty() && tags.Artist.isEmpty() && tags.Album.isEmpty());
        EXPECT_EQ(tags.LengthMs, 0u);
        // The cover has its own way into the file, so it must turn down the same paths, and must
        // not block on the FIFO either.
        EXPECT_TRUE(ReadCover(path).Data.isEmpty());
    }
}

TEST(ReadCover, FrontCoverOfMp4AndId3v2)
{
    QTemporaryDir dir;
    const std::vector<uint8_t> front = fake_jpeg(5000);
    std::vector<uint8_t> back = fake_jpeg(4000);
    // The back cover differs from the front in length, 4000 bytes against 5000, and in its last
    // byte, so a mix-up can't pass the comparison of the data.
    back.back() = 1;
    const QString m4a = CopyOf(Container::M4a, dir.filePath(QStringLiteral("c.m4a")));
    tag_mp4(Str(m4a), { "T", "", "", { { front } } });
    const QString mp3 = CopyOf(Container::Mp3, dir.filePath(QStringLiteral("c.mp3")));
    // The front cover comes second: it is chosen all the same.
    tag_id3v2(Str(mp3), { "T", "", "", { { back, "image/png", false }, { front, "image/jpeg", true } } }, 3);
    const QString none = CopyOf(Container::Mp3, dir.filePath(QStringLiteral("n.mp3")));

    for (const QString &path : { m4a, mp3 }) {
        const Cover cover = ReadCover(path);
        EXPECT_EQ(cover.Data, QByteArray(reinterpret_cast<const char *>(front.data()), qsizetype(front.size())))
            << Str(path);
        // In the MP3 the back cover is image/png, so this also shows that the type comes from the
        // same picture as the data.
        EXPECT_EQ(Str(cover.MimeType), "image/jpeg");
    }
    EXPECT_TRUE(ReadCover(none).Data.isEmpty());
    EXPECT_TRUE(ReadCover(dir.filePath(QStringLiteral("missing"))).MimeType.isEmpty());
}

// The size limit concerns the picture alone. The last check reads the title of the same file, so a
// reader that gave up on the whole file would fail here.
TEST(ReadCover, AHugeCoverIsNotReturned)
{
    QTemporaryDir dir;
    const QString path = CopyOf(Container::M4a, dir.filePath(QStringLiteral("big.m4a")));
    tag_mp4(Str(path), { "T", "", "", { { fake_jpeg(HugeCoverBytes) } } });
    const Cover cover = ReadCover(path);
    EXPECT_TRUE(cover.Data.isEmpty());
    EXPECT_EQ(ReadFileTags(path).Title, QStringLiteral("T"));
}

// --- texts ------------------------------------------------------------------

TEST(LengthText, MinutesThenHours)
{
    // Zero means no known length and gives an empty text, while 999 ms is a length and gives 0:00.
    // Milliseconds are cut, not rounded: 61999 is 61 seconds, so 1:01. Hours appear from 3600000
    // on: 36061000 is 36061 seconds, 10 hours and 61 seconds, so 10:01:01.
    const std::pair<uint32_t, const char *> cases[] = {
        { 0, "" }, { 999, "0:00" }, { 1000, "0:01" }, { 61999, "1:01" }, { 3599999, "59:59" },
        { 3600000, "1:00:00" }, { 36061000, "10:01:01" },
    };
    for (const auto &[ms, text] : cases)
        EXPECT_EQ(Str(LengthText(ms)), text) << ms;
}

TEST(FoldForSearch, CaseAndAccentsFoldAway)
{
    // Folding does more than lower the case: the single character "ﬁ" becomes the two letters f
    // and i, and a capital sigma at the end of a word becomes the ordinary σ, not the final ς.
    // Slashes, dots and spaces stay, so that paths can be searched.
    const std::pair<const char *, const char *> cases[] = {
        { "Émile", "emile" }, { "ÉMILE", "emile" }, { "Ångström", "angstrom" }, { "ﬁn", "fin" },
        { "/Music/ABC def.m4a", "/music/abc def.m4a" }, { "Ćevapi", "cevapi" }, { "ΣΊΣΥΦΟΣ", "σισυφοσ" },
    };
    for (const auto &[text, folded] : cases)
        EXPECT_EQ(FoldForSearch(QString::fromUtf8(text)).toStdString(), folded) << text;
}

// --- the cache --------------------------------------------------------------

namespace {

// The second number of the stamp is too large for 32 bits and, being odd and above 2^53, has no
// exact double. A cache that stored it as either would change it, and the comparison of stamps
// after reloading would fail. Album is left empty on purpose of no check: an empty field must
// survive too.
TagRecord Record(const QString &path, int64_t size, const QString &title)
{
    TagRecord record;
    record.Path = path;
    record.Stamp = { size, 1700000000123456789 };
    record.Tags.Title = title;
    record.Tags.Artist = QStringLiteral("Ärtist");
    record.Tags.LengthMs = 123456;
    record.Tags.BitRate = 192;
    record.Tags.Readable = true;
    return record;
}

// Another connection that holds the cache file under an exclusive lock,
// with a change of its own under way, until it ends.
class Holder {
public:
    // Qt shares connections by name, so this one needs a name of its own to be a second party to
    // SQLite's locks. The file must already hold the tags table, which means a TagCache has to
    // have opened it before.
    explicit Holder(const QString &file) : Name(QStringLiteral("holder of ") + file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        db.setDatabaseName(file);
        // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first
        // access. Held is true only if opening, locking and updating all worked. Tests assert it,
        // since without the lock they would prove nothing.
        Held = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"))
            && QSqlQuery(db).exec(QStringLiteral("UPDATE tags SET title = 'Held'"));
    }
    // After an earlier End the connection is closed and the rollback here does nothing, so a
    // committed change stays. The QSqlDatabase object inside End is gone by the time the name is
    // removed; one still alive would make Qt warn that the connection is in use.
    ~Holder()
    {
        End(QStringLiteral("ROLLBACK"));
        QSqlDatabase::removeDatabase(Name);
    }
    // Ends the change with COMMIT or ROLLBACK.
    void End(const QString &how)
    {
        // The false keeps Qt from reopening a connection that is already closed, which would make
        // the isOpen check below pointless.
        QSqlDatabase db = QSqlDatabase::database(Name, false);
        if (db.isOpen())
            QSqlQuery(db).exec(how);
        db.close();
    }
    bool Held = false;

private:
    QString Name;
};

QString CacheFileIn(const QString &folder)
{
    return QDir(folder).filePath(QLatin1String(TagCache::FileName));
}

} // namespace

// The folder lies two levels below one that exists, so the cache has to create both. Storing the
// second record again must replace it: two rows are expected at the end, with the title "Two
// again". The inner block closes the first cache before the second reads the file.
TEST(TagCache, KeepsWhatWasStoredAcrossRuns)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("cache/deeper"));
    const TagRecord one = Record(QStringLiteral("/m/ü 1.m4a"), 10, QStringLiteral("One"));
    TagRecord two = Record(QStringLiteral("/m/2.m4a"), 20, QStringLiteral("Two"));
    {
        TagCache cache(folder, QStringLiteral("t1"));
        EXPECT_TRUE(cache.Persistent());
        cache.Store({ one, two });
        two.Tags.Title = QStringLiteral("Two again");
        cache.Store({ two });
    }
    TagCache cache(folder, QStringLiteral("t2"));
    const QHash<QString, TagRecord> all = cache.LoadAll();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[one.Path].Stamp, one.Stamp);
    EXPECT_EQ(all[one.Path].Tags, one.Tags);
    EXPECT_EQ(all[two.Path].Tags, two.Tags);
}

// Being empty and persistent after the damage is not enough, as the new file must also work. So a
// record is stored, the cache closed, and the record read back through a second one.
TEST(TagCache, ADamagedFileIsReplaced)
{
    QTemporaryDir dir;
    QFile garbage(CacheFileIn(dir.path()));
    garbage.open(QIODevice::WriteOnly);
    garbage.write(QByteArray("this is not a database, not even close ").repeated(200));
    garbage.close();
    {
        TagCache cache(dir.path(), QStringLiteral("damaged"));
        EXPECT_TRUE(cache.Persistent());
        EXPECT_TRUE(cache.LoadAll().isEmpty());
        cache.Store({ Record(QStringLiteral("/a"), 1, QStringLiteral("A")) });
    }
    TagCache cache(dir.path(), QStringLiteral("damaged again"));
    EXPECT_EQ(cache.LoadAll().value(QStringLiteral("/a")).Tags.Title, QStringLiteral("A"));
}

// Three caches open the same file in turn: the first fills it, the second meets the lock and works
// without the file, and the third comes after the holder is done. The title "Held" at the end can
// only come from the holder's own update of the row that the first cache stored.
TEST(TagCache, AFileThatAnotherProgramHoldsIsLeftToIt)
{
    QTemporaryDir dir;
    {
        TagCache cache(dir.path(), QStringLiteral("first"));
        cache.Store({ Record(QStringLiteral("/kept"), 1, QStringLiteral("Kept")) });
    }
    Holder holder(CacheFileIn(dir.path()));
    ASSERT_TRUE(holder.Held);
    {
        TagCache cache(dir.path(), QStringLiteral("second"));
        // A cache that can't have its file says so but goes on working: what it stores is still
        // found by its own LoadAll.
        EXPECT_FALSE(cache.Persistent());
        cache.Store({ Record(QStringLiteral("/new"), 2, QStringLiteral("New")) });
        EXPECT_EQ(cache.LoadAll().value(QStringLiteral("/new")).Tags.Title, QStringLiteral("New"));
    }
    // The holder's change, committed after, shows that its file was
    // neither removed nor replaced.
    holder.End(QStringLiteral("COMMIT"));
    TagCache cache(dir.path(), QStringLiteral("third"));
    EXPECT_TRUE(cache.Persistent());
    EXPECT_EQ(cache.LoadAll().value(QStringLiteral("/kept")).Tags.Title, QStringLiteral("Held"));
}

// Here the cache already has its file when the lock comes. That the holder gets an exclusive lock
// at all shows that Store leaves no transaction open behind it.
TEST(TagCache, AFileTakenByAnotherProgramMidwayGivesWayToMemory)
{
    QTemporaryDir dir;
    TagCache cache(dir.path(), QStringLiteral("midway"));
    ASSERT_TRUE(cache.Persistent());
    cache.Store({ Record(QStringLiteral("/before"), 1, QStringLiteral("Before")) });

    Holder holder(CacheFileIn(dir.path()));
    ASSERT_TRUE(holder.Held);

    // The records of the very call that meets the lock must not be lost: "/during" is checked
    // below along with "/after", which is stored once the cache has changed over.
    cache.Store({ Record(QStringLiteral("/during"), 2, QStringLiteral("During")) });
    EXPECT_FALSE(cache.Persistent());
    cache.Store({ Record(QStringLiteral("/after"), 3, QStringLiteral("After")) });
    const QHash<QString, TagRecord> all = cache.LoadAll();
    EXPECT_EQ(all.value(QStringLiteral("/during")).Tags.Title, QStringLiteral("During"));
    EXPECT_EQ(all.value(QStringLiteral("/after")).Tags.Title, QStringLiteral("After"));
}

// --- the scanner ------------------------------------------------------------

namespace {

// A folder of tagged files, each with its own title.
struct Library {
    explicit Library(int count, Container container = Container::M4a)
    {
        for (int i = 0; i < count; ++i) {
            const QString path = Files.filePath(QStringLiteral("song %1.m4a").arg(i));
            CopyOf(container, path);
            // With fewer than ten files all titles have the same length, "Title 0" to "Title 9". A
            // later "Title X" thus replaces one without changing its length, which the cache test
            // relies on.
            tag_mp4(Str(path), { "Title " + std::to_string(i), "Artist", "Album", {} });
            Paths << path;
        }
    }
    QTemporaryDir Files;
    // Kept apart from the audio files and as long-lived as the library, so that scanners made one
    // after another find the same cache.
    QTemporaryDir Cache;
    QStringList Paths;
};

// Sets the access and the modification time, in that order, to a whole second. An ASSERT in a
// helper only leaves the helper, so after a failure the calling test goes on with its next line.
void SetModified(const QString &path, int64_t seconds)
{
    const timespec times[2] = { { seconds, 0 }, { seconds, 0 } };
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

} // namespace

TEST(TagScanner, AnswersEveryFileOnceAndTakesUnchangedOnesFromTheCache)
{
    Library library(6);
    const QString missing = library.Files.filePath(QStringLiteral("gone.m4a"));
    const QString changed = library.Paths[0];
    const QString unchanged = library.Paths[1];
    // Gives both files a known time before the first scan, so that it can be put back exactly
    // after they are tagged again.
    for (const QString &path : { changed, unchanged })
        SetModified(path, 1600000000);
    {
        // The block ends this scanner before the next one is made on the same folder, so the
        // second run has only the cache file to go by.
        TagScanner scanner(library.Cache.path());
        Delivered delivered(scanner);
        scanner.Request(library.Paths + QStringList{ missing });
        ASSERT_TRUE(delivered.WaitForFinished());
        // One answer for each file and one for the missing path. A path that can't be read is
        // answered as well, with Readable false, so no row is left waiting.
        EXPECT_EQ(delivered.Order.size(), library.Paths.size() + 1);
        for (int i = 0; i < library.Paths.size(); ++i)
            EXPECT_EQ(Str(delivered.ByPath[library.Paths[i]].Tags.Title), "Title " + std::to_string(i));
        EXPECT_FALSE(delivered.ByPath[missing].Tags.Readable);
    }

    // Both files get new tags of the same length; only one shows that it
    // changed. The cache answers for the other, which proves it was used.
    tag_mp4(Str(changed), { "Title X", "Artist", "Album", {} });
    tag_mp4(Str(unchanged), { "Title Y", "Artist", "Album", {} });
    // Tagging moved the modification time, and this puts it back. Size and time now match the
    // stored stamp, so the cached "Title 1" is expected although the file says "Title Y". The
    // other file is set one second later and must be read again.
    SetModified(unchanged, 1600000000);
    SetModified(changed, 1600000001);

    TagScanner scanner(library.Cache.path());
    Delivered delivered(scanner);
    scanner.Request(library.Paths);
    ASSERT_TRUE(delivered.WaitForFinished());
    EXPECT_EQ(Str(delivered.ByPath[changed].Tags.Title), "Title X");
    EXPECT_EQ(Str(delivered.ByPath[unchanged].Tags.Title), "Title 1");

    // A second request in the same run reads again what changed since.
    tag_mp4(Str(unchanged), { "Title Z", "Artist", "Album", {} });
    // The time is not put back after this change, so the stamp no longer matches. That a path was
    // already answered by this scanner must not stop it from being read again.
    scanner.Request({ unchanged });
    ASSERT_TRUE(delivered.WaitForFinished(2));
    EXPECT_EQ(Str(delivered.ByPath[unchanged].Tags.Title), "Title Z");
}

TEST(TagScanner, FilesNoLongerListedLeaveTheCache)
{
    Library library(3);
    {
        TagScanner scanner(library.Cache.path());
        Delivered delivered(scanner);
        scanner.Request(library.Paths);
        ASSERT_TRUE(delivered.WaitForFinished());
    }
    const QStringList listed = library.Paths.mid(0, 2);
    {
        TagScanner scanner(library.Cache.path());
        Delivered delivered(scanner);
        scanner.Request(listed);
        // Takes the paths to keep, not those to drop. It is called without waiting for the
        // request, so pruning must not disturb the answers still on their way.
        scanner.PruneCache(listed);
        ASSERT_TRUE(delivered.WaitForFinished());
        // The listed ones were still answered from the cache.
        EXPECT_EQ(Str(delivered.ByPath[listed[1]].Tags.Title), "Title 1");
    }
    // Opened only after the scanner is gone, when its work on the cache file is done. The paths
    // are compared as sets because a hash has no order.
    TagCache cache(library.Cache.path(), QStringLiteral("after pruning"));
    const QHash<QString, TagRecord> left = cache.LoadAll();
    EXPECT_EQ(QSet<QString>(left.keyBegin(), left.keyEnd()), QSet<QString>(listed.begin(), listed.end()));
}

TEST(TagScanner, ADamagedOrHeldCacheCostsNoRow)
{
    Library library(4);
    const QString cacheFile = CacheFileIn(library.Cache.path());
    QFile garbage(cacheFile);
    garbage.open(QIODevice::WriteOnly);
    garbage.write(QByteArray(4096, '\x77'));
    garbage.close();

    // Run twice, first with the damaged file and then with the held one. Both times every file
    // must be answered with its right title, whatever state the cache is in.
    const auto scanAll = [&] {
        TagScanner scanner(library.Cache.path());
        Delivered delivered(scanner);
        scanner.Request(library.Paths);
        EXPECT_TRUE(delivered.WaitForFinished());
        EXPECT_EQ(delivered.ByPath.size(), library.Paths.size());
        for (int i = 0; i < library.Paths.size(); ++i)
            EXPECT_EQ(Str(delivered.ByPath[library.Paths[i]].Tags.Title), "Title " + std::to_string(i));
    };
    scanAll();
    {
        // Shows that the first scan put a working cache in place of the damaged one and filled it.
        // The block closes this connection before the holder asks for its exclusive lock.
        TagCache rebuilt(library.Cache.path(), QStringLiteral("check"));
        EXPECT_EQ(rebuilt.LoadAll().size(), library.Paths.size());
    }

    Holder holder(cacheFile);
    ASSERT_TRUE(holder.Held);
    scanAll();
}

TEST(TagScanner, RowsInViewGoFirst)
{
    QTemporaryDir files;
    QTemporaryDir cache;
    TagScanner scanner(cache.path());
    // Enough files that the last one, unprioritised, would come well after
    // the first full batch of every reader.
    const int bound = scanner.ReaderCount() * 256;
    // With 4 readers, for example, bound is 1024 and there are 3072 files. The two preferred ones
    // are at 1536 and 3071 in the request, both past the bound, so they can only arrive within it
    // by being moved ahead.
    const int fileCount = 3 * bound;
    const QString source = CopyOf(Container::M4a, files.filePath(QStringLiteral("source.m4a")));
    tag_mp4(Str(source), { "Same", "", "", {} });
    QStringList paths;
    for (int i = 0; i < fileCount; ++i) {
        paths << files.filePath(QStringLiteral("%1.m4a").arg(i));
        // Hard links to one tagged file, so thousands of paths cost neither copying nor space.
        // Each link still counts as a file of its own, because the scanner goes by path.
        ASSERT_EQ(link(QFile::encodeName(source).constData(), QFile::encodeName(paths.back()).constData()), 0);
    }
    // At start-up the rows on show come with the request; after a scroll
    // they are named while the rest is being read.
    {
        Delivered delivered(scanner);
        scanner.Request(paths, { paths.back(), paths[fileCount / 2] });
        ASSERT_TRUE(delivered.WaitForFinished());
        ASSERT_EQ(delivered.Order.size(), fileCount);
        EXPECT_LT(delivered.Order.indexOf(paths.back()), bound);
        EXPECT_LT(delivered.Order.indexOf(paths[fileCount / 2]), bound);
    }
    {
        // A new Delivered on the same scanner starts with an empty Order and a count of zero, so
        // waiting for one Finished is right again.
        Delivered delivered(scanner);
        scanner.Request(paths);
        // The readers may already be at work when this call comes, so the check below is looser:
        // with 4 readers the last path must arrive before position 2048 of 3072, where in request
        // order it would be at 3071.
        scanner.Prioritise({ paths.back(), paths[fileCount / 2] });
        ASSERT_TRUE(delivered.WaitForFinished());
        ASSERT_EQ(delivered.Order.size(), fileCount);
        // Whatever was read before the call went out ahead of it; the
        // unread rest came after.
        EXPECT_LT(delivered.Order.indexOf(paths.back()), fileCount - bound);
    }
}

TEST(TagScanner, CoverOnRequest)
{
    QTemporaryDir dir;
    const QString path = CopyOf(Container::M4a, dir.filePath(QStringLiteral("c.m4a")));
    tag_mp4(Str(path), { "T", "", "", { { fake_jpeg(1234) } } });
    TagScanner scanner(dir.filePath(QStringLiteral("cache")));
    // The spy has to exist before the cover is asked for, as it records only what is emitted after
    // it is made.
    QSignalSpy covers(&scanner, &TagScanner::CoverRead);
    scanner.RequestCover(path);
    ASSERT_TRUE(covers.wait(WaitMs));
    EXPECT_EQ(covers.at(0).at(0).toString(), path);
    EXPECT_EQ(covers.at(0).at(1).value<Cover>().Data.size(), 1234);
}

// --- the model and its view -------------------------------------------------

namespace {

// Readable is true even when all texts are empty, which marks a file that was read and has no
// tags. The model shows such a file differently from one not read yet. The stamp keeps its
// default, since the model tests do not look at it.
TagRecord Tagged(const QString &path, const char *title, const char *artist, const char *album,
                  uint32_t lengthMs, uint32_t bitRate)
{
    TagRecord record;
    record.Path = path;
    record.Tags = { QString::fromUtf8(title), QString::fromUtf8(artist), QString::fromUtf8(album),
                    lengthMs, bitRate, true };
    return record;
}

// Five rows in list order, with sizes, titles and lengths that sort apart.
struct Rows {
    // The tags are given in another order than the rows and include a path that is not listed, so
    // the model has to match them by path, not by position.
    Rows()
    {
        const std::pair<const char *, int64_t> files[] = {
            { "/m/b.m4a", 900 }, { "/m/a.m4a", 10000 }, { "/m/Émile.m4a", 20 }, { "/m/c.m4a", 10 }, { "/m/d.m4a", 10000 },
        };
        for (const auto &[path, bytes] : files)
            List.Append(QString::fromUtf8(path), QStringLiteral("%1 Bytes").arg(bytes), bytes);
        List.SetTags({
            Tagged(QStringLiteral("/m/b.m4a"), "Track 10", "Zed", "Mix", 3600000, 320),
            Tagged(QStringLiteral("/m/a.m4a"), "Track 2", "émile", "Mix", 61000, 96),
            Tagged(QStringLiteral("/m/c.m4a"), "éclair", "Abba", "Gold", 5000, 128),
            Tagged(QStringLiteral("/m/d.m4a"), "Fudge", "ABBA", "", 61000, 0),
            Tagged(QStringLiteral("/m/Émile.m4a"), "", "", "", 0, 0),
            Tagged(QStringLiteral("/not/listed.m4a"), "Ghost", "", "", 1, 1),
        });
    }
    // Reads through the view's own indexes, so it gives the rows as a window would show them,
    // sorted and filtered.
    QStringList ShownPaths() const
    {
        QStringList paths;
        for (int row = 0; row < View.rowCount(); ++row)
            paths << View.index(row, FileListModel::PathColumn).data().toString();
        return paths;
    }
    FileListModel List;
    // Declared after List because it takes its address, and so destroyed before it. The tester
    // below follows for the same reason.
    FileListProxy View{ &List };
    // Checks the view at each change it signals and aborts the program if the view breaks the
    // rules of Qt's models. Every test that uses Rows gets this check without asking.
    QAbstractItemModelTester Tester{ &View, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

QStringList Names(std::initializer_list<const char *> names)
{
    QStringList paths;
    for (const char *name : names)
        paths << QStringLiteral("/m/") + QString::fromUtf8(name) + QStringLiteral(".m4a");
    return paths;
}

} // namespace

TEST(FileListModel, ColumnsAndSubItems)
{
    Rows rows;
    const FileListModel &list = rows.List;
    // Makes a new index on each call, so it shows the current text even after rows were added or
    // removed.
    const auto text = [&](int row, int column) { return Str(list.index(row, column).data().toString()); };
    EXPECT_EQ(text(0, FileListModel::TitleColumn), "Track 10");
    EXPECT_EQ(text(0, FileListModel::LengthColumn), "1:00:00");
    EXPECT_EQ(text(0, FileListModel::BitRateColumn), "320 kbit/s");
    EXPECT_EQ(text(3, FileListModel::ArtistColumn), "Abba");
    EXPECT_EQ(text(4, FileListModel::AlbumColumn), "");
    EXPECT_EQ(text(4, FileListModel::BitRateColumn), "");
    // No tags: the Title column shows the file name without its extension.
    EXPECT_EQ(text(2, FileListModel::TitleColumn), "Émile");
    EXPECT_EQ(text(2, FileListModel::LengthColumn), "");
    EXPECT_EQ(text(1, FileListModel::SizeColumn), "10000 Bytes");
    EXPECT_EQ(Str(list.headerData(0, Qt::Horizontal).toString()), "AAC Audio Files");
    EXPECT_EQ(Str(list.headerData(1, Qt::Horizontal).toString()), "File Size");
    // Tags of a path that is not listed add nothing.
    EXPECT_EQ(list.Count(), 5);
    // A file not read yet shows its path and size alone.
    rows.List.Append(QStringLiteral("/m/new.m4a"), QStringLiteral("5 Bytes"), 5);
    EXPECT_EQ(text(5, FileListModel::TitleColumn), "");
    EXPECT_EQ(text(5, FileListModel::SizeColumn), "5 Bytes");
    rows.List.Remove(5);
    EXPECT_EQ(list.RowOf(QStringLiteral("/not/listed.m4a")), -1);

    // Sub-items belong to the file, not to the row number: a.m4a is row 1 here and row 0 once
    // b.m4a is removed, and its path to the WAV must move along. In the same way d.m4a goes from 4
    // to 3.
    rows.List.SetSubItem(1, FileListModel::WavSubItem, QStringLiteral("/tmp/x.wav"));
    rows.List.Remove(0);
    EXPECT_EQ(rows.List.RowOf(QStringLiteral("/m/a.m4a")), 0);
    EXPECT_EQ(rows.List.RowOf(QStringLiteral("/m/d.m4a")), 3);
    EXPECT_EQ(rows.List.RowOf(QStringLiteral("/m/b.m4a")), -1);
    EXPECT_EQ(Str(rows.List.SubItem(0, FileListModel::WavSubItem)), "/tmp/x.wav");
    EXPECT_EQ(Str(rows.List.SubItem(0, FileListModel::SizeSubItem)), "10000 Bytes");
    EXPECT_EQ(Str(rows.List.Tags(0).Artist), "émile");
}

struct SortCase {
    int column;
    // Descending is not simply ascending read backwards. The two files of 10000 bytes come as a, d
    // both ways, because equal rows keep the list order.
    Qt::SortOrder order;
    QStringList expected;
};

TEST(FileListProxy, SortsByEveryColumnAndKeepsTheListOrder)
{
    // Column -1 means unsorted. By title the keys are éclair, Émile (a file name standing in for
    // the missing title), Fudge, Track 2 and Track 10, which gives c, Émile, d, a, b. By artist
    // "Abba" and "ABBA" are equal, so c comes before d as in the list.
    const SortCase cases[] = {
        { -1, Qt::AscendingOrder, Names({ "b", "a", "Émile", "c", "d" }) },
        { FileListModel::PathColumn, Qt::AscendingOrder, Names({ "a", "b", "c", "d", "Émile" }) },
        // Bytes, not the size text; equal sizes keep the list order.
        { FileListModel::SizeColumn, Qt::AscendingOrder, Names({ "c", "Émile", "b", "a", "d" }) },
        { FileListModel::SizeColumn, Qt::DescendingOrder, Names({ "a", "d", "b", "Émile", "c" }) },
        // Accents sort with their letter, and digits as numbers.
        { FileListModel::TitleColumn, Qt::AscendingOrder, Names({ "c", "Émile", "d", "a", "b" }) },
        { FileListModel::ArtistColumn, Qt::AscendingOrder, Names({ "Émile", "c", "d", "a", "b" }) },
        { FileListModel::LengthColumn, Qt::AscendingOrder, Names({ "Émile", "c", "a", "d", "b" }) },
        { FileListModel::BitRateColumn, Qt::DescendingOrder, Names({ "b", "c", "a", "Émile", "d" }) },
    };
    Rows rows;
    const QStringList listOrder = rows.List.Paths();
    for (const SortCase &c : cases) {
        SCOPED_TRACE(c.column);
        rows.View.sort(c.column, c.order);
        EXPECT_EQ(rows.ShownPaths(), c.expected);
        // Takes a first row and a number of rows, not a first and a last one: view rows 1 and 2
        // are expected.
        EXPECT_EQ(rows.View.Paths(1, 2), c.expected.mid(1, 2));
        EXPECT_EQ(rows.List.Paths(), listOrder);
        // ListRow and ViewRow must undo each other for every row on show, and sorting must leave
        // the list's own order alone. Otherwise an action on a row in the window would reach
        // another file.
        for (int view = 0; view < rows.View.rowCount(); ++view) {
            const int listRow = rows.View.ListRow(view);
            EXPECT_EQ(rows.List.Path(listRow), c.expected[view]);
            EXPECT_EQ(rows.View.ViewRow(listRow), view);
        }
    }
}

TEST(FileListProxy, FiltersIgnoringCaseAndAccents)
{
    // The view is not sorted, so matches come in list order. "zedmix" guards the border between
    // fields: b.m4a has the artist Zed and the album Mix, and putting them together without a
    // separator would make a false match.
    const std::pair<const char *, QStringList> cases[] = {
        { "", Names({ "b", "a", "Émile", "c", "d" }) },
        { "EMILE", Names({ "a", "Émile" }) },   // a's artist, and a path
        { "ÉCLAIR", Names({ "c" }) },
        { "abba", Names({ "c", "d" }) },
        { "mix", Names({ "b", "a" }) },
        { "/m/", Names({ "b", "a", "Émile", "c", "d" }) },
        { "zedmix", {} },                     // no match across two fields
        { "nothing", {} },
    };
    Rows rows;
    for (const auto &[needle, expected] : cases) {
        rows.View.SetFilterText(QString::fromUtf8(needle));
        EXPECT_EQ(rows.ShownPaths(), expected) << needle;
        // Asks the other way round as well: ViewRow gives a negative number for a row that the
        // filter hides, and the list itself keeps all its rows.
        for (int row = 0; row < rows.List.Count(); ++row)
            EXPECT_EQ(rows.View.ViewRow(row) >= 0, expected.contains(rows.List.Path(row))) << needle << row;
    }
}

TEST(FileListProxy, TheFilterFindsTheLatestTagsThroughManyChanges)
{
    // Tags read again and again, and rows going, leave old search keys
    // behind, which the list takes back as it goes: the filter must find
    // each row by what it holds now, and by nothing it held before.
    Rows rows;
    // Each round replaces the tags of a and d, and round 20 also removes b. The last round is 39,
    // an odd one, so a ends with the artist "Round 39" and d with "Odd".
    for (int round = 0; round < 40; ++round) {
        const QByteArray artist = "Round " + QByteArray::number(round);
        rows.List.SetTags({ Tagged(QStringLiteral("/m/a.m4a"), "A", artist.constData(), "", 1000, 128),
                            Tagged(QStringLiteral("/m/d.m4a"), "D", round % 2 ? "Odd" : "Even", "", 1000, 128) });
        if (round == 20)
            rows.List.Remove(rows.List.RowOf(QStringLiteral("/m/b.m4a")));
    }
    // "round 38" and "even" were true one round earlier and must find nothing now. "zed" belonged
    // to the removed b, and "abba" finds only c because d lost that artist in round 0.
    const std::pair<const char *, QStringList> cases[] = {
        { "round 39", Names({ "a" }) }, { "round 38", {} }, { "odd", Names({ "d" }) }, { "even", {} },
        { "abba", Names({ "c" }) },     { "zed", {} },      { ".m4a", Names({ "a", "Émile", "c", "d" }) },
    };
    for (const auto &[needle, expected] : cases) {
        rows.View.SetFilterText(QString::fromUtf8(needle));
        EXPECT_EQ(rows.ShownPaths(), expected) << needle;
    }
}

TEST(FileListProxy, RowsAddedAndRemovedTakeTheirPlaceInASortedFilteredView)
{
    Rows rows;
    rows.View.sort(FileListModel::SizeColumn, Qt::AscendingOrder);
    rows.View.SetFilterText(QStringLiteral("m/"));
    rows.List.Append(QStringLiteral("/m/e.m4a"), QStringLiteral("500 Bytes"), 500);
    rows.List.Append(QStringLiteral("/x/hidden.m4a"), QStringLiteral("1 Bytes"), 1);
    // The new row of 500 bytes goes between Émile with 20 and b with 900. The hidden one has the
    // smallest size but lacks "m/" in its path, so it takes no place at all.
    EXPECT_EQ(rows.ShownPaths(), Names({ "c", "Émile", "e", "b", "a", "d" }));
    EXPECT_EQ(rows.View.ViewRow(rows.List.RowOf(QStringLiteral("/x/hidden.m4a"))), -1);

    // Each removal shifts the rows after it, so the row numbers held by the view have to be
    // adjusted. The loop at the end checks that both directions still agree.
    rows.List.Remove(rows.List.RowOf(QStringLiteral("/m/b.m4a")));
    rows.List.Remove(0);   // /m/b.m4a was row 0; this is /m/a.m4a
    EXPECT_EQ(rows.ShownPaths(), Names({ "c", "Émile", "e", "d" }));
    for (int view = 0; view < rows.View.rowCount(); ++view)
        EXPECT_EQ(rows.View.ViewRow(rows.View.ListRow(view)), view);
}

TEST(FileListProxy, ARowAddedToASortedViewLandsWhereASortPutsIt)
{
    // A folder of its own sorts after the files beside it; a title that is
    // not read yet sorts by the file name the column shows.
    const int columns[] = { FileListModel::PathColumn, FileListModel::SizeColumn, FileListModel::TitleColumn,
                            FileListModel::LengthColumn };
    for (const int column : columns) {
        for (const Qt::SortOrder order : { Qt::AscendingOrder, Qt::DescendingOrder }) {
            SCOPED_TRACE(testing::Message() << column << " " << order);
            // Made anew for each column and order, since the rows appended in one round would
            // otherwise be there in the next.
            Rows rows;
            rows.View.sort(column, order);
            rows.List.Append(QStringLiteral("/m/a b/Track 3.m4a"), QStringLiteral("950 Bytes"), 950);
            // Has the same 900 bytes as b.m4a, so this also tests where an equal row is inserted.
            rows.List.Append(QStringLiteral("/m/b.mp3"), QStringLiteral("900 Bytes"), 900);
            // Taken before the second sort, which uses the same column and order. If inserting a
            // row and sorting the whole view used different rules, the two lists would differ.
            const QStringList added = rows.ShownPaths();
            rows.View.sort(column, order);
            EXPECT_EQ(added, rows.ShownPaths());
        }
    }
}

TEST(FileListProxy, TheSelectionFollowsItsFileThroughASort)
{
    Rows rows;
    QItemSelectionModel selection(&rows.View);
    const int listRow = rows.List.RowOf(QStringLiteral("/m/c.m4a"));
    selection.setCurrentIndex(rows.View.index(rows.View.ViewRow(listRow), 0),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // By title descending the order is b, a, d, Émile, c, so the selected c moves from view row 3
    // to 4. The selection must move with it, not stay on row 3, which now shows Émile.
    rows.View.sort(FileListModel::TitleColumn, Qt::DescendingOrder);
    const QModelIndex current = selection.currentIndex();
    EXPECT_EQ(rows.View.ListRow(current.row()), listRow);
    EXPECT_TRUE(selection.isRowSelected(current.row(), QModelIndex()));
}

TEST(FileListProxy, LateTagsMoveRowsOnlyOnRefresh)
{
    Rows rows;
    rows.View.sort(FileListModel::ArtistColumn, Qt::AscendingOrder);
    rows.View.SetFilterText(QStringLiteral("abba"));
    rows.List.SetTags({ Tagged(QStringLiteral("/m/Émile.m4a"), "New", "ABBA", "", 0, 0),
                        Tagged(QStringLiteral("/m/c.m4a"), "éclair", "Queen", "Gold", 5000, 128) });
    // SetTags changes what the rows hold, but neither filters nor sorts again: c still shows under
    // "abba" although its artist is now Queen, and Émile stays hidden. Refresh does both, and with
    // equal artists Émile comes before d as in the list.
    EXPECT_EQ(rows.ShownPaths(), Names({ "c", "d" }));
    rows.View.Refresh();
    EXPECT_EQ(rows.ShownPaths(), Names({ "Émile", "d" }));
}

// What the window asks of the filter between two texts: rows whose tags
// came in are looked at again, a row it keeps in view stays there, and a
// row the program selects is shown until the text changes.
TEST(FileListProxy, RowsLookedAtAgainOrKeptInViewUnderAFilter)
{
    Rows rows;
    rows.View.sort(FileListModel::ArtistColumn, Qt::AscendingOrder);
    rows.View.SetFilterText(QStringLiteral("abba"));
    ASSERT_EQ(rows.ShownPaths(), Names({ "c", "d" }));
    // Looks the row up by path at each use, because the row numbers change when a row is removed
    // further down.
    const auto row = [&](const char *name) { return rows.List.RowOf(Names({ name }).front()); };
    const auto never = [](int) { return false; };

    // Émile now holds the text, c no longer does.
    rows.List.SetTags({ Tagged(QStringLiteral("/m/Émile.m4a"), "New", "ABBA", "", 0, 0),
                        Tagged(QStringLiteral("/m/c.m4a"), "éclair", "Queen", "Gold", 5000, 128) });
    // Only the list rows named here are tested against the text again. The function is asked about
    // a row that no longer matches: c stays because it says so, and goes with the next call, which
    // passes never.
    rows.View.FilterAgain({ row("Émile"), row("c") }, [&](int listRow) { return listRow == row("c"); });
    // c's place is kept from before its tags changed, so only the rows count.
    const QStringList shown = rows.ShownPaths();
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()), QSet<QString>({ Names({ "c" })[0], Names({ "Émile" })[0],
                                                                         Names({ "d" })[0] }))
        << "c stays while it is told to";
    rows.View.FilterAgain({ row("c") }, never);
    EXPECT_EQ(rows.ShownPaths(), Names({ "Émile", "d" }));

    // A row kept in view, at its place in the order; it stays through the
    // rows coming and going before it, and a new text lets it go.
    rows.View.KeepShown(row("b"));
    EXPECT_EQ(rows.ShownPaths(), Names({ "Émile", "d", "b" }));
    rows.View.FilterAgain({ row("b") }, never);
    EXPECT_EQ(rows.ShownPaths(), Names({ "Émile", "d", "b" }));
    rows.List.Remove(row("a"));
    rows.List.Append(QStringLiteral("/m/e.m4a"), QStringLiteral("1 Bytes"), 1);
    EXPECT_EQ(rows.ShownPaths(), Names({ "Émile", "d", "b" }));
    // "abb" matches the same rows as "abba", so the only thing that can change here is the end of
    // the exception for b.
    rows.View.SetFilterText(QStringLiteral("abb"));
    EXPECT_EQ(rows.ShownPaths(), Names({ "Émile", "d" }));
}

TEST(FileListModel, RowsAppendedUnderAHoldReachTheViewInOneInsert)
{
    Rows rows;
    // Rows only watches the view. This second tester watches the list itself, whose own signals
    // are the subject here.
    QAbstractItemModelTester listTester{ &rows.List, QAbstractItemModelTester::FailureReportingMode::Fatal };
    rows.View.sort(FileListModel::SizeColumn, Qt::AscendingOrder);
    rows.View.SetFilterText(QStringLiteral("m/"));
    const QStringList before = rows.ShownPaths();
    QSignalSpy inserted(&rows.List, &QAbstractItemModel::rowsInserted);

    // Held rows are listed at once, but views hear of them only at the end.
    rows.List.HoldInserts(true);
    rows.List.Append(QStringLiteral("/m/e.m4a"), QStringLiteral("500 Bytes"), 500);
    rows.List.Append(QStringLiteral("/x/hidden.m4a"), QStringLiteral("1 Bytes"), 1);
    // During a hold the two counts differ: Count and RowOf know all 7 rows, while rowCount, which
    // views go by, still says 5.
    EXPECT_EQ(rows.List.Count(), 7);
    EXPECT_EQ(rows.List.RowOf(QStringLiteral("/m/e.m4a")), 5);
    EXPECT_EQ(Str(rows.List.Path(6)), "/x/hidden.m4a");
    EXPECT_EQ(rows.List.rowCount(), 5);
    EXPECT_EQ(rows.ShownPaths(), before);
    EXPECT_EQ(inserted.count(), 0);
    rows.List.HoldInserts(false);
    ASSERT_EQ(inserted.count(), 1);
    // The arguments of the signal are the parent, the first row and the last row. Both rows come
    // in a single insert, from 5 to 6, though the filter then hides the second.
    EXPECT_EQ(inserted[0][1].toInt(), 5);
    EXPECT_EQ(inserted[0][2].toInt(), 6);
    EXPECT_EQ(rows.ShownPaths(), Names({ "c", "Émile", "e", "b", "a", "d" }));

    // Any other change to the rows hands the held ones over first, so that
    // no view hears of a row it does not know; the hold goes on after it.
    rows.List.HoldInserts(true);
    rows.List.Append(QStringLiteral("/m/f.m4a"), QStringLiteral("2 Bytes"), 2);
    // The row to be tagged is still held, so it is handed over first and rowCount goes from 7 to
    // 8. Only then can the change of its tags be announced.
    rows.List.SetTags({ Tagged(QStringLiteral("/m/f.m4a"), "Eff", "", "", 1000, 128) });
    EXPECT_EQ(rows.List.rowCount(), 8);
    EXPECT_EQ(Str(rows.List.index(7, FileListModel::TitleColumn).data().toString()), "Eff");
    rows.List.Append(QStringLiteral("/m/g.m4a"), QStringLiteral("3 Bytes"), 3);
    EXPECT_EQ(rows.List.rowCount(), 8);
    // The held g comes in first, making 9 rows, and then b is removed, leaving 8. The equal number
    // before and after does not mean that nothing happened.
    rows.List.Remove(0);
    EXPECT_EQ(rows.List.rowCount(), 8);
    rows.List.HoldInserts(false);
    // One insert for e and the hidden file, one for f and one for g. Ending a hold with nothing
    // left to hand over sends no signal.
    EXPECT_EQ(inserted.count(), 3);
    EXPECT_EQ(rows.ShownPaths(), Names({ "f", "g", "c", "Émile", "e", "a", "d" }));
}

// Has its own main because the tests need an application object for the event loop that waits and
// queued signals run on. The core one is enough, as no window is opened.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
