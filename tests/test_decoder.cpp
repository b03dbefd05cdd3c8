// The decoder, aaccodec2.dll, run as the window runs it, and the WAV writer
// that it shares with the encoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <memory>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "qm_input.h"
#include "qm_output.h"
#include "qm_report.h"
#include "qm_wav.h"
#include "tests/codec_fixtures.h"
#include "tests/standins/ChildProcess.h"

using namespace codec_test;

namespace {

RunResult decode(const std::string& input, const std::string& wav, const RunOptions& options = {})
{
    return run({ decoder_path(), "-o", wav, input }, options);
}

// A FLAC of two tones (440 Hz left, 1000 Hz right), written by FFmpeg's
// libraries in blocks of 4096 samples.
void write_flac(const std::string& path, int rate, double seconds)
{
    constexpr int block = 4096;
    AVFormatContext* out = nullptr;
    ASSERT_GE(avformat_alloc_output_context2(&out, nullptr, "flac", path.c_str()), 0);
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> owned(out, [](AVFormatContext* f) {
        avio_closep(&f->pb);
        avformat_free_context(f);
    });
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_FLAC);
    ASSERT_NE(codec, nullptr);
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> enc(avcodec_alloc_context3(codec),
                                                                   [](AVCodecContext* c) { avcodec_free_context(&c); });
    enc->sample_rate = rate;
    enc->sample_fmt = AV_SAMPLE_FMT_S16;
    enc->frame_size = block;
    enc->time_base = { 1, rate };
    av_channel_layout_default(&enc->ch_layout, 2);
    ASSERT_GE(avcodec_open2(enc.get(), codec, nullptr), 0);
    AVStream* st = avformat_new_stream(out, nullptr);
    ASSERT_NE(st, nullptr);
    ASSERT_GE(avcodec_parameters_from_context(st->codecpar, enc.get()), 0);
    ASSERT_GE(avio_open(&out->pb, ("file:" + path).c_str(), AVIO_FLAG_WRITE), 0) << path;
    ASSERT_GE(avformat_write_header(out, nullptr), 0);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    const int64_t total = int64_t(seconds * rate);
    const auto drain = [&] {
        while (avcodec_receive_packet(enc.get(), packet) == 0) {
            av_packet_rescale_ts(packet, enc->time_base, st->time_base);
            EXPECT_GE(av_write_frame(out, packet), 0);
            av_packet_unref(packet);
        }
    };
    for (int64_t at = 0; at < total; at += block) {
        frame->nb_samples = int(std::min<int64_t>(block, total - at));
        frame->format = AV_SAMPLE_FMT_S16;
        frame->sample_rate = rate;
        av_channel_layout_default(&frame->ch_layout, 2);
        ASSERT_GE(av_frame_get_buffer(frame, 0), 0);
        auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
        for (int i = 0; i < frame->nb_samples; ++i) {
            const double t = double(at + i) / rate;
            samples[2 * i] = int16_t(16000 * std::sin(2 * M_PI * 440 * t));
            samples[2 * i + 1] = int16_t(8000 * std::sin(2 * M_PI * 1000 * t));
        }
        frame->pts = at;
        ASSERT_GE(avcodec_send_frame(enc.get(), frame), 0);
        av_frame_unref(frame);
        drain();
    }
    avcodec_send_frame(enc.get(), nullptr);
    drain();
    av_packet_free(&packet);
    av_frame_free(&frame);
    EXPECT_GE(av_write_trailer(out), 0);
}

// An MPEG-1 layer III frame header's first bytes, without CRC.
constexpr uint8_t mp3_sync[] = { 0xFF, 0xFB };

// Compressed inputs, made once with our encoder from generated tones.
class Decoder : public ::testing::Test {
protected:
    static constexpr double seconds = 3.0;
    static inline std::unique_ptr<TempDir> store;

    static void SetUpTestSuite()
    {
        store = std::make_unique<TempDir>();
        write_wav(*store / "tone.wav",
                  WavSpec{ .sample_rate = 48000, .channels = { { 440, 0.5 }, { 1000, 0.25 } }, .seconds = seconds });
        for (const char* out : { "tone.aac", "tone.m4a", "tone.mp3" })
            ASSERT_EQ(run({ encoder_path(), "-i", *store / "tone.wav", "-y", *store / out }).exit_code, 0);
        ASSERT_EQ(run({ encoder_path(), "-b:a", "128k", "-i", *store / "tone.wav", "-y", *store / "tone-cbr.mp3" })
                      .exit_code,
                  0);
        ASSERT_NO_FATAL_FAILURE(write_flac(*store / "tone.flac", 48000, seconds));
        // A frame a quarter in loses its sync word.
        std::vector<uint8_t> damaged = read_file(*store / "tone.mp3");
        const auto header = std::search(damaged.begin() + long(damaged.size() / 4), damaged.end(),
                                        std::begin(mp3_sync), std::end(mp3_sync));
        ASSERT_NE(header, damaged.end());
        *header = 0;
        write_file(*store / "damaged.mp3", damaged);
    }
    static void TearDownTestSuite() { store.reset(); }

    static std::string fixture(const std::string& name) { return *store / name; }
};

void expect_tones(const Pcm& pcm)
{
    ASSERT_EQ(pcm.channels, 2);
    EXPECT_NEAR(tone_amplitude(pcm, 0, 440, 4096), 0.5, 0.06);
    EXPECT_NEAR(tone_amplitude(pcm, 1, 1000, 4096), 0.25, 0.03);
    EXPECT_LT(tone_amplitude(pcm, 0, 1000, 4096), 0.01) << "channels kept apart";
    EXPECT_LT(tone_amplitude(pcm, 1, 440, 4096), 0.01) << "channels kept apart";
}

struct Source {
    const char* name;
    double extra_frames;  // beyond the input: AAC's priming and padding when nothing trims them
};

void PrintTo(const Source& s, std::ostream* os)
{
    *os << s.name;
}

class DecoderFormats : public Decoder, public ::testing::WithParamInterface<Source> {};

TEST_P(DecoderFormats, WritesSixteenBitWavAtTheSourceRateAndChannels)
{
    const Source s = GetParam();
    TempDir dir;
    RunResult r = decode(fixture(s.name), dir / "out.wav");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{ "out.wav" });
    Pcm pcm = read_wav(dir / "out.wav");
    EXPECT_EQ(pcm.sample_rate, 48000);
    EXPECT_FALSE(pcm.rf64);
    EXPECT_NEAR(double(pcm.frames()), seconds * 48000 + s.extra_frames, 1024 + 1152);
    expect_tones(pcm);
}

INSTANTIATE_TEST_SUITE_P(Sources, DecoderFormats,
                         ::testing::Values(Source{ "tone.aac", 1024 }, Source{ "tone.m4a", 0 },
                                           Source{ "tone.mp3", 0 }, Source{ "tone.wav", 0 }),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             return name.substr(name.find('.') + 1);
                         });

// The length comes first, then progress that only grows and ends at the
// length, for every kind of input; ADTS, which has no length of its own,
// included.
TEST_P(DecoderFormats, ReportsTheLengthAndProgressToIt)
{
    const Source s = GetParam();
    TempDir dir;
    RunResult r = decode(fixture(s.name), dir / "out.wav");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Pcm pcm = read_wav(dir / "out.wav");
    const double decoded = double(pcm.frames()) / pcm.sample_rate;

    const Progress progress = parse_progress(r.err);
    ASSERT_TRUE(progress.has_duration) << r.err;
    EXPECT_TRUE(progress.duration_first) << r.err;
    EXPECT_NEAR(progress.duration, decoded, 0.05) << r.err;
    ASSERT_FALSE(progress.times.empty()) << r.err;
    EXPECT_TRUE(std::is_sorted(progress.times.begin(), progress.times.end())) << r.err;
    EXPECT_NEAR(progress.times.back(), progress.duration, 1152.0 / 48000 + 0.01) << r.err;
    EXPECT_EQ(progress.kilobytes.back(), long(read_file(dir / "out.wav").size() / 1024));
}

// An ADTS stream whose rate changes midway, as joined recordings have it:
// the progress counts each part's samples at the part's own rate, so that it
// ends at the length, which is told in the same way.
TEST_F(Decoder, ProgressReachesTheEndWhenTheRateChangesMidway)
{
    TempDir dir;
    write_wav(dir / "low.wav", WavSpec{ .sample_rate = 24000, .channels = { { 440, 0.5 }, { 1000, 0.25 } },
                                        .seconds = seconds });
    ASSERT_EQ(run({ encoder_path(), "-i", dir / "low.wav", "-y", dir / "low.aac" }).exit_code, 0);
    std::vector<uint8_t> joined = read_file(fixture("tone.aac"));
    const std::vector<uint8_t> low = read_file(dir / "low.aac");
    joined.insert(joined.end(), low.begin(), low.end());
    write_file(dir / "joined.aac", joined);

    RunResult r = decode(dir / "joined.aac", dir / "out.wav");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Progress progress = parse_progress(r.err);
    ASSERT_TRUE(progress.has_duration) << r.err;
    EXPECT_NEAR(progress.duration, 2 * seconds, 0.1) << r.err;
    ASSERT_FALSE(progress.times.empty()) << r.err;
    EXPECT_NEAR(progress.times.back(), progress.duration, 0.05) << r.err;
}

// Every PCM depth, whether it takes the fast conversion or swresample's.
TEST(DecoderPcm, DecodesWavOfEveryDepthToSixteenBits)
{
    for (SampleType type : { SampleType::s16, SampleType::s24, SampleType::f32 }) {
        TempDir dir;
        write_wav(dir / "in.wav", WavSpec{ .sample_rate = 32000, .channels = { { 440, 0.5 }, { 1000, 0.25 } },
                                           .seconds = 1, .type = type });
        RunResult r = decode(dir / "in.wav", dir / "out.wav");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        Pcm pcm = read_wav(dir / "out.wav");
        EXPECT_EQ(pcm.sample_rate, 32000);
        EXPECT_EQ(pcm.frames(), 32000u);
        // The first samples are exact: 16-bit rounding of the generated sine.
        EXPECT_NEAR(pcm.samples[2 * 10], 0.5 * std::sin(2 * M_PI * 440 * 10 / 32000.0), 1.0 / 32768);
        expect_tones(pcm);
    }
}

TEST_F(Decoder, SkipsACorruptFrameInTheMiddleAndGoesOn)
{
    TempDir dir;
    std::vector<uint8_t> aac = read_file(fixture("tone.aac"));
    const size_t middle = aac.size() / 2;
    std::vector<uint8_t> noise = random_bytes(1500, 3);
    std::copy(noise.begin(), noise.end(), aac.begin() + middle);
    write_file(dir / "damaged.aac", aac);

    RunResult r = decode(dir / "damaged.aac", dir / "out.wav");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("warning: skipped a corrupt frame"), std::string::npos) << r.err;
    Pcm pcm = read_wav(dir / "out.wav");
    EXPECT_GT(double(pcm.frames()), seconds * 48000 * 0.85) << "decoding went on after the damage";
    // The tone is there after the damage too.
    Pcm tail = pcm;
    tail.samples.erase(tail.samples.begin(), tail.samples.begin() + long(pcm.samples.size() * 3 / 4));
    EXPECT_NEAR(tone_amplitude(tail, 0, 440, 1024), 0.5, 0.08);
}

TEST_F(Decoder, CarriesTagsIntoTheWav)
{
    TempDir dir;
    write_wav(dir / "tagged.wav", WavSpec{ .seconds = 1,
                                           .tags = { { "INAM", "Überschrift" }, { "IART", "Artist" },
                                                     { "IPRD", "Album" }, { "ICRD", "2024" },
                                                     { "ITRK", "7" }, { "IGNR", "Folk" },
                                                     { "ICMT", "A comment" } } });
    ASSERT_EQ(run({ encoder_path(), "-i", dir / "tagged.wav", "-y", dir / "tagged.m4a" }).exit_code, 0);
    RunResult r = decode(dir / "tagged.m4a", dir / "out.wav");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    MediaInfo info = probe_with_ffmpeg(dir / "out.wav");
    EXPECT_EQ(info.tags["title"], "Überschrift");
    EXPECT_EQ(info.tags["artist"], "Artist");
    EXPECT_EQ(info.tags["album"], "Album");
    EXPECT_EQ(info.tags["date"], "2024");
    EXPECT_EQ(info.tags["track"], "7");
    EXPECT_EQ(info.tags["genre"], "Folk");
    EXPECT_EQ(info.tags["comment"], "A comment");
}

TEST_F(Decoder, OddFileNamesWork)
{
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "folder with blanks").c_str(), 0755), 0);
    const std::string folder = dir / "folder with blanks";
    const std::string names[][2] = {
        { "-leading dash.aac", "-out.wav" },
        { "\"quoted\" name.m4a", "\"quoted\" out.wav" },
        { "ünïcødé ♪.aac", "ünïcødé ♪.wav" },
        { "-", "-o" },
        { "-o", "-" },
        { "pipe:0", "file:x.wav" },
    };
    for (const auto& [in, out] : names) {
        write_file(folder + "/" + in, read_file(fixture(in[0] == '"' ? "tone.m4a" : "tone.aac")));
        // Relative names, so the leading "-" reaches the program as it is.
        RunResult r = decode(in, out, RunOptions{ .cwd = folder });
        EXPECT_EQ(r.exit_code, 0) << in << " -> " << out << ": " << r.err;
        EXPECT_EQ(read_wav(folder + "/" + out).channels, 2) << out;
        unlink((folder + "/" + in).c_str());
        unlink((folder + "/" + out).c_str());
    }
}

TEST_F(Decoder, OverwritesAnExistingWav)
{
    TempDir dir;
    write_text(dir / "out.wav", "stale");
    ASSERT_EQ(decode(fixture("tone.m4a"), dir / "out.wav").exit_code, 0);
    EXPECT_EQ(read_wav(dir / "out.wav").channels, 2);
}

// Only our formats are read, and the content, not FFmpeg's guess among all
// it knows, says which.
TEST_F(Decoder, ReadsOurOwnAdtsOfAVeryShortMp3)
{
    // 229 samples make an MP3 whose AAC is two ADTS frames.
    TempDir dir;
    write_wav(dir / "short.wav", WavSpec{ .sample_rate = 44100, .channels = { { 440, 0.5 }, { 440, 0.5 } },
                                          .seconds = 229.0 / 44100 });
    ASSERT_EQ(run({ encoder_path(), "-i", dir / "short.wav", "-y", dir / "short.mp3" }).exit_code, 0);
    ASSERT_EQ(run({ encoder_path(), "-i", dir / "short.mp3", "-y", dir / "short.aac" }).exit_code, 0);
    RunResult r = decode(dir / "short.aac", dir / "out.wav");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Pcm pcm = read_wav(dir / "out.wav");
    EXPECT_EQ(pcm.sample_rate, 44100);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_GE(pcm.frames(), 229u);
}

TEST_F(Decoder, AnMp3BehindJunkGivesItsOwnAudioOrAClearError)
{
    TempDir dir;
    std::vector<uint8_t> bytes = random_bytes(100 * 1024, 7);
    const std::vector<uint8_t> mp3 = read_file(fixture("tone.mp3"));
    bytes.insert(bytes.end(), mp3.begin(), mp3.end());
    write_file(dir / "junk.mp3", bytes);
    ASSERT_EQ(decode(fixture("tone.mp3"), dir / "clean.wav").exit_code, 0);

    RunResult r = decode(dir / "junk.mp3", dir / "out.wav");
    if (r.exit_code != 0) {
        expect_clean_failure(r, decoder_path(), dir / "out.wav", dir / "junk.mp3", bytes);
        EXPECT_NE(last_line(r.err).find("not a supported audio file"), std::string::npos) << r.err;
        return;
    }
    const Pcm clean = read_wav(dir / "clean.wav"), got = read_wav(dir / "out.wav");
    EXPECT_EQ(got.sample_rate, clean.sample_rate);
    EXPECT_EQ(got.channels, clean.channels);
    EXPECT_EQ(got.frames(), clean.frames()) << "no more and no less than the MP3's audio";
    EXPECT_TRUE(got.samples == clean.samples);
}

// A DVB radio recording: AAC in an MPEG transport stream, in ADTS or LATM,
// told by its packets whatever the file's name says.
TEST_F(Decoder, ReadsAacInATransportStream)
{
    for (const bool latm : { false, true }) {
        for (const char* name : { "radio.ts", "radio.aac" }) {
            TempDir dir;
            write_mpegts(fixture("tone.aac"), dir / name, latm);
            RunResult r = decode(dir / name, dir / "out.wav");
            ASSERT_EQ(r.exit_code, 0) << name << (latm ? " (LATM): " : ": ") << r.err;
            const Pcm pcm = read_wav(dir / "out.wav");
            EXPECT_EQ(pcm.sample_rate, 48000);
            EXPECT_NEAR(double(pcm.frames()) / pcm.sample_rate, seconds, 0.1);
            expect_tones(pcm);
        }
    }
}

// A few bytes of junk before the audio, after an ID3 tag or with none, as
// damaged downloads and odd taggers leave them: the audio is found and all
// of it decoded.
TEST_F(Decoder, ASmallJunkPrefixIsSkipped)
{
    const std::vector<uint8_t> junk = random_bytes(37, 11);
    for (const char* name : { "tone.aac", "tone.mp3" }) {
        TempDir dir;
        std::vector<uint8_t> bytes = read_file(fixture(name));
        size_t at = 0;
        if (bytes.size() > 10 && std::equal(bytes.begin(), bytes.begin() + 3, "ID3"))
            at = 10 + (size_t(bytes[6] & 0x7F) << 21 | size_t(bytes[7] & 0x7F) << 14 |
                       size_t(bytes[8] & 0x7F) << 7 | size_t(bytes[9] & 0x7F));
        bytes.insert(bytes.begin() + long(at), junk.begin(), junk.end());
        write_file(dir / name, bytes);
        ASSERT_EQ(decode(fixture(name), dir / "clean.wav").exit_code, 0);
        RunResult r = decode(dir / name, dir / "out.wav");
        ASSERT_EQ(r.exit_code, 0) << name << ": " << r.err;
        EXPECT_NE(r.err.find("warning: skipped " + std::to_string(at + junk.size()) + " bytes that are not audio"),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(read_wav(dir / "out.wav").samples == read_wav(dir / "clean.wav").samples) << name;
    }
}

// Four MPEG Layer I frame headers that chain by chance in random bytes.
std::vector<uint8_t> noise_with_layer_one_headers()
{
    std::vector<uint8_t> bytes = random_bytes(200000, 5);
    // MPEG-1 Layer I, no CRC, 384 kbit/s at 44.1 kHz: frames of 416 bytes.
    for (size_t at = 20000; at < 20000 + 4 * 416; at += 416)
        std::copy_n(std::vector<uint8_t>{ 0xFF, 0xFF, 0xC0, 0x00 }.begin(), 4, bytes.begin() + long(at));
    return bytes;
}

// What is not audio is refused, though some bytes of it look like frames:
// a program, or noise that holds a few frame headers by chance, whatever
// it is called. More than a few chained frames are wanted behind junk, of
// the kind the name implies, and a decode that finds more corrupt frames
// than good ones is a failure.
TEST_F(Decoder, NoAudioThatHoldsSomeFrameHeadersIsRefused)
{
    const std::vector<uint8_t> program = read_file(decoder_path());
    const std::vector<uint8_t> noise = noise_with_layer_one_headers();
    for (const auto& [name, bytes] : { std::pair{ "program.aac", program }, std::pair{ "program.mp3", program },
                                       std::pair{ "noise.aac", noise }, std::pair{ "noise.mp3", noise } }) {
        TempDir dir;
        write_file(dir / name, bytes);
        RunResult r = decode(dir / name, dir / "out.wav");
        SCOPED_TRACE(name);
        expect_clean_failure(r, decoder_path(), dir / "out.wav", dir / name, bytes);
    }
}

// An ADTS file whose frames are mostly damaged gives no WAV of what is left.
TEST_F(Decoder, AFileOfMostlyCorruptFramesIsAFailure)
{
    TempDir dir;
    std::vector<uint8_t> aac = read_file(fixture("tone.aac"));
    const std::vector<uint8_t> noise = random_bytes(aac.size(), 9);
    size_t frames = 0;
    for (size_t at = 0; at + 7 <= aac.size(); frames++) {
        const size_t length = size_t(aac[at + 3] & 0x3) << 11 | size_t(aac[at + 4]) << 3 | aac[at + 5] >> 5;
        ASSERT_GE(length, 7u);
        // Two frames of every three keep their headers and lose their audio.
        if (frames % 3)
            std::copy(noise.begin() + long(at + 7), noise.begin() + long(at + length), aac.begin() + long(at + 7));
        at += length;
    }
    write_file(dir / "damaged.aac", aac);
    RunResult r = decode(dir / "damaged.aac", dir / "out.wav");
    expect_clean_failure(r, decoder_path(), dir / "out.wav", dir / "damaged.aac", aac);
    EXPECT_NE(last_line(r.err).find(" frames are corrupt"), std::string::npos) << r.err;
}

// Sun AU: 16-bit PCM that FFmpeg reads well, but not one of ours, whatever
// the file's name says.
TEST_F(Decoder, AudioOfAnotherFormatIsRefusedByName)
{
    std::vector<uint8_t> au = { '.', 's', 'n', 'd', 0, 0, 0, 24, 0xFF, 0xFF, 0xFF, 0xFF,
                                0, 0, 0, 3, 0, 0, 0x1F, 0x40, 0, 0, 0, 1 };
    for (int i = 0; i < 8000; i++) {
        const int16_t v = int16_t(8000 * std::sin(i * 0.3));
        au.push_back(uint8_t(v >> 8));
        au.push_back(uint8_t(v));
    }
    for (const char* name : { "tone.au", "tone.wav" }) {
        TempDir dir;
        write_file(dir / name, au);
        RunResult r = decode(dir / name, dir / "out.wav");
        expect_clean_failure(r, decoder_path(), dir / "out.wav", dir / name, au);
        EXPECT_NE(last_line(r.err).find("not a supported audio file"), std::string::npos) << r.err;
        EXPECT_NE(last_line(r.err).find("Sun AU"), std::string::npos) << r.err;
    }
}

// An input cut short while it is read is a failure, not the end of its audio.
TEST(DecoderInput, CutShortWhileReadIsAFailure)
{
    TempDir dir;
    const std::string input = dir / "in.wav";
    RunResult r = decode(input, dir / "out.wav", copy_long_wav_cut_while_read(input));
    expect_clean_failure(r, decoder_path(), dir / "out.wav", input, {});
    EXPECT_NE(last_line(r.err).find(": cannot read the input: it shrank from "), std::string::npos) << r.err;
}

// A LIST INFO entry that states 2 GB in a file of some kilobytes is bounded
// by the file: nothing near that size is allocated, and the audio before it
// is decoded.
TEST(DecoderInput, AChunkLargerThanTheFileIsBoundedByIt)
{
    for (const bool rf64 : { false, true }) {
        TempDir dir;
        write_wav(dir / "in.wav", WavSpec{ .sample_rate = 44100, .seconds = 0.5, .rf64 = rf64 });
        append_oversized_info(dir / "in.wav", 0x7FFFFFF0);
        RunResult r = decode(dir / "in.wav", dir / "out.wav");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(read_wav(dir / "out.wav").frames(), 22050u);
        EXPECT_NE(r.err.find("warning: its LIST chunk states 2147483644 bytes, more than the file holds"),
                  std::string::npos)
            << r.err;
        // Half of what the file states, room enough for a sanitizer's shadow memory.
        EXPECT_LT(r.max_rss_kb, 1024 * 1024) << "peak memory in KiB, rf64 " << rf64;
    }
}

// A plain WAV of more than 4 GiB whose 32-bit sizes wrapped, as a sparse
// file: a header that states only what lies past 4 GiB, a hole, and a tail
// of known samples.
class WrappedWav : public ::testing::Test {
protected:
    static constexpr int64_t wrap = int64_t(1) << 32;
    static constexpr int tail_samples = 3000;   // past the wrap, mono 16-bit
    static constexpr int64_t data_bytes = wrap + 2 * tail_samples;

    static void put32(std::vector<uint8_t>& b, uint32_t v)
    {
        for (int i = 0; i < 4; i++)
            b.push_back(uint8_t(v >> (8 * i)));
    }

    // extra: bytes after the data that are not a chunk.
    static void write_sparse(const std::string& path, int extra)
    {
        std::vector<uint8_t> head = { 'R', 'I', 'F', 'F' };
        put32(head, uint32_t(36 + data_bytes + extra));
        for (char c : std::string("WAVEfmt "))
            head.push_back(uint8_t(c));
        put32(head, 16);
        for (uint32_t v : { 0x00010001u, 48000u, 96000u, 0x00100002u })
            put32(head, v);
        head.insert(head.end(), { 'd', 'a', 't', 'a' });
        put32(head, uint32_t(data_bytes));
        std::vector<uint8_t> tail;
        for (int i = 0; i < tail_samples; i++) {
            const int16_t v = int16_t(1000 + i);
            tail.push_back(uint8_t(v));
            tail.push_back(uint8_t(v >> 8));
        }
        tail.resize(tail.size() + size_t(extra), 0xAB);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(pwrite(fd, head.data(), head.size(), 0), ssize_t(head.size()));
        const off_t at = off_t(head.size() + data_bytes - 2 * tail_samples);
        ASSERT_EQ(pwrite(fd, tail.data(), tail.size(), at), ssize_t(tail.size()));
        close(fd);
    }
};

// The demuxer alone stops after the few thousand samples the header states;
// the whole of the data is read, and its end is the file's.
TEST_F(WrappedWav, DataPastTheStatedSizeIsReadToTheFilesEndWithAWarning)
{
    TempDir dir;
    write_sparse(dir / "big.wav", 0);
    qm_input in;
    testing::internal::CaptureStderr();
    const int opened = qm_input_open(&in, (dir / "big.wav").c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(opened, 0) << err;
    EXPECT_NE(err.find("warning: "), std::string::npos) << err;
    EXPECT_NE(err.find("wrapped at 4 GiB"), std::string::npos) << err;
    const int64_t samples = data_bytes / 2;
    EXPECT_EQ(qm_input_duration(&in), av_rescale(samples, AV_TIME_BASE, 48000));

    // Straight to the tail: the samples there, up to the very last.
    const int64_t from = samples - tail_samples;
    ASSERT_GE(av_seek_frame(in.format, in.stream->index, from, AVSEEK_FLAG_BACKWARD), 0);
    avcodec_flush_buffers(in.decoder);
    std::vector<int16_t> got;
    AVFrame* frame = av_frame_alloc();
    while (qm_input_read_frame(&in, frame) == 0) {
        const int16_t* s = reinterpret_cast<const int16_t*>(frame->data[0]);
        got.insert(got.end(), s, s + frame->nb_samples);
        av_frame_unref(frame);
    }
    av_frame_free(&frame);
    qm_input_close(&in);
    ASSERT_GE(got.size(), size_t(tail_samples));
    for (int i = 0; i < tail_samples; i++)
        ASSERT_EQ(got[got.size() - tail_samples + i], 1000 + i) << i;
}

// Where the data's real end cannot be told, nothing is made of part of it.
TEST_F(WrappedWav, DataWithNoEndThatCanBeToldIsRefused)
{
    TempDir dir;
    write_sparse(dir / "big.wav", 3);
    RunResult r = decode(dir / "big.wav", dir / "out.wav");
    expect_clean_failure(r, decoder_path(), dir / "out.wav", dir / "big.wav", {});
    EXPECT_NE(last_line(r.err).find("where it ends cannot be told"), std::string::npos) << r.err;
}

// The WAV is the user's alone: a link planted at its path is not followed,
// and the file is made 0600.
TEST_F(Decoder, RefusesALinkAtItsPathAndMakesItsWavPrivate)
{
    TempDir dir;
    mkdir((dir / "home").c_str(), 0700);
    write_text(dir / "home/notes.txt", "mine");
    ASSERT_EQ(symlink((dir / "home/notes.txt").c_str(), (dir / "out.wav").c_str()), 0);
    RunResult r = decode(fixture("tone.m4a"), dir / "out.wav");
    expect_own_failure_exit(r);
    EXPECT_NE(last_line(r.err).find("symbolic link"), std::string::npos) << r.err;
    struct stat st;
    ASSERT_EQ(lstat((dir / "out.wav").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(read_file(dir / "home/notes.txt"), std::vector<uint8_t>({ 'm', 'i', 'n', 'e' }));

    for (const char* name : { "new.wav", "old.wav" }) {
        if (std::string(name) == "old.wav")
            write_text(dir / name, "stale");
        ASSERT_EQ(decode(fixture("tone.m4a"), dir / name).exit_code, 0);
        ASSERT_EQ(stat((dir / name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u) << name;
    }
}

// A link that another user plants at the WAV's name while the decoder works
// is not replaced: the WAV is refused with the reason, and the file the link
// names is left as it was.
TEST_F(Decoder, RefusesALinkOfAnotherUserPlantedWhileItWorks)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "playing another user needs root, to drop to uid 65534";
    TempDir shared, home;
    ASSERT_EQ(chmod(shared.path().c_str(), 01777), 0);
    write_text(home / "notes.txt", "mine");
    const std::string wav = shared / "out.wav";
    const auto plant = [&](pid_t) {
        const int attempt = qmtest::AsAnotherUser(
            [&] { return symlink((home / "notes.txt").c_str(), wav.c_str()) == 0 ? 0 : 3; });
        ASSERT_EQ(attempt, 0) << "2: could not drop to uid 65534, 3: could not plant the link";
    };
    // Ten minutes of audio, far more than the decoder gets through before the hold.
    RunResult r = decode(long_wav(), wav, RunOptions{ .stop_on_output = "Duration:", .while_held = plant });
    expect_own_failure_exit(r);
    EXPECT_NE(last_line(r.err).find(": " + wav + ": cannot write the output: it is a symbolic link that another user owns"),
              std::string::npos)
        << r.err;
    struct stat st;
    ASSERT_EQ(lstat(wav.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(read_file(home / "notes.txt"), std::vector<uint8_t>({ 'm', 'i', 'n', 'e' }));
    EXPECT_EQ(shared.entries(), std::vector<std::string>{ "out.wav" });
}

uint32_t le32_at(const std::vector<uint8_t>& b, size_t at)
{
    return at + 4 <= b.size() ? uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                                    uint32_t(b[at + 3]) << 24
                              : 0;
}

// The offset of the data chunk's size field, or 0.
size_t data_size_field(const std::vector<uint8_t>& b)
{
    for (size_t at = 12; at + 8 <= b.size(); at += 8 + le32_at(b, at + 4) + (le32_at(b, at + 4) & 1))
        if (std::equal(b.begin() + at, b.begin() + at + 4, "data"))
            return at + 4;
    return 0;
}

// --progressive: a growing "<wav>.part" that says so in its header, then the
// same WAV as without the option.
TEST_F(Decoder, ProgressiveWavGrowsAtItsPartNameThenBecomesTheWav)
{
    TempDir dir;
    // Half an hour of ADTS, frames end to end: slow enough to watch it grow.
    const std::vector<uint8_t> aac = read_file(fixture("tone.aac"));
    std::vector<uint8_t> long_aac;
    for (int i = 0; i < 600; i++)
        long_aac.insert(long_aac.end(), aac.begin(), aac.end());
    write_file(dir / "long.aac", long_aac);
    const std::string part = dir / "out.wav.part";
    bool grew = false, growing_header = false;
    RunOptions options{ .stop_on_output = "size=" };
    options.before_stop = [&] {
        // Only the head: the rest goes on growing as it is read.
        std::vector<uint8_t> first(4096);
        const int fd = open(part.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        struct stat st;
        first.resize(size_t(std::max<ssize_t>(read(fd, first.data(), first.size()), 0)));
        ASSERT_EQ(fstat(fd, &st), 0);
        close(fd);
        const off_t seen = st.st_size;
        growing_header = le32_at(first, 4) == 0xFFFFFFFF && data_size_field(first) &&
                         le32_at(first, data_size_field(first)) == 0xFFFFFFFF;
        for (int i = 0; i < 200 && !grew; i++) {
            usleep(50 * 1000);
            grew = stat(part.c_str(), &st) == 0 && st.st_size > seen;
        }
    };
    RunResult r = run({ decoder_path(), "--progressive", "-o", dir / "out.wav", dir / "long.aac" }, options);
    EXPECT_EQ(r.exit_code, 128 + SIGTERM) << r.err;
    EXPECT_TRUE(growing_header);
    EXPECT_TRUE(grew);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{ "long.aac" }) << "neither the WAV nor its .part is left";

    RunResult done = run({ decoder_path(), "--progressive", "-o", dir / "out.wav", fixture("tone.m4a") });
    ASSERT_EQ(done.exit_code, 0) << done.err;
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{ "long.aac", "out.wav" }));
    ASSERT_EQ(decode(fixture("tone.m4a"), dir / "plain.wav").exit_code, 0);
    EXPECT_TRUE(read_file(dir / "out.wav") == read_file(dir / "plain.wav")) << "same sizes, same PCM";
    struct stat st;
    ASSERT_EQ(stat((dir / "out.wav").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// What stands at "<wav>.part" is someone else's: it is refused and left.
TEST_F(Decoder, ProgressiveRefusesAnythingAtThePartName)
{
    for (bool link : { false, true }) {
        TempDir dir;
        write_text(dir / "other", "theirs");
        if (link)
            ASSERT_EQ(symlink((dir / "other").c_str(), (dir / "out.wav.part").c_str()), 0);
        else
            write_text(dir / "out.wav.part", "theirs");
        RunResult r = run({ decoder_path(), "--progressive", "-o", dir / "out.wav", fixture("tone.m4a") });
        expect_clean_failure(r, decoder_path(), dir / "out.wav", fixture("tone.m4a"), read_file(fixture("tone.m4a")));
        EXPECT_NE(last_line(r.err).find("exists already"), std::string::npos) << r.err;
        EXPECT_EQ(read_file(dir / "out.wav.part"), read_file(dir / "other"));
        EXPECT_EQ(read_file(dir / "other"), std::vector<uint8_t>({ 't', 'h', 'e', 'i', 'r', 's' }));
    }
}

struct BadCase {
    const char* name;
    std::string input;
    std::string output;
    void (*prepare)(const TempDir& dir, const std::string& aac);
    RunOptions options;
    bool needs_permissions = false;
};

void copy_aac(const TempDir& dir, const std::string& aac)
{
    write_file(dir / "in.aac", read_file(aac));
}

const BadCase bad_cases[] = {
    { "MissingInput", "missing.aac", "out.wav", [](const TempDir&, const std::string&) {} },
    { "EmptyFile", "empty.aac", "out.wav",
      [](const TempDir& d, const std::string&) { write_text(d / "empty.aac", ""); } },
    { "RandomBytes", "noise.aac", "out.wav",
      [](const TempDir& d, const std::string&) { write_file(d / "noise.aac", random_bytes(100000, 2)); } },
    // Taken by no reader of ours: refused before the container is opened.
    { "RandomBytesNamedWav", "noise.wav", "out.wav",
      [](const TempDir& d, const std::string&) { write_file(d / "noise.wav", random_bytes(50000, 3)); } },
    { "TruncatedAdtsHeader", "cut.aac", "out.wav",
      [](const TempDir& d, const std::string& aac) {
          std::vector<uint8_t> bytes = read_file(aac);
          bytes.resize(5);
          write_file(d / "cut.aac", bytes);
      } },
    { "TruncatedMp4", "cut.m4a", "out.wav",
      [](const TempDir& d, const std::string& aac) {
          // The index of an MP4 comes last; half a file has none.
          std::vector<uint8_t> bytes = read_file(aac.substr(0, aac.size() - 4) + ".m4a");
          bytes.resize(bytes.size() / 2);
          write_file(d / "cut.m4a", bytes);
      } },
    { "TextNamedAac", "notes.aac", "out.wav",
      [](const TempDir& d, const std::string&) {
          write_text(d / "notes.aac", "Shopping list:\n- milk\n- bread\n");
      } },
    { "MissingTargetFolder", "in.aac", "nowhere/out.wav", copy_aac },
    { "UnwritableTargetFolder", "in.aac", "locked/out.wav",
      [](const TempDir& d, const std::string& aac) {
          copy_aac(d, aac);
          mkdir((d / "locked").c_str(), 0555);
      },
      RunOptions{ .drop_dac_override = true }, true },
    { "TargetIsAFolder", "in.aac", "folder.wav",
      [](const TempDir& d, const std::string& aac) {
          copy_aac(d, aac);
          mkdir((d / "folder.wav").c_str(), 0755);
      } },
    { "FullDisk", "in.aac", "out.wav", copy_aac, RunOptions{ .file_size_limit = 65536 } },
    { "SameFile", "in.aac", "in.aac", copy_aac },
    { "SameFileBySymlink", "in.aac", "link.wav",
      [](const TempDir& d, const std::string& aac) {
          copy_aac(d, aac);
          symlink("in.aac", (d / "link.wav").c_str());
      } },
    { "InputIsAFolder", "folder.aac", "out.wav",
      [](const TempDir& d, const std::string&) { mkdir((d / "folder.aac").c_str(), 0755); } },
    { "SampleNotANumber", "nan.wav", "out.wav",
      [](const TempDir& d, const std::string&) {
          write_wav(d / "nan.wav", WavSpec{ .seconds = 1, .type = SampleType::f32 });
          set_float_sample(d / "nan.wav", 1000, NAN);
      } },
    { "RateOfNoAudio", "fast.wav", "out.wav",
      [](const TempDir& d, const std::string&) {
          write_wav(d / "fast.wav", WavSpec{ .sample_rate = 16759680, .seconds = 0.01 });
      } },
};

void PrintTo(const BadCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecoderBadInput : public Decoder, public ::testing::WithParamInterface<BadCase> {};

TEST_P(DecoderBadInput, FailsCleanly)
{
    const BadCase& c = GetParam();
    if (c.needs_permissions && !permissions_can_be_enforced())
        GTEST_SKIP() << "this process cannot make a folder unwritable for its child";
    TempDir dir;
    c.prepare(dir, fixture("tone.aac"));
    const std::string input = dir / c.input;
    const std::string output = dir / c.output;
    const std::vector<uint8_t> before = read_file(input);
    RunResult r = decode(input, output, c.options);
    if (c.input == c.output || file_exists(output)) {
        // Refusing to write over its input leaves the input where it was.
        expect_own_failure_exit(r);
        EXPECT_TRUE(read_file(input) == before) << "input changed";
        EXPECT_NE(r.err.find("aaccodec2.dll: "), std::string::npos) << r.err;
        return;
    }
    expect_clean_failure(r, decoder_path(), output, input, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecoderBadInput, ::testing::ValuesIn(bad_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecoderCommandLine, WrongCommandLinesAreRefused)
{
    for (const std::vector<std::string>& args :
         { std::vector<std::string>{ decoder_path() }, { decoder_path(), "-o", "x.wav" },
           { decoder_path(), "x.aac", "-o", "x.wav" }, { decoder_path(), "-i", "x.aac", "x.wav" } }) {
        RunResult r = run(args);
        EXPECT_EQ(r.exit_code, 2) << r.err;
        EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
    }
}

// --start-ms: the WAV holds the samples that the whole decode has from the
// place on, whether the input is moved there (MP4, ADTS), read up to there
// without decoding (MP3 with the LAME header's delay and padding, FLAC) or
// decoded from its beginning; the length and the progress stay the whole
// input's. The place at the very end gives a WAV without samples; beyond it,
// none, also where the input ends before the decode would begin.
//
// Our AAC encoder fills some bands with noise (perceptual noise
// substitution), which the decoder makes up from a random generator that it
// never resets: decoded from elsewhere, those bands hold other noise, some
// 60 dB down. AAC is compared within that; a shift of one sample would
// differ a hundred times more. MP3 and FLAC must match exactly.
constexpr float pns_noise = 64.0f / 32768;

struct StartCase {
    const char* name;
    const char* input;
    int64_t ms;    // at_end: the whole decode's end; past_end: a millisecond beyond
    float within;  // the largest difference allowed to the whole decode's samples
};
constexpr int64_t at_end = -1;
constexpr int64_t past_end = -2;
constexpr int64_t far_past_end = -3;  // five seconds beyond

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecoderStart : public Decoder, public ::testing::WithParamInterface<StartCase> {};

bool same_samples(const Pcm& part, const Pcm& whole, size_t first, float within)
{
    for (size_t i = 0; i < part.samples.size(); ++i)
        if (std::fabs(part.samples[i] - whole.samples[first * whole.channels + i]) > within)
            return false;
    return true;
}

TEST_P(DecoderStart, GivesTheWholeDecodesSamplesFromThePlace)
{
    const StartCase c = GetParam();
    TempDir dir;
    ASSERT_EQ(decode(fixture(c.input), dir / "whole.wav").exit_code, 0);
    const Pcm whole = read_wav(dir / "whole.wav");
    const int per_ms = whole.sample_rate / 1000;
    if (c.ms < 0) {
        ASSERT_EQ(whole.frames() % per_ms, 0u) << "the fixture's end is a whole millisecond";
    }
    const int64_t end_ms = int64_t(whole.frames()) / per_ms;
    const int64_t ms = c.ms == at_end ? end_ms : c.ms == past_end ? end_ms + 1 : c.ms == far_past_end ? end_ms + 5000 : c.ms;

    RunResult r = run({ decoder_path(), "--progressive", "--start-ms", std::to_string(ms), "-o", dir / "part.wav",
                        fixture(c.input) });
    if (c.ms == past_end || c.ms == far_past_end) {
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_NE(last_line(r.err).find("cannot start at"), std::string::npos) << r.err;
        EXPECT_EQ(dir.entries(), std::vector<std::string>{ "whole.wav" });
        return;
    }
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const Pcm part = read_wav(dir / "part.wav");
    const size_t first = size_t(ms * per_ms);
    ASSERT_EQ(part.channels, whole.channels);
    ASSERT_EQ(part.frames(), whole.frames() - first);
    EXPECT_TRUE(same_samples(part, whole, first, c.within)) << "samples differ from the whole decode's";
    if (part.frames() > 1) {
        EXPECT_FALSE(same_samples(part, whole, first + 1, c.within)) << "the comparison tells a shift";
    }

    const Progress progress = parse_progress(r.err);
    ASSERT_TRUE(progress.has_duration) << r.err;
    EXPECT_NEAR(progress.duration, double(whole.frames()) / whole.sample_rate, 0.05) << r.err;
    ASSERT_FALSE(progress.times.empty()) << r.err;
    EXPECT_NEAR(progress.times.back(), progress.duration, 0.05) << r.err;
}

const StartCase start_cases[] = {
    { "Mp4AtTheBeginning", "tone.m4a", 0, 0.0f },
    { "Mp4Midway", "tone.m4a", 2500, pns_noise },
    { "Mp4AtTheVeryEnd", "tone.m4a", at_end, 0.0f },
    { "Mp4PastTheEnd", "tone.m4a", past_end, 0.0f },
    // ADTS keeps the priming and padding, which the frames are counted with.
    { "AdtsMidway", "tone.aac", 2200, pns_noise },
    { "Mp3Midway", "tone.mp3", 2345, 0.0f },
    { "Mp3AtTheVeryEnd", "tone.mp3", at_end, 0.0f },
    { "Mp3PastTheEnd", "tone.mp3", past_end, 0.0f },
    { "Mp3FarPastTheEnd", "tone.mp3", far_past_end, 0.0f },
    { "Mp3ConstantRateMidway", "tone-cbr.mp3", 2345, 0.0f },
    // Damage before the place: counted as the whole decode counts it.
    { "Mp3DamagedBeforeThePlace", "damaged.mp3", 2345, 0.0f },
    { "FlacMidway", "tone.flac", 2345, 0.0f },
};

INSTANTIATE_TEST_SUITE_P(Places, DecoderStart, ::testing::ValuesIn(start_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Decoder, AWrongStartIsRefusedBeforeAnythingIsWritten)
{
    TempDir dir;
    for (const std::vector<std::string>& options :
         { std::vector<std::string>{ "--start-ms", "-5" }, { "--start-ms", "1.5" }, { "--start-ms", "" },
           { "--start-ms", "+3" }, { "--start-ms", "12abc" }, { "--start-ms", "99999999999999999999" },
           { "--start-ms", "1000", "--start-ms", "1000" }, { "--start-ms" } }) {
        std::vector<std::string> args = { decoder_path() };
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), { "-o", dir / "out.wav", fixture("tone.m4a") });
        RunResult r = run(args);
        EXPECT_EQ(r.exit_code, 2) << options[options.size() - 1] << ": " << r.err;
        EXPECT_TRUE(dir.entries().empty()) << r.err;
    }
    RunResult help = run({ decoder_path(), "--help" });
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("--start-ms"), std::string::npos) << help.out;
}

class DecoderStopped : public ::testing::TestWithParam<StopCase> {};

// Ended by a signal, as the window's Cancel ends it, the decoder leaves the
// folder as it was, an old WAV at the target included.
TEST_P(DecoderStopped, LeavesTheFolderAsItWas)
{
    TempDir dir;
    expect_stopped_cleanly({ decoder_path(), "-o", dir / "out.wav", long_wav() }, dir / "out.wav", "Duration:",
                           GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, DecoderStopped, ::testing::ValuesIn(all_stop_cases()),
                         [](const auto& info) { return stop_case_name(info.param); });

// Where the file system has no unnamed files, the output is written to a
// named temporary file, and a terminating signal removes it: every file's,
// when several are written side by side, each in a lane of its own.
TEST(OutputFallback, SignalRemovesTheNamedTemporaryFiles)
{
    const std::vector<std::string> targets = { "a.wav", "b.wav", "out.wav" };
    for (const int signal_number : { SIGTERM, SIGINT }) {
        TempDir dir;
        for (const std::string& target : targets)
            write_text(dir / target, "old");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            qm_program_init("aaccodec-test");
            qm_output_use_unnamed = 0;
            // Lanes 0, 1 and 2, one output each, all open at once.
            qm_output outs[3];
            for (int lane = 0; lane < 3; lane++) {
                qm_report_set_lane(lane);
                const std::string path = dir / targets[lane];
                if (qm_output_open(&outs[lane], path.c_str(), nullptr) != 0 ||
                    qm_output_write(&outs[lane], "partial", 7) != 0)
                    _exit(1);
            }
            (void)!write(ready[1], "x", 1);
            for (;;)
                pause();
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child could not open its outputs";
        close(ready[0]);
        const std::vector<std::string> during = dir.entries();
        ASSERT_EQ(during.size(), 6u) << "a named temporary file beside each target";
        EXPECT_EQ(during[0].rfind(".aaccodec-test-", 0), 0u) << during[0];
        kill(pid, signal_number);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number);
        EXPECT_EQ(dir.entries(), targets);
        for (const std::string& target : targets)
            EXPECT_EQ(read_file(dir / target), std::vector<uint8_t>({ 'o', 'l', 'd' })) << target;
    }
}

// A finished output under the named temporary file replaces the target too.
TEST(OutputFallback, CommitReplacesTheTarget)
{
    TempDir dir;
    write_text(dir / "out.wav", "old");
    qm_output_use_unnamed = 0;
    qm_output out;
    const std::string path = dir / "out.wav";
    ASSERT_EQ(qm_output_open(&out, path.c_str(), nullptr), 0);
    ASSERT_EQ(qm_output_write(&out, "new", 3), 0);
    ASSERT_EQ(qm_output_commit(&out, 1), 0);
    qm_output_use_unnamed = 1;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{ "out.wav" });
    EXPECT_EQ(read_file(dir / "out.wav"), std::vector<uint8_t>({ 'n', 'e', 'w' }));
}

// The WAV writer, in-process, with a small limit standing in for 4 GiB.
class WavWriter : public ::testing::Test {
protected:
    void write(const std::string& path, int channels, uint64_t mask, int frames, uint64_t limit,
               const AVDictionary* tags = nullptr)
    {
        qm_output out;
        ASSERT_EQ(qm_output_open(&out, path.c_str(), nullptr), 0);
        AVChannelLayout layout;
        av_channel_layout_from_mask(&layout, mask);
        ASSERT_EQ(layout.nb_channels, channels);
        qm_wav_writer wav;
        ASSERT_EQ(qm_wav_open(&wav, &out, 44100, &layout, tags, limit), 0);
        // Frame i of channel c holds (c + 1) * 100 + i % 100, written in odd-sized pieces.
        for (int done = 0; done < frames;) {
            int n = std::min(frames - done, 333);
            int16_t* dst = qm_wav_reserve(&wav, n);
            ASSERT_NE(dst, nullptr);
            for (int i = 0; i < n; i++)
                for (int c = 0; c < channels; c++)
                    dst[i * channels + c] = int16_t((c + 1) * 100 + (done + i) % 100);
            qm_wav_commit(&wav, n);
            done += n;
        }
        ASSERT_EQ(qm_wav_finish(&wav), 0);
        ASSERT_EQ(qm_output_commit(&out, 1), 0);
        qm_wav_free(&wav);
    }

    static void expect_samples(const Pcm& pcm, int frames)
    {
        ASSERT_EQ(pcm.frames(), size_t(frames));
        for (int i = 0; i < frames; i += 97)
            for (int c = 0; c < pcm.channels; c++)
                ASSERT_EQ(int(pcm.samples[size_t(i) * pcm.channels + c] * 32768.0f),
                          (c + 1) * 100 + i % 100);
    }
};

TEST_F(WavWriter, PlainWavWhenItFits)
{
    TempDir dir;
    AVDictionary* tags = nullptr;
    av_dict_set(&tags, "title", "Odd length", 0);
    write(dir / "plain.wav", 2, AV_CH_LAYOUT_STEREO, 5000, QM_WAV_PLAIN_LIMIT, tags);
    av_dict_free(&tags);
    Pcm pcm = read_wav(dir / "plain.wav");
    EXPECT_FALSE(pcm.rf64);
    EXPECT_EQ(pcm.sample_rate, 44100);
    expect_samples(pcm, 5000);
    EXPECT_EQ(probe_with_ffmpeg(dir / "plain.wav").tags["title"], "Odd length");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{ "plain.wav" });
}

TEST_F(WavWriter, TurnsIntoRf64WhenTheDataOutgrowsPlainWav)
{
    TempDir dir;
    write(dir / "big.wav", 2, AV_CH_LAYOUT_STEREO, 5000, 4096);
    Pcm pcm = read_wav(dir / "big.wav");
    EXPECT_TRUE(pcm.rf64);
    expect_samples(pcm, 5000);
    // Other readers agree.
    Pcm other = decode_with_ffmpeg(dir / "big.wav");
    EXPECT_EQ(other.frames(), 5000u);
    // And our encoder takes it as input.
    RunResult r = run({ encoder_path(), "-i", dir / "big.wav", "-y", dir / "big.mp3" });
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

TEST_F(WavWriter, MoreThanTwoChannelsSayWhichIsWhich)
{
    TempDir dir;
    write(dir / "surround.wav", 6, AV_CH_LAYOUT_5POINT1_BACK, 2000, QM_WAV_PLAIN_LIMIT);
    Pcm pcm = read_wav(dir / "surround.wav");
    EXPECT_EQ(pcm.channels, 6);
    EXPECT_EQ(pcm.channel_mask, uint32_t(AV_CH_LAYOUT_5POINT1_BACK));
    expect_samples(pcm, 2000);
}

}  // namespace
