// One MP3 per chapter of a book: the encoder's --chapters cutting one decode
// into files that join to the book's exact samples, each tagged as a track
// of the book; and the real window asking for it only where a file has
// chapters, naming the files, asking about those that exist, and leaving
// nothing half-made when cancelled.
//
// The books are made here: AAC in MP4 by FFmpeg's libraries, with both kinds
// of MP4 chapters or with only one of them, tagged with TagLib.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/AACUnit.h"
#include "jobs/ChapterSplit.h"
#include "tests/WindowSupport.h"
#include "tests/WindowTest.h"
#include "tests/codec_fixtures.h"
#include "tests/tag_fixtures.h"

namespace {

constexpr int Rate = 44100;

struct BookChapter {
    int64_t startMs;
    std::string title;
};

// The second start falls between samples (5033 ms is 221955.3 samples), so
// the cut is rounded once, and both neighbours must agree on it.
const std::vector<BookChapter> Chapters = {{0, "Opening"}, {2500, "Two / \"quoted\" \u00e9"}, {5033, ""}};
constexpr double BookSeconds = 8.0;

enum class Kinds { Both, QuickTimeOnly, NeroOnly };

void PrintTo(Kinds kind, std::ostream *out)
{
    const char *names[] = {"Both", "QuickTimeOnly", "NeroOnly"};
    *out << names[static_cast<int>(kind)];
}

std::vector<uint8_t> bytesOf(const std::string &text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Replaces the 4-byte box type name at its first place after from with
// "free", which a demuxer passes over; returns where it was, or npos.
size_t freeBox(std::vector<uint8_t> &bytes, const std::string &name, const std::string &followedBy = {})
{
    const std::string text(bytes.begin(), bytes.end());
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        if (!followedBy.empty() && text.compare(at + 8, followedBy.size(), followedBy) != 0)
            continue;
        std::copy_n("free", 4, bytes.begin() + long(at));
        return at;
    }
    return std::string::npos;
}

// A tagged book of BookSeconds with Chapters, of one kind or both, and
// optionally longer chapters (lengthScale times as long).
void writeBook(const std::string &path, Kinds kind, double lengthScale = 1.0)
{
    std::vector<tag_fixtures::Chapter> chapters;
    const int64_t lengthMs = int64_t(BookSeconds * lengthScale * 1000);
    for (size_t i = 0; i < Chapters.size(); ++i)
        chapters.push_back({int64_t(Chapters[i].startMs * lengthScale),
                            i + 1 < Chapters.size() ? int64_t(Chapters[i + 1].startMs * lengthScale) : lengthMs,
                            Chapters[i].title});
    tag_fixtures::write_audio(path, tag_fixtures::Container::M4a, BookSeconds * lengthScale, 128000, chapters);
    tag_fixtures::Tags tags;
    tags.title = "The Book";
    tags.artist = "The Author";
    tags.album = "The Series";
    tags.pictures = {{tag_fixtures::fake_jpeg(2000)}};
    tag_fixtures::tag_mp4(path, tags);

    std::vector<uint8_t> bytes = codec_test::read_file(path);
    if (kind == Kinds::QuickTimeOnly) {
        ASSERT_NE(freeBox(bytes, "chpl"), std::string::npos);
    }
    if (kind == Kinds::NeroOnly) {
        ASSERT_NE(freeBox(bytes, "tref", "chap"), std::string::npos) << "no QuickTime chapter track to take away";
    }
    codec_test::write_file(path, bytes);
}

// Where the encoder test writes chapter number: an odd name.
std::string outputOf(const std::string &folder, int number)
{
    return folder + "/-" + std::to_string(number) + " \"q\" \u00e9.mp3";
}

// The encoder's list: number, title and output, each ended by a NUL byte.
std::string chapterList(const std::vector<std::pair<int, std::string>> &entries, const std::string &folder)
{
    std::string list;
    for (const auto &[number, title] : entries)
        list += std::to_string(number) + '\0' + title + '\0' + outputOf(folder, number) + '\0';
    return list;
}

int64_t cutAt(int64_t ms)
{
    return std::llround(double(ms) * Rate / 1000.0);
}

// Signal to noise, in dB, of got against want from first to last frame.
double snrDb(const codec_test::Pcm &got, const codec_test::Pcm &want, size_t first, size_t last)
{
    double signal = 0, noise = 0;
    const size_t channels = size_t(want.channels);
    for (size_t i = first * channels; i < last * channels && i < got.samples.size(); ++i) {
        signal += double(want.samples[i]) * want.samples[i];
        noise += (double(got.samples[i]) - want.samples[i]) * (double(got.samples[i]) - want.samples[i]);
    }
    return 10 * std::log10(signal / std::max(noise, 1e-12));
}

// The chapters' files of entries, decoded and joined, are the book's
// samples: each exactly as long as its chapter (of a book lengthScale times
// as long as Chapters say), no cut a sample off.
void expectJoinedBook(const std::string &book, const std::string &folder,
                      const std::vector<std::pair<int, std::string>> &entries, double lengthScale = 1.0)
{
    const codec_test::Pcm whole = codec_test::decode_with_ffmpeg(book);
    // The fixture's AAC ends on a whole frame.
    ASSERT_GE(whole.frames(), size_t(BookSeconds * lengthScale * Rate));
    codec_test::Pcm joined;
    joined.channels = whole.channels;
    std::vector<size_t> lengths;
    for (const auto &entry : entries) {
        const codec_test::Pcm part = codec_test::decode_with_ffmpeg(outputOf(folder, entry.first));
        lengths.push_back(part.frames());
        joined.samples.insert(joined.samples.end(), part.samples.begin(), part.samples.end());
    }
    const int64_t second = int64_t(Chapters[1].startMs * lengthScale), third = int64_t(Chapters[2].startMs * lengthScale);
    const std::vector<size_t> want = {size_t(cutAt(second)), size_t(cutAt(third) - cutAt(second)),
                                      whole.frames() - size_t(cutAt(third))};
    EXPECT_EQ(lengths, want);
    ASSERT_EQ(joined.frames(), whole.frames());
    // A cut one sample off would show as noise of about 24 dB below this tone.
    EXPECT_GT(snrDb(joined, whole, 0, whole.frames()), 35.0);
    for (const int64_t ms : {second, third}) {
        const size_t at = size_t(cutAt(ms));
        EXPECT_GT(snrDb(joined, whole, at - 2000, at + 2000), 35.0) << "around the cut at " << ms << " ms";
    }
}

class SplitKinds : public ::testing::TestWithParam<Kinds> {};

// Every kind of MP4 chapters: the chapters' MP3s, decoded and joined, are
// the book's samples, cut where the chapters start; each is tagged as a
// track of the book, with its cover and without chapters of its own.
TEST_P(SplitKinds, ChapterFilesJoinToTheBookAndAreTaggedAsItsTracks)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string book = folder + "/book.m4a";
    ASSERT_NO_FATAL_FAILURE(writeBook(book, GetParam()));
    const std::vector<std::pair<int, std::string>> entries = {{1, "Opening"}, {2, "Two / \"quoted\" \u00e9"},
                                                              {3, "Chapter 3"}};
    const std::string list = folder + "/list";
    codec_test::write_file(list, bytesOf(chapterList(entries, folder)));

    const codec_test::RunResult result = codec_test::run({codec_test::encoder_path(), "--chapters", list, "-i", book});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_NE(result.err.find("Batch: 3 files, "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Batch: finished: 3 done, 0 failed"), std::string::npos) << result.err;

    ASSERT_NO_FATAL_FAILURE(expectJoinedBook(book, folder, entries));
    for (const auto &[number, title] : entries) {
        const std::string path = outputOf(folder, number);
        TagLib::MPEG::File file(path.c_str());
        ASSERT_TRUE(file.isValid() && file.hasID3v2Tag()) << path;
        TagLib::ID3v2::Tag *tag = file.ID3v2Tag();
        EXPECT_EQ(tag->title().to8Bit(true), title);
        EXPECT_EQ(tag->properties()["TRACKNUMBER"].toString().to8Bit(), std::to_string(number) + "/3");
        EXPECT_EQ(tag->album().to8Bit(true), "The Series");
        EXPECT_EQ(tag->artist().to8Bit(true), "The Author");
        EXPECT_EQ(tag->frameList("APIC").size(), 1u) << "the book's cover";
        EXPECT_TRUE(tag->frameList("CHAP").isEmpty() && tag->frameList("CTOC").isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Chapters, SplitKinds, ::testing::Values(Kinds::Both, Kinds::QuickTimeOnly, Kinds::NeroOnly));

// Chapters of many chunks on two cores: the next chapter starts while the
// last chunks of the one before are still encoded, and each chapter's lines
// still come in their order, from its start to its end.
TEST(ChapterList, ChaptersOfManyChunksOverlapAndStillJoinToTheBook)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string book = folder + "/book.m4a";
    constexpr double scale = 3.0;
    ASSERT_NO_FATAL_FAILURE(writeBook(book, Kinds::Both, scale));
    const std::vector<std::pair<int, std::string>> entries = {{1, "a"}, {2, "b"}, {3, "c"}};
    const std::string list = folder + "/list";
    codec_test::write_file(list, bytesOf(chapterList(entries, folder)));
    codec_test::ScopedEnv cores("QUAVERMILL_THREADS", "2");
    codec_test::ScopedEnv chunks("QUAVERMILL_CHUNK_FRAMES", "18");

    const codec_test::RunResult result = codec_test::run({codec_test::encoder_path(), "--chapters", list, "-i", book});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    size_t previousStart = 0;
    for (int number = 1; number <= 3; ++number) {
        const std::string prefix = "Batch: " + std::to_string(number) + "/3 ";
        const size_t start = result.err.find(prefix + "start "), done = result.err.find(prefix + "done");
        ASSERT_TRUE(start != std::string::npos && done != std::string::npos) << result.err;
        EXPECT_LT(start, done) << result.err;
        EXPECT_GE(start, previousStart) << result.err;
        previousStart = start;
    }
    EXPECT_NE(result.err.find("Batch: finished: 3 done, 0 failed"), std::string::npos) << result.err;
    EXPECT_NO_FATAL_FAILURE(expectJoinedBook(book, folder, entries, scale));
}

// A list may leave chapters out, and may name one the book does not have:
// that one fails with the encoder's reason, the others are written.
TEST(ChapterList, ChaptersLeftOutAreSkippedAndAMissingOneFails)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string book = folder + "/-book \u00fc.m4a";
    ASSERT_NO_FATAL_FAILURE(writeBook(book, Kinds::Both));
    const std::string list = folder + "/list";
    codec_test::write_file(list, bytesOf(chapterList({{2, "b"}, {7, "x"}}, folder)));

    const codec_test::RunResult result = codec_test::run({codec_test::encoder_path(), "--chapters", list, "-i", book});
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_NE(result.err.find("Batch: 1/2 done"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Batch: 2/2 failed: " + book + ": the source has no chapter 7: it has 3"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(codec_test::decode_with_ffmpeg(outputOf(folder, 2)).frames(), size_t(cutAt(5033) - cutAt(2500)));
    EXPECT_FALSE(codec_test::file_exists(outputOf(folder, 7)));
    EXPECT_FALSE(codec_test::file_exists(outputOf(folder, 1)));
}

// Command lines that make no sense with --chapters are refused before
// anything is read or written.
TEST(ChapterList, WrongCommandLinesAreRefused)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string good = folder + "/good";
    codec_test::write_file(good, bytesOf(std::string("1\0a\0") + folder + "/a.mp3" + '\0'));
    struct Case {
        const char *name;
        std::string list;   // empty: the good one
        std::vector<std::string> args;
    };
    const std::string out = folder + "/o.mp3";
    const std::vector<Case> cases = {
        {"no input", "", {}},
        {"an output too", "", {"-i", "in.m4a", "-y", out}},
        {"two inputs", "", {"-i", "a.m4a", "-i", "b.m4a"}},
        {"a batch too", "", {"-i", "a.m4a", "--batch", good}},
        {"given twice", "", {"-i", "a.m4a", "--chapters", good}},
        {"not a number", std::string("one\0a\0") + out + '\0', {"-i", "a.m4a"}},
        {"chapter 0", std::string("0\0a\0") + out + '\0', {"-i", "a.m4a"}},
        {"not rising", std::string("2\0a\0") + out + '\0' + "2\0b\0" + out + '\0', {"-i", "a.m4a"}},
        {"no output", std::string("1\0a\0\0", 6), {"-i", "a.m4a"}},
        {"cut short", std::string("1\0a\0", 4), {"-i", "a.m4a"}},
        {"empty", std::string(), {"-i", "a.m4a"}},
        {"MP3 and AAC", std::string("1\0a\0") + out + '\0' + "2\0b\0" + folder + "/b.m4a" + '\0', {"-i", "a.m4a"}},
        {"no VBR in AAC", std::string("1\0a\0") + folder + "/b.m4a" + '\0', {"-q:a", "2", "-i", "a.m4a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string list = good;
        if (!c.list.empty() || std::string(c.name) == "empty") {
            list = folder + "/list";
            codec_test::write_file(list, bytesOf(c.list));
        }
        std::vector<std::string> argv = {codec_test::encoder_path(), "--chapters", list};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const codec_test::RunResult result = codec_test::run(argv);
        EXPECT_EQ(result.exit_code, 2) << result.err;
        EXPECT_FALSE(codec_test::file_exists(out) || codec_test::file_exists(folder + "/a.mp3"));
    }
}

TEST(ChapterNames, AreNumberedTitlesThatAnyFileSystemTakes)
{
    struct Case {
        int number, count;
        QString title, name;
    };
    for (const Case &c : {Case{1, 9, "Opening", "01 Opening.mp3"}, Case{12, 140, "a/b: \"c\"", "012 a_b_ _c_.mp3"},
                          Case{3, 3, "  -dash ü  ", "03 -dash ü.mp3"}, Case{100, 100, "..", "100 .mp3"}}) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(ChapterFileName(c.number, c.count, c.title, ".mp3"), c.name);
    }
    EXPECT_EQ(ChapterFileName(1, 2, QString(300, u'\u00e9'), ".mp3").toUtf8().size(), MaxNameBytes);
    EXPECT_EQ(BookFolderName("/books/My: Book.m4b"), "My_ Book");
}

// The window: AAC to MP3 on a book with chapters, as a user meets it.
class SplitWindow : public qmtest::WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qmtest::LinkComponents(folder));
        form = qmtest::NewWindow(dialogs, folder.executable());
        form->show();
    }

    QString book(const QString &name, double lengthScale = 1.0)
    {
        const QString path = folder.path() + name;
        writeBook(path.toStdString(), Kinds::Both, lengthScale);
        form->AddFile(path, true);
        return path;
    }

    bool runUntilIdle()
    {
        return qmtest::RunUntil([this] { return !qmtest::Busy(*form); },
                                [this] { qmtest::NoteOverlayText(*form, overlayTexts); });
    }

    QStringList entriesOf(const QString &path) const
    {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

const QStringList ChapterNames = {"01 Opening.mp3", "02 Two _ _quoted_ \u00e9.mp3", "03 Chapter 3.mp3"};

// The question comes for a book with chapters and not for a plain file; one
// MP3 per chapter gives the book's folder with the chapters' names, and one
// MP3 is made as ever.
TEST_F(SplitWindow, TheQuestionComesOnlyForChaptersAndEachAnswerDoesWhatItSays)
{
    ASSERT_TRUE(qmtest::Tones().ok);
    const QString out = folder.path() + "out";
    QDir().mkpath(out);
    struct Case {
        const char *name;
        bool chapters;
        int answer;            // to the question, when it comes
        QStringList made;      // in out, folders and files
    };
    for (const Case &c : {Case{"per chapter", true, 1, {"-the _book_"}},
                          Case{"one MP3", true, 0, {"one.mp3"}},
                          Case{"cancelled", true, -1, {}},
                          Case{"no chapters", false, 1, {"one.mp3"}}}) {
        SCOPED_TRACE(c.name);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        form->DeleteToolButtonClick();
        const QString source = c.chapters ? book("-the \"book\".m4b") : copyIn(qmtest::Tones().aac, "tone.aac");
        if (!c.chapters)
            form->AddFile(source, true);
        dialogs.clear();
        dialogs.choiceAnswers = {c.answer};
        dialogs.folderAnswers = {out};
        dialogs.fileAnswers = {out + "/one.mp3"};

        form->AACtoMP3ToolButtonClick();
        ASSERT_TRUE(runUntilIdle());
        const bool asked = !dialogs.shown.empty() && dialogs.shown[0].kind == "choose";
        EXPECT_EQ(asked, c.chapters);
        if (asked) {
            EXPECT_EQ(dialogs.shown[0].text,
                      "\"-the \"book\".m4b\" has 3 chapters. Convert it into one MP3 file, or into one MP3 file per "
                      "chapter in a folder of its own?");
            EXPECT_EQ(dialogs.shown[0].detail, "One MP3\nOne MP3 per chapter");
        }
        EXPECT_EQ(entriesOf(out), c.made);
        if (c.answer == 1 && c.chapters) {
            EXPECT_EQ(entriesOf(out + "/-the _book_"), ChapterNames);
            EXPECT_EQ(dialogs.shown.size(), 2u) << "the question and the folder dialog, nothing more";
            EXPECT_EQ(dialogs.fileDialogStates.back().Folder, QFileInfo(source).absolutePath())
                << "the folder dialog opens where the one MP3 would have gone";
        }
        if (c.made == QStringList{"one.mp3"}) {
            EXPECT_EQ(dialogs.shown.back().kind, "save") << "the one-file steps, unchanged";
            EXPECT_EQ(dialogs.messages().size(), c.chapters ? 1u : 0u);
        }
    }
}

// Chapter files that exist are asked about once, as a batch's are; Skip
// keeps them as they are and writes the others.
TEST_F(SplitWindow, ExistingChapterFilesAreAskedAbout)
{
    const QString out = folder.path() + "out";
    QDir().mkpath(out + "/book");
    qmtest::WriteBytes(out + "/book/02 Two _ _quoted_ \u00e9.mp3", "old");
    book("book.m4b");
    dialogs.choiceAnswers = {1};
    dialogs.folderAnswers = {out};
    dialogs.overwriteAnswers = {OverwriteAnswer::Skip};

    form->AACtoMP3ToolButtonClick();
    ASSERT_TRUE(runUntilIdle());
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].kind, "overwrite");
    EXPECT_TRUE(messages[1].text.startsWith("1 of the 3 files to write exists in \"" + out + "/book\" already."))
        << messages[1].text.toStdString();
    EXPECT_EQ(messages[1].detail, "02 Two _ _quoted_ \u00e9.mp3");
    EXPECT_EQ(qmtest::ReadBytes(out + "/book/02 Two _ _quoted_ \u00e9.mp3"), "old");
    EXPECT_EQ(entriesOf(out + "/book"), ChapterNames);
}

// Cancel in the middle of a split: the chapters finished stay whole, the one
// under way leaves nothing, and the window is idle without a message.
TEST_F(SplitWindow, CancelLeavesNoPartialFile)
{
    // One instance on long chapters, so that the window sees it at work.
    codec_test::ScopedEnv cores("QUAVERMILL_THREADS", "1");
    const QString out = folder.path() + "out";
    QDir().mkpath(out);
    book("long.m4b", 12.0);
    dialogs.choiceAnswers = {1};
    dialogs.folderAnswers = {out};
    // Every text the overlay is given, also one that a quick chapter's end
    // replaces before a look at the overlay could see it.
    QObject::connect(&form->Controller(), &JobController::StatusText, form.get(),
                     [this](const QString &text) { overlayTexts.insert(text); });

    form->AACtoMP3ToolButtonClick();
    ASSERT_TRUE(qmtest::Busy(*form));
    ASSERT_TRUE(qmtest::RunUntil(
        [this] {
            const Batch *batch = form->Controller().RunningBatch();
            return !qmtest::Busy(*form) || (batch && batch->Items().front().ItemState == Batch::State::Done);
        },
        [this] { qmtest::NoteOverlayText(*form, overlayTexts); }));
    ASSERT_TRUE(qmtest::Busy(*form)) << "the split ended before it could be cancelled";
    // A quick chapter may be over before the overlay is given its name;
    // one of them is named while it is under way.
    EXPECT_TRUE(std::any_of(overlayTexts.begin(), overlayTexts.end(), [](const QString &text) {
        for (int i = 0; i < 3; ++i)
            if (text == QStringLiteral("%1 of 3: ").arg(i + 1) + ChapterNames[i])
                return true;
        return false;
    })) << "the batch's overlay names the chapter under way: "
        << QStringList(overlayTexts.begin(), overlayTexts.end()).join(" | ").toStdString();
    qmtest::LogPanel(*form)->CancelButton()->click();
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(dialogs.messages().size() == 1u) << "the question alone";
    const QStringList made = entriesOf(out + "/long");
    ASSERT_FALSE(made.isEmpty());
    EXPECT_LT(made.size(), 3) << "the split was cut short";
    EXPECT_EQ(made.front(), ChapterNames.front());
    EXPECT_EQ(codec_test::decode_with_ffmpeg((out + "/long/" + made.front()).toStdString()).frames(),
              size_t(cutAt(2500 * 12)))
        << "the finished chapter is whole";
    if (made.size() == 2) {
        EXPECT_EQ(made[1], ChapterNames[1]);
        EXPECT_EQ(codec_test::decode_with_ffmpeg((out + "/long/" + made[1]).toStdString()).frames(),
                  size_t(cutAt(5033 * 12) - cutAt(2500 * 12)));
    }
}

}  // namespace
