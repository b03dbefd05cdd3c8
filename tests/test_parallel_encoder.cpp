// The encoder on several cores: a music-like signal with seams in awkward
// places (a transient right on one, silence over another, noise across a
// third) is encoded by one instance and by four, in short chunks, and both
// are decoded and held against the source. The joined stream must be valid,
// as long as the source, as good as a single instance's, with no seam to be
// heard, and the same bytes on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <random>
#include <regex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

#include "mp3_seams.h"
#include "tests/codec_fixtures.h"

using namespace codec_test;

namespace {

constexpr int rate = 44100;
constexpr int channels = 2;
// Chunks of 24 codec frames, about half a second, so that a few seconds of
// fixture hold several seams.
constexpr int chunk_frames = 24;
constexpr int seams = 6;

struct Format {
    const char* extension;
    int frame_size;
    int lead_in;  // samples our decoder gives before the source's first: ADTS keeps the priming
};

const Format formats[] = {
    { ".mp3", 1152, 0 },
    { ".aac", 1024, 1024 },
    { ".m4a", 1024, 0 },
};

void PrintTo(const Format& f, std::ostream* os)
{
    *os << f.extension;
}

// Interleaved stereo with seams every chunk samples: after a moment of
// silence, as a track starts, two gliding tones with tremolo throughout; a
// noise burst across the first seam; a sharp attack exactly on the second
// after a moment of quiet; silence over the third.
std::vector<float> music(int chunk)
{
    const size_t frames = size_t(chunk) * (seams + 1) - size_t(chunk) / 3;
    std::vector<float> pcm(frames * channels);
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    double phase[channels] = { 0, 0 };
    const double pi = std::numbers::pi;
    for (size_t i = 0; i < frames; i++) {
        const double t = double(i) / rate;
        const double position = double(i) / double(frames);
        const double glide[channels] = { 220.0 * std::pow(8.0, position), 1760.0 * std::pow(0.25, position) };
        const long from_seam = long(i) - long(i / size_t(chunk)) * chunk;
        const size_t seam = (i + size_t(chunk) / 2) / size_t(chunk);
        for (int c = 0; c < channels; c++) {
            phase[c] += 2 * pi * glide[c] / rate;
            double v = 0.3 * std::sin(phase[c]) * (0.75 + 0.25 * std::sin(2 * pi * (3 + c) * t));
            v += 0.1 * std::sin(3 * phase[c]);
            if (seam == 1 && std::abs(long(i) - long(chunk)) < 4000)
                v += 0.25 * uniform(noise);
            if (seam == 2 && from_seam > chunk - 2000)
                v *= 0.05;  // quiet just before the attack, where pre-echo would show
            if (seam == 2 && i >= size_t(2 * chunk) && i < size_t(2 * chunk) + 3000)
                v += 0.8 * uniform(noise) * std::exp(-double(i - 2 * chunk) / 400.0);
            if ((seam == 3 && std::abs(long(i) - long(3 * chunk)) < 4000) || t < 0.05)
                v = 0.0;
            pcm[i * channels + c] = float(v);
        }
    }
    return pcm;
}

void write_le(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; i++)
        out.push_back(uint8_t(value >> (8 * i)));
}

void write_float_wav(const std::string& path, const std::vector<float>& pcm)
{
    std::vector<uint8_t> file;
    const uint32_t data_size = uint32_t(pcm.size() * sizeof(float));
    file.insert(file.end(), { 'R', 'I', 'F', 'F' });
    write_le(file, 36 + data_size, 4);
    file.insert(file.end(), { 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ' });
    write_le(file, 16, 4);
    write_le(file, 3, 2);  // IEEE float
    write_le(file, channels, 2);
    write_le(file, rate, 4);
    write_le(file, rate * channels * 4, 4);
    write_le(file, channels * 4, 2);
    write_le(file, 32, 2);
    file.insert(file.end(), { 'd', 'a', 't', 'a' });
    write_le(file, data_size, 4);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(pcm.data());
    file.insert(file.end(), bytes, bytes + data_size);
    write_file(path, file);
}

// Mean square of decoded minus source over source frames [from, to).
double error_power(const Pcm& decoded, int lead_in, const std::vector<float>& source, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from * channels; i < to * channels; i++) {
        const double d = decoded.samples.at(i + size_t(lead_in) * channels) - source[i];
        sum += d * d;
    }
    return sum / double((to - from) * channels);
}

double snr_db(const Pcm& decoded, int lead_in, const std::vector<float>& source)
{
    double signal = 0.0;
    for (float s : source)
        signal += double(s) * s;
    const size_t frames = source.size() / channels;
    return 10 * std::log10(signal / double(source.size()) / error_power(decoded, lead_in, source, 0, frames));
}

// Warnings and errors of FFmpeg's decoders while a file is decoded.
int decoder_complaints = 0;

void count_decoder_complaints(void* object, int level, const char*, va_list)
{
    if (level <= AV_LOG_WARNING && object && *static_cast<const AVClass**>(object) == avcodec_get_class())
        decoder_complaints++;
}

uint32_t be32(const std::vector<uint8_t>& b, size_t pos)
{
    return uint32_t(b.at(pos)) << 24 | uint32_t(b.at(pos + 1)) << 16 | uint32_t(b.at(pos + 2)) << 8 | b.at(pos + 3);
}

// The length a player reads from the Xing and LAME tags: frames times 1152
// less the encoder delay and the padding.
long mp3_tagged_length(const std::vector<uint8_t>& mp3)
{
    size_t frame = 0;
    if (mp3.size() > 10 && std::memcmp(mp3.data(), "ID3", 3) == 0)
        frame = 10 + (size_t(mp3[6] & 0x7F) << 21 | size_t(mp3[7] & 0x7F) << 14 | size_t(mp3[8] & 0x7F) << 7 |
                      size_t(mp3[9] & 0x7F));
    const size_t xing = frame + 4 + 32;  // MPEG-1 stereo side information
    EXPECT_EQ(std::string(mp3.begin() + long(xing), mp3.begin() + long(xing) + 4), "Xing");
    const uint32_t frames = be32(mp3, xing + 8);
    const size_t lame = xing + 16 + 100 + 4;
    EXPECT_EQ(std::string(mp3.begin() + long(lame), mp3.begin() + long(lame) + 4), "LAME");
    const uint32_t delay_padding = be32(mp3, lame + 20) & 0xFFFFFF;
    return long(frames) * 1152 - long(delay_padding >> 12) - long(delay_padding & 0xFFF);
}

struct Encoded {
    std::string path;
    Pcm ours;       // through our decoder
    Pcm ffmpeg;     // through FFmpeg's decoder, in process
    int ffmpeg_complaints = 0;
    std::string progress;
};

Encoded encode_and_decode(const TempDir& dir, const Format& format, int threads, const std::string& name)
{
    Encoded e;
    e.path = dir / (name + format.extension);
    ScopedEnv thread_count("QUAVERMILL_THREADS", std::to_string(threads));
    RunResult r = run({ encoder_path(), "-i", dir / "source.wav", "-y", e.path });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    e.progress = r.err;
    r = run({ decoder_path(), "-o", dir / (name + ".wav"), e.path });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;
    e.ours = read_wav(dir / (name + ".wav"));

    decoder_complaints = 0;
    av_log_set_callback(count_decoder_complaints);
    e.ffmpeg = decode_with_ffmpeg(e.path);
    av_log_set_callback(av_log_default_callback);
    e.ffmpeg_complaints = decoder_complaints;
    return e;
}

class ParallelEncoder : public ::testing::TestWithParam<Format> {};

TEST_P(ParallelEncoder, JoinsChunksIntoAValidStreamWithoutAudibleSeams)
{
    const Format& format = GetParam();
    const int chunk = chunk_frames * format.frame_size;
    const std::vector<float> source = music(chunk);
    const size_t frames = source.size() / channels;
    TempDir dir;
    write_float_wav(dir / "source.wav", source);
    ScopedEnv chunk_size("QUAVERMILL_CHUNK_FRAMES", std::to_string(chunk_frames));

    const Encoded single = encode_and_decode(dir, format, 1, "single");
    const Encoded parallel = encode_and_decode(dir, format, 4, "parallel");
    ASSERT_FALSE(HasFailure());
    ASSERT_NE(read_file(single.path), read_file(parallel.path)) << "four threads should have encoded in chunks";

    // Valid for FFmpeg's decoder too, and the same audio as ours reads.
    EXPECT_EQ(single.ffmpeg_complaints, 0);
    EXPECT_EQ(parallel.ffmpeg_complaints, 0);
    EXPECT_EQ(parallel.ffmpeg.frames(), parallel.ours.frames());

    // As long as a single instance's output, and for MP3 as long as the source.
    EXPECT_EQ(parallel.ours.frames(), single.ours.frames());
    ASSERT_GE(parallel.ours.frames(), frames + size_t(format.lead_in));
    EXPECT_LT(parallel.ours.frames(), frames + size_t(format.lead_in + format.frame_size));
    if (std::string(format.extension) == ".mp3") {
        EXPECT_EQ(parallel.ours.frames(), frames);
        EXPECT_EQ(mp3_tagged_length(read_file(parallel.path)), long(frames));
        EXPECT_EQ(mp3_tagged_length(read_file(single.path)), long(frames));
    }

    // As good as one instance over the whole file.
    const double single_snr = snr_db(single.ours, format.lead_in, source);
    const double parallel_snr = snr_db(parallel.ours, format.lead_in, source);
    EXPECT_GT(single_snr, 10.0) << "the source and the decoded audio must line up";
    EXPECT_NEAR(parallel_snr, single_snr, 0.3);
    std::cout << format.extension << ": SNR " << single_snr << " dB with one instance, " << parallel_snr
              << " dB with four\n";

    // Around every seam, 10 ms either side, no more than twice the error
    // over the whole file. Where the content itself is hard to code (the
    // noise, the attack), a single instance's error in the same window is
    // the measure instead.
    const double whole = error_power(parallel.ours, format.lead_in, source, 0, frames);
    const size_t half_window = rate / 100;
    for (int seam = 1; seam <= seams; seam++) {
        const size_t at = size_t(seam) * size_t(chunk);
        const double around = error_power(parallel.ours, format.lead_in, source, at - half_window, at + half_window);
        const double single_around =
            error_power(single.ours, format.lead_in, source, at - half_window, at + half_window);
        EXPECT_LE(around, 2 * std::max(whole, single_around))
            << "seam " << seam << " at sample " << at << "; whole file " << whole << ", single instance here "
            << single_around;
    }

    // Progress still goes forward only.
    const std::regex line("size=\\s*(\\d+)kB time=(\\d+):(\\d+):(\\d+)\\.(\\d+)");
    double last_time = -1;
    long last_size = -1;
    int lines = 0;
    for (std::sregex_iterator it(parallel.progress.begin(), parallel.progress.end(), line), end; it != end; ++it) {
        const std::smatch& m = *it;
        const double time = std::stod(m[2]) * 3600 + std::stod(m[3]) * 60 + std::stod(m[4]) + std::stod(m[5]) / 100;
        EXPECT_GE(time, last_time);
        EXPECT_GE(std::stol(m[1]), last_size);
        last_time = time;
        last_size = std::stol(m[1]);
        lines++;
    }
    EXPECT_GE(lines, 1);
    EXPECT_NEAR(last_time, double(frames) / rate, 0.02);

    // The output depends on nothing but the input and the thread count.
    const Encoded again = encode_and_decode(dir, format, 4, "again");
    EXPECT_EQ(read_file(again.path), read_file(parallel.path));
}

// An input shorter than two chunks is one chunk: a single instance's bytes.
TEST_P(ParallelEncoder, ShortInputIsEncodedByOneInstance)
{
    const Format& format = GetParam();
    const int chunk = chunk_frames * format.frame_size;
    std::vector<float> source = music(chunk);
    source.resize(size_t(2 * chunk - 1) * channels);
    TempDir dir;
    write_float_wav(dir / "source.wav", source);
    ScopedEnv chunk_size("QUAVERMILL_CHUNK_FRAMES", std::to_string(chunk_frames));
    std::vector<uint8_t> outputs[2];
    for (int threads : { 1, 4 }) {
        ScopedEnv thread_count("QUAVERMILL_THREADS", std::to_string(threads));
        const std::string output = dir / ("out" + std::to_string(threads) + format.extension);
        RunResult r = run({ encoder_path(), "-i", dir / "source.wav", "-y", output });
        ASSERT_EQ(r.exit_code, 0) << r.err;
        outputs[threads > 1] = read_file(output);
    }
    EXPECT_FALSE(outputs[0].empty());
    EXPECT_EQ(outputs[0], outputs[1]);
}

INSTANTIATE_TEST_SUITE_P(Formats, ParallelEncoder, ::testing::ValuesIn(formats),
                         [](const auto& info) { return std::string(info.param.extension + 1); });

// The quality options reach every chunk's encoder: with them, the joined
// stream is about the size a single instance makes, and far from the
// default's. A constant bit rate MP3 stays on one instance, since a seam
// could take a frame at a higher rate: its bytes are a single instance's and
// every frame has the rate asked.
TEST(ParallelEncoderOptions, EveryChunkEncoderGetsTheSettings)
{
    struct Case {
        const char* extension;
        const char* option;
        const char* value;
        int cbr_kbps;
    };
    const Case cases[] = {
        { ".mp3", "-q:a", "7", 0 },
        { ".m4a", "-b:a", "48k", 0 },
        { ".mp3", "-b:a", "64k", 64 },
        { ".mp3", "-b:a", "128k", 128 },
    };
    TempDir dir;
    write_float_wav(dir / "source.wav", music(chunk_frames * 1152));
    ScopedEnv chunk_size("QUAVERMILL_CHUNK_FRAMES", std::to_string(chunk_frames));
    for (const Case& c : cases) {
        const std::string label = std::string(c.option) + " " + c.value + " " + c.extension;
        std::vector<uint8_t> outputs[3];
        for (int i = 0; i < 3; i++) {
            ScopedEnv thread_count("QUAVERMILL_THREADS", i == 0 ? "1" : "4");
            const std::string output = dir / ("out" + std::to_string(i) + c.extension);
            std::vector<std::string> args = { encoder_path(), "-i", dir / "source.wav", "-y", output };
            if (i < 2)
                args.insert(args.begin() + 1, { c.option, c.value });
            RunResult r = run(args);
            ASSERT_EQ(r.exit_code, 0) << label << ": " << r.err;
            outputs[i] = read_file(output);
        }
        const double single = double(outputs[0].size()), chunked = double(outputs[1].size());
        EXPECT_NEAR(chunked, single, single * 0.03) << label;
        EXPECT_GT(std::abs(double(outputs[2].size()) - single), single * 0.2) << label << ": the default's size";
        if (!c.cbr_kbps)
            continue;
        EXPECT_EQ(outputs[0], outputs[1]) << label;
        static const int kbps[] = { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 };
        const std::vector<uint8_t>& mp3 = outputs[1];
        size_t pos = 0, frames = 0;
        if (mp3.size() > 10 && std::memcmp(mp3.data(), "ID3", 3) == 0)
            pos = 10 + (size_t(mp3[6] & 0x7F) << 21 | size_t(mp3[7] & 0x7F) << 14 | size_t(mp3[8] & 0x7F) << 7 |
                        size_t(mp3[9] & 0x7F));
        for (; pos + 4 <= mp3.size(); frames++) {
            const uint32_t header = be32(mp3, pos);
            ASSERT_EQ(header >> 21, 0x7FFu) << label << ": frame sync at " << pos;
            const int index = (header >> 12) & 0xF;
            ASSERT_GT(index, 0);
            ASSERT_LT(index, 15);
            EXPECT_EQ(kbps[index], c.cbr_kbps) << label << ": frame " << frames;
            pos += size_t(144000 * kbps[index] / rate + ((header >> 9) & 1));
        }
        EXPECT_GT(frames, 100u) << label;
    }
}

// MPEG-1 layer III frames at 44.1 kHz stereo, made the way an encoder lays
// out its bit reservoir: each frame's main data starts as far back as the
// unused bytes before it allow, at most 511.
struct FrameSpec {
    int bitrate_index;  // 1: 32 kbit/s, 104 bytes; 14: 320 kbit/s, 1044 bytes
    int data_size;
};

int frame_bytes(int bitrate_index)
{
    static const int kbps[15] = { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 };
    return 144 * kbps[bitrate_index] * 1000 / 44100;
}

constexpr int side_size = 32;
constexpr int head_size = 4 + side_size;

void put_bits(std::vector<uint8_t>& buf, int pos, int count, unsigned value)
{
    for (int i = 0; i < count; i++) {
        const int bit = pos + i;
        const unsigned b = (value >> (count - 1 - i)) & 1;
        buf[size_t(bit >> 3)] = uint8_t((buf[size_t(bit >> 3)] & ~(0x80 >> (bit & 7))) | (b << (7 - (bit & 7))));
    }
}

struct Stream {
    std::vector<std::vector<uint8_t>> frames;
    std::vector<std::vector<uint8_t>> main_data;  // what each frame carries
};

Stream make_stream(const std::vector<FrameSpec>& specs, uint8_t tag)
{
    Stream stream;
    std::vector<uint8_t> payloads;  // the main data stream: every payload in a row
    std::vector<int> begins;
    long data_end = 0;
    for (size_t i = 0; i < specs.size(); i++) {
        const long start = long(payloads.size());
        const long begin = std::max(data_end, start - 511);
        const int payload = frame_bytes(specs[i].bitrate_index) - head_size;
        EXPECT_LE(begin + specs[i].data_size, start + payload) << "frame " << i << " of the made-up stream";
        payloads.resize(size_t(start + payload), 0);
        std::vector<uint8_t> data(size_t(specs[i].data_size));
        for (size_t k = 0; k < data.size(); k++)
            data[k] = uint8_t(tag + i * 7 + k * 13);
        std::copy(data.begin(), data.end(), payloads.begin() + begin);
        stream.main_data.push_back(data);
        begins.push_back(int(start - begin));
        data_end = begin + specs[i].data_size;
    }
    long start = 0;
    for (size_t i = 0; i < specs.size(); i++) {
        const int payload = frame_bytes(specs[i].bitrate_index) - head_size;
        std::vector<uint8_t> frame(size_t(head_size), 0);
        frame[0] = 0xFF;
        frame[1] = 0xFB;  // MPEG-1, layer III, no CRC
        frame[2] = uint8_t(specs[i].bitrate_index << 4);
        frame[3] = 0x00;  // stereo
        std::vector<uint8_t> side(side_size, 0);
        put_bits(side, 0, 9, unsigned(begins[i]));
        // part2_3_length of the four granule-channel blocks add up to the data.
        int bits = specs[i].data_size * 8;
        for (int block = 0; block < 4; block++) {
            const int part = std::min(bits, 4095);
            put_bits(side, 20 + block * 59, 12, unsigned(part));
            bits -= part;
        }
        std::copy(side.begin(), side.end(), frame.begin() + 4);
        frame.insert(frame.end(), payloads.begin() + start, payloads.begin() + start + payload);
        stream.frames.push_back(frame);
        start += payload;
    }
    return stream;
}

struct Collected {
    std::vector<std::vector<uint8_t>> frames;
};

int collect(void* opaque, AVPacket* packet)
{
    static_cast<Collected*>(opaque)->frames.emplace_back(packet->data, packet->data + packet->size);
    return 0;
}

AVPacket* packet_of(const std::vector<uint8_t>& bytes)
{
    AVPacket* p = av_packet_alloc();
    av_new_packet(p, int(bytes.size()));
    std::memcpy(p->data, bytes.data(), bytes.size());
    return p;
}

struct Seam {
    const char* name;
    std::vector<FrameSpec> before;   // all kept
    std::vector<FrameSpec> after;    // the first `dropped` are pre-roll
    size_t dropped;
};

std::vector<FrameSpec> repeat(int count, FrameSpec spec)
{
    return std::vector<FrameSpec>(size_t(count), spec);
}

std::vector<FrameSpec> concat(std::vector<FrameSpec> a, const std::vector<FrameSpec>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Seam seams_cases[] = {
    // The first kept frame borrows from the dropped pre-roll; the frames
    // before the seam left room enough.
    { "BorrowsFromPreRoll", repeat(6, { 9, 100 }), concat(repeat(3, { 9, 10 }), repeat(5, { 9, 300 })), 3 },
    // The frames before the seam are full, and the first kept frame needs
    // more than its own payload: it must grow.
    { "FrameMustGrow", repeat(6, { 1, 68 }), concat(repeat(3, { 14, 0 }), { { 1, 579 }, { 9, 200 } }), 3 },
    // More than even the largest frame holds: the frames before it must grow
    // to make room in the reservoir.
    { "EarlierFramesMustGrow", repeat(6, { 1, 68 }), concat(repeat(3, { 14, 0 }), { { 14, 1519 }, { 9, 200 } }),
      3 },
};

void PrintTo(const Seam& s, std::ostream* os)
{
    *os << s.name;
}

class Mp3Seams : public ::testing::TestWithParam<Seam> {};

TEST_P(Mp3Seams, RepackedStreamCarriesTheSameMainDataAndStaysValid)
{
    const Seam& seam = GetParam();
    const Stream first = make_stream(seam.before, 0x10);
    const Stream second = make_stream(seam.after, 0x80);
    ASSERT_FALSE(HasFailure());

    Collected out;
    mp3_packer* packer = nullptr;
    ASSERT_EQ(mp3_packer_alloc(&packer, collect, &out), 0);
    std::vector<std::vector<uint8_t>> expected;
    for (const Stream* s : { &first, &second }) {
        mp3_unpacker unpacker{};
        for (size_t i = 0; i < s->frames.size(); i++) {
            AVPacket* in = packet_of(s->frames[i]);
            AVPacket* unpacked = av_packet_alloc();
            const bool kept = s == &first || i >= seam.dropped;
            ASSERT_EQ(mp3_unpack(&unpacker, in, kept ? unpacked : nullptr), 0) << "frame " << i;
            if (kept) {
                ASSERT_EQ(mp3_packer_add(packer, unpacked), 0) << "frame " << i;
                expected.push_back(s->main_data[i]);
            }
            av_packet_free(&unpacked);
            av_packet_free(&in);
        }
    }
    ASSERT_EQ(mp3_packer_flush(packer), 0);
    mp3_packer_free(&packer);
    ASSERT_EQ(out.frames.size(), expected.size());

    // Read back as a decoder would, from the start of the joined stream:
    // every reservoir reference must be there and hold the same bytes.
    mp3_unpacker reader{};
    for (size_t i = 0; i < out.frames.size(); i++) {
        AVPacket* in = packet_of(out.frames[i]);
        AVPacket* unpacked = av_packet_alloc();
        ASSERT_EQ(mp3_unpack(&reader, in, unpacked), 0) << "joined frame " << i;
        const std::vector<uint8_t> data(unpacked->data + head_size, unpacked->data + unpacked->size);
        EXPECT_EQ(data, expected[i]) << "joined frame " << i;
        av_packet_free(&unpacked);
        av_packet_free(&in);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Mp3Seams, ::testing::ValuesIn(seams_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
