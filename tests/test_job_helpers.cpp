// Pure helpers of the jobs: the pipe reader, unique temporary names, the
// encoder's progress text and the codec command lines.

#include "codecs/CommandLines.h"
#include "jobs/Batch.h"
#include "settings/Settings.h"
#include "jobs/JobOutput.h"
#include "jobs/Progress.h"
#include "jobs/TempNames.h"
#include "platform/Platform.h"
#include "tests/standins/ChildProcess.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <QFileInfo>
#include <QRegularExpression>

#include <fstream>
#include <memory>
#include <stdexcept>

using qmtest::ChildProcess;
using qmtest::StandinPath;
using qmtest::TempDir;

namespace {

// The chunk size handed to the pipe reader. The expected last chunks below are worked out from it,
// so changing it means reworking those numbers.
constexpr uint32_t ReadBufferSize = 1024;

// Both conversions go through UTF-8, so names with non-ASCII letters survive the round trip
// between Qt strings and the byte strings of the file system.
QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string S(const QString &text)
{
    return text.toStdString();
}

}  // namespace

// A child writes and then keeps running, so its end of the pipe stays open
// (ours does too): a read that waited for more would hang the test.
TEST(ReadJobOutput, DrainsWhatWaitsAndReturnsTheLastChunk)
{
    struct Case {
        size_t written;
        // How many bytes the call should return: the tail left after the full chunks before it.
        // 3000 bytes are two chunks of 1024 and a last one of 952.
        size_t lastChunk;
    };
    // An exact multiple must return its last full chunk, not an empty string: 2048 gives 1024.
    // 60000 bytes leave 608 after 58 chunks, and they fit the 64 KiB that a Linux pipe holds by
    // default, so the child can write them all before anybody reads.
    const std::vector<Case> cases = {
        {3000, 952},
        {2048, 1024},
        {1024, 1024},
        {1, 1},
        {60000, 60000 % ReadBufferSize},
    };
    for (const Case &c : cases) {
        ChildProcess child(qmtest::CommandLineOf(StandinPath("writer"),
                                                 std::vector<std::string>{std::to_string(c.written), "30000"}));
        ASSERT_TRUE(child.started) << child.error.message();
        // The reader takes what is there and does not wait for more. Without this wait it could
        // run after a partial write and end on a different last chunk.
        ASSERT_TRUE(child.waitForOutput(c.written));

        // The chunks before the last one still reach whoever follows the
        // child's progress.
        std::string drained = "before ";
        // The third argument collects the chunks, the returned one included. It starts out
        // non-empty to show that the reader appends to it and does not overwrite it.
        EXPECT_EQ(ReadJobOutput(child.output.read, ReadBufferSize, &drained),
                  qmtest::WriterBytes(c.written - c.lastChunk, c.written))
            << c.written;
        EXPECT_EQ(drained, "before " + qmtest::WriterBytes(0, c.written)) << c.written;
        EXPECT_EQ(platform::BytesWaiting(child.output.read).value(), 0u) << c.written;
        // The pipe is drained but the child still holds it open, so a second read must come back
        // at once with nothing. The collecting argument is optional.
        EXPECT_EQ(ReadJobOutput(child.output.read, ReadBufferSize), "");
    }
}

TEST(ReadJobOutput, EmptyOrBrokenPipeGivesNothing)
{
    // This child writes zero bytes and stays alive, which is the case where a plain blocking read
    // would never return.
    ChildProcess silent(qmtest::CommandLineOf(StandinPath("writer"), std::vector<std::string>{"0", "30000"}));
    ASSERT_TRUE(silent.started) << silent.error.message();
    EXPECT_EQ(ReadJobOutput(silent.output.read, ReadBufferSize), "");
    // An invalid descriptor gives the same empty string as a quiet pipe, so callers cannot tell
    // the two apart by the result.
    EXPECT_EQ(ReadJobOutput(-1, ReadBufferSize), "");
}

// An encoder that writes far more than the pipe holds is drained on every
// poll, runs to its end and leaves its output, and the chunks the window sees
// carry its progress. Which chunk comes last depends on how much the final
// poll finds, so it may start in the middle of a line and hold none.
TEST(ReadJobOutput, FloodingChildIsNeverStalled)
{
    TempDir dir;
    const QString output = Q(dir / "out.aac");
    ChildProcess child(S(EncoderCommandLine(Q(StandinPath("encoder_flood/")), Q(dir / "in.wav"), output)));
    ASSERT_TRUE(child.started) << child.error.message();

    std::string lastOutput;
    bool progressSeen = false;
    // Bounds the loop, so an encoder stuck on a full pipe fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + qmtest::HangGuard;
    for (;;) {
        const std::string text = ReadJobOutput(child.output.read, ReadBufferSize);
        // An ended child can leave output behind in the pipe. A non-empty read therefore goes
        // round again, and the exit code is looked at only after an empty one.
        if (!text.empty()) {
            lastOutput = text;
            // Once seen, progress stays seen: the flag is kept across polls because a later chunk
            // may hold no complete progress text.
            progressSeen = progressSeen || EncoderProgressText(Q(text)).has_value();
        }
        else if (platform::GetExitCodeProcess(child.info) != platform::STILL_ACTIVE)
            break;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the encoder never finished";
        // The pause lets the child fill the pipe between polls, so the loop depends on one call
        // emptying it rather than taking a single chunk.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(platform::GetExitCodeProcess(child.info), 0u);
    EXPECT_GT(platform::FindFileSize(S(output)).value_or(0), 0);
    // However much one poll drains, the string returned is a single chunk and never exceeds the
    // buffer size.
    EXPECT_LE(lastOutput.size(), ReadBufferSize);
    EXPECT_TRUE(progressSeen) << lastOutput;
}

// The window's temporary directory, as TempDir names its files.
class TempFolder {
public:
    // GetTempDir returns its path with a trailing slash. Dropping that one character lets
    // operator/ add its own without doubling it.
    explicit TempFolder(const QString &withSeparator) : m_path(S(withSeparator.chopped(1))) {}
    const std::string &path() const { return m_path; }
    std::string operator/(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

class TempNames : public ::testing::Test {
protected:
    // The order of these three members matters, as they are initialized from top to bottom: the
    // parent folder must exist before TMPDIR can point to it, and TMPDIR must be set before
    // GetTempDir is called. Destruction runs the other way round.
    TempDir parent;
    qmtest::ScopedEnv tmpdir{"TMPDIR", parent.path().c_str()};
    TempFolder dir{GetTempDir()};

    // GetTempDir keeps handing out the same folder until it is removed, so without this the next
    // test in the process would get a folder under a parent that is gone. TearDown runs before the
    // members are destroyed, while the parent still exists.
    void TearDown() override { RemoveTempDir(); }

    QString path(const std::string &name) const { return Q(dir / name); }
    // The name tried for a counter value when song.wav is taken.
    QString CandidateName(uint32_t counter) const
    {
        // The counter becomes eight hexadecimal digits, padded with zeros and in upper case; only
        // the digits are upper-cased, not the path. For 0x1a2b the name is song00001A2B.wav.
        return path("song") + QStringLiteral("%1").arg(counter, 8, 16, QChar(u'0')).toUpper() + ".wav";
    }
    // Takes song.wav and `count` candidates from the current tick count on;
    // returns the tick count taken as the first.
    uint32_t TakeCandidatesFromNow(uint32_t count) const
    {
        qmtest::WriteWholeFile(dir / "song.wav", "taken");
        // The clock is read before the candidates are created, so a search started later begins at
        // this value or after it, inside the taken range as long as the creation was quick enough.
        const uint32_t first = platform::GetTickCount();
        for (uint32_t i = 0; i < count; ++i)
            qmtest::WriteWholeFile(S(CandidateName(first + i)), "");
        return first;
    }
    static uint32_t CounterOf(const QString &name, const QString &prefix)
    {
        // Reverses CandidateName: skips the prefix and reads the eight digits after it as base 16.
        // The prefix must be the full path up to the digits.
        return name.mid(prefix.size(), 8).toUInt(nullptr, 16);
    }
};

// The folder is the window's own, in $TMPDIR: nobody else may enter it, and
// it goes with everything in it.
TEST_F(TempNames, TempDirIsAPrivateFolderInTheTemporaryFolder)
{
    const QString prefix = Q(parent.path() + "/quavermill-" + std::to_string(geteuid()) + "-");
    const QString folder = GetTempDir();
    // The pattern is anchored so that the whole path must match, and the prefix is escaped because
    // the parent's path may hold characters with a meaning in a regular expression.
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(
                                       QRegularExpression::escape(prefix) + "[A-Za-z0-9]{6}/"))
                    .match(folder)
                    .hasMatch())
        << S(folder);
    EXPECT_EQ(GetTempDir(), folder) << "one folder for the window's life";
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a directory would fail the check that
    // follows.
    ASSERT_EQ(lstat(dir.path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask keeps the set-ID and sticky bits as well as the permissions, so the mode must be
    // exactly 0700 with none of them set.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());

    qmtest::WriteWholeFile(dir / "song.wav", "left over");
    // A folder with a file inside shows that the removal goes down the tree; deleting only the
    // top-level files would leave the directory in place.
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0700), 0);
    qmtest::WriteWholeFile(dir / "sub/deeper.wav", "left over");
    RemoveTempDir();
    EXPECT_FALSE(platform::FindFileSize(dir.path()).has_value());
    // This call creates another folder as a side effect, and TearDown removes that one.
    EXPECT_NE(GetTempDir(), folder) << "a new one after the old one went";
}

TEST_F(TempNames, FreeNamesAreKept)
{
    // A bare name is placed in the temporary folder, while a name that already carries an absolute
    // path stays where it points. Quotes, blanks and dollar signs pass through unchanged.
    EXPECT_EQ(GetUniqueFileName("song.wav"), path("song.wav"));
    EXPECT_EQ(GetUniqueFileName("Gr\u00fc\u00dfe \"x\" $y.wav"), path("Gr\u00fc\u00dfe \"x\" $y.wav"));
    EXPECT_EQ(GetUniqueFileName(Q("/elsewhere/song.wav")), Q("/elsewhere/song.wav"));
}

TEST_F(TempNames, TakenNameGetsEightHexDigitsBeforeTheExtension)
{
    struct Case {
        const char *name;
        const char *expectedPattern;  // the part after the folder
    };
    // The digits go before the last dot of the file name. Without an extension a dot still follows
    // them, so README becomes README, eight digits and a dot. The dot in the folder v1.2 must not
    // be mistaken for the start of an extension, and asterisks are plain characters, not
    // wildcards.
    const std::vector<Case> cases = {
        {"song.wav", R"(song[0-9A-F]{8}\.wav)"},
        {"README", R"(README[0-9A-F]{8}\.)"},
        {"v1.2/track", R"(v1\.2/track[0-9A-F]{8}\.)"},
        {"a.b.wav", R"(a\.b[0-9A-F]{8}\.wav)"},
        {"we*ird*.wav", R"(we\*ird\*[0-9A-F]{8}\.wav)"},
        {"st*r/x.wav", R"(st\*r/x[0-9A-F]{8}\.wav)"},
    };
    // The two cases with a folder in their name need it to exist, or the file that takes the name
    // could not be written.
    for (const char *folder : {"v1.2", "st*r"})
        ASSERT_EQ(mkdir((dir / folder).c_str(), 0700), 0);
    for (const Case &c : cases) {
        qmtest::WriteWholeFile(dir / c.name, "taken");
        const QString name = GetUniqueFileName(path(c.name));
        const QRegularExpression expected(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(Q(dir.path() + "/")) + c.expectedPattern));
        EXPECT_TRUE(expected.match(name).hasMatch()) << S(name);
        // The name is only chosen, not reserved: no file exists under it when the call returns.
        EXPECT_FALSE(platform::FindFileSize(S(name)).has_value()) << S(name);
    }
}

// A directory or a dangling link at the name is taken too: the decoder could
// not write there, or would write wherever the link points.
TEST_F(TempNames, AnyEntryCountsAsTaken)
{
    ASSERT_EQ(mkdir((dir / "folder.wav").c_str(), 0700), 0);
    // The link's target is never created, so a check that follows links would report the name as
    // free.
    ASSERT_EQ(symlink((dir / "elsewhere.wav").c_str(), (dir / "link.wav").c_str()), 0);
    EXPECT_NE(GetUniqueFileName("folder.wav"), path("folder.wav"));
    EXPECT_NE(GetUniqueFileName("link.wav"), path("link.wav"));
    // Looking for a free name must not create the file the link points to.
    EXPECT_FALSE(platform::FileExists(dir / "elsewhere.wav"));
}

// Candidates from the current tick count on are all taken, so the name
// found is the first one past them.
TEST_F(TempNames, TakenCandidatesAreSkipped)
{
    constexpr uint32_t Taken = 500;
    const uint32_t first = TakeCandidatesFromNow(Taken);

    const QString name = GetUniqueFileName(path("song.wav"));
    // Measured after the call, so it is an upper bound for how far the clock had moved when the
    // search began. Unsigned subtraction keeps it right even if the tick count wraps to zero in
    // between.
    const uint32_t elapsed = platform::GetTickCount() - first;
    const uint32_t counter = CounterOf(name, path("song"));
    // With first at 1000, the counters 1000 to 1499 are taken. A search that starts anywhere among
    // them must stop at 1500. If the clock has already left that range, the starting point is
    // unknown and only the lower bound can be checked.
    if (elapsed < Taken)
        EXPECT_EQ(counter, first + Taken) << S(name);
    else
        EXPECT_GE(counter - first, Taken) << S(name);
}

TEST_F(TempNames, GivesUpWhenTenThousandCandidatesAreTaken)
{
    constexpr uint32_t Taken = 12000;  // the span tried, and time to spare
    const uint32_t first = TakeCandidatesFromNow(Taken);
    // The limit is 1999 ticks. A search that starts 1999 after first and tries ten thousand names
    // ends at first + 11998, still within the 12000 taken. One that starts much later could run
    // past them and find a free name.
    if (platform::GetTickCount() - first > Taken - 10001)
        GTEST_SKIP() << "creating the candidates took too long to pin the counter";

    try {
        const QString name = GetUniqueFileName(path("song.wav"));
        FAIL() << "got " << S(name);
    } catch (const std::runtime_error &error) {
        // The message shows the pattern of the name, with the literal text {UniqueID} where the
        // digits would go, and not the last candidate tried.
        EXPECT_EQ(std::string(error.what()), "Can't create temp file \"" + dir.path() + "/song{UniqueID}.wav\".");
    }
}

// The WAV's name comes from the source's, cut to a whole character where
// the source's would leave no room for a counter and ".part".
TEST(TempWavName, KeepsShortNamesAndCutsLongOnesAtAWholeCharacter)
{
    // This character takes three bytes in UTF-8, so 21 of them make 63 bytes and a 22nd would pass
    // the limit of 64.
    const QString cjk83(83, QChar(0x97F3));
    // Each of these symbols takes four bytes in UTF-8 but two QChars in a QString. The 64 bytes
    // hold 16 of them, which is why the expected text is the left 32 units; a cut at an odd unit
    // would split a surrogate pair.
    QString emoji;
    for (int i = 0; i < 40; ++i)
        emoji += QString::fromUcs4(U"\U0001F3B5", 1);
    struct Case {
        QString source;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"/music/my song.aac", "my song.wav"},
        {"/music/a.b.m4a", "a.b.wav"},
        {"/music/README", "README.wav"},
        {"/music/" + cjk83 + ".aac", cjk83.left(21) + ".wav"},   // 63 of 64 bytes
        {"/music/" + emoji + ".aac", emoji.left(32) + ".wav"},   // 16 whole characters
        {"/music/" + QString(300, u'x') + ".aac", QString(64, u'x') + ".wav"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TempWavName(c.source), c.expected) << S(c.source);
        // Eight bytes stand for the counter and five for ".part"; 255 is the usual limit for one
        // file name on Linux. The longest result here has 64 + 4 bytes, which makes 81 with both
        // additions.
        EXPECT_LE(TempWavName(c.source).toUtf8().size() + 8 + 5, 255) << S(c.source);
    }
}

TEST(Progress, PosFromCountsFromOne)
{
    struct Case {
        const char *sub;
        const char *s;
        int from;
        int expected;
    };
    // Positions count from one and zero means not found. The search includes the starting
    // position, so "b" from 3 in "abcb" gives 4. A start below one counts as one, a start past the
    // end finds nothing, and an empty search text is never found.
    const std::vector<Case> cases = {
        {"b", "abcb", 1, 2},
        {"b", "abcb", 3, 4},
        {"b", "abcb", 5, 0},
        {"b", "abcb", 99, 0},
        {"x", "abc", 1, 0},
        {"a", "abc", 0, 1},
        {"a", "abc", -3, 1},
        {"abc", "abc", 1, 1},
        {"c", "abc", 3, 3},
        {"", "abc", 1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PosFrom(c.sub, c.s, c.from), c.expected) << c.sub << " in " << c.s << " from " << c.from;
}

TEST(Progress, EncoderTextLiesBetweenSizeAndTime)
{
    // The text between the first "size=" and the "time=" after it, in lower case and without
    // blanks and control characters. A "time=" that comes before "size=" does not count. Markers
    // with nothing between them give an empty string, which differs from no value at all.
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {"size=     512kB time=00:00:01.00 bitrate= 128.0kbits/s", QString("512kb")},
        {"frame=  10 size=    1024kB time=00:01:00.00", QString("1024kb")},
        {"size=  12kB time=1 size=  13kB time=2", QString("12kb")},
        {"size=\t\r 7KB\x01\n time=", QString("7kb")},
        {"size=time=", QString("")},
        {"time=00:00:01.00 bitrate=1", std::nullopt},
        {"time=00:00:01.00 size=  12kB", std::nullopt},
        {"size=  12kB", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[output, expected] : cases)
        EXPECT_EQ(EncoderProgressText(output), expected) << S(output);
}

TEST(Progress, ClockReadsHoursMinutesSecondsAndHundredths)
{
    // The result is in hundredths of a second: 00:09:12.45 is 552 seconds and 45 hundredths, so
    // 55245. Hours may have more than two digits, but minutes and seconds must stay below 60, and
    // a time without its hundredths is refused.
    const std::vector<std::pair<QString, std::optional<int64_t>>> cases = {
        {"00:00:00.00", 0},
        {"00:09:12.45", 55245},
        {"123:00:01.50", 44280150},
        {"00:60:00.00", std::nullopt},
        {"00:00:60.00", std::nullopt},
        {"00:00:01", std::nullopt},
        {"N/A", std::nullopt},
        {"-0:00:01.00", std::nullopt},
        {"00:0a:01.00", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(ParseClock(text), expected) << S(text);
}

// The program's output as it may arrive: lines split across reads, ended by
// "\n", "\r" or nothing at all.
TEST(Progress, LogFollowsLengthPositionAndLastComplaint)
{
    struct Case {
        const char *name;
        std::vector<std::string> chunks;
        // Both are in hundredths of a second, so a length of 00:01:40.00 is 10000. No value means
        // that the output never gave a readable one.
        std::optional<int64_t> duration, position;
        const char *message;
    };
    // Progress and length lines never become the message, and neither does an empty line: "the
    // reason" survives the blank line after it. An unreadable time leaves the earlier position
    // standing rather than clearing it.
    const std::vector<Case> cases = {
        {"whole lines",
         {"Duration: 00:01:40.00\nsize=     100kB time=00:00:25.00 bitrate= 1 speed=1x\n"}, 10000, 2500, ""},
        {"split anywhere",
         {"Dura", "tion: 00:01:40.0", "0\nsize=  1kB ti", "me=00:00:", "50.00 bitrate=", "\n"}, 10000, 5000, ""},
        {"carriage returns", {"size= 1kB time=00:00:01.00\rsize= 2kB time=00:00:02.00\r"}, std::nullopt, 200, ""},
        {"an unreadable time keeps the last one", {"size= 1kB time=00:00:03.00\nsize= 2kB time=N/A\n"}, std::nullopt, 300, ""},
        {"last line without its end",
         {"Duration: 00:00:10.00\nsize= 1kB time=00:00:10.00\naaccodec3.dll: /x/y.mp3: cannot create a file: Permission denied"},
         1000, 1000, "aaccodec3.dll: /x/y.mp3: cannot create a file: Permission denied"},
        {"the last complaint", {"warning one\nsize= 1kB time=00:00:01.00\nthe reason\n\n"}, std::nullopt, 100, "the reason"},
        {"no length, no position", {"hello\n"}, std::nullopt, std::nullopt, "hello"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        JobLog log;
        for (const std::string &chunk : c.chunks)
            log.Append(chunk);
        // Finish has to come before the results are read, because one case ends in a line without
        // its line break and that line must still count as the message.
        log.Finish();
        EXPECT_EQ(log.Duration(), c.duration);
        EXPECT_EQ(log.Position(), c.position);
        EXPECT_EQ(log.LastMessage(), QString(c.message));
    }
}

TEST(CommandLines, EveryPathReachesTheProgramAsOneArgument)
{
    // The paths mix what a shell or a command line splitter would act on: blanks, both kinds of
    // quotes, dollar signs, backticks and backslashes, one of them right before the closing slash.
    const QString appDir = "/opt/q m \"x\" $HOME `id`\\/";
    const QString wav = "/tmp/it's \"a\" $(rm -rf ~) `x`.wav";
    const QString aac = "/home/u/-dash Gr\u00fc\u00dfe\\\\.aac";
    const QString mp3 = "/home/u/--help \"\\\".mp3";

    const QString decoder = DecoderCommandLine(appDir, wav, aac);
    // Splitting must undo the quoting exactly. A character lost or escaped twice would show up as
    // a different or an extra argument.
    EXPECT_EQ(platform::SplitCommandLine(S(decoder)),
              (std::vector<std::string>{S(appDir) + DecoderProgramName, "-o", S(wav), S(aac)}));
    // The options stand bare between the quoted paths, which a check on the split arguments alone
    // could not tell.
    EXPECT_TRUE(decoder.contains("\" -o \""));

    const QString encoder = EncoderCommandLine(appDir, wav, mp3);
    EXPECT_EQ(platform::SplitCommandLine(S(encoder)),
              (std::vector<std::string>{S(appDir) + EncoderProgramName, "-i", S(wav), "-y", S(mp3)}));
    EXPECT_TRUE(encoder.contains("\" -i \"") && encoder.contains("\" -y \""));

    // The quality options come first, each one argument of its own.
    EXPECT_EQ(platform::SplitCommandLine(S(EncoderCommandLine(appDir, wav, mp3, {"-q:a", "0"}))),
              (std::vector<std::string>{S(appDir) + EncoderProgramName, "-q:a", "0", "-i", S(wav), "-y", S(mp3)}));
}

// Ordinary paths, blanks and non-ASCII letters included, need no escaping:
// the line is the items joined by single blanks, each path in double quotes
// and the options bare.
TEST(CommandLines, OrdinaryPathsGiveTheExactLine)
{
    struct Case {
        QString line;
        const char *expected;
    };
    // The options that belong to the command itself stay bare, while arguments passed in as a list
    // are quoted one by one: a bitrate of 320 arrives as "-b:a" "320k".
    const std::vector<Case> cases = {
        {DecoderCommandLine("/opt/quavermill/", "/tmp/song.wav", "/home/me/Music/song.aac"),
         R"("/opt/quavermill/aaccodec2.dll" -o "/tmp/song.wav" "/home/me/Music/song.aac")"},
        {EncoderCommandLine("/opt/quavermill/", "/tmp/song.wav", "/home/me/Music/song.mp3"),
         R"("/opt/quavermill/aaccodec3.dll" -i "/tmp/song.wav" -y "/home/me/Music/song.mp3")"},
        {EncoderCommandLine("/home/me/Quaver Mill/", "/home/me/My Music/Gr\u00fc\u00dfe 1.mp3",
                            "/home/me/My Music/Gr\u00fc\u00dfe 1.aac"),
         "\"/home/me/Quaver Mill/aaccodec3.dll\" -i \"/home/me/My Music/Gr\u00fc\u00dfe 1.mp3\" -y "
         "\"/home/me/My Music/Gr\u00fc\u00dfe 1.aac\""},
        // The default choices add nothing to the line; others go before the paths.
        {EncoderCommandLine("/opt/quavermill/", "/tmp/song.wav", "/home/me/Music/song.mp3",
                            Mp3EncoderArguments(Mp3Quality())),
         R"("/opt/quavermill/aaccodec3.dll" -i "/tmp/song.wav" -y "/home/me/Music/song.mp3")"},
        {EncoderCommandLine("/opt/quavermill/", "/home/me/in.mp3", "/home/me/in.aac",
                            AacEncoderArguments(DefaultAacBitrate)),
         R"("/opt/quavermill/aaccodec3.dll" -i "/home/me/in.mp3" -y "/home/me/in.aac")"},
        {EncoderCommandLine("/opt/quavermill/", "/tmp/song.wav", "/home/me/Music/song.mp3",
                            Mp3EncoderArguments({Mp3Quality::Cbr, 320})),
         R"("/opt/quavermill/aaccodec3.dll" "-b:a" "320k" -i "/tmp/song.wav" -y "/home/me/Music/song.mp3")"},
        {EncoderCommandLine("/opt/quavermill/", "/home/me/in.mp3", "/home/me/in.m4a", AacEncoderArguments(128)),
         R"("/opt/quavermill/aaccodec3.dll" "-b:a" "128k" -i "/home/me/in.mp3" -y "/home/me/in.m4a")"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S(c.line), c.expected);
}

// The built command line, started for real from an application folder with
// an awkward name, hands the child exactly the paths it was given.
TEST(CommandLines, StartedEncoderSeesTheExactPaths)
{
    TempDir dir;
    const std::string appDir = dir / "app \"dir\" $x `y`/";
    ASSERT_EQ(mkdir(appDir.c_str(), 0700), 0);
    // The link carries the encoder's name but leads to a program that records its arguments, so
    // the command line runs unchanged.
    ASSERT_EQ(symlink(StandinPath("argv_dump").c_str(), (appDir + EncoderProgramName).c_str()), 0);
    const std::string dump = dir / "argv";
    // Set before the child is started, since a child takes its environment at that moment.
    qmtest::ScopedEnv env("QM_ARGV_DUMP", dump.c_str());
    const QString input = Q(dir / "in \"1\".wav");
    const QString output = Q(dir / "-out $(id) \u65e5\u672c\\.aac");

    ChildProcess child(S(EncoderCommandLine(Q(appDir), input, output)));
    ASSERT_TRUE(child.started) << child.error.message();
    ASSERT_TRUE(child.waitForExit());
    // The dump ends each argument with a null byte and leaves out the program's own name. The
    // first null is built as a string of length one, because a string literal would end at it.
    const std::string expected = "-i" + std::string(1, '\0') + S(input) + '\0' + "-y" + '\0' + S(output) + '\0';
    EXPECT_EQ(qmtest::ReadWholeFile(dump), expected);
}

namespace {

// Creates the file or cuts an existing one down to the given number of bytes. The folder must
// already exist: the stream reports no error here, and the file would just be missing.
void touch(const std::string &path, size_t size = 0)
{
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

// Compares paths as text only, which is enough where the paths involve no links. The test with a
// link passes its own comparison instead.
bool samePath(const QString &a, const QString &b)
{
    return a == b;
}

int itemsIn(const Batch &batch, Batch::State state)
{
    return static_cast<int>(std::count_if(batch.Items().begin(), batch.Items().end(),
                                          [state](const Batch::Item &item) { return item.ItemState == state; }));
}

}  // namespace

// Targets in the chosen folder: the source's name with the new ending; a
// name that two sources share, or that names a source, is numbered.
TEST(BatchTargets, NamesAreUniqueAndNeverASource)
{
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "a").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir / "b").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir / "out").c_str(), 0700), 0);
    touch(dir / "out/exists.mp3");
    touch(dir / "out/inplace.mp3");
    const QString out = Q(dir / "out");
    struct Case {
        std::vector<std::string> sources;   // under dir
        std::vector<std::string> targets;   // under dir/out
        // How many of the chosen targets are already on disk. Such a target keeps its name and is
        // only counted; just a clash with a source or with another target leads to a number.
        int existing;
    };
    // Numbers skip names already given out: with "song (2)" and "song" both claimed by earlier
    // sources, the next "song" becomes "song (3)". Only the last ending is replaced, so x.tar.aac
    // gives x.tar.mp3.
    const std::vector<Case> cases = {
        {{"a/track 01.aac", "a/track 02.aac"}, {"track 01.mp3", "track 02.mp3"}, 0},
        {{"a/song.aac", "b/song.aac", "b/song.m4a"}, {"song.mp3", "song (2).mp3", "song (3).mp3"}, 0},
        {{"a/song (2).aac", "a/song.aac", "b/song.aac"}, {"song (2).mp3", "song.mp3", "song (3).mp3"}, 0},
        {{"a/x.tar.aac", "a/-lead \"q\" \u00fc.aac", "a/noext"}, {"x.tar.mp3", "-lead \"q\" \u00fc.mp3", "noext.mp3"}, 0},
        {{"a/exists.aac"}, {"exists.mp3"}, 1},
        // Listed in place, by a name that already ends the new way: the
        // output must not be the source itself, nor another source.
        {{"out/inplace.mp3", "a/inplace.aac"}, {"inplace (2).mp3", "inplace (3).mp3"}, 0},
    };
    for (const Case &c : cases) {
        QStringList sources;
        for (const std::string &s : c.sources) {
            // Sources under out were created before the loop; the others are made here, when their
            // case needs them.
            if (s.rfind("out/", 0) != 0)
                touch(dir / s);
            sources << Q(dir / s);
        }
        Batch batch;
        batch.SetSources(sources);
        batch.NameTargets(out, ".mp3", samePath);
        // Stops the test on a wrong count, as the loop below indexes the items by the expected
        // targets.
        ASSERT_EQ(batch.Count(), static_cast<int>(c.targets.size()));
        for (size_t i = 0; i < c.targets.size(); ++i)
            EXPECT_EQ(S(batch.Items()[i].Target), dir / ("out/" + c.targets[i])) << c.sources[i];
        EXPECT_EQ(batch.ExistingTargets(), c.existing) << c.sources[0];
    }
}

TEST(BatchTargets, SameFileByAnotherPathIsNotItsOwnTarget)
{
    TempDir dir;
    touch(dir / "song.mp3");
    ASSERT_EQ(symlink((dir / "song.mp3").c_str(), (dir / "link.mp3").c_str()), 0);
    // A source reached through a link: its target by name is the file itself.
    Batch batch;
    batch.SetSources({Q(dir / "song.mp3"), Q(dir / "other/link.aac")});
    // canonicalFilePath returns an empty string for a file that does not exist, so two missing
    // files would compare as equal. The existence check on the first path rules that out; without
    // it, unused names could look like sources.
    batch.NameTargets(Q(dir.path()), ".mp3", [](const QString &a, const QString &b) {
        return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath() && QFileInfo::exists(a);
    });
    EXPECT_EQ(S(batch.Items()[0].Target), dir / "song (2).mp3");
    EXPECT_EQ(S(batch.Items()[1].Target), dir / "link (2).mp3") << "link.mp3 resolves to a source";
}

// The encoder's batch lines as they arrive, in pieces, with escapes.
TEST(BatchLines, StatesReasonsAndTheFileUnderWay)
{
    TempDir dir;
    Batch batch;
    batch.SetSources({"/m/one.aac", "/m/two\\x.aac", "/m/three.aac", "/m/four.aac"});
    batch.NameTargets(Q(dir.path()), ".mp3", samePath);
    // The first naming is needed to learn the third target's path. Once a file lies there, the
    // second naming finds it, and SkipExisting then marks that item as skipped.
    touch(S(batch.Items()[2].Target));
    batch.NameTargets(Q(dir.path()), ".mp3", samePath);
    batch.SkipExisting();
    const platform::Result<QString> list = batch.WriteListFile(Q(dir.path() + "/"));
    ASSERT_TRUE(list) << list.error().message();
    // The list holds source and target in turn, each ended by a null byte, with backslashes left
    // as they are. The first literal is given its length, 10 characters and the null, as it would
    // otherwise stop before the null.
    EXPECT_EQ(qmtest::ReadWholeFile(S(list.value())),
              std::string("/m/one.aac\0", 11) + dir.path() + "/one.mp3" + '\0' + "/m/two\\x.aac" + '\0' + dir.path()
                  + "/two\\x.mp3" + '\0' + "/m/four.aac" + '\0' + dir.path() + "/four.mp3" + '\0')
        << "the skipped file is left out";

    const std::string out = "Batch: 3 files, 0 bytes\n"
                            "Batch: 1/3 start /m/one.aac\nDuration: 00:00:10.00\nsize= 10kB time=00:00:05.00\r"
                            "Batch: 1/3 done\n"
                            "Batch: 2/3 start /m/two\\\\x.aac\n"
                            "Batch: 2/3 failed: /m/two\\\\x.aac: bad \\x22data\\x22\\x0aend\n"
                            "Batch: 3/3 start /m/four.aac\nDuration: 00:00:10.00\n";
    // Pieces of seven bytes cut through prefixes, escapes and numbers, so the batch must hold back
    // an unfinished line until the rest arrives. substr shortens the last piece by itself.
    for (size_t at = 0; at < out.size(); at += 7)
        batch.Append(std::string_view(out).substr(at, 7));
    using State = Batch::State;
    EXPECT_EQ(batch.Items()[0].ItemState, State::Done);
    EXPECT_EQ(batch.Items()[1].ItemState, State::Failed);
    EXPECT_EQ(S(batch.Items()[1].Reason), "/m/two\\x.aac: bad \"data\"\nend");
    EXPECT_EQ(batch.Items()[2].ItemState, State::Skipped);
    // The encoder counts only the files in its list, so its 3/3 is the fourth item here. Current
    // gives the index among all items, while the status text keeps the encoder's count.
    EXPECT_EQ(batch.Items()[3].ItemState, State::Running);
    EXPECT_EQ(batch.Current(), 3);
    EXPECT_EQ(S(batch.StatusText()), "3 of 3: four.aac");
    // A failed file counts as fully dealt with. Two of three equal shares are 66.7 percent, cut
    // down to 66.
    EXPECT_EQ(batch.Percent(), 66) << "two of three files, all of equal (unknown) size";

    // The encoder ends without a word about the third: it failed.
    batch.Finish("killed");
    // Finish gives its reason only to a file that has no result yet; the earlier failure and the
    // finished file keep theirs, and the skipped one counts as neither.
    EXPECT_EQ(batch.Items()[3].ItemState, State::Failed);
    EXPECT_EQ(S(batch.Items()[3].Reason), "killed");
    EXPECT_EQ(itemsIn(batch, State::Done), 1);
    EXPECT_EQ(itemsIn(batch, State::Failed), 2);
}

TEST(BatchLines, UnescapingLeavesOtherTextAlone)
{
    // Escaped bytes are put together before the text is read as UTF-8, so \xc3\xbc becomes one
    // letter. Hexadecimal digits may be in either case, and an incomplete or invalid escape stays
    // as it was written.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"a\\\\b", "a\\b"},
        {"\\x0a\\x7F", "\n\x7f"},
        {"\\xc3\\xbc", "\u00fc"},
        {"\\x", "\\x"},
        {"\\xZZ", "\\xZZ"},
        {"end\\", "end\\"},
    };
    for (const auto &[escaped, plain] : cases)
        EXPECT_EQ(S(UnescapeBatchText(escaped)), plain) << escaped;
}

// Whole-batch progress weighs each file by its size, and the time left
// follows the pace so far.
TEST(BatchProgress, WeighsFilesByTheirSize)
{
    TempDir dir;
    touch(dir / "small.aac", 1000);
    touch(dir / "large.aac", 3000);
    // Held by pointer so that the test can destroy the batch before its own end and look at what
    // is left on disk.
    auto owned = std::make_unique<Batch>();
    Batch &batch = *owned;
    batch.SetSources({Q(dir / "small.aac"), Q(dir / "large.aac")});
    batch.NameTargets(Q(dir / "out"), ".mp3", samePath);
    ASSERT_TRUE(batch.WriteListFile(Q(dir.path() + "/")));
    EXPECT_EQ(batch.Percent(), 0);
    // With nothing done there is no pace to go by, so there is no estimate, however much time has
    // passed.
    EXPECT_EQ(batch.SecondsLeft(5000), std::nullopt);
    batch.Append("Batch: 2 files, 4000 bytes\nBatch: 1/2 start s\nBatch: 1/2 done\n");
    EXPECT_EQ(batch.Percent(), 25);
    // The argument is in milliseconds and the result in seconds: a quarter of the bytes took 10
    // seconds, so the other three quarters need 30.
    EXPECT_EQ(batch.SecondsLeft(10000), 30);
    EXPECT_EQ(batch.SecondsLeft(500), std::nullopt) << "too early to tell";
    batch.Append("Batch: 2/2 start l\nDuration: 00:01:00.00\nsize= 1kB time=00:00:30.00 bitrate=1\n");
    // The small file's 1000 bytes and half of the large one's 3000 make 2500 of 4000, which is
    // 62.5 percent, cut down to 62.
    EXPECT_EQ(batch.Percent(), 62);
    batch.Append("Batch: 2/2 done\nBatch: finished: 2 done, 0 failed\n");
    EXPECT_EQ(batch.Percent(), 100);
    EXPECT_EQ(S(batch.StatusText()), "");

    // The path is copied before the reset, since the reference to the batch must not be used after
    // it.
    const QString list = batch.ListFile();
    EXPECT_TRUE(QFileInfo::exists(list));
    owned.reset();
    EXPECT_FALSE(QFileInfo::exists(list)) << "the list goes with its batch";
}

// Files converted side by side: each file's own lines carry its place, the
// whole counts what each of them has done, and the earliest one under way is
// the one named.
TEST(BatchProgress, FilesSideBySideCountEach)
{
    TempDir dir;
    Batch batch;
    batch.SetSources({"/m/a.aac", "/m/b.aac", "/m/c.aac"});
    batch.NameTargets(Q(dir.path()), ".mp3", samePath);
    const platform::Result<QString> list = batch.WriteListFile(Q(dir.path() + "/"));
    ASSERT_TRUE(list) << list.error().message();
    // The lines of the two files are mixed on purpose, and the place after "Batch:" tells whose
    // length or position each one is. The warning has no such place; it neither ends the second
    // file nor becomes its reason.
    batch.Append("Batch: 3 files, 0 bytes\nBatch: 1/3 start /m/a.aac\nBatch: 2/3 start /m/b.aac\n"
                 "Batch: 2/3 Duration: 00:01:00.00\nBatch: 1/3 Duration: 00:02:00.00\n"
                 "aaccodec3.dll: /m/b.aac: warning: a damaged frame\n"
                 "Batch: 2/3 size= 1kB time=00:00:30.00\nBatch: 1/3 size= 1kB time=00:00:30.00\n");
    EXPECT_EQ(S(batch.StatusText()), "1 of 3: a.aac");
    EXPECT_EQ(batch.Percent(), 25) << "a quarter of the first and half of the second, of three equal files";
    batch.Append("Batch: 1/3 done\nBatch: 3/3 start /m/c.aac\n");
    EXPECT_EQ(S(batch.StatusText()), "2 of 3: b.aac") << "the earliest still under way";
    // The first file is done, the second half done and the third just started: 1.5 of 3.
    EXPECT_EQ(batch.Percent(), 50);
    batch.Append("Batch: 2/3 failed: broken\nBatch: 3/3 Duration: 00:00:10.00\nBatch: 3/3 size= 1kB time=00:00:05.00\n");
    EXPECT_EQ(S(batch.StatusText()), "3 of 3: c.aac");
    // The failed second file now counts in full, along with the first and half of the third: 2.5
    // of 3 is 83.3 percent, cut down to 83.
    EXPECT_EQ(batch.Percent(), 83);
    EXPECT_EQ(S(batch.Items()[1].Reason), "broken");
    batch.Append("Batch: 3/3 done\nBatch: finished: 2 done, 1 failed\n");
    EXPECT_EQ(batch.Percent(), 100);
    EXPECT_EQ(itemsIn(batch, Batch::State::Done), 2);
    EXPECT_EQ(itemsIn(batch, Batch::State::Failed), 1);
}

TEST(CommandLines, BatchCommandLineSplitsIntoItsItems)
{
    // The extra options come before --batch, as they come before -i for a single file, and the
    // blank in the folder's name must not split the program's path.
    const QString line = BatchCommandLine("/opt/q m/", "/tmp/q-1/batch.list", {"-q:a", "2"});
    EXPECT_EQ(platform::SplitCommandLine(S(line)),
              (std::vector<std::string>{"/opt/q m/aaccodec3.dll", "-q:a", "2", "--batch", "/tmp/q-1/batch.list"}));
}
