/*
 * Makes small audio files with known contents: a 440 Hz stereo tone is encoded and muxed through
 * FFmpeg, and tags are put on it afterwards in a separate step. write_audio leaves a finished,
 * closed file behind, which the tagging functions then open by its path, so it has to run first.
 * TagLib writes the ordinary tags, while prepend_raw_id3v24 builds its bytes by hand and rewrites
 * the whole file. The functions share no state except the file on disk, and the steps they check
 * report failure by throwing through fail.
 */
#include "tests/tag_fixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4coverart.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace tag_fixtures {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path)
{
    throw std::runtime_error(what + ": " + path);
}

// Frees FFmpeg's objects in reverse order, whatever step failed.
struct Encoding {
    // The pointers start as null because fail may throw before they are all set; the free
    // functions in the destructor accept null.
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~Encoding()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        // Freeing the format context does not close its output, so the output is closed first,
        // while the context still holds the pointer. Muxers flagged AVFMT_NOFILE do their own I/O
        // and are left alone.
        if (format && !(format->oformat->flags & AVFMT_NOFILE))
            avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

// Moves the packets the encoder has ready into the muxer. The loop ends at the first nonzero
// result, which is the normal answer both when the encoder wants another frame and when a flushed
// encoder is empty.
void drain(Encoding& e, AVStream* stream, const std::string& path)
{
    while (avcodec_receive_packet(e.codec, e.packet) == 0) {
        // avformat_write_header may replace the time base asked for on the stream, so timestamps
        // are converted from the encoder's units to the stream's final ones.
        av_packet_rescale_ts(e.packet, e.codec->time_base, stream->time_base);
        e.packet->stream_index = stream->index;
        if (av_interleaved_write_frame(e.format, e.packet) < 0)
            fail("can't write a packet", path);
    }
}

TagLib::String utf8(const std::string& text)
{
    // Without the explicit encoding TagLib would read a std::string as Latin-1 and garble
    // non-ASCII text.
    return TagLib::String(text, TagLib::String::UTF8);
}

TagLib::ByteVector bytes(const std::vector<uint8_t>& data)
{
    return TagLib::ByteVector(reinterpret_cast<const char*>(data.data()), static_cast<unsigned>(data.size()));
}

// Appends value as four bytes of seven bits each, highest first, with the top bit of each byte
// clear. 300 becomes 0, 0, 2, 44, since 2 * 128 + 44 = 300. Only the low 28 bits fit.
void put_synchsafe(std::string& out, uint32_t value)
{
    for (int shift = 21; shift >= 0; shift -= 7)
        out += static_cast<char>((value >> shift) & 0x7f);
}

std::string id3v24_text_frame(const char* id, const std::string& text)
{
    std::string frame = id;
    // The size counts the encoding byte and the text but not the ten-byte frame header: a
    // five-byte title gives 6 and a frame of 16 bytes.
    put_synchsafe(frame, static_cast<uint32_t>(text.size() + 1));
    frame += std::string(2, '\0');
    frame += '\x03';  // UTF-8
    frame += text;
    return frame;
}

}  // namespace

void write_audio(const std::string& path, Container container, double seconds, int bit_rate,
                 const std::vector<Chapter>& chapters)
{
    av_log_set_level(AV_LOG_ERROR);
    const char* muxer = container == Container::M4a ? "ipod" : container == Container::Mp3 ? "mp3" : "adts";
    // LAME is asked for by name, so an FFmpeg built without it ends in "no encoder" and not in a
    // different MP3 encoder.
    const AVCodec* encoder = container == Container::Mp3 ? avcodec_find_encoder_by_name("libmp3lame")
                                                         : avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!encoder)
        fail("no encoder", path);
    Encoding e;
    if (avformat_alloc_output_context2(&e.format, nullptr, muxer, path.c_str()) < 0)
        fail("can't make the muxer", path);
    e.codec = avcodec_alloc_context3(encoder);
    e.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    e.codec->sample_rate = 44100;
    e.codec->bit_rate = bit_rate;
    e.codec->time_base = AVRational{ 1, 44100 };
    av_channel_layout_default(&e.codec->ch_layout, 2);
    // Containers with this flag keep the codec's setup data in their own header and not in the
    // stream. The encoder has to know before it is opened.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER)
        e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(e.codec, encoder, nullptr) < 0)
        fail("can't open the encoder", path);
    AVStream* stream = avformat_new_stream(e.format, nullptr);
    // Copied only after avcodec_open2, which fills in the setup data that the muxer needs.
    avcodec_parameters_from_context(stream->codecpar, e.codec);
    stream->time_base = e.codec->time_base;
    if (avio_open(&e.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        fail("can't create", path);
    // Chapters have to be attached before the header is written. Once added they belong to the
    // format context and are freed with it.
    for (const Chapter& chapter : chapters) {
        auto* c = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
        if (!c || av_dynarray_add_nofree(&e.format->chapters, reinterpret_cast<int*>(&e.format->nb_chapters), c) < 0)
            fail("can't add a chapter", path);
        // The count has already grown by the time it is read here, so ids start at 1.
        c->id = e.format->nb_chapters;
        c->time_base = AVRational{ 1, 1000 };
        c->start = chapter.start_ms;
        c->end = chapter.end_ms;
        av_dict_set(&c->metadata, "title", chapter.title.c_str(), 0);
    }
    AVDictionary* options = nullptr;
    // No tag of the muxer's own: a file without tags must have none.
    av_dict_set(&options, "id3v2_version", "0", 0);
    av_dict_set(&options, "write_id3v1", "0", 0);
    // Options the muxer doesn't know stay in the dictionary and cause no error, so the same two
    // can be passed for each container; what is left is freed below.
    if (avformat_write_header(e.format, &options) < 0)
        fail("can't write the header", path);
    av_dict_free(&options);

    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    e.frame->format = e.codec->sample_fmt;
    // The frame size is the encoder's choice and is known only once it is open.
    e.frame->nb_samples = e.codec->frame_size;
    av_channel_layout_copy(&e.frame->ch_layout, &e.codec->ch_layout);
    if (av_frame_get_buffer(e.frame, 0) < 0)
        fail("can't allocate a frame", path);
    const int64_t total = static_cast<int64_t>(seconds * e.codec->sample_rate);
    // Only whole frames are sent, so the tone is rounded up: with AAC's usual 1024 samples, 0.5 s
    // is 22050 samples and becomes 22 frames, or 22528 samples.
    for (int64_t at = 0; at < total; at += e.codec->frame_size) {
        // The encoder may still hold a reference to the buffer of the last frame; this gives the
        // frame a buffer of its own before it is overwritten.
        av_frame_make_writable(e.frame);
        for (int i = 0; i < e.codec->frame_size; ++i) {
            const float v = static_cast<float>(0.3 * std::sin(2.0 * std::numbers::pi * 440.0 * double(at + i) / 44100.0));
            // The sample format is planar, so each channel has its own plane; both get the same
            // tone.
            reinterpret_cast<float*>(e.frame->data[0])[i] = v;
            reinterpret_cast<float*>(e.frame->data[1])[i] = v;
        }
        e.frame->pts = at;
        if (avcodec_send_frame(e.codec, e.frame) < 0)
            fail("can't encode", path);
        drain(e, stream, path);
    }
    // A null frame tells the encoder that the input is over, and the second drain collects the
    // packets it was holding back. Without it the end of the tone would be lost.
    avcodec_send_frame(e.codec, nullptr);
    drain(e, stream, path);
    if (av_write_trailer(e.format) < 0)
        fail("can't finish", path);
}

void tag_mp4(const std::string& path, const Tags& tags)
{
    TagLib::MP4::File file(path.c_str());
    if (!file.isValid())
        fail("TagLib can't open", path);
    TagLib::MP4::Tag* tag = file.tag();
    tag->setTitle(utf8(tags.title));
    tag->setArtist(utf8(tags.artist));
    tag->setAlbum(utf8(tags.album));
    if (!tags.pictures.empty()) {
        TagLib::MP4::CoverArtList covers;
        // Covers keep the order of the pictures. Any type other than image/png is labelled JPEG,
        // and front_cover plays no part here.
        for (const Picture& picture : tags.pictures)
            covers.append(TagLib::MP4::CoverArt(picture.mime == "image/png" ? TagLib::MP4::CoverArt::PNG
                                                                             : TagLib::MP4::CoverArt::JPEG,
                                                bytes(picture.data)));
        tag->setItem("covr", covers);
    }
    if (!file.save())
        fail("TagLib can't save", path);
}

void tag_id3v2(const std::string& path, const Tags& tags, int version)
{
    TagLib::MPEG::File file(path.c_str());
    if (!file.isValid())
        fail("TagLib can't open", path);
    // The argument true creates the tag when the file has none, so the pointer can be used
    // directly.
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
    tag->setTitle(utf8(tags.title));
    tag->setArtist(utf8(tags.artist));
    tag->setAlbum(utf8(tags.album));
    for (const Picture& picture : tags.pictures) {
        auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
        frame->setMimeType(picture.mime);
        frame->setType(picture.front_cover ? TagLib::ID3v2::AttachedPictureFrame::FrontCover
                                           : TagLib::ID3v2::AttachedPictureFrame::Other);
        frame->setPicture(bytes(picture.data));
        // The tag takes ownership of the frame, which is why nothing here deletes it.
        tag->addFrame(frame);
    }
    // Any version other than 3 is written as ID3v2.4.
    const auto id3v2_version = version == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4;
    if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, id3v2_version))
        fail("TagLib can't save", path);
}

void prepend_raw_id3v24(const std::string& path, const std::string& title_bytes, const std::string& artist)
{
    std::ifstream in(path, std::ios::binary);
    // The whole file is read into memory before it is opened for truncation below. A tag already
    // at its start is kept and ends up behind the new one.
    const std::string audio((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string frames = id3v24_text_frame("TIT2", title_bytes) + id3v24_text_frame("TPE1", artist);
    std::string tag = "ID3";
    tag += '\x04';
    tag += std::string(2, '\0');
    // The tag's size leaves out its own ten-byte header. A title of 5 bytes and an artist of 3
    // make frames of 16 and 14 bytes, so 30 is stored and the audio starts at byte 40.
    put_synchsafe(tag, static_cast<uint32_t>(frames.size()));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << tag << frames << audio;
    if (!out)
        fail("can't write", path);
}

std::vector<uint8_t> fake_jpeg(size_t size)
{
    std::vector<uint8_t> data(size, 0x5a);
    const uint8_t head[] = { 0xff, 0xd8, 0xff, 0xe0 };
    // The marker overwrites the start of the filler, so the result is size bytes long in all; a
    // size below 4 gets only as much of the marker as fits.
    for (size_t i = 0; i < std::size(head) && i < size; ++i)
        data[i] = head[i];
    return data;
}

}  // namespace tag_fixtures
