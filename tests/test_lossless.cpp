// What a conversion carries besides the audio: tags, pictures and chapters,
// both ways between MP4 and MP3, through the real encoder program, read back
// with TagLib and FFmpeg; and the length of the audio, to the sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#include <ebur128.h>

#include <taglib/attachedpictureframe.h>
#include <taglib/chapterframe.h>
#include <taglib/commentsframe.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/xiphcomment.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tableofcontentsframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/popularimeterframe.h>
#include <taglib/tpropertymap.h>

#include "codecs/CommandLines.h"
#include "platform/Platform.h"
#include "tests/codec_fixtures.h"
#include "tests/tag_fixtures.h"

using namespace codec_test;

using tag_fixtures::Chapter;
using tag_fixtures::Container;

struct qm_loudness_reference {
    double gain_db;
    double peak;
};

namespace {

TagLib::String utf8(const std::string& text)
{
    return TagLib::String(text, TagLib::String::UTF8);
}

std::string text_of(const TagLib::StringList& values)
{
    return values.toString("\n").to8Bit(true);
}

TagLib::ByteVector bytes(const std::vector<uint8_t>& data)
{
    return TagLib::ByteVector(reinterpret_cast<const char*>(data.data()), static_cast<unsigned>(data.size()));
}

std::vector<uint8_t> fake_png(size_t size)
{
    std::vector<uint8_t> data(size, 0x42);
    const uint8_t head[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    std::copy(std::begin(head), std::end(head), data.begin());
    return data;
}

std::vector<uint8_t> fake_gif(size_t size)
{
    std::vector<uint8_t> data(size, 0x11);
    const char head[] = "GIF89a";
    std::copy(head, head + 6, data.begin());
    return data;
}

// Every tag that both formats hold, in TagLib's names. The title cannot be
// written in Latin-1, the composer can.
const std::map<std::string, std::string> all_tags = {
    { "TITLE", "Tïtle ♪ 東京" },
    { "ARTIST", "The Artist" },
    { "ALBUM", "The Album" },
    { "ALBUMARTIST", "Various Artists" },
    { "TRACKNUMBER", "3/12" },
    { "DISCNUMBER", "1/2" },
    { "DATE", "2019" },
    { "GENRE", "Jazz" },
    { "COMPOSER", "Jörg Composer" },
    { "COMMENT", "Recorded live" },
    { "LYRICS", "la la la\nla la" },
    { "COMPILATION", "1" },
};

// Kept by an MP4 as iTunes items of their own name, by ID3v2 as TXXX and,
// for iTunNORM, a comment.
const std::map<std::string, std::string> loudness_tags = {
    { "REPLAYGAIN_TRACK_GAIN", "-6.48 dB" },
    { "REPLAYGAIN_TRACK_PEAK", "0.988525" },
    { "REPLAYGAIN_ALBUM_GAIN", "-7.01 dB" },
    { "REPLAYGAIN_ALBUM_PEAK", "0.999969" },
};
const std::string itunnorm = " 0000044E 00000447 00003A88 000037B0 00024CA8 00024CA8 00007FFF 00007FFF "
                             "00017A7C 00017A7C";

TagLib::PropertyMap property_map(const std::map<std::string, std::string>& tags)
{
    TagLib::PropertyMap map;
    for (const auto& [key, value] : tags)
        map.insert(utf8(key), TagLib::StringList(utf8(value)));
    return map;
}

struct Picture {
    std::vector<uint8_t> data;
    int type = TagLib::ID3v2::AttachedPictureFrame::FrontCover;
};

// An .m4a from a music store: every tag, the loudness as iTunes items, and
// its pictures in covr.
void make_m4a(const std::string& path, const std::vector<Picture>& pictures, const std::vector<Chapter>& chapters = {})
{
    tag_fixtures::write_audio(path, Container::M4a, 3.0, 128000, chapters);
    TagLib::MP4::File file(path.c_str());
    ASSERT_TRUE(file.isValid());
    TagLib::MP4::Tag* tag = file.tag();
    EXPECT_TRUE(tag->setProperties(property_map(all_tags)).isEmpty());
    for (const auto& [key, value] : loudness_tags)
        tag->setItem("----:com.apple.iTunes:" + utf8(key).upper(), TagLib::StringList(utf8(value)));
    tag->setItem("----:com.apple.iTunes:iTunNORM", TagLib::StringList(utf8(itunnorm)));
    if (!pictures.empty()) {
        TagLib::MP4::CoverArtList covers;
        for (const Picture& p : pictures)
            covers.append(TagLib::MP4::CoverArt(p.data[0] == 0x89 ? TagLib::MP4::CoverArt::PNG
                                                                  : TagLib::MP4::CoverArt::JPEG,
                                                bytes(p.data)));
        tag->setItem("covr", covers);
    }
    ASSERT_TRUE(file.save());
}

// An MP3 with an ID3v2.4 tag: every tag, ReplayGain as TXXX, iTunNORM as the
// comment iTunes writes, and APIC pictures.
void make_mp3(const std::string& path, const std::vector<Picture>& pictures, const std::vector<Chapter>& chapters = {})
{
    tag_fixtures::write_audio(path, Container::Mp3, 3.0);
    TagLib::MPEG::File file(path.c_str());
    ASSERT_TRUE(file.isValid());
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
    std::map<std::string, std::string> tags = all_tags;
    tags.insert(loudness_tags.begin(), loudness_tags.end());
    EXPECT_TRUE(tag->setProperties(property_map(tags)).isEmpty());
    auto* norm = new TagLib::ID3v2::CommentsFrame(TagLib::String::Latin1);
    norm->setDescription("iTunNORM");
    norm->setText(utf8(itunnorm));
    tag->addFrame(norm);
    int n = 0;
    for (const Picture& p : pictures) {
        auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
        frame->setMimeType(p.data[0] == 0x89 ? "image/png" : "image/jpeg");
        frame->setType(static_cast<TagLib::ID3v2::AttachedPictureFrame::Type>(p.type));
        frame->setDescription("picture " + TagLib::String::number(n++));
        frame->setPicture(bytes(p.data));
        tag->addFrame(frame);
    }
    TagLib::ByteVectorList children;
    for (size_t i = 0; i < chapters.size(); ++i) {
        const TagLib::ByteVector id = TagLib::ByteVector(("ch" + std::to_string(i)).c_str());
        auto* title = new TagLib::ID3v2::TextIdentificationFrame("TIT2", TagLib::String::UTF8);
        title->setText(utf8(chapters[i].title));
        TagLib::ID3v2::FrameList embedded;
        embedded.append(title);
        tag->addFrame(new TagLib::ID3v2::ChapterFrame(id, unsigned(chapters[i].start_ms), unsigned(chapters[i].end_ms),
                                                      0xFFFFFFFF, 0xFFFFFFFF, embedded));
        children.append(id);
    }
    if (!children.isEmpty()) {
        auto* toc = new TagLib::ID3v2::TableOfContentsFrame("toc", children);
        toc->setIsTopLevel(true);
        tag->addFrame(toc);
    }
    ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v4));
}

RunResult encode(const std::string& input, const std::string& output, const std::string& tags_from = "")
{
    std::vector<std::string> argv = { encoder_path() };
    if (!tags_from.empty())
        argv.insert(argv.end(), { "--tags-from", tags_from });
    argv.insert(argv.end(), { "-i", input, "-y", output });
    return run(argv);
}

// The one-row way from AAC to MP3: decode to a WAV, encode the WAV, the tags
// taken from the source.
RunResult convert_through_wav(const TempDir& dir, const std::string& source, const std::string& output)
{
    const std::string wav = dir / "decoded.wav";
    const RunResult decoded = run({ decoder_path(), "-o", wav, source });
    EXPECT_EQ(decoded.exit_code, 0) << decoded.err;
    return encode(wav, output, source);
}

// The pictures of an MP3, in the order of its tag.
std::vector<Picture> mp3_pictures(TagLib::ID3v2::Tag* tag)
{
    std::vector<Picture> found;
    for (TagLib::ID3v2::Frame* frame : tag->frameList("APIC")) {
        auto* apic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame);
        const TagLib::ByteVector& data = apic->picture();
        found.push_back({ std::vector<uint8_t>(data.begin(), data.end()), apic->type() });
        EXPECT_EQ(apic->mimeType(), data[0] == '\x89' ? "image/png" : "image/jpeg");
    }
    return found;
}

std::vector<std::vector<uint8_t>> m4a_pictures(TagLib::MP4::Tag* tag)
{
    std::vector<std::vector<uint8_t>> found;
    if (!tag->contains("covr"))
        return found;
    for (const TagLib::MP4::CoverArt& cover : tag->item("covr").toCoverArtList()) {
        const TagLib::ByteVector data = cover.data();
        found.emplace_back(data.begin(), data.end());
        EXPECT_EQ(cover.format(), data[0] == '\x89' ? TagLib::MP4::CoverArt::PNG : TagLib::MP4::CoverArt::JPEG);
    }
    return found;
}

// Checks an MP3's tag field by field; the pictures are those expected, in
// order, and the front cover among them is marked so.
void expect_mp3_carries(const std::string& path, const std::vector<std::vector<uint8_t>>& pictures)
{
    TagLib::MPEG::File file(path.c_str());
    ASSERT_TRUE(file.isValid()) << path;
    ASSERT_TRUE(file.hasID3v2Tag()) << path;
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag();
    EXPECT_EQ(tag->header()->majorVersion(), 3u);
    const TagLib::PropertyMap props = tag->properties();
    for (const auto& [key, value] : all_tags)
        EXPECT_EQ(text_of(props[utf8(key)]), value) << key;
    for (const auto& [key, value] : loudness_tags)
        EXPECT_EQ(text_of(props[utf8(key)]), value) << key;

    // ID3v2.3 has no UTF-8: text beyond Latin-1 is UTF-16, the rest Latin-1.
    auto encoding = [&](const char* id) {
        auto* frame = dynamic_cast<TagLib::ID3v2::TextIdentificationFrame*>(tag->frameList(id).front());
        return frame->textEncoding();
    };
    EXPECT_EQ(encoding("TIT2"), TagLib::String::UTF16);
    EXPECT_EQ(encoding("TCOM"), TagLib::String::Latin1);
    EXPECT_EQ(encoding("TPE1"), TagLib::String::Latin1);

    bool norm_found = false;
    for (TagLib::ID3v2::Frame* frame : tag->frameList("COMM")) {
        auto* comment = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(frame);
        if (comment->description() == "iTunNORM") {
            norm_found = true;
            EXPECT_EQ(comment->text().to8Bit(true), itunnorm);
        }
    }
    EXPECT_TRUE(norm_found);

    const std::vector<Picture> found = mp3_pictures(tag);
    ASSERT_EQ(found.size(), pictures.size());
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_TRUE(found[i].data == pictures[i]) << "picture " << i << " is not the same bytes";
    if (!found.empty()) {
        EXPECT_EQ(found[0].type, TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    }
}

void expect_m4a_carries(const std::string& path, const std::vector<std::vector<uint8_t>>& pictures)
{
    TagLib::MP4::File file(path.c_str());
    ASSERT_TRUE(file.isValid()) << path;
    TagLib::MP4::Tag* tag = file.tag();
    const TagLib::PropertyMap props = tag->properties();
    for (const auto& [key, value] : all_tags)
        EXPECT_EQ(text_of(props[utf8(key)]), value) << key;
    // Freeform items are named as players write them; readers take any case.
    std::map<std::string, std::string> freeform;
    for (const auto& [key, item] : tag->itemMap()) {
        if (key.startsWith("----:com.apple.iTunes:"))
            freeform[key.substr(22).upper().to8Bit(true)] = text_of(item.toStringList());
    }
    for (const auto& [key, value] : loudness_tags)
        EXPECT_EQ(freeform[key], value) << key;
    EXPECT_EQ(freeform["ITUNNORM"], itunnorm);
    EXPECT_TRUE(tag->contains("----:com.apple.iTunes:iTunNORM"));
    EXPECT_TRUE(m4a_pictures(tag) == pictures) << "the pictures are not the same bytes in the same order";
}

class TagsCarried : public ::testing::Test {
protected:
    TempDir dir;
    const std::vector<uint8_t> jpeg = tag_fixtures::fake_jpeg(40000);
    const std::vector<uint8_t> png = fake_png(5000);
};

// A store .m4a to MP3, both ways the window takes (the one-row way through
// a WAV, and directly as a batch does), and the MP3 back to an .m4a.
TEST_F(TagsCarried, FromMp4ToMp3AndBack)
{
    const std::string source = dir / "store.m4a";
    make_m4a(source, { { jpeg }, { png } });

    const std::string through_wav = dir / "through wav.mp3";
    const RunResult one_row = convert_through_wav(dir, source, through_wav);
    ASSERT_EQ(one_row.exit_code, 0) << one_row.err;
    expect_mp3_carries(through_wav, { jpeg, png });

    const std::string direct = dir / "direct.mp3";
    const RunResult batch_way = encode(source, direct);
    ASSERT_EQ(batch_way.exit_code, 0) << batch_way.err;
    expect_mp3_carries(direct, { jpeg, png });

    const std::string back = dir / "back.m4a";
    const RunResult again = encode(direct, back);
    ASSERT_EQ(again.exit_code, 0) << again.err;
    expect_m4a_carries(back, { jpeg, png });
}

// An MP3 whose front cover comes after another picture: the cover goes
// first in the MP4, which keeps no picture types.
TEST_F(TagsCarried, FromMp3ToMp4AndBack)
{
    const std::string source = dir / "tagged.mp3";
    make_mp3(source, { { jpeg, TagLib::ID3v2::AttachedPictureFrame::BackCover }, { png } });

    const std::string m4a = dir / "tagged.m4a";
    const RunResult to_m4a = encode(source, m4a);
    ASSERT_EQ(to_m4a.exit_code, 0) << to_m4a.err;
    expect_m4a_carries(m4a, { png, jpeg });

    const std::string back = dir / "back.mp3";
    const RunResult to_mp3 = convert_through_wav(dir, m4a, back);
    ASSERT_EQ(to_mp3.exit_code, 0) << to_mp3.err;
    expect_mp3_carries(back, { png, jpeg });
}

// Pictures that players would choke on are left out with a warning each; the
// rest of the file converts.
TEST_F(TagsCarried, HugeAndForeignPicturesAreLeftOutWithAWarning)
{
    const std::vector<uint8_t> huge = tag_fixtures::fake_jpeg(16 * 1024 * 1024 + 1);
    const std::string source = dir / "pictures.mp3";
    make_mp3(source, { { huge }, { fake_gif(300), TagLib::ID3v2::AttachedPictureFrame::Other }, { png } });

    for (const std::string name : { "pictures.m4a", "pictures again.mp3" }) {
        const std::string output = dir / name;
        const RunResult result = name.ends_with(".m4a") ? encode(source, output) : convert_through_wav(dir, source, output);
        ASSERT_EQ(result.exit_code, 0) << result.err;
        EXPECT_NE(result.err.find("warning: left out picture 1"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("warning: left out picture 2: it is neither JPEG nor PNG"), std::string::npos)
            << result.err;
        if (name.ends_with(".m4a"))
            expect_m4a_carries(output, { png });
        else
            expect_mp3_carries(output, { png });
    }
}

// What an MP4 cannot hold is named in one warning line, and the rest is
// carried.
TEST_F(TagsCarried, TagsWithNoPlaceInTheOutputAreNamedInOneWarning)
{
    const std::string source = dir / "extra.mp3";
    make_mp3(source, { { jpeg } });
    {
        TagLib::MPEG::File file(source.c_str());
        auto* rating = new TagLib::ID3v2::PopularimeterFrame;
        rating->setEmail("a@example.org");
        rating->setRating(255);
        file.ID3v2Tag()->addFrame(rating);
        auto* described = new TagLib::ID3v2::CommentsFrame(TagLib::String::Latin1);
        described->setDescription("Ripper notes");
        described->setText("secure mode");
        file.ID3v2Tag()->addFrame(described);
        ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v4));
    }
    const std::string m4a = dir / "extra.m4a";
    const RunResult result = encode(source, m4a);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    size_t lines = 0;
    for (size_t at = 0; (at = result.err.find("left out tags", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 1u) << result.err;
    EXPECT_NE(result.err.find("POPM"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("COMMENT:RIPPER NOTES"), std::string::npos) << result.err;
    expect_m4a_carries(m4a, { jpeg });
}

// The source of the tags may be named anything a file can be: the window's
// one-row command line, split as the job runner splits it, reaches the
// encoder with every name intact.
TEST_F(TagsCarried, TheOneRowCommandLineCarriesTagsFromOddNames)
{
    const std::string source = dir / "-y 'odd' \"name\" \\ ü.m4a";
    make_m4a(source, { { jpeg } });
    const std::string wav = dir / "--help decoded.wav";
    ASSERT_EQ(run({ decoder_path(), "-o", wav, source }).exit_code, 0);
    const std::string output = dir / "-i odd.mp3";
    const QString line = EncoderCommandLine(QString::fromStdString(dir.path() + "/"), QString::fromStdString(wav),
                                            QString::fromStdString(output), {}, QString::fromStdString(source));
    std::vector<std::string> argv = platform::SplitCommandLine(line.toStdString());
    ASSERT_EQ(argv.size(), 7u);
    EXPECT_EQ(argv[2], source);
    argv[0] = encoder_path();
    const RunResult result = run(argv);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    expect_mp3_carries(output, { jpeg });

    // Without a source the line is the one the encoder always had.
    EXPECT_EQ(platform::SplitCommandLine(EncoderCommandLine("/opt/", "/a.wav", "/b.mp3").toStdString()).size(), 5u);
}

TEST_F(TagsCarried, AMissingTagSourceFailsAndWritesNothing)
{
    const std::string wav = dir / "in.wav";
    write_wav(wav, WavSpec{});
    const std::string output = dir / "out.mp3";
    const RunResult result = encode(wav, output, dir / "gone.m4a");
    EXPECT_NE(result.exit_code, 0);
    EXPECT_NE(last_line(result.err).find("gone.m4a"), std::string::npos) << result.err;
    EXPECT_FALSE(file_exists(output));

    const RunResult in_batch = run({ encoder_path(), "--tags-from", wav, "-i", wav, "-y", output, "-i", wav, "-y",
                                     dir / "second.mp3" });
    EXPECT_EQ(in_batch.exit_code, 2) << in_batch.err;
    EXPECT_FALSE(file_exists(output));
}

}  // namespace

namespace {

// Chapters as FFmpeg's demuxer reads them, to the millisecond.
std::vector<Chapter> ffmpeg_chapters(const std::string& path)
{
    std::vector<Chapter> found;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "FFmpeg cannot open " << path;
        return found;
    }
    // This also ends each chapter where the next begins, where the file
    // keeps only the starts, as a Nero list does.
    EXPECT_GE(avformat_find_stream_info(format, nullptr), 0);
    for (unsigned i = 0; i < format->nb_chapters; ++i) {
        const AVChapter* c = format->chapters[i];
        const AVDictionaryEntry* title = av_dict_get(c->metadata, "title", nullptr, 0);
        found.push_back({ av_rescale_q(c->start, c->time_base, AVRational{ 1, 1000 }),
                          av_rescale_q(c->end, c->time_base, AVRational{ 1, 1000 }), title ? title->value : "" });
    }
    avformat_close_input(&format);
    return found;
}

// Chapters of an MP3 as TagLib reads its CHAP frames, in the order of the
// CTOC that must list them.
std::vector<Chapter> id3_chapters(const std::string& path)
{
    std::vector<Chapter> found;
    TagLib::MPEG::File file(path.c_str());
    if (!file.hasID3v2Tag()) {
        ADD_FAILURE() << "no ID3v2 tag in " << path;
        return found;
    }
    const TagLib::ID3v2::FrameList tocs = file.ID3v2Tag()->frameList("CTOC");
    if (tocs.size() != 1) {
        ADD_FAILURE() << tocs.size() << " CTOC frames in " << path;
        return found;
    }
    auto* toc = dynamic_cast<TagLib::ID3v2::TableOfContentsFrame*>(tocs.front());
    EXPECT_TRUE(toc->isTopLevel());
    for (const TagLib::ByteVector& id : toc->childElements()) {
        auto* chap = TagLib::ID3v2::ChapterFrame::findByElementID(file.ID3v2Tag(), id);
        if (!chap) {
            ADD_FAILURE() << "the CTOC names a missing chapter";
            continue;
        }
        const TagLib::ID3v2::FrameList titles = chap->embeddedFrameList("TIT2");
        found.push_back({ chap->startTime(), chap->endTime(), titles.isEmpty() ? "" : titles.front()->toString().to8Bit(true) });
    }
    return found;
}

// Renames the first box of this type, so that readers skip it.
void hide_box(const std::string& path, const char* type)
{
    std::vector<uint8_t> data = read_file(path);
    const auto at = std::search(data.begin(), data.end(), type, type + 4);
    ASSERT_NE(at, data.end()) << type;
    std::copy_n("free", 4, at);
    write_file(path, data);
}

const std::vector<Chapter> book = {
    { 0, 1000, "Prologue" },
    { 1000, 2234, "Chapter 1: Tëst ♪ 東京" },
    { 2234, 3000, "Epilogue" },
};

// The starts and titles are the book's to the millisecond; so are the ends,
// but for the last where only starts were kept: that one ends with the audio.
void expect_book(const std::vector<Chapter>& found, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(found.size(), book.size());
    for (size_t i = 0; i < book.size(); ++i) {
        EXPECT_EQ(found[i].start_ms, book[i].start_ms) << i;
        EXPECT_EQ(found[i].title, book[i].title) << i;
        if (i + 1 < book.size()) {
            EXPECT_EQ(found[i].end_ms, book[i].end_ms) << i;
        }
    }
    EXPECT_NEAR(double(found.back().end_ms), double(book.back().end_ms), 60.0);
}

// How the .m4a keeps its chapters: FFmpeg writes both, and each kind is
// left alone by hiding the other.
struct ChapterKind {
    const char* name;
    const char* hidden_box;   // nullptr: both kinds
};

class ChaptersCarried : public ::testing::TestWithParam<ChapterKind> {
protected:
    TempDir dir;
};

// An audiobook's chapters reach the MP3 as CHAP frames, and come back into an
// .m4a, both as a chapter track and as a Nero list.
TEST_P(ChaptersCarried, FromMp4ToMp3AndBack)
{
    const std::string source = dir / "book.m4b";
    tag_fixtures::write_audio(source, Container::M4a, 3.0, 128000, book);
    if (GetParam().hidden_box)
        hide_box(source, GetParam().hidden_box);
    expect_book(ffmpeg_chapters(source), "the fixture's own chapters");

    const std::string mp3 = dir / "book.mp3";
    const RunResult to_mp3 = convert_through_wav(dir, source, mp3);
    ASSERT_EQ(to_mp3.exit_code, 0) << to_mp3.err;
    expect_book(id3_chapters(mp3), "CHAP frames read by TagLib");
    expect_book(ffmpeg_chapters(mp3), "CHAP frames read by FFmpeg");

    const std::string m4a = dir / "book again.m4a";
    const RunResult back = encode(mp3, m4a);
    ASSERT_EQ(back.exit_code, 0) << back.err;
    expect_book(ffmpeg_chapters(m4a), "back in an MP4");
    for (const char* box : { "chpl", "tref" }) {
        const std::string one_kind = dir / (std::string("one kind ") + box + ".m4a");
        write_file(one_kind, read_file(m4a));
        hide_box(one_kind, box);
        expect_book(ffmpeg_chapters(one_kind), box);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChaptersCarried,
                         ::testing::Values(ChapterKind{ "Both", nullptr }, ChapterKind{ "ChapterTrack", "chpl" },
                                           ChapterKind{ "NeroList", "tref" }),
                         [](const auto& info) { return std::string(info.param.name); });

// Gapless: an MP3 made from an AAC plays the AAC's samples, no more, no
// fewer, and an .m4a made from an MP3 plays the MP3's; also when the audio
// is encoded in chunks on several cores.
uint32_t be32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b.at(at)) << 24 | uint32_t(b.at(at + 1)) << 16 | uint32_t(b.at(at + 2)) << 8 | b.at(at + 3);
}

// An .m4a's priming and length, both as iTunes keeps them (iTunSMPB, read
// with TagLib) and as the edit list does, must give exactly the samples
// wanted. FFmpeg's decoder skips the priming by the edit list but plays the
// last frame whole, which the padding then accounts for.
void expect_plays_exactly(const std::string& m4a, size_t samples, uint32_t sample_rate = 44100)
{
    TagLib::MP4::File file(m4a.c_str());
    ASSERT_TRUE(file.tag()->contains("----:com.apple.iTunes:iTunSMPB"));
    const std::string smpb = file.tag()->item("----:com.apple.iTunes:iTunSMPB").toStringList().front().to8Bit();
    unsigned zero = 1, priming = 0, padding = 0;
    unsigned long long length = 0;
    ASSERT_EQ(sscanf(smpb.c_str(), " %8x %8x %8x %16llx", &zero, &priming, &padding, &length), 4) << smpb;
    EXPECT_EQ(zero, 0u);
    EXPECT_GT(priming, 0u);
    EXPECT_EQ(length, samples) << smpb;
    EXPECT_EQ(decode_with_ffmpeg(m4a).frames(), samples + padding) << smpb;

    // One edit, in the movie's time scale, which is the sample rate.
    const std::vector<uint8_t> data = read_file(m4a);
    const char* mvhd = "mvhd";
    const char* elst = "elst";
    const auto movie = std::search(data.begin(), data.end(), mvhd, mvhd + 4) - data.begin();
    const auto edits = std::search(data.begin(), data.end(), elst, elst + 4) - data.begin();
    ASSERT_LT(size_t(edits), data.size());
    ASSERT_EQ(data.at(edits + 4), 0) << "a version 0 edit list";
    EXPECT_EQ(be32(data, movie + 16), sample_rate) << "the movie's time scale";
    EXPECT_EQ(be32(data, edits + 8), 1u) << "edits";
    EXPECT_EQ(be32(data, edits + 12), samples) << "the edit's length";
    EXPECT_EQ(be32(data, edits + 16), priming) << "where the edit starts";
}

class SampleCounts : public ::testing::TestWithParam<const char*> {
protected:
    TempDir dir;
};

TEST_P(SampleCounts, AreKeptBothWays)
{
    std::unique_ptr<ScopedEnv> chunks;
    if (GetParam()[0])
        chunks = std::make_unique<ScopedEnv>("QUAVERMILL_CHUNK_FRAMES", GetParam());
    const std::string aac = dir / "source.m4a";
    tag_fixtures::write_audio(aac, Container::M4a, 7.3);
    const size_t aac_samples = decode_with_ffmpeg(aac).frames();

    const std::string through_wav = dir / "through wav.mp3";
    ASSERT_EQ(convert_through_wav(dir, aac, through_wav).exit_code, 0);
    EXPECT_EQ(decode_with_ffmpeg(through_wav).frames(), aac_samples);
    const std::string direct = dir / "direct.mp3";
    ASSERT_EQ(encode(aac, direct).exit_code, 0);
    EXPECT_EQ(decode_with_ffmpeg(direct).frames(), aac_samples);

    const std::string mp3 = dir / "source.mp3";
    tag_fixtures::write_audio(mp3, Container::Mp3, 6.1);
    const size_t mp3_samples = decode_with_ffmpeg(mp3).frames();
    const std::string m4a = dir / "from mp3.m4a";
    ASSERT_EQ(encode(mp3, m4a).exit_code, 0);
    expect_plays_exactly(m4a, mp3_samples);
}

INSTANTIATE_TEST_SUITE_P(Encoders, SampleCounts, ::testing::Values("", "24"),
                         [](const auto& info) { return info.param[0] ? "InChunks" : "Single"; });

}  // namespace

namespace {

// The source's loudness as libebur128 measures it on FFmpeg's decode.
qm_loudness_reference measured(const std::string& path)
{
    const Pcm pcm = decode_with_ffmpeg(path);
    ebur128_state* state = ebur128_init(unsigned(pcm.channels), unsigned(pcm.sample_rate),
                                        EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK);
    ebur128_add_frames_float(state, pcm.samples.data(), pcm.frames());
    double lufs = 0.0, peak = 0.0;
    ebur128_loudness_global(state, &lufs);
    for (int c = 0; c < pcm.channels; ++c) {
        double p = 0.0;
        ebur128_sample_peak(state, unsigned(c), &p);
        peak = std::max(peak, p);
    }
    ebur128_destroy(&state);
    return { -18.0 - lufs, peak };
}

// ReplayGain track tags of an output, as TagLib reads them: "" when none.
std::pair<std::string, std::string> replaygain_of(const std::string& path)
{
    if (path.ends_with(".mp3")) {
        TagLib::MPEG::File file(path.c_str());
        const TagLib::PropertyMap props = file.properties();
        return { text_of(props["REPLAYGAIN_TRACK_GAIN"]), text_of(props["REPLAYGAIN_TRACK_PEAK"]) };
    }
    TagLib::MP4::File file(path.c_str());
    auto item = [&](const char* name) {
        const TagLib::String key = TagLib::String("----:com.apple.iTunes:") + name;
        return file.tag()->contains(key) ? text_of(file.tag()->item(key).toStringList()) : std::string();
    };
    return { item("replaygain_track_gain"), item("replaygain_track_peak") };
}

struct LoudnessCase {
    const char* name;
    Container source;
    bool source_has_gain;
    bool no_loudness;
};

class Loudness : public ::testing::TestWithParam<LoudnessCase> {
protected:
    TempDir dir;
};

// Measured on the way and written as ReplayGain 2.0 track tags, unless the
// source has its own (which are carried as they are) or the user said not to.
TEST_P(Loudness, TrackTagsAreMeasuredUnlessThereOrRefused)
{
    const LoudnessCase& c = GetParam();
    const bool from_mp3 = c.source == Container::Mp3;
    const std::string source = dir / (from_mp3 ? "source.mp3" : "source.m4a");
    if (c.source_has_gain && from_mp3)
        make_mp3(source, {});
    else if (c.source_has_gain)
        make_m4a(source, {});
    else
        tag_fixtures::write_audio(source, c.source, 4.0);
    const std::string output = dir / (from_mp3 ? "out.m4a" : "out.mp3");
    std::vector<std::string> argv = { encoder_path(), "-i", source, "-y", output };
    if (c.no_loudness)
        argv.insert(argv.begin() + 1, "--no-loudness");
    const RunResult result = run(argv);
    ASSERT_EQ(result.exit_code, 0) << result.err;

    const auto [gain, peak] = replaygain_of(output);
    if (c.no_loudness && !c.source_has_gain) {
        EXPECT_EQ(gain, "");
        EXPECT_EQ(peak, "");
    } else if (c.source_has_gain) {
        EXPECT_EQ(gain, loudness_tags.at("REPLAYGAIN_TRACK_GAIN"));
        EXPECT_EQ(peak, loudness_tags.at("REPLAYGAIN_TRACK_PEAK"));
    } else {
        const qm_loudness_reference expected = measured(source);
        ASSERT_TRUE(gain.ends_with(" dB")) << gain;
        EXPECT_NEAR(std::stod(gain), expected.gain_db, 0.05) << gain;
        EXPECT_NEAR(std::stod(peak), expected.peak, 0.01) << peak;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Loudness,
                         ::testing::Values(LoudnessCase{ "AacToMp3", Container::M4a, false, false },
                                           LoudnessCase{ "Mp3ToAac", Container::Mp3, false, false },
                                           LoudnessCase{ "SourceGainKept", Container::M4a, true, false },
                                           LoudnessCase{ "SourceGainKeptFromMp3", Container::Mp3, true, false },
                                           LoudnessCase{ "Refused", Container::M4a, false, true }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A stereo tone written by FFmpeg's own encoder of the format, the way
// music libraries keep their files.
void write_source(const std::string& path, const char* muxer, const char* encoder_name, AVSampleFormat format,
                  int rate, double seconds)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(encoder_name);
    ASSERT_NE(codec, nullptr) << encoder_name;
    AVFormatContext* out = nullptr;
    ASSERT_GE(avformat_alloc_output_context2(&out, nullptr, muxer, path.c_str()), 0);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->sample_fmt = format;
    enc->sample_rate = rate;
    enc->time_base = AVRational{ 1, rate };
    enc->bit_rate = 128000;
    enc->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
    if (format == AV_SAMPLE_FMT_S32 || format == AV_SAMPLE_FMT_S32P)
        enc->bits_per_raw_sample = 24;
    av_channel_layout_default(&enc->ch_layout, 2);
    if (out->oformat->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ASSERT_GE(avcodec_open2(enc, codec, nullptr), 0) << encoder_name;
    AVStream* stream = avformat_new_stream(out, nullptr);
    avcodec_parameters_from_context(stream->codecpar, enc);
    stream->time_base = enc->time_base;
    ASSERT_GE(avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE), 0);
    ASSERT_GE(avformat_write_header(out, nullptr), 0);

    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    const int frame_size = enc->frame_size > 0 ? enc->frame_size : 1024;
    auto drain = [&] {
        while (avcodec_receive_packet(enc, packet) == 0) {
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = 0;
            av_interleaved_write_frame(out, packet);
        }
    };
    const int64_t total = int64_t(seconds * rate);
    for (int64_t at = 0; at < total; at += frame_size) {
        frame->format = format;
        frame->sample_rate = rate;
        frame->nb_samples = int(std::min<int64_t>(frame_size, total - at));
        av_channel_layout_default(&frame->ch_layout, 2);
        av_frame_get_buffer(frame, 0);
        for (int i = 0; i < frame->nb_samples; ++i) {
            const double v = 0.4 * std::sin(2.0 * M_PI * 440.0 * double(at + i) / rate);
            for (int c = 0; c < 2; ++c) {
                const bool planar = av_sample_fmt_is_planar(format);
                const size_t index = planar ? size_t(i) : size_t(i) * 2 + c;
                uint8_t* plane = frame->extended_data[planar ? c : 0];
                switch (av_get_packed_sample_fmt(format)) {
                case AV_SAMPLE_FMT_S16: reinterpret_cast<int16_t*>(plane)[index] = int16_t(v * 32767); break;
                case AV_SAMPLE_FMT_S32: reinterpret_cast<int32_t*>(plane)[index] = int32_t(v * 8388607) * 256; break;
                default: reinterpret_cast<float*>(plane)[index] = float(v); break;
                }
            }
        }
        frame->pts = at;
        ASSERT_GE(avcodec_send_frame(enc, frame), 0);
        av_frame_unref(frame);
        drain();
    }
    avcodec_send_frame(enc, nullptr);
    drain();
    av_write_trailer(out);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    avio_closep(&out->pb);
    avformat_free_context(out);
}

struct SourceCase {
    const char* name;
    const char* muxer;
    const char* encoder;
    AVSampleFormat format;
    int rate;
};

class MoreSources : public ::testing::TestWithParam<SourceCase> {
protected:
    TempDir dir;
};

// Each is told by its content, whatever its name says, and comes out as AAC
// of the same length; a FLAC's tags and cover come with it.
TEST_P(MoreSources, BecomeAacByTheirContent)
{
    const SourceCase& c = GetParam();
    const std::string source = dir / "music.bin";
    write_source(source, c.muxer, c.encoder, c.format, c.rate, 2.5);
    if (std::string(c.muxer) == "flac") {
        TagLib::FLAC::File file(source.c_str());
        file.xiphComment(true)->addField("TITLE", utf8("Tïtle"));
        auto* picture = new TagLib::FLAC::Picture;
        picture->setType(TagLib::FLAC::Picture::FrontCover);
        picture->setMimeType("image/png");
        picture->setData(bytes(fake_png(3000)));
        file.addPicture(picture);
        ASSERT_TRUE(file.save());
    }
    const size_t samples = decode_with_ffmpeg(source).frames();

    const std::string m4a = dir / "music.m4a";
    const RunResult result = encode(source, m4a);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const MediaInfo info = probe_with_ffmpeg(m4a);
    EXPECT_EQ(info.codec, "aac");
    EXPECT_EQ(info.sample_rate, c.rate) << "a rate the AAC encoder takes";
    expect_plays_exactly(m4a, samples, uint32_t(c.rate));
    const Pcm pcm = decode_with_ffmpeg(m4a);
    EXPECT_GT(tone_amplitude(pcm, 0, 440.0, pcm.frames() / 8), 0.3);
    if (std::string(c.muxer) == "flac") {
        TagLib::MP4::File file(m4a.c_str());
        EXPECT_EQ(file.tag()->title(), utf8("Tïtle"));
        EXPECT_TRUE(m4a_pictures(file.tag()) == std::vector<std::vector<uint8_t>>{ fake_png(3000) });
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, MoreSources,
    ::testing::Values(SourceCase{ "Flac24Bit96kHz", "flac", "flac", AV_SAMPLE_FMT_S32, 96000 },
                      SourceCase{ "OggVorbis", "ogg", "libvorbis", AV_SAMPLE_FMT_FLTP, 44100 },
                      SourceCase{ "Opus", "ogg", "libopus", AV_SAMPLE_FMT_FLT, 48000 },
                      SourceCase{ "AppleLossless", "ipod", "alac", AV_SAMPLE_FMT_S32P, 44100 },
                      SourceCase{ "Wav24Bit96kHz", "wav", "pcm_s24le", AV_SAMPLE_FMT_S32, 96000 }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
