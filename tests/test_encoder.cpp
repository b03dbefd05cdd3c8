// The encoder, aaccodec3.dll, run as the window runs it: what it writes for
// each extension, its progress text, and every way it must fail cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "jobs/Progress.h"
#include "tests/codec_fixtures.h"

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

TEST(Encoder, FailureKeepsAnExistingOutputAsItWas)
{
    TempDir dir;
    write_file(dir / "noise.mp3", random_bytes(20000, 7));
    write_text(dir / "out.mp3", "previous file");
    RunResult r = encode(dir / "noise.mp3", dir / "out.mp3");
    EXPECT_NE(r.exit_code, 0);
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
    EXPECT_NE(r.exit_code, 0);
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
        EXPECT_NE(r.exit_code, 0);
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

