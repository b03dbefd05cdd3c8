// The encoder, aaccodec3.dll, run as the window runs it: what it writes for
// each extension, its progress text, and every way it must fail cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include "jobs/Progress.h"
#include "tests/codec_fixtures.h"
#include "tests/standins/ChildProcess.h"

using namespace codec_test;

namespace {

// What the window shows for a piece of encoder output, through the window's
// own parser.
bool window_progress_text(const std::string& output, std::string& text)
{
    const std::optional<QString> progress = EncoderProgressText(QString::fromStdString(output));
    if (progress)
        text = progress->toStdString();
    return progress.has_value();
}

RunResult encode(const std::string& input, const std::string& output, const RunOptions& options = {})
{
    return run({ encoder_path(), "-i", input, "-y", output }, options);
}

uint32_t be32(const std::vector<uint8_t>& b, size_t pos)
{
    return uint32_t(b.at(pos)) << 24 | uint32_t(b.at(pos + 1)) << 16 | uint32_t(b.at(pos + 2)) << 8 |
           b.at(pos + 3);
}

// Offset of the first MPEG audio frame, past an ID3v2 tag.
size_t first_frame(const std::vector<uint8_t>& mp3)
{
    size_t pos = 0;
    if (mp3.size() > 10 && std::memcmp(mp3.data(), "ID3", 3) == 0)
        pos = 10 + (size_t(mp3[6] & 0x7F) << 21 | size_t(mp3[7] & 0x7F) << 14 |
                    size_t(mp3[8] & 0x7F) << 7 | size_t(mp3[9] & 0x7F));
    return pos;
}

TEST(Encoder, Mp3CarriesXingAndLameHeaderAndTrueLength)
{
    TempDir dir;
    const double seconds = 6.0;
    write_wav(dir / "in.wav", WavSpec{ .channels = { { 440, 0.5 }, { 880, 0.5 } }, .seconds = seconds });
    RunResult r = encode(dir / "in.wav", dir / "out.mp3");
    ASSERT_EQ(r.exit_code, 0) << r.err;

    std::vector<uint8_t> mp3 = read_file(dir / "out.mp3");
    const size_t frame = first_frame(mp3);
    ASSERT_EQ(mp3.at(frame), 0xFF);
    // Xing sits after the side information: 32 bytes for MPEG-1 stereo.
    const size_t xing = frame + 4 + 32;
    EXPECT_EQ(std::string(mp3.begin() + xing, mp3.begin() + xing + 4), "Xing") << "VBR header";
    const uint32_t flags = be32(mp3, xing + 4);
    ASSERT_EQ(flags & 0x7, 0x7u) << "frames, bytes and TOC present";
    const uint32_t frames = be32(mp3, xing + 8);
    const uint32_t bytes = be32(mp3, xing + 12);
    EXPECT_NEAR(frames, seconds * 44100 / 1152, 3) << "frame count filled in at the end";
    EXPECT_EQ(bytes, mp3.size() - frame) << "byte count filled in at the end";
    const size_t lame = xing + 16 + 100 + 4;
    EXPECT_EQ(std::string(mp3.begin() + lame, mp3.begin() + lame + 4), "LAME") << "LAME tag";
    // Encoder delay and padding, 12 bits each, for gapless playback.
    const uint32_t delay = (uint32_t(mp3.at(lame + 21)) << 4) | (mp3.at(lame + 22) >> 4);
    EXPECT_GT(delay, 0u);

    MediaInfo info = probe_with_ffmpeg(dir / "out.mp3");
    EXPECT_EQ(info.codec, "mp3");
    EXPECT_TRUE(info.duration_from_header) << "length taken from the Xing header";
    EXPECT_NEAR(info.duration, seconds, 1152.0 * 2 / 44100);
    Pcm pcm = decode_with_ffmpeg(dir / "out.mp3");
    EXPECT_NEAR(double(pcm.frames()), seconds * 44100, 1152) << "gapless length";
}

TEST(Encoder, Mp3IsVariableBitRate)
{
    TempDir dir;
    // Silence, then a chord: a VBR encoder spends very different numbers of bits.
    write_wav(dir / "quiet.wav", WavSpec{ .channels = { { 0, 0 }, { 0, 0 } }, .seconds = 2 });
    write_wav(dir / "loud.wav", WavSpec{ .channels = { { 440, 0.4 }, { 3000, 0.4 } }, .seconds = 2 });
    std::vector<uint8_t> wav = read_file(dir / "quiet.wav");
    std::vector<uint8_t> loud = read_file(dir / "loud.wav");
    wav.insert(wav.end(), loud.begin() + 44, loud.end());
    const uint32_t data_size = uint32_t(wav.size() - 44);
    std::memcpy(&wav[40], &data_size, 4);
    const uint32_t riff_size = uint32_t(wav.size() - 8);
    std::memcpy(&wav[4], &riff_size, 4);
    write_file(dir / "in.wav", wav);
    ASSERT_EQ(encode(dir / "in.wav", dir / "out.mp3").exit_code, 0);

    std::vector<uint8_t> mp3 = read_file(dir / "out.mp3");
    std::set<int> bitrates;
    static const int kbps[] = { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 };
    for (size_t pos = first_frame(mp3); pos + 4 <= mp3.size();) {
        const uint32_t header = be32(mp3, pos);
        ASSERT_EQ(header >> 21, 0x7FFu) << "frame sync at " << pos;
        const int index = (header >> 12) & 0xF;
        ASSERT_GT(index, 0);
        ASSERT_LT(index, 15);
        bitrates.insert(kbps[index]);
        pos += 144000 * kbps[index] / 44100 + ((header >> 9) & 1);
    }
    EXPECT_GE(bitrates.size(), 3u) << "frames of several bit rates";
}

struct AacCase {
    const char* extension;
    const char* format;
    int channels;
};

void PrintTo(const AacCase& c, std::ostream* os)
{
    *os << c.extension << " " << c.channels;
}

class EncoderAac : public ::testing::TestWithParam<AacCase> {};

TEST_P(EncoderAac, IsAacLcAtNinetySixKilobitsPerChannel)
{
    const AacCase c = GetParam();
    TempDir dir;
    WavSpec spec{ .channels = {}, .seconds = 4 };
    for (int i = 0; i < c.channels; i++)
        spec.channels.push_back({ 300.0 + 250 * i, 0.3 });
    write_wav(dir / "in.wav", spec);
    const std::string out = dir / (std::string("out") + c.extension);
    RunResult r = encode(dir / "in.wav", out);
    ASSERT_EQ(r.exit_code, 0) << r.err;

    MediaInfo info = probe_with_ffmpeg(out);
    EXPECT_EQ(info.format, c.format);
    EXPECT_EQ(info.codec, "aac");
    EXPECT_EQ(info.profile, 1) << "AAC-LC";
    EXPECT_EQ(info.channels, c.channels);
    const double kbps = read_file(out).size() * 8.0 / 4.0 / 1000.0;
    EXPECT_NEAR(kbps, 96.0 * c.channels, 96.0 * c.channels * 0.25);
}

INSTANTIATE_TEST_SUITE_P(Formats, EncoderAac,
                         ::testing::Values(AacCase{ ".aac", "aac", 2 }, AacCase{ ".m4a", "mov,mp4,m4a,3gp,3g2,mj2", 2 },
                                           AacCase{ ".MP4", "mov,mp4,m4a,3gp,3g2,mj2", 1 },
                                           AacCase{ ".Aac", "aac", 1 }),
                         [](const auto& info) {
                             std::string name = std::string(info.param.extension + 1) +
                                                std::to_string(info.param.channels);
                             return name;
                         });

TEST(Encoder, ProgressLinesParseAsTheWindowExpects)
{
    TempDir dir;
    // On every core this encode may end within one tick of 500 ms, so the
    // encoder is held still for longer than that once it has started.
    write_wav(dir / "long.wav", WavSpec{ .channels = { { 440, 0.5 }, { 660, 0.5 } }, .seconds = 150 });
    RunResult r = encode(dir / "long.wav", dir / "out.mp3",
                         RunOptions{ .stop_on_output = "Duration:", .pause_ms = 700 });
    ASSERT_EQ(r.exit_code, 0) << r.err;

    const Progress progress = parse_progress(r.err);
    EXPECT_TRUE(progress.has_duration) << r.err;
    EXPECT_TRUE(progress.duration_first) << r.err;
    EXPECT_NEAR(progress.duration, 150.0, 0.005);
    ASSERT_GE(progress.times.size(), 2u) << r.err;
    EXPECT_LE(progress.times.size(), 2 * r.seconds + 2) << "at most twice a second";
    EXPECT_TRUE(std::is_sorted(progress.times.begin(), progress.times.end())) << r.err;
    EXPECT_EQ(progress.times.back(), 150.0) << "the last line reaches the duration";

    std::istringstream lines(r.err);
    std::string line, text;
    long last_kb = -1;
    while (std::getline(lines, line)) {
        if (line.find("size=") == std::string::npos)
            continue;
        ASSERT_TRUE(window_progress_text(line + "\n", text)) << line;
        EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d+kb)"))) << "'" << text << "'";
        const long kb = std::stol(text);
        EXPECT_GE(kb, last_kb);
        last_kb = kb;
    }
    EXPECT_EQ(last_kb, long(read_file(dir / "out.mp3").size() / 1024)) << "last line is final";

    // The window reads whatever has arrived, several lines at once.
    ASSERT_TRUE(window_progress_text(r.err, text));
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d+kb)"))) << text;
}

// MP3 to AAC: the length comes from the MP3's own header, and the progress
// ends where the audio does.
TEST(Encoder, ReportsTheLengthOfAnMp3Input)
{
    TempDir dir;
    write_wav(dir / "in.wav", WavSpec{ .channels = { { 440, 0.5 }, { 660, 0.5 } }, .seconds = 20 });
    ASSERT_EQ(encode(dir / "in.wav", dir / "in.mp3").exit_code, 0);
    RunResult r = encode(dir / "in.mp3", dir / "out.aac");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Progress progress = parse_progress(r.err);
    ASSERT_TRUE(progress.has_duration && progress.duration_first) << r.err;
    EXPECT_NEAR(progress.duration, 20.0, 0.05);
    ASSERT_FALSE(progress.times.empty());
    EXPECT_NEAR(progress.times.back(), progress.duration, 1152.0 / 44100 + 0.01);
}

class EncoderStopped : public ::testing::TestWithParam<StopCase> {};

// Ended by a signal once the work is under way, the encoder leaves the
// folder as it was. Even SIGKILL, which no handler sees: the output has no
// name until it is complete.
TEST_P(EncoderStopped, LeavesTheFolderAsItWas)
{
    TempDir dir;
    expect_stopped_cleanly({ encoder_path(), "-i", long_wav(), "-y", dir / "out.m4a" }, dir / "out.m4a", "size=",
                           GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, EncoderStopped, ::testing::ValuesIn(all_stop_cases()),
                         [](const auto& info) { return stop_case_name(info.param); });

// The window shows a failed job's last line: the error comes after every
// progress line, here a disk that fills up midway (at about three minutes
// of audio, well after the first progress line).
TEST(Encoder, ErrorIsTheLastLineAfterProgress)
{
    TempDir dir;
    const std::string output = dir / "out.aac";
    RunResult r = encode(long_wav(), output, RunOptions{ .file_size_limit = 4 << 20 });
    expect_clean_failure(r, encoder_path(), output, long_wav(), {});
    EXPECT_FALSE(parse_progress(r.err).times.empty()) << "progress before the failure: " << r.err;
    EXPECT_NE(last_line(r.err).find(": cannot write the output: File too large"), std::string::npos) << r.err;
}

// An input cut short while it is read is a failure, not the end of its audio.
TEST(Encoder, AnInputCutShortWhileReadIsAFailure)
{
    TempDir dir;
    const std::string input = dir / "in.wav";
    RunResult r = encode(input, dir / "out.aac", copy_long_wav_cut_while_read(input));
    expect_clean_failure(r, encoder_path(), dir / "out.aac", input, {});
    EXPECT_NE(last_line(r.err).find(": cannot read the input: it shrank from "), std::string::npos) << r.err;
}

// A LIST INFO entry that states 2 GB in a file of some kilobytes is bounded
// by the file: nothing near that size is allocated, and the audio is encoded.
TEST(Encoder, AChunkLargerThanTheFileIsBoundedByIt)
{
    for (const bool rf64 : { false, true }) {
        TempDir dir;
        write_wav(dir / "in.wav", WavSpec{ .seconds = 0.5, .rf64 = rf64 });
        append_oversized_info(dir / "in.wav", 0x7FFFFFF0);
        RunResult r = encode(dir / "in.wav", dir / "out.mp3");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        // Half a second, and the MP3's own delay and padding of a frame or two.
        EXPECT_NEAR(probe_with_ffmpeg(dir / "out.mp3").duration, 0.5, 0.06);
        // Half of what the file states, room enough for a sanitizer's shadow memory.
        EXPECT_LT(r.max_rss_kb, 1024 * 1024) << "peak memory in KiB, rf64 " << rf64;
    }
}

TEST(Encoder, KeepsTheModeOfTheFileItReplaces)
{
    TempDir dir;
    write_wav(dir / "in.wav", WavSpec{ .seconds = 0.5 });
    write_text(dir / "out.mp3", "old");
    ASSERT_EQ(chmod((dir / "out.mp3").c_str(), 0640), 0);
    ASSERT_EQ(encode(dir / "in.wav", dir / "out.mp3").exit_code, 0);
    struct stat st;
    ASSERT_EQ(stat((dir / "out.mp3").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(Encoder, WindowReadsTheAmountWritten)
{
    std::string text;
    ASSERT_TRUE(window_progress_text("size=     512kB time=00:00:12.34 bitrate= 320.0kbits/s speed=40.1x\r", text));
    EXPECT_EQ(text, "512kb");
}

TEST(Encoder, OverwritesAnExistingOutput)
{
    TempDir dir;
    write_wav(dir / "in.wav", WavSpec{ .seconds = 1 });
    write_text(dir / "out.aac", "old content that must go");
    RunResult r = encode(dir / "in.wav", dir / "out.aac");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(probe_with_ffmpeg(dir / "out.aac").codec, "aac");
}

TEST(Encoder, ReplacesTheFileThatASymlinkNamesAndKeepsTheLink)
{
    TempDir dir;
    write_wav(dir / "in.wav", WavSpec{ .seconds = 1 });
    write_text(dir / "real.mp3", "old");
    ASSERT_EQ(symlink("real.mp3", (dir / "link.mp3").c_str()), 0);
    ASSERT_EQ(encode(dir / "in.wav", dir / "link.mp3").exit_code, 0);
    struct stat st;
    ASSERT_EQ(lstat((dir / "link.mp3").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(probe_with_ffmpeg(dir / "real.mp3").codec, "mp3");
}

// Another local user plants, in a sticky folder that both may write, a link
// from the name an output will take to a file of ours. The encoder never
// writes through it, whether the link stood there before it started or came
// while it worked: that file is refused with its reason, and in a batch the
// other files are converted.
class EncoderForeignLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "playing another user needs root, to drop to uid 65534";
        ASSERT_EQ(chmod(shared.path().c_str(), 01777), 0);
        write_wav(home / "in.wav", WavSpec{ .seconds = 0.5 });
        write_text(victim, "mine alone");
    }

    void plant(const std::string& at) const
    {
        const int attempt = qmtest::AsAnotherUser([&] { return symlink(victim.c_str(), at.c_str()) == 0 ? 0 : 3; });
        ASSERT_EQ(attempt, 0) << "2: could not drop to uid 65534, 3: could not plant the link";
    }

    void expect_refused(const RunResult& r, const std::string& at) const
    {
        EXPECT_NE(r.err.find(": " + at + ": cannot write the output: it is a symbolic link that another user owns"),
                  std::string::npos)
            << r.err;
        struct stat st;
        ASSERT_EQ(lstat(at.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is left as it was";
        EXPECT_EQ(read_file(victim), std::vector<uint8_t>({ 'm', 'i', 'n', 'e', ' ', 'a', 'l', 'o', 'n', 'e' }));
        for (const std::string& name : shared.entries())
            EXPECT_EQ(name.rfind(".aaccodec", 0), std::string::npos) << name;
    }

    TempDir shared, home;
    const std::string victim = home / "important";
};

TEST_F(EncoderForeignLink, PlantedBeforeARunIsRefused)
{
    plant(shared / "song.mp3");
    RunResult r = encode(home / "in.wav", shared / "song.mp3");
    expect_own_failure_exit(r);
    expect_refused(r, shared / "song.mp3");
}

TEST_F(EncoderForeignLink, PlantedInABatchFailsOnlyItsOwnFile)
{
    plant(shared / "song.mp3");
    RunResult r = run({ encoder_path(), "-i", home / "in.wav", "-y", shared / "a.mp3", "-i", home / "in.wav", "-y",
                        shared / "song.mp3", "-i", home / "in.wav", "-y", shared / "b.aac" });
    EXPECT_EQ(r.exit_code, 1) << r.err;
    expect_refused(r, shared / "song.mp3");
    EXPECT_NE(r.err.find("Batch: 2/3 failed: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Batch: finished: 2 done, 1 failed"), std::string::npos) << r.err;
    EXPECT_EQ(probe_with_ffmpeg(shared / "a.mp3").codec, "mp3");
    EXPECT_EQ(probe_with_ffmpeg(shared / "b.aac").codec, "aac");
}

// The link comes once the output has been checked and is being written: the
// encoder is held as it begins twenty seconds of audio, far more than it can
// encode in the moment before the hold.
TEST_F(EncoderForeignLink, PlantedWhileItWorksIsRefused)
{
    const std::string at = shared / "late.aac";
    write_wav(home / "long.wav", WavSpec{ .seconds = 20 });
    RunResult r = encode(home / "long.wav", at,
                         RunOptions{ .stop_on_output = "Duration:", .while_held = [&](pid_t) { plant(at); } });
    expect_own_failure_exit(r);
    expect_refused(r, at);
}

// A link of the user's own may lead through further links of theirs; the
// file at the end is replaced and the links are kept.
TEST(Encoder, FollowsAChainOfTheUsersOwnLinks)
{
    TempDir dir;
    write_wav(dir / "in.wav", WavSpec{ .seconds = 0.5 });
    ASSERT_EQ(mkdir((dir / "music").c_str(), 0755), 0);
    write_text(dir / "music/real.mp3", "old");
    ASSERT_EQ(symlink("music/real.mp3", (dir / "hop.mp3").c_str()), 0);
    ASSERT_EQ(symlink((dir / "hop.mp3").c_str(), (dir / "link.mp3").c_str()), 0);
    ASSERT_EQ(symlink("nowhere.mp3", (dir / "dangling.mp3").c_str()), 0);
    RunResult r = encode(dir / "in.wav", dir / "link.mp3");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(probe_with_ffmpeg(dir / "music/real.mp3").codec, "mp3");
    // A link that names nothing is replaced by the file, as before.
    r = encode(dir / "in.wav", dir / "dangling.mp3");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    struct stat st;
    for (const char* name : { "hop.mp3", "link.mp3" }) {
        ASSERT_EQ(lstat((dir / name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << name;
    }
    ASSERT_EQ(lstat((dir / "dangling.mp3").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST(Encoder, FailureKeepsAnExistingOutputAsItWas)
{
    TempDir dir;
    write_file(dir / "noise.mp3", random_bytes(20000, 7));
    write_text(dir / "out.mp3", "previous file");
    RunResult r = encode(dir / "noise.mp3", dir / "out.mp3");
    expect_own_failure_exit(r);
    EXPECT_EQ(read_file(dir / "out.mp3"), std::vector<uint8_t>({ 'p', 'r', 'e', 'v', 'i', 'o', 'u', 's', ' ', 'f', 'i', 'l', 'e' }));
}

TEST(Encoder, OddFileNamesWork)
{
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "a folder with blanks").c_str(), 0755), 0);
    const std::string folder = dir / "a folder with blanks";
    const std::string names[][2] = {
        { "-starts with dash.wav", "-out \"quoted\" ünïcødé ♪.mp3" },
        { "\"quoted\".wav", "-.m4a" },
        { "ünïcødé Ωmega.wav", "--y.aac" },
        { "-i", "-y.mp3" },
        { "-", "- .mp3" },
        { "pipe:0", "file:out.aac" },
    };
    for (const auto& [in, out] : names) {
        write_wav(folder + "/" + in, WavSpec{ .seconds = 0.5 });
        // Relative names, so the leading "-" reaches the program as it is.
        RunResult r = encode(in, out, RunOptions{ .cwd = folder });
        EXPECT_EQ(r.exit_code, 0) << in << " -> " << out << ": " << r.err;
        EXPECT_GT(read_file(folder + "/" + out).size(), 0u) << out;
    }
}

TEST(Encoder, AcceptsTheOptionsInEitherOrder)
{
    TempDir dir;
    write_wav(dir / "in.wav", WavSpec{ .seconds = 0.5 });
    RunResult r = run({ encoder_path(), "-y", dir / "out.mp3", "-i", dir / "in.wav" });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(file_exists(dir / "out.mp3"));
}

// Each case prepares its input and output in a fresh folder.
struct BadCase {
    const char* name;
    std::string input;
    std::string output;
    void (*prepare)(const TempDir& dir);
    RunOptions options;
    bool needs_permissions = false;
};

void wav_input(const TempDir& dir)
{
    write_wav(dir / "in.wav", WavSpec{ .seconds = 3 });
}

void huge_rate_input(const TempDir& dir)
{
    write_wav(dir / "fast.wav", WavSpec{ .sample_rate = 16759680, .seconds = 0.01 });
}

const BadCase bad_cases[] = {
    { "MissingInput", "missing.wav", "out.mp3", [](const TempDir&) {} },
    { "EmptyFile", "empty.wav", "out.mp3", [](const TempDir& d) { write_text(d / "empty.wav", ""); } },
    { "RandomBytes", "noise.mp3", "out.aac",
      [](const TempDir& d) { write_file(d / "noise.mp3", random_bytes(50000, 1)); } },
    { "TruncatedWav", "cut.wav", "out.mp3",
      [](const TempDir& d) {
          wav_input(d);
          std::vector<uint8_t> bytes = read_file(d / "in.wav");
          bytes.resize(30);
          write_file(d / "cut.wav", bytes);
      } },
    { "TextNamedMp3", "notes.mp3", "out.m4a",
      [](const TempDir& d) { write_text(d / "notes.mp3", "These are not the droids.\nJust text.\n"); } },
    { "UnknownExtension", "in.wav", "out.ogg", wav_input },
    { "NoExtension", "in.wav", "out", wav_input },
    { "ExtensionOnlyOnTheFolder", "in.wav", "dir.mp3/out", [](const TempDir& d) {
          wav_input(d);
          mkdir((d / "dir.mp3").c_str(), 0755);
      } },
    { "MissingTargetFolder", "in.wav", "nowhere/out.mp3", wav_input },
    { "UnwritableTargetFolder", "in.wav", "locked/out.mp3",
      [](const TempDir& d) {
          wav_input(d);
          mkdir((d / "locked").c_str(), 0555);
      },
      RunOptions{ .drop_dac_override = true }, true },
    { "TargetIsAFolder", "in.wav", "folder.mp3",
      [](const TempDir& d) {
          wav_input(d);
          mkdir((d / "folder.mp3").c_str(), 0755);
      } },
    { "FullDisk", "in.wav", "out.aac", wav_input, RunOptions{ .file_size_limit = 8192 } },
    { "InputIsAFolder", "folder.wav", "out.mp3",
      [](const TempDir& d) { mkdir((d / "folder.wav").c_str(), 0755); } },
    // A header that claims a rate or channels that no audio has gave an
    // empty or near-empty file and exit 0.
    { "RateOfNoAudioToAac", "fast.wav", "out.aac", huge_rate_input },
    { "RateOfNoAudioToMp3", "fast.wav", "out.mp3", huge_rate_input },
    { "RateOfNoAudioToM4a", "fast.wav", "out.m4a", huge_rate_input },
    { "OneHertz", "slow.wav", "out.mp3",
      [](const TempDir& d) { write_wav(d / "slow.wav", WavSpec{ .sample_rate = 1, .seconds = 200 }); } },
    { "NoChannels", "none.wav", "out.aac",
      [](const TempDir& d) {
          wav_input(d);
          std::vector<uint8_t> bytes = read_file(d / "in.wav");
          bytes[22] = bytes[23] = 0;
          write_file(d / "none.wav", bytes);
      } },
    { "TooManyChannels", "many.wav", "out.aac",
      [](const TempDir& d) {
          write_wav(d / "many.wav", WavSpec{ .sample_rate = 8000,
                                             .channels = std::vector<Tone>(65, Tone{ 440, 0.1 }),
                                             .seconds = 0.5 });
      } },
    { "NoAudioFrames", "header.wav", "out.mp3",
      [](const TempDir& d) { write_wav(d / "header.wav", WavSpec{ .seconds = 0 }); } },
};


void PrintTo(const BadCase& c, std::ostream* os)
{
    *os << c.name;
}

class EncoderBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(EncoderBadInput, FailsCleanly)
{
    const BadCase& c = GetParam();
    if (c.needs_permissions && !permissions_can_be_enforced())
        GTEST_SKIP() << "this process cannot make a folder unwritable for its child";
    TempDir dir;
    c.prepare(dir);
    const std::string input = dir / c.input;
    const std::string output = dir / c.output;
    const std::vector<uint8_t> before = read_file(input);
    RunResult r = encode(input, output, c.options);
    expect_clean_failure(r, encoder_path(), output, input, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, EncoderBadInput, ::testing::ValuesIn(bad_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same file by any name: the same path, another spelling, a symbolic
// link and a hard link. The input must stay as it was.
class EncoderSameFile : public ::testing::TestWithParam<const char*> {};

TEST_P(EncoderSameFile, RefusesAndKeepsTheInput)
{
    const std::string how = GetParam();
    TempDir dir;
    // An MP3 input, so that the output's extension is a valid one.
    write_wav(dir / "in.wav", WavSpec{ .seconds = 1 });
    ASSERT_EQ(encode(dir / "in.wav", dir / "song.mp3").exit_code, 0);
    const std::string input = dir / "song.mp3";
    std::string output = input;
    if (how == "Spelling") {
        ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
        output = dir.path() + "/./sub/../song.mp3";
    } else if (how == "Symlink") {
        output = dir / "link.mp3";
        ASSERT_EQ(symlink(input.c_str(), output.c_str()), 0);
    } else if (how == "HardLink") {
        output = dir / "hard.mp3";
        ASSERT_EQ(link(input.c_str(), output.c_str()), 0);
    }
    const std::vector<uint8_t> before = read_file(input);

    RunResult r = encode(input, output);
    expect_own_failure_exit(r);
    EXPECT_NE(r.err.find("aaccodec3.dll: "), std::string::npos) << r.err;
    EXPECT_TRUE(read_file(input) == before) << "input changed";
    EXPECT_TRUE(read_file(output) == before) << "output path changed";
    for (const std::string& name : dir.entries()) {
        EXPECT_EQ(name.rfind(".aaccodec", 0), std::string::npos) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, EncoderSameFile,
                         ::testing::Values("SamePath", "Spelling", "Symlink", "HardLink"));

TEST(Encoder, WrongCommandLinesAreRefused)
{
    for (const std::vector<std::string>& args :
         { std::vector<std::string>{ encoder_path() }, { encoder_path(), "-i", "x.wav" },
           { encoder_path(), "-i", "x.wav", "-o", "y.mp3" }, { encoder_path(), "x.wav", "y.mp3" } }) {
        RunResult r = run(args);
        EXPECT_EQ(r.exit_code, 2) << r.err;
        EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
    }
}

// Float samples that are not numbers stop every encoder path the same way:
// a clear error and nothing written. They used to abort the MP3 encoder.
TEST(Encoder, RefusesSamplesThatAreNotNumbers)
{
    for (const float value : { NAN, INFINITY, -INFINITY })
        for (const char* extension : { ".mp3", ".aac", ".m4a" }) {
            SCOPED_TRACE(std::to_string(value) + " to " + extension);
            TempDir dir;
            write_wav(dir / "in.wav", WavSpec{ .seconds = 1, .type = SampleType::f32 });
            set_float_sample(dir / "in.wav", 22050, value);
            const std::vector<uint8_t> before = read_file(dir / "in.wav");
            const std::string output = dir / (std::string("out") + extension);
            RunResult r = encode(dir / "in.wav", output);
            expect_clean_failure(r, encoder_path(), output, dir / "in.wav", before);
            EXPECT_NE(last_line(r.err).find("00:00:00.50 is not a number"), std::string::npos) << r.err;
        }
}

// Finite samples far beyond full scale also aborted the MP3 encoder; they
// are clipped, with a warning, and the rest of the audio is kept.
TEST(Encoder, ClipsHugeSamples)
{
    for (const float value : { 1e10f, -3e38f }) {
        for (const char* extension : { ".mp3", ".aac" }) {
            SCOPED_TRACE(std::to_string(value) + " to " + extension);
            TempDir dir;
            write_wav(dir / "in.wav", WavSpec{ .seconds = 2, .type = SampleType::f32 });
            set_float_sample(dir / "in.wav", 44100, value);
            const std::string output = dir / (std::string("out") + extension);
            RunResult r = encode(dir / "in.wav", output);
            ASSERT_EQ(r.exit_code, 0) << r.err;
            EXPECT_NE(r.err.find("warning: samples beyond +24 dBFS are clipped, the first at 00:00:01.00"),
                      std::string::npos)
                << r.err;
            Pcm pcm = decode_with_ffmpeg(output);
            EXPECT_NEAR(double(pcm.frames()), 2 * 44100, 2048);
            Pcm head = pcm;
            head.samples.resize(30000);
            EXPECT_NEAR(tone_amplitude(head, 0, 440, 2048), 0.5, 0.05) << "the tone before the spike";
        }
    }
}

// Every ordinary rate converts; a format that cannot take a rate gets the
// nearest higher one it takes, or its highest.
struct RateCase {
    int input;
    int mp3;
    int aac;
};

class EncoderRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(EncoderRates, ConvertAtTheNearestRateTheFormatTakes)
{
    const RateCase c = GetParam();
    TempDir dir;
    const double seconds = 1.0;
    write_wav(dir / "in.wav", WavSpec{ .sample_rate = c.input, .channels = { { 440, 0.5 } }, .seconds = seconds });
    for (const auto& [extension, rate] : { std::pair{ ".mp3", c.mp3 }, std::pair{ ".aac", c.aac } }) {
        SCOPED_TRACE(extension);
        const std::string output = dir / (std::string("out") + extension);
        RunResult r = encode(dir / "in.wav", output);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        Pcm pcm = decode_with_ffmpeg(output);
        EXPECT_EQ(pcm.sample_rate, rate);
        EXPECT_NEAR(double(pcm.frames()), seconds * rate, 2048 + 1152);
        EXPECT_NEAR(tone_amplitude(pcm, 0, 440, 2048), 0.5, 0.06);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, EncoderRates,
                         ::testing::Values(RateCase{ 4000, 8000, 7350 }, RateCase{ 8000, 8000, 8000 },
                                           RateCase{ 11025, 11025, 11025 }, RateCase{ 16000, 16000, 16000 },
                                           RateCase{ 88200, 48000, 88200 }, RateCase{ 176400, 48000, 96000 },
                                           RateCase{ 192000, 48000, 96000 }, RateCase{ 768000, 48000, 96000 }),
                         [](const auto& info) { return std::to_string(info.param.input); });

}  // namespace


namespace {

// ---- Quality options ----

// Noise under a chord, stereo 16-bit: every encoder spends what it is allowed
// on it, so an average bit rate is met and VBR qualities differ clearly.
void write_noisy_wav(const std::string& path, int rate, double seconds)
{
    const uint32_t frames = uint32_t(seconds * rate), data_size = frames * 4;
    std::vector<uint8_t> wav;
    const auto le = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; i++)
            wav.push_back(uint8_t(v >> (8 * i)));
    };
    wav.insert(wav.end(), { 'R', 'I', 'F', 'F' });
    le(36 + data_size, 4);
    wav.insert(wav.end(), { 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ' });
    le(16, 4), le(1, 2), le(2, 2), le(uint32_t(rate), 4), le(uint32_t(rate) * 4, 4), le(4, 2), le(16, 2);
    wav.insert(wav.end(), { 'd', 'a', 't', 'a' });
    le(data_size, 4);
    uint32_t seed = 12345;
    for (uint32_t i = 0; i < frames; i++)
        for (int c = 0; c < 2; c++) {
            seed = seed * 1664525 + 1013904223;
            const double noise = (double(seed >> 8) / double(1 << 24) * 2 - 1) * 0.25;
            const double v = 0.3 * std::sin(2 * M_PI * (220.0 + 110 * c) * i / rate) + noise;
            le(uint32_t(uint16_t(int16_t(v * 32000))), 2);
        }
    write_file(path, wav);
}

struct Mp3Frames {
    std::string tag;               // "Xing" (VBR) or "Info" (CBR), in the first frame
    int sample_rate = 0;
    std::map<int, int> kbps;       // frames of each bit rate, the tag's frame left out
};

// Walks every frame by its header, MPEG-1, 2 and 2.5 alike.
Mp3Frames scan_mp3(const std::vector<uint8_t>& mp3)
{
    static const int kbps1[] = { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 };
    static const int kbps2[] = { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 };
    static const int rates[] = { 44100, 48000, 32000 };
    Mp3Frames result;
    for (size_t pos = first_frame(mp3); pos + 4 <= mp3.size();) {
        const uint32_t header = be32(mp3, pos);
        if (header >> 21 != 0x7FF || ((header >> 12) & 0xF) == 0 || ((header >> 12) & 0xF) == 15 ||
            ((header >> 10) & 3) == 3) {
            ADD_FAILURE() << "no frame at " << pos;
            break;
        }
        const int version = (header >> 19) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        const int kbps = (version == 3 ? kbps1 : kbps2)[(header >> 12) & 0xF];
        const int rate = rates[(header >> 10) & 3] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
        const size_t size = size_t((version == 3 ? 144000 : 72000) * kbps / rate + ((header >> 9) & 1));
        if (result.sample_rate == 0) {
            result.sample_rate = rate;
            const std::string first(mp3.begin() + long(pos), mp3.begin() + long(std::min(pos + size, mp3.size())));
            result.tag = first.find("Xing") != std::string::npos ? "Xing"
                         : first.find("Info") != std::string::npos ? "Info" : "";
        } else {
            result.kbps[kbps]++;
        }
        pos += size;
    }
    return result;
}

// The stream's bit rate as FFmpeg's demuxer reports it: what MP4 records, or
// for ADTS what it estimates from the frames.
int64_t stream_bit_rate(const std::string& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return -1;
    avformat_find_stream_info(format, nullptr);
    const int64_t rate = format->nb_streams ? format->streams[0]->codecpar->bit_rate : -1;
    avformat_close_input(&format);
    return rate;
}

struct OptionCase {
    std::vector<std::string> options;
    const char* extension;
    int input_rate;
    int mp3_kbps;        // CBR: every frame at this rate; 0: VBR
    int sample_rate;     // of the MP3's frames
    int64_t aac_rate;    // AAC: the stream's bit rate, within a tenth
};

TEST(EncoderOptions, EachValidFormGivesTheRateOrModeAsked)
{
    const OptionCase cases[] = {
        { { "-b:a", "128k" }, ".mp3", 44100, 128, 44100, 0 },
        { { "-b:a", "320000" }, ".mp3", 48000, 320, 48000, 0 },
        { { "-b:a", "32K" }, ".mp3", 44100, 32, 44100, 0 },
        // MPEG-2's frames stop at 160 kbit/s: a 22.05 kHz input moves up to 32 kHz.
        { { "-b:a", "256k" }, ".mp3", 22050, 256, 32000, 0 },
        { { "-b:a", "64k" }, ".mp3", 22050, 64, 22050, 0 },
        { { "-q:a", "0" }, ".mp3", 44100, 0, 44100, 0 },
        { { "-q:a", "9" }, ".mp3", 44100, 0, 44100, 0 },
        { { "-b:a", "128k" }, ".m4a", 44100, 0, 0, 128000 },
        { { "-b:a", "320k" }, ".mp4", 48000, 0, 0, 320000 },
        { { "-b:a", "64k" }, ".aac", 44100, 0, 0, 64000 },
    };
    TempDir dir;
    std::map<int, size_t> vbr_sizes;
    for (const OptionCase& c : cases) {
        const std::string in = dir / ("in" + std::to_string(c.input_rate) + ".wav");
        if (!file_exists(in))
            write_noisy_wav(in, c.input_rate, 4.0);
        const std::string out = dir / (c.options[0].substr(1, 1) + c.options[1] + c.extension);
        std::vector<std::string> args = { encoder_path() };
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), { "-i", in, "-y", out });
        RunResult r = run(args);
        const std::string label = c.options[0] + " " + c.options[1] + " " + c.extension;
        ASSERT_EQ(r.exit_code, 0) << label << ": " << r.err;

        if (std::string(c.extension) == ".mp3") {
            const Mp3Frames frames = scan_mp3(read_file(out));
            EXPECT_EQ(frames.sample_rate, c.sample_rate) << label;
            if (c.mp3_kbps) {
                EXPECT_EQ(frames.tag, "Info") << label;
                ASSERT_EQ(frames.kbps.size(), 1u) << label << ": frames of other bit rates";
                EXPECT_EQ(frames.kbps.begin()->first, c.mp3_kbps) << label;
            } else {
                EXPECT_EQ(frames.tag, "Xing") << label;
                EXPECT_GE(frames.kbps.size(), 2u) << label;
                vbr_sizes[c.options[1][0] - '0'] = read_file(out).size();
            }
        } else {
            EXPECT_EQ(probe_with_ffmpeg(out).codec, "aac") << label;
            EXPECT_NEAR(double(stream_bit_rate(out)), double(c.aac_rate), c.aac_rate * 0.1) << label;
        }
    }
    EXPECT_GT(vbr_sizes[0], vbr_sizes[9] * 2) << "V0 spends far more than V9";
}

// The defaults are what the options name, so a window that passes its
// default settings gets the very same file.
TEST(EncoderOptions, DefaultsEqualTheirOptions)
{
    TempDir dir;
    write_noisy_wav(dir / "in.wav", 44100, 2.0);
    for (const auto& [extension, option, value] :
         { std::tuple{ ".mp3", "-q:a", "2" }, std::tuple{ ".aac", "-b:a", "192k" } }) {
        const std::string plain = dir / (std::string("plain") + extension);
        const std::string named = dir / (std::string("named") + extension);
        ASSERT_EQ(encode(dir / "in.wav", plain).exit_code, 0);
        RunResult r = run({ encoder_path(), option, value, "-i", dir / "in.wav", "-y", named });
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(read_file(plain), read_file(named)) << extension;
        EXPECT_EQ(r.err.find("Batch:"), std::string::npos) << "one pair is no batch";
    }
}

TEST(EncoderOptions, ImpossibleValuesAreRefusedAndTheTargetIsKept)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        { { "-b:a", "7k" }, "from 32k to 320k" },
        { { "-b:a", "400k" }, "from 32k to 320k" },
        { { "-b:a", "abc" }, "not a bit rate" },
        { { "-b:a", "128kk" }, "not a bit rate" },
        { { "-b:a", "" }, "not a bit rate" },
        { { "-b:a", "-128k" }, "not a bit rate" },
        { { "-b:a", "150k" }, "MP3 has no bit rate of 150" },
        { { "-b:a", "128001" }, "MP3 has no bit rate" },
        { { "-q:a", "10" }, "from 0 (best) to 9" },
        { { "-q:a", "-1" }, "from 0 (best) to 9" },
        { { "-q:a", "2.5" }, "from 0 (best) to 9" },
        { { "-q:a", "x" }, "from 0 (best) to 9" },
        { { "-b:a", "128k", "-q:a", "2" }, "cannot go with -q:a" },
        { { "-q:a", "2", "-q:a", "3" }, "given twice" },
        { { "-y", "@OUT@", "-q:a" }, "a value must follow" },
        { { "-q:a", "2", "-y", "@AAC@" }, "an AAC output has no VBR quality" },
    };
    TempDir dir;
    write_wav(dir / "in.wav", WavSpec{ .seconds = 0.5 });
    const std::vector<uint8_t> old_target = { 'o', 'l', 'd' };
    for (const auto& [options, message] : cases) {
        std::vector<std::string> args = { encoder_path(), "-i", dir / "in.wav" };
        bool has_output = false;
        for (std::string option : options) {
            has_output = has_output || option == "-y";
            args.push_back(option == "@OUT@" ? dir / "out.mp3" : option == "@AAC@" ? dir / "out.aac" : option);
        }
        if (!has_output)
            args.insert(args.end(), { "-y", dir / "out.mp3" });
        write_file(dir / "out.mp3", old_target);
        RunResult r = run(args);
        const std::string label = options[0] + " " + options.back();
        EXPECT_EQ(r.exit_code, 2) << label << ": " << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << label << ": " << r.err;
        EXPECT_EQ(read_file(dir / "out.mp3"), old_target) << label;
        EXPECT_FALSE(file_exists(dir / "out.aac")) << label;
        EXPECT_EQ(dir.entries().size(), 2u) << label << ": nothing else written";
    }
}

TEST(EncoderOptions, HelpNamesTheOptions)
{
    RunResult r = run({ encoder_path(), "--help" });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    for (const char* option : { "-b:a RATE", "-q:a N", "--batch LIST", "Batch: <i>/<n> failed: <reason>" })
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
