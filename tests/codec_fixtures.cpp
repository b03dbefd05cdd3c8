/*
 * Builds audio files for codec tests, runs the programs under test as child processes and checks
 * what they leave behind. WAV files are put together byte by byte, so tests control header fields
 * directly, while FFmpeg serves as the independent reader that decodes, probes or repackages
 * files. Decoded sound ends up as interleaved floats in a Pcm, which the tone and rms measures
 * then read. A RunOptions goes into run, which may stop, hold or kill the child midway, and the
 * RunResult it gives back feeds the expect_ functions. Many helpers report through gtest's ASSERT
 * macros, which leave only the helper itself, so a caller that depends on one has to look at
 * HasFatalFailure before going on.
 */
#include "tests/codec_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace fs = std::filesystem;

namespace codec_test {

namespace {

// Appends the lowest bytes of value, least significant first: 0x1234 in 2 bytes gives 34 12.
// Higher bits are dropped, which lets callers pass sign-extended negative numbers.
void put_le(std::vector<uint8_t>& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; i++)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Copies exactly four characters without looking for a terminator, so id must have at least four
// bytes to read.
void put_id(std::vector<uint8_t>& out, const char* id)
{
    out.insert(out.end(), id, id + 4);
}

// Reverses put_le for up to 8 bytes. Access goes through at(), so a field that runs past the end
// throws instead of reading stray memory.
uint64_t get_le(const std::vector<uint8_t>& in, size_t pos, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; i++)
        value |= static_cast<uint64_t>(in.at(pos + i)) << (8 * i);
    return value;
}

// Does no bounds check, unlike get_le: the caller must know that four bytes follow pos.
std::string get_id(const std::vector<uint8_t>& in, size_t pos)
{
    return std::string(reinterpret_cast<const char*>(in.data() + pos), 4);
}

// Writes one sample per channel for each frame in turn, the interleaved order a WAV data chunk
// needs. Every channel carries its own sine, starting at phase zero.
std::vector<uint8_t> encode_samples(const WavSpec& spec, size_t frames)
{
    const int channels = static_cast<int>(spec.channels.size());
    const int bytes = spec.type == SampleType::s16 ? 2 : spec.type == SampleType::s24 ? 3 : 4;
    std::vector<uint8_t> data;
    data.reserve(frames * channels * bytes);
    for (size_t i = 0; i < frames; i++) {
        for (const Tone& tone : spec.channels) {
            double v = tone.amplitude *
                       std::sin(2.0 * std::numbers::pi * tone.frequency * i / spec.sample_rate);
            // Floats are stored as their bit pattern, neither scaled nor clipped.
            if (spec.type == SampleType::f32) {
                float f = static_cast<float>(v);
                uint32_t bits;
                std::memcpy(&bits, &f, 4);
                put_le(data, bits, 4);
            } else {
                // The scale is the largest positive value of the type, so amplitude 1.0 still
                // fits. In s16, -0.5 becomes -16383.5, rounds to -16384 and, through the signed
                // cast, is stored as 00 C0.
                double scale = spec.type == SampleType::s16 ? 32767.0 : 8388607.0;
                put_le(data, static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * scale))),
                       bytes);
            }
        }
    }
    return data;
}

// Frees FFmpeg's contexts when a probe leaves its scope.
struct Demuxed {
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    // Both calls accept a null context, so this also serves when open_demuxed gave up halfway.
    ~Demuxed()
    {
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
    }
};

// Fills d with an open file and a ready decoder for its best audio stream, whose index goes into
// stream. On a failed assertion d stays partly filled and its destructor releases what was opened.
void open_demuxed(const std::string& path, Demuxed& d, int& stream)
{
    av_log_set_level(AV_LOG_ERROR);
    // The explicit protocol keeps FFmpeg from taking a path with a colon in it for a URL of
    // another kind.
    std::string url = "file:" + path;
    ASSERT_EQ(avformat_open_input(&d.format, url.c_str(), nullptr, nullptr), 0) << path;
    ASSERT_GE(avformat_find_stream_info(d.format, nullptr), 0) << path;
    const AVCodec* codec = nullptr;
    // Picks the decoder along with the stream; the result is negative when there is no audio or
    // nothing to decode it.
    stream = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    ASSERT_GE(stream, 0) << path;
    d.decoder = avcodec_alloc_context3(codec);
    ASSERT_NE(d.decoder, nullptr);
    ASSERT_GE(avcodec_parameters_to_context(d.decoder, d.format->streams[stream]->codecpar), 0);
    // Tells the decoder the unit of the packets' timestamps, which the codec parameters do not
    // carry.
    d.decoder->pkt_timebase = d.format->streams[stream]->time_base;
    ASSERT_EQ(avcodec_open2(d.decoder, codec, nullptr), 0);
}

// Converts one decoded frame to interleaved float and adds it to pcm. The first frame sets the
// channel count and the sample rate.
void append_frame(const AVFrame* frame, Pcm& pcm)
{
    const int channels = frame->ch_layout.nb_channels;
    if (pcm.channels == 0) {
        pcm.channels = channels;
        pcm.sample_rate = frame->sample_rate;
    }
    // All samples share one interleaved vector, so a channel count that changed midway would shift
    // every later sample to the wrong channel.
    ASSERT_EQ(channels, pcm.channels);
    SwrContext* swr = nullptr;
    // Input and output get the same layout and the same rate, so only the sample format changes:
    // nothing is mixed or resampled, and as many samples come out as go in.
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    ASSERT_GE(swr_alloc_set_opts2(&swr, &layout, AV_SAMPLE_FMT_FLT, frame->sample_rate, &layout,
                                  static_cast<AVSampleFormat>(frame->format), frame->sample_rate,
                                  0, nullptr),
              0);
    ASSERT_GE(swr_init(swr), 0);
    size_t start = pcm.samples.size();
    pcm.samples.resize(start + static_cast<size_t>(frame->nb_samples) * channels);
    // The pointer is taken after the resize, which may move the storage. Packed float needs a
    // single plane for all channels.
    uint8_t* out[1] = { reinterpret_cast<uint8_t*>(pcm.samples.data() + start) };
    int got = swr_convert(swr, out, frame->nb_samples,
                          const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    swr_free(&swr);
    ASSERT_EQ(got, frame->nb_samples);
}

}  // namespace

// Overwrites one value in a WAV file of 32-bit floats. The index counts samples over all channels,
// not frames: in stereo, index 5 is the second channel of frame 2.
void set_float_sample(const std::string& path, size_t index, float value)
{
    std::vector<uint8_t> bytes = read_file(path);
    // Chunks begin after the RIFF id, the size and the WAVE id.
    size_t pos = 12;
    while (pos + 8 <= bytes.size() && std::memcmp(&bytes[pos], "data", 4) != 0) {
        uint32_t size;
        std::memcpy(&size, &bytes[pos + 4], 4);
        // Chunks are padded to an even length: one of size 5 takes 8 + 5 + 1 = 14 bytes.
        pos += 8 + size + (size & 1);
    }
    const size_t at = pos + 8 + index * sizeof(float);
    // Also catches a file without a data chunk, since the walk then ends with fewer than 8 bytes
    // left.
    ASSERT_LE(at + sizeof(float), bytes.size()) << path;
    std::memcpy(&bytes[at], &value, sizeof(float));
    write_file(path, bytes);
}

// Builds the whole file in memory and writes it in one go. A nonzero channel_mask selects the
// extensible format chunk, rf64 the 64-bit sizes, and tags add a LIST chunk ahead of the data.
void write_wav(const std::string& path, const WavSpec& spec)
{
    const int channels = static_cast<int>(spec.channels.size());
    const int bits = spec.type == SampleType::s16 ? 16 : spec.type == SampleType::s24 ? 24 : 32;
    const int block = channels * bits / 8;
    const size_t frames = static_cast<size_t>(std::llround(spec.seconds * spec.sample_rate));
    std::vector<uint8_t> data = encode_samples(spec, frames);
    const bool extensible = spec.channel_mask != 0;
    // The WAV format tags: 3 for IEEE float, 1 for integer PCM.
    const uint16_t format = spec.type == SampleType::f32 ? 3 : 1;

    std::vector<uint8_t> fmt;
    // The extensible tag only says that the real format follows in the GUID further on.
    put_le(fmt, extensible ? 0xFFFE : format, 2);
    put_le(fmt, channels, 2);
    put_le(fmt, spec.sample_rate, 4);
    // Bytes per second: 16-bit stereo at 48000 Hz has blocks of 4 bytes and so 192000.
    put_le(fmt, static_cast<uint64_t>(spec.sample_rate) * block, 4);
    put_le(fmt, block, 2);
    put_le(fmt, bits, 2);
    if (extensible) {
        // The extension is 22 bytes long: 2 for the valid bits, 4 for the mask and 16 for the
        // GUID.
        put_le(fmt, 22, 2);
        put_le(fmt, bits, 2);
        put_le(fmt, spec.channel_mask, 4);
        const uint8_t guid_tail[14] = { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71 };
        // The real format tag forms the first two bytes of the GUID and the fixed tail the other
        // fourteen.
        put_le(fmt, format, 2);
        fmt.insert(fmt.end(), guid_tail, guid_tail + 14);
    }

    std::vector<uint8_t> list;
    if (!spec.tags.empty()) {
        put_id(list, "INFO");
        for (const auto& [id, text] : spec.tags) {
            put_id(list, id.c_str());
            // The stated size counts the closing zero but not the padding: "ab" states 3 and gets
            // a pad byte, "abc" states 4 and needs none. Each entry thus has an even length, and
            // so has the LIST.
            put_le(list, text.size() + 1, 4);
            list.insert(list.end(), text.begin(), text.end());
            list.push_back(0);
            if ((text.size() + 1) % 2)
                list.push_back(0);
        }
    }

    std::vector<uint8_t> file;
    // Counts everything after the first 8 bytes of the file. A plain 16-bit file without tags has
    // a 16-byte format chunk, which gives 4 + 8 + 16 + 8 = 36 plus the data.
    const uint64_t riff_size = 4 + (spec.rf64 ? 8 + 28 : 0) + 8 + fmt.size() +
                               (list.empty() ? 0 : 8 + list.size()) + 8 + data.size();
    put_id(file, spec.rf64 ? "RF64" : "RIFF");
    // RF64 fills its 32-bit size fields with ones and keeps the real sizes in the ds64 chunk,
    // which therefore comes first.
    put_le(file, spec.rf64 ? 0xFFFFFFFF : riff_size, 4);
    put_id(file, "WAVE");
    if (spec.rf64) {
        put_id(file, "ds64");
        // Three 8-byte numbers and a 4-byte table length, zero here because no further chunk needs
        // a 64-bit size.
        put_le(file, 28, 4);
        put_le(file, riff_size, 8);
        put_le(file, data.size(), 8);
        put_le(file, frames, 8);
        put_le(file, 0, 4);
    }
    put_id(file, "fmt ");
    put_le(file, fmt.size(), 4);
    file.insert(file.end(), fmt.begin(), fmt.end());
    if (!list.empty()) {
        put_id(file, "LIST");
        put_le(file, list.size(), 4);
        file.insert(file.end(), list.begin(), list.end());
    }
    put_id(file, "data");
    put_le(file, spec.rf64 ? 0xFFFFFFFF : data.size(), 4);
    file.insert(file.end(), data.begin(), data.end());
    write_file(path, file);
}

// Adds a LIST chunk at the end of a WAV file whose INAM entry claims more bytes than follow, for
// any claimed above 4. The enclosing sizes agree with the claim, so only the real end of the file
// contradicts it.
void append_oversized_info(const std::string& path, uint32_t claimed)
{
    std::vector<uint8_t> file = read_file(path);
    const uint64_t riff_before = file.size() - 8;
    // The INFO id, the header of INAM and the claimed text.
    const uint32_t list_size = 4 + 8 + claimed;
    put_id(file, "LIST");
    put_le(file, list_size, 4);
    put_id(file, "INFO");
    put_id(file, "INAM");
    put_le(file, claimed, 4);
    // Four bytes are copied, so the terminating zero goes along as the entry's whole real content.
    put_id(file, "abc");
    // The RIFF size, or for RF64 the ds64 one, counts the LIST as stated.
    const bool rf64 = get_id(file, 0) == "RF64";
    // A file of 1036 bytes with 1000 claimed had a RIFF size of 1028; the LIST is 1012 long, and
    // the new size is 1028 + 8 + 1012 = 2048.
    std::vector<uint8_t> riff_size;
    put_le(riff_size, riff_before + 8 + list_size, rf64 ? 8 : 4);
    // Offset 20 is the first field of a ds64 chunk that directly follows the 12-byte header, the
    // place where write_wav puts it.
    std::copy(riff_size.begin(), riff_size.end(), file.begin() + (rf64 ? 20 : 4));
    write_file(path, file);
}

// Reads a 16-bit WAV file and checks its header on the way, the sizes against the real length of
// the file. The checks do not end the test, so the caller gets whatever could be read, possibly an
// empty Pcm.
Pcm read_wav(const std::string& path)
{
    Pcm pcm;
    std::vector<uint8_t> file = read_file(path);
    EXPECT_GE(file.size(), 12u) << path;
    if (file.size() < 12)
        return pcm;
    const std::string riff = get_id(file, 0);
    EXPECT_TRUE(riff == "RIFF" || riff == "RF64") << path;
    EXPECT_EQ(get_id(file, 8), "WAVE") << path;
    pcm.rf64 = riff == "RF64";
    // Filled from the ds64 chunk, which has to precede the data chunk for the size to be known
    // there.
    uint64_t ds64_data_size = 0;
    int bits = 0;

    for (size_t pos = 12; pos + 8 <= file.size();) {
        const std::string id = get_id(file, pos);
        uint64_t size = get_le(file, pos + 4, 4);
        const size_t body = pos + 8;
        if (id == "ds64") {
            ds64_data_size = get_le(file, body + 8, 8);
            EXPECT_EQ(get_le(file, body, 8), file.size() - 8) << "RF64 size in " << path;
        } else if (id == "fmt ") {
            const unsigned tag = static_cast<unsigned>(get_le(file, body, 2));
            EXPECT_TRUE(tag == 1 || tag == 0xFFFE) << path;
            pcm.channels = static_cast<int>(get_le(file, body + 2, 2));
            pcm.sample_rate = static_cast<int>(get_le(file, body + 4, 4));
            bits = static_cast<int>(get_le(file, body + 14, 2));
            // Two bytes per sample: the block and byte rate checks hold for 16-bit sound only.
            EXPECT_EQ(get_le(file, body + 12, 2), static_cast<uint64_t>(pcm.channels * 2));
            EXPECT_EQ(get_le(file, body + 8, 4),
                      static_cast<uint64_t>(pcm.sample_rate) * pcm.channels * 2);
            // The mask lies after the 16 basic bytes, the extension's length and the valid bits.
            if (tag == 0xFFFE)
                pcm.channel_mask = static_cast<uint32_t>(get_le(file, body + 20, 4));
        } else if (id == "data") {
            if (pcm.rf64) {
                EXPECT_EQ(size, 0xFFFFFFFFu);
                size = ds64_data_size;
            } else {
                EXPECT_EQ(get_le(file, 4, 4), file.size() - 8) << "RIFF size in " << path;
            }
            // The data must reach exactly to the end of the file, so a chunk or pad byte after it
            // counts as a failure.
            EXPECT_EQ(body + size, file.size()) << "data size in " << path;
            EXPECT_EQ(bits, 16) << path;
            // After a wrong size has been reported, reading stays within the file.
            size = std::min<uint64_t>(size, file.size() - body);
            pcm.samples.resize(size / 2);
            // Dividing by 32768 maps the samples to -1.0 up to just below 1.0: -16384 becomes
            // -0.5.
            for (size_t i = 0; i < pcm.samples.size(); i++)
                pcm.samples[i] = static_cast<int16_t>(get_le(file, body + 2 * i, 2)) / 32768.0f;
            break;
        }
        pos = body + size + (size & 1);
    }
    EXPECT_GT(pcm.channels, 0) << "no format chunk in " << path;
    return pcm;
}

// Decodes the file's best audio stream to its end as a reference. Each turn first takes a frame
// the decoder has ready and feeds it another packet only when there is none.
Pcm decode_with_ffmpeg(const std::string& path)
{
    Pcm pcm;
    Demuxed d;
    int stream = -1;
    open_demuxed(path, d, stream);
    // The flag covers the whole running test, so a fatal failure from before this call also ends
    // it here.
    if (::testing::Test::HasFatalFailure())
        return pcm;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool draining = false;
    for (;;) {
        int ret = avcodec_receive_frame(d.decoder, frame);
        if (ret == 0) {
            append_frame(frame, pcm);
            av_frame_unref(frame);
            continue;
        }
        // While draining, any result but a frame ends the loop, as no more input can follow.
        if (ret == AVERROR_EOF || draining)
            break;
        // A null packet tells the decoder that the input has ended, so it hands out the frames it
        // still holds. A read error is treated like the end of the file.
        if (av_read_frame(d.format, packet) < 0) {
            avcodec_send_packet(d.decoder, nullptr);
            draining = true;
            continue;
        }
        if (packet->stream_index == stream)
            avcodec_send_packet(d.decoder, packet);
        av_packet_unref(packet);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    return pcm;
}

// Moves the encoded packets of one file into an MPEG transport stream without decoding them again.
// With latm set, the muxer wraps the AAC as LATM.
void write_mpegts(const std::string& adts, const std::string& ts, bool latm)
{
    Demuxed in;
    int stream = -1;
    open_demuxed(adts, in, stream);
    if (::testing::Test::HasFatalFailure())
        return;
    AVFormatContext* out = nullptr;
    ASSERT_GE(avformat_alloc_output_context2(&out, nullptr, "mpegts", ts.c_str()), 0);
    // Closes the output on every way out, failed assertions included. The file goes first, because
    // its handle lives in the context freed next.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> owned(out, [](AVFormatContext* f) {
        avio_closep(&f->pb);
        avformat_free_context(f);
    });
    AVStream* st = avformat_new_stream(out, nullptr);
    ASSERT_NE(st, nullptr);
    ASSERT_GE(avcodec_parameters_copy(st->codecpar, in.format->streams[stream]->codecpar), 0);
    // A tag from the source container may mean nothing in the new one; zero lets the muxer choose.
    st->codecpar->codec_tag = 0;
    ASSERT_GE(avio_open(&out->pb, ("file:" + ts).c_str(), AVIO_FLAG_WRITE), 0) << ts;
    AVDictionary* options = nullptr;
    if (latm)
        av_dict_set(&options, "mpegts_flags", "latm", 0);
    const int header = avformat_write_header(out, &options);
    // Freed before the assertion, which would otherwise return without doing so.
    av_dict_free(&options);
    ASSERT_GE(header, 0);
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(in.format, packet) >= 0) {
        if (packet->stream_index == stream) {
            // Writing the header may change the stream's time base, so it is read only now.
            // MPEG-TS counts in 1/90000 s: one second becomes 90000.
            av_packet_rescale_ts(packet, in.format->streams[stream]->time_base, st->time_base);
            packet->stream_index = 0;
            // The muxer takes over the packet's data and leaves it blank; the unref below is for
            // packets of other streams.
            EXPECT_GE(av_interleaved_write_frame(out, packet), 0);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    // Also flushes packets the muxer still holds back, so it must run before the file is closed.
    EXPECT_GE(av_write_trailer(out), 0);
}

// Reports what FFmpeg finds out on opening the file, without decoding it through. If opening
// fails, the info keeps its initial values.
MediaInfo probe_with_ffmpeg(const std::string& path)
{
    MediaInfo info;
    Demuxed d;
    int stream = -1;
    open_demuxed(path, d, stream);
    if (::testing::Test::HasFatalFailure())
        return info;
    const AVCodecParameters* par = d.format->streams[stream]->codecpar;
    info.format = d.format->iformat->name;
    info.codec = avcodec_get_name(par->codec_id);
    info.sample_rate = par->sample_rate;
    info.channels = par->ch_layout.nb_channels;
    info.profile = par->profile;
    // FFmpeg gives the length in microseconds, so 2500000 becomes 2.5; an unknown length is
    // negative and turns into 0.0.
    info.duration = d.format->duration > 0 ? d.format->duration / double(AV_TIME_BASE) : 0.0;
    // False when FFmpeg had to work the length out from timestamps or estimate it from the bit
    // rate.
    info.duration_from_header = d.format->duration_estimation_method == AVFMT_DURATION_FROM_STREAM;
    for (AVDictionary* dict : { d.format->metadata, d.format->streams[stream]->metadata }) {
        const AVDictionaryEntry* e = nullptr;
        // Handing the previous entry back in makes the search continue behind it until it returns
        // null.
        while ((e = av_dict_get(dict, "", e, AV_DICT_IGNORE_SUFFIX)))
            info.tags.emplace(e->key, e->value);
    }
    return info;
}

// Measures how strongly one frequency is present by correlating a channel with a cosine and a
// sine, so the phase does not matter. margin frames are left out at both ends, and too short a
// signal gives 0.0.
double tone_amplitude(const Pcm& pcm, int channel, double frequency, size_t margin)
{
    const size_t frames = pcm.frames();
    if (frames <= 2 * margin + 16)
        return 0.0;
    const size_t n = frames - 2 * margin;
    // The phase advance per frame in radians: 1000 Hz at 48000 Hz gives about 0.131.
    const double step = 2.0 * std::numbers::pi * frequency / pcm.sample_rate;
    double re = 0.0, im = 0.0, weight = 0.0;
    for (size_t i = 0; i < n; i++) {
        // A Hann window, zero at both ends and one in the middle, keeps other tones from leaking
        // in when their periods do not fit the range. The length check above keeps n - 1 from
        // being zero.
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (n - 1));
        const double x = pcm.samples[(margin + i) * pcm.channels + channel];
        re += w * x * std::cos(step * i);
        im -= w * x * std::sin(step * i);
        weight += w;
    }
    // A sine of amplitude 0.5 correlates to about 0.25 times the weight; doubling and dividing by
    // the weight gives 0.5 back.
    return 2.0 * std::hypot(re, im) / weight;
}

// The level of one channel without margin frames at either end: a sine of amplitude 0.5 gives
// about 0.354. Too short a signal gives 0.0, the same as silence.
double rms(const Pcm& pcm, int channel, size_t margin)
{
    const size_t frames = pcm.frames();
    if (frames <= 2 * margin)
        return 0.0;
    double sum = 0.0;
    for (size_t i = margin; i < frames - margin; i++) {
        const double x = pcm.samples[i * pcm.channels + channel];
        sum += x * x;
    }
    return std::sqrt(sum / double(frames - 2 * margin));
}

namespace {

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void exec_child(char* const argv[], const RunOptions& options, int in_fd, int out_fd,
                             int err_fd)
{
    // The copies made by dup2 lose the close-on-exec flag, so they stay open in the program while
    // the pipes' own descriptors close.
    dup2(in_fd, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    // The exit codes 125, 126 and 127 tell a setup that failed here from a failure of the program.
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0)
        _exit(126);
    if (options.file_size_limit) {
        struct rlimit limit = { options.file_size_limit, options.file_size_limit };
        setrlimit(RLIMIT_FSIZE, &limit);
        // An ignored signal stays ignored across exec, so a write beyond the limit fails with an
        // error instead of killing the program.
        signal(SIGXFSZ, SIG_IGN);
    }
    if (options.drop_dac_override && geteuid() == 0) {
        // Root passes permission checks by these capabilities. Once out of the bounding set, they
        // are not regained at exec, and the program meets the file modes as a plain user would.
        if (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
            prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0)
            _exit(125);
    }
    execv(argv[0], argv);
    _exit(127);
}

// Takes one read's worth from the pipe. At its end or on a real error it closes fd and sets it to
// -1, which is how run's loop learns that the stream is done; an interrupted read is left for the
// next round.
void drain(int& fd, std::string& into)
{
    char buffer[65536];
    ssize_t got = read(fd, buffer, sizeof(buffer));
    if (got > 0) {
        into.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        close(fd);
        fd = -1;
    }
}

}  // namespace

// Runs a program to its end and collects both output streams, the exit code, the time and the peak
// memory. Both pipes are read in one poll loop, since a child blocked on a full pipe would never
// finish.
RunResult run(const std::vector<std::string>& args, const RunOptions& options)
{
    RunResult result;
    // The pointers borrow the strings in args, and execv needs the closing null.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int in[2], out[2], err[2];
    // Close-on-exec keeps the program from inheriting the pipe ends beside its three standard
    // streams.
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) {
        ADD_FAILURE() << "pipe2: " << std::strerror(errno);
        return result;
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0)
        exec_child(argv.data(), options, in[0], out[1], err[1]);
    // The child's ends must be closed here: as long as this process held a write end, reading
    // would never reach the end of the stream.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        close(in[1]);
        close(out[0]);
        close(err[0]);
        return result;
    }

    // in[1] stays open and silent until the child has ended.
    const auto deadline = start + std::chrono::seconds(options.timeout_seconds);
    auto terminate_at = start + std::chrono::milliseconds(options.terminate_after_ms);
    bool terminate = options.terminate_after_ms > 0;
    bool stop_on_output = !options.stop_on_output.empty();
    int fds[2] = { out[0], err[0] };
    while (fds[0] >= 0 || fds[1] >= 0) {
        const auto now = std::chrono::steady_clock::now();
        // Fires once, by time or by text. The search covers all error output so far, so a text
        // split between two reads is still found.
        if ((terminate && now >= terminate_at) ||
            (stop_on_output && result.err.find(options.stop_on_output) != std::string::npos)) {
            if (options.before_stop)
                options.before_stop();
            if (stop_on_output && options.while_held) {
                int held = 0;
                kill(pid, SIGSTOP);
                // kill does not wait for its effect; this returns once the child has really
                // stopped, so while_held sees a process that stands still.
                waitpid(pid, &held, WUNTRACED);
                options.while_held(pid);
                kill(pid, SIGCONT);
            } else if (stop_on_output && options.pause_ms > 0) {
                // Lets the child get past what it prints the text before.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                kill(pid, SIGSTOP);
                std::this_thread::sleep_for(std::chrono::milliseconds(options.pause_ms));
                kill(pid, SIGCONT);
            } else {
                kill(pid, options.stop_signal);
            }
            // After a hold or a pause the child runs on, bound only by the deadline.
            terminate = stop_on_output = false;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            (terminate ? std::min(deadline, terminate_at) : deadline) - now);
        if (now >= deadline) {
            result.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        // poll skips negative descriptors, so a stream already closed can keep its place.
        struct pollfd p[2] = { { fds[0], POLLIN, 0 }, { fds[1], POLLIN, 0 } };
        // At least 1 ms, because a negative timeout would wait without end and zero would spin.
        if (poll(p, 2, static_cast<int>(std::max<long>(left.count(), 1))) < 0 && errno != EINTR)
            break;
        // Any event counts, not just readable data: a hang-up must reach drain too, for it to see
        // the end.
        if (fds[0] >= 0 && p[0].revents)
            drain(fds[0], result.out);
        if (fds[1] >= 0 && p[1].revents)
            drain(fds[1], result.err);
    }
    for (int fd : fds)
        if (fd >= 0)
            close(fd);
    int status = 0;
    struct rusage usage {};
    // Reaps the child and reports the resources of this child alone, which totals over all
    // children would not show.
    wait4(pid, &status, 0, &usage);
    result.max_rss_kb = usage.ru_maxrss;
    close(in[1]);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Death by a signal is coded as shells do it: SIGKILL, number 9, gives 137.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    EXPECT_FALSE(result.timed_out) << args[0] << " did not end; is it waiting on its input?";
    return result;
}

std::string decoder_path()
{
    return QM_BIN_DIR "/aaccodec2.dll";
}

std::string encoder_path()
{
    return QM_BIN_DIR "/aaccodec3.dll";
}

// Tells whether a test that relies on file modes can work here. A plain user always can; for root,
// a child process tries once whether giving up the capability makes a read-only folder refuse a
// new file, and the answer is kept.
bool permissions_can_be_enforced()
{
    if (geteuid() != 0)
        return true;
    static const bool can = [] {
        TempDir dir;
        const std::string locked = dir / "locked";
        mkdir(locked.c_str(), 0555);
        pid_t pid = fork();
        if (pid == 0) {
            // Done in the child, so the test process keeps its own capabilities.
            if (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0)
                _exit(1);
            // The bounding set only binds after exec; test the effective set too.
            struct __user_cap_header_struct header = { _LINUX_CAPABILITY_VERSION_3, 0 };
            // Version 3 of the interface passes 64 capabilities as two structs of 32 bits each;
            // CAP_DAC_OVERRIDE is in the first.
            struct __user_cap_data_struct data[2] = {};
            syscall(SYS_capget, &header, data);
            data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            syscall(SYS_capset, &header, data);
            int fd = open((locked + "/probe").c_str(), O_CREAT | O_WRONLY, 0644);
            // Only a refusal for lack of permission counts; any other error means no.
            _exit(fd < 0 && errno == EACCES ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        chmod(locked.c_str(), 0755);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }();
    return can;
}

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both lead to /tmp. mkdtemp replaces the X's within this string,
    // so dir_ is set from it afterwards.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qm-codec-XXXXXX";
    if (!mkdtemp(pattern.data()))
        ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
    dir_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A folder without write permission could not be emptied, so each one gets the owner's rights
    // back before the iterator steps into it. Symlinks are left out, as the change would reach
    // their targets. Errors go to ec, for a destructor must not throw.
    for (auto it = fs::recursive_directory_iterator(dir_, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
}

// Sorted, because directory order is unspecified and the lists get compared. A folder that cannot
// be opened gives an empty list.
std::vector<std::string> TempDir::entries(const std::string& sub) const
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(sub.empty() ? dir_ : dir_ + "/" + sub, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A missing file, a folder and an empty file all give an empty vector.
std::vector<uint8_t> read_file(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return {};
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

void write_text(const std::string& path, const std::string& text)
{
    write_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Does not follow links, so a symlink to nowhere exists too, and so does a folder.
bool file_exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The same seed gives the same bytes on every run, so a failure can be repeated.
std::vector<uint8_t> random_bytes(size_t size, uint32_t seed)
{
    std::mt19937 generator(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(generator());
    return bytes;
}

// A carriage return also separates lines, so "a\rb\n" gives "b". Line ends at the close of the
// text are dropped first.
std::string last_line(const std::string& text)
{
    std::string trimmed = text;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r'))
        trimmed.pop_back();
    const size_t start = trimmed.find_last_of("\r\n");
    return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

// Reads the programs' error output into numbers and fails the test on any Duration or size line of
// another form. Lines are split at newlines only and must match as a whole, so a stray carriage
// return shows up as a failure.
Progress parse_progress(const std::string& err)
{
    static const std::regex duration_form(R"(Duration: (\d\d):(\d\d):(\d\d\.\d\d))");
    static const std::regex progress_form(
        R"(size= *(\d+)kB time=(\d\d):(\d\d):(\d\d\.\d\d) bitrate=(N/A|[ \d.]+kbits/s) speed=(N/A|[\d.e+]+x))");
    const auto seconds = [](const std::smatch& m, int first) {
        // Takes three groups from first on: 01:02:03.50 gives 3600 + 120 + 3.5 = 3723.5.
        return std::stod(m[first]) * 3600 + std::stod(m[first + 1]) * 60 + std::stod(m[first + 2]);
    };
    Progress progress;
    std::istringstream lines(err);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (line.rfind("Duration:", 0) == 0) {
            EXPECT_TRUE(std::regex_match(line, m, duration_form)) << line;
            EXPECT_FALSE(progress.has_duration) << "a second Duration line: " << line;
            progress.has_duration = true;
            // True only if no progress line was read before this one.
            progress.duration_first = progress.times.empty();
            if (!m.empty())
                progress.duration = seconds(m, 1);
        } else if (line.find("size=") != std::string::npos) {
            EXPECT_TRUE(std::regex_match(line, m, progress_form)) << line;
            if (m.empty())
                continue;
            // Both lists grow together, so equal indexes belong to the same line.
            progress.kilobytes.push_back(std::stol(m[1]));
            progress.times.push_back(seconds(m, 2));
        }
    }
    return progress;
}

void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << stop_case_name(c);
}

// Three signals, each with and without an existing target, make six cases.
std::vector<StopCase> all_stop_cases()
{
    std::vector<StopCase> cases;
    for (int sig : { SIGTERM, SIGINT, SIGKILL })
        for (bool exists : { false, true })
            cases.push_back({ sig, exists });
    return cases;
}

// Uses letters only, as gtest allows no spaces or dashes in the names of parameterized tests:
// "TermNewTarget".
std::string stop_case_name(const StopCase& c)
{
    return std::string(c.signal_number == SIGTERM ? "Term" : c.signal_number == SIGINT ? "Int" : "Kill") +
           (c.target_exists ? "OverExistingTarget" : "NewTarget");
}

// Ten minutes of stereo, 28.8 million frames, written on the first call and shared by later ones.
// The folder is a static as well, so the file lasts until the process ends; callers that change it
// must work on a copy.
const std::string& long_wav()
{
    static TempDir store;
    static const std::string path = [] {
        write_wav(store / "long.wav",
                  WavSpec{ .sample_rate = 48000, .channels = { { 440, 0.5 }, { 660, 0.5 } }, .seconds = 600 });
        return store / "long.wav";
    }();
    return path;
}

namespace {

// Where the process has read the file at path to, from its open descriptor's
// offset; -1 when it has the file open nowhere.
off_t read_offset(pid_t pid, const std::string& path)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(proc + "/fd", ec)) {
        // The link holds the resolved path, so path has to be absolute and free of symlinks to
        // match.
        if (fs::read_symlink(entry.path(), ec) != path)
            continue;
        std::ifstream info(proc + "/fdinfo/" + entry.path().filename().string());
        std::string key;
        long long pos = -1;
        // The first line of fdinfo is "pos:" followed by the offset.
        info >> key >> pos;
        return key == "pos:" ? off_t(pos) : -1;
    }
    return -1;
}

}  // namespace

// Copies the long file to path and returns options under which run shortens that copy while the
// program reads it. The file then ends earlier than its header says. path and size are captured by
// value, since the function has returned by the time the hook runs.
RunOptions copy_long_wav_cut_while_read(const std::string& path)
{
    fs::copy_file(long_wav(), path, fs::copy_options::overwrite_existing);
    const off_t size = off_t(fs::file_size(path));
    return RunOptions{ .stop_on_output = "Duration:", .while_held = [path, size](pid_t pid) {
                          const off_t read_to = read_offset(pid, path);
                          ASSERT_GE(read_to, 0) << "the program does not hold the input open";
                          // The cut lies 1 MiB beyond the offset, so the program still finds some
                          // data first; the file must be longer than that for anything to be cut
                          // off.
                          ASSERT_LT(read_to + (1 << 20), size) << "the program has read too far to cut it";
                          ASSERT_EQ(truncate(path.c_str(), read_to + (1 << 20)), 0);
                      } };
}

// Stops the program with the case's signal once its error output contains when, then checks that
// the folder looks as it did before. Listings are taken before the start, just before the signal
// and after the end.
void expect_stopped_cleanly(const std::vector<std::string>& program_args, const std::string& target,
                            const std::string& when, const StopCase& c)
{
    const std::string folder = fs::path(target).parent_path().string();
    const auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<uint8_t> old_target = { 'o', 'l', 'd' };
    if (c.target_exists)
        write_file(target, old_target);
    // Taken after the old target is written, so that file belongs to the expected state.
    const std::vector<std::string> before = entries();
    std::vector<std::string> while_running;
    RunResult r = run(program_args, RunOptions{ .stop_on_output = when,
                                                .stop_signal = c.signal_number,
                                                .before_stop = [&] { while_running = entries(); } });
    // SIGTERM, number 15, gives 143, whether the signal killed the program or it exited with that
    // code itself.
    EXPECT_EQ(r.exit_code, 128 + c.signal_number) << r.err;
    EXPECT_EQ(while_running, before) << "the unfinished output has no name";
    EXPECT_EQ(entries(), before);
    if (c.target_exists) {
        EXPECT_EQ(read_file(target), old_target);
    }
}

// Tells a failure the program reported itself from death by a signal, 128 and up, and from the
// setup codes 125 to 127 of exec_child.
void expect_own_failure_exit(const RunResult& result)
{
    EXPECT_TRUE(result.exit_code == 1 || result.exit_code == 2)
        << "exit code " << result.exit_code << ": " << result.err;
}

// Checks a failed run from all sides: the exit code, the form of the last message, no output file,
// no temporary file beside it and an unchanged input.
void expect_clean_failure(const RunResult& result, const std::string& program,
                          const std::string& output, const std::string& input,
                          const std::vector<uint8_t>& input_before)
{
    const std::string name = fs::path(program).filename().string();
    expect_own_failure_exit(result);
    // "<program>: <path>: <what>: <reason>", last, for the window to show.
    const std::string last = last_line(result.err);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(last.rfind(name + ": ", 0), 0u) << "message: " << result.err;
    EXPECT_TRUE(last.find(": " + output + ": ") != std::string::npos ||
                last.find(": " + input + ": ") != std::string::npos)
        << "the last line names no path: " << result.err;
    // A folder that stood at the output path stands there still.
    EXPECT_FALSE(fs::is_regular_file(output)) << output;
    const fs::path folder = fs::path(output).parent_path();
    std::error_code ec;
    // An output path without a folder part means the current one.
    for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        EXPECT_EQ(entry.path().filename().string().rfind(".aaccodec", 0), std::string::npos)
            << "temporary file left: " << entry.path();
    }
    // An empty input_before skips the comparison, for callers that have no input content to
    // compare.
    if (!input_before.empty()) {
        EXPECT_TRUE(read_file(input) == input_before) << "input changed: " << input;
    }
}

}  // namespace codec_test
