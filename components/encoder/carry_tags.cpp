// TagLib reads the source's tags as one property map whatever its format,
// and writes them into the output's own kind of tag. Pictures and the
// iTunes items that TagLib leaves outside the map are carried by hand.
#include "carry_tags.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <taglib/attachedpictureframe.h>
#include <taglib/chapterframe.h>
#include <taglib/commentsframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tableofcontentsframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfilestream.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

extern "C" {
#include <libavutil/error.h>
}

#include "qm_report.h"

namespace {

using TagLib::ByteVector;
using TagLib::String;
using TagLib::StringList;

// Bigger pictures are not covers but files smuggled into a tag; players
// refuse them, and some stall on them.
constexpr unsigned int max_picture_bytes = 16u * 1024 * 1024;

// iTunes keeps what it has no atom for under this prefix, ReplayGain and
// its own loudness (iTunNORM) among them.
const String itunes_freeform = "----:com.apple.iTunes:";
// In an ID3v2 tag iTunes keeps its loudness in a comment of this name.
const String itunes_norm = "iTunNORM";
const String itunes_norm_property = "COMMENT:ITUNNORM";

enum class ImageKind { jpeg, png, other };

ImageKind image_kind(const ByteVector &data)
{
    static const char png_magic[] = "\x89PNG\r\n\x1a\n";
    if (data.size() >= 3 && static_cast<unsigned char>(data[0]) == 0xFF &&
        static_cast<unsigned char>(data[1]) == 0xD8 && static_cast<unsigned char>(data[2]) == 0xFF)
        return ImageKind::jpeg;
    if (data.startsWith(ByteVector(png_magic, 8)))
        return ImageKind::png;
    return ImageKind::other;
}

struct Picture {
    ByteVector data;
    int type = TagLib::ID3v2::AttachedPictureFrame::Other;  // ID3v2's and FLAC's numbering
    String description;
};

struct Carried {
    TagLib::PropertyMap properties;
    std::vector<Picture> pictures;
    StringList unmapped;   // what the source holds that no output can take
};

// What a source is made of and tells nothing about the music: the source's
// own encoder delay, and what TagLib lists apart but we carry by hand.
bool is_carried_apart(const String &name)
{
    return name == "covr" || name == "APIC" || name == "CHAP" || name == "CTOC" ||
           name == itunes_freeform + "iTunSMPB" || name == "PICTURE" || name == "METADATA_BLOCK_PICTURE";
}

void take_id3v2_pictures(TagLib::ID3v2::Tag *tag, Carried &c)
{
    if (!tag)
        return;
    for (TagLib::ID3v2::Frame *frame : tag->frameList("APIC")) {
        auto *apic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame *>(frame);
        if (apic)
            c.pictures.push_back({apic->picture(), apic->type(), apic->description()});
    }
}

template <typename PictureList>
void take_xiph_pictures(const PictureList &list, Carried &c)
{
    for (const auto *picture : list)
        c.pictures.push_back({picture->data(), picture->type(), picture->description()});
}

// The iTunes items outside TagLib's map become properties of their own name,
// so that ReplayGain and iTunNORM reach an ID3v2 tag as TXXX and COMM.
void take_mp4(TagLib::MP4::Tag *tag, Carried &c)
{
    StringList unsupported = c.properties.unsupportedData();
    c.properties.removeEmpty();
    for (const String &key : unsupported) {
        if (key == "covr" || is_carried_apart(key))
            continue;
        if (key.startsWith(itunes_freeform) && tag->contains(key)) {
            const String name = key.substr(itunes_freeform.size());
            const String property = name == itunes_norm ? itunes_norm_property : name.upper();
            c.properties.insert(property, tag->item(key).toStringList());
        } else {
            c.unmapped.append(key);
        }
    }
    if (tag->contains("covr")) {
        const TagLib::MP4::CoverArtList covers = tag->item("covr").toCoverArtList();
        int n = 0;
        // An MP4 keeps no picture types; the first picture is the cover.
        for (const TagLib::MP4::CoverArt &cover : covers)
            c.pictures.push_back({cover.data(), n++ == 0 ? TagLib::ID3v2::AttachedPictureFrame::FrontCover
                                                         : TagLib::ID3v2::AttachedPictureFrame::Other,
                                  String()});
    }
}

void take_unsupported(Carried &c)
{
    for (const String &key : c.properties.unsupportedData())
        if (!is_carried_apart(key) && !key.startsWith("APIC"))
            c.unmapped.append(key);
}

// An MP3, an ADTS file or a WAV, whose pictures are in an ID3v2 tag.
template <typename File>
bool take_with_id3v2(File &file, Carried &c)
{
    if (!file.isValid())
        return false;
    c.properties = file.properties();
    take_unsupported(c);
    take_id3v2_pictures(file.hasID3v2Tag() ? file.ID3v2Tag() : nullptr, c);
    return true;
}

template <typename OggFile>
bool read_ogg(TagLib::IOStream *stream, Carried &c)
{
    OggFile file(stream, false);
    if (!file.isValid() || !file.tag())
        return false;
    c.properties = file.properties();
    take_unsupported(c);
    take_xiph_pictures(file.tag()->pictureList(), c);
    return true;
}

// Opens the source in the kind its content showed, never by its name.
bool read_source(const qm_tag_source *source, Carried &c)
{
    const int fd = open(("/proc/self/fd/" + std::to_string(source->fd)).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    TagLib::FileStream stream(fd, true);
    if (!stream.isOpen()) {
        close(fd);
        return false;
    }
    // FFmpeg names a demuxer by all its formats: "mov,mp4,m4a,...".
    const std::string names = source->demuxer;
    const std::string demuxer = names.substr(0, names.find(','));
    if (demuxer == "mov") {
        TagLib::MP4::File file(&stream, false);
        if (!file.isValid() || !file.tag())
            return false;
        c.properties = file.properties();
        take_mp4(file.tag(), c);
    } else if (demuxer == "mp3" || demuxer == "aac") {
        TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
        if (!take_with_id3v2(file, c))
            return false;
    } else if (demuxer == "wav") {
        TagLib::RIFF::WAV::File file(&stream, false);
        if (!take_with_id3v2(file, c))
            return false;
    } else if (demuxer == "flac") {
        TagLib::FLAC::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
        if (!file.isValid())
            return false;
        c.properties = file.properties();
        take_unsupported(c);
        take_xiph_pictures(file.pictureList(), c);
    } else if (demuxer == "ogg") {
        if (!(source->opus ? read_ogg<TagLib::Ogg::Opus::File>(&stream, c)
                           : read_ogg<TagLib::Ogg::Vorbis::File>(&stream, c)))
            return false;
    }
    // Other formats (a transport stream, LATM, Wave64) hold no tags we read.
    c.properties.removeEmpty();
    return true;
}

// Leaves out what players could not show, with a warning each; the front
// cover goes first, the others keep their order.
void check_pictures(const qm_tag_source *source, Carried &c)
{
    std::vector<Picture> kept;
    int number = 0;
    for (Picture &p : c.pictures) {
        ++number;
        if (p.data.size() > max_picture_bytes)
            qm_report_warning(source->path, "left out picture %d: its %u bytes are more than the "
                              "%u a picture may have", number, p.data.size(), max_picture_bytes);
        else if (image_kind(p.data) == ImageKind::other)
            qm_report_warning(source->path, "left out picture %d: it is neither JPEG nor PNG", number);
        else
            kept.push_back(std::move(p));
    }
    std::stable_partition(kept.begin(), kept.end(), [](const Picture &p) {
        return p.type == TagLib::ID3v2::AttachedPictureFrame::FrontCover;
    });
    c.pictures = std::move(kept);
}

void add_demuxer_tags(const qm_tag_source *source, TagLib::PropertyMap &properties)
{
    static const char *const names[][2] = {
        { "title", "TITLE" }, { "artist", "ARTIST" }, { "album", "ALBUM" }, { "date", "DATE" },
        { "track", "TRACKNUMBER" }, { "genre", "GENRE" }, { "comment", "COMMENT" },
    };
    for (const auto &name : names) {
        const AVDictionaryEntry *entry = av_dict_get(source->demuxer_tags, name[0], nullptr, 0);
        if (entry && entry->value[0] && !properties.contains(name[1]))
            properties.insert(name[1], StringList(String(entry->value, String::UTF8)));
    }
}

void add_loudness(const qm_tag_source *source, TagLib::PropertyMap &properties)
{
    char text[32];
    if (!source->loudness || properties.contains("REPLAYGAIN_TRACK_GAIN"))
        return;
    snprintf(text, sizeof(text), "%.2f dB", source->loudness->gain_db);
    properties.replace("REPLAYGAIN_TRACK_GAIN", StringList(String(text)));
    snprintf(text, sizeof(text), "%.6f", source->loudness->peak);
    properties.replace("REPLAYGAIN_TRACK_PEAK", StringList(String(text)));
}

void name_chapter(const qm_tag_source *source, TagLib::PropertyMap &properties)
{
    if (!source->title)
        return;
    if (!properties.contains("ALBUM") && properties.contains("TITLE"))
        properties.replace("ALBUM", properties["TITLE"]);
    properties.replace("TITLE", StringList(String(source->title, String::UTF8)));
    properties.replace("TRACKNUMBER",
                       StringList(String::number(source->track) + "/" + String::number(source->nb_tracks)));
}

// ID3v2.3 text is Latin-1 where it can be, else UTF-16.
String::Type id3v23_encoding(const String &text)
{
    return text.isLatin1() ? String::Latin1 : String::UTF16;
}

// Frames inside a CHAP are rendered as they were made, not as the tag's
// version asks: the title is made from the bytes of an ID3v2.3 frame, so
// that its size is not written synchsafe as ID3v2.4 would have it.
TagLib::ID3v2::Frame *chapter_title(const String &title)
{
    const String::Type encoding = id3v23_encoding(title);
    ByteVector fields(1, static_cast<char>(encoding));
    fields.append(title.data(encoding));
    ByteVector frame("TIT2");
    frame.append(ByteVector::fromUInt(fields.size()));
    frame.append(ByteVector(2, '\0'));
    frame.append(fields);
    TagLib::ID3v2::Header header;
    header.setMajorVersion(3);
    return TagLib::ID3v2::FrameFactory::instance()->createFrame(frame, &header);
}

void add_chapters(const qm_tag_source *source, TagLib::ID3v2::Tag *tag)
{
    TagLib::ByteVectorList children;
    for (int i = 0; i < source->nb_chapters; i++) {
        const qm_chapter &ch = source->chapters[i];
        const ByteVector id = ByteVector(("chp" + std::to_string(i)).c_str());
        TagLib::ID3v2::FrameList embedded;
        TagLib::ID3v2::Frame *title = ch.title && ch.title[0] ? chapter_title(String(ch.title, String::UTF8))
                                                              : nullptr;
        if (title)
            embedded.append(title);
        // No byte offsets: players go by the times.
        auto *chap = new TagLib::ID3v2::ChapterFrame(id, static_cast<unsigned int>(ch.start_ms),
                                                      static_cast<unsigned int>(ch.end_ms), 0xFFFFFFFF,
                                                      0xFFFFFFFF, embedded);
        tag->addFrame(chap);
        children.append(id);
    }
    if (children.isEmpty())
        return;
    auto *toc = new TagLib::ID3v2::TableOfContentsFrame("toc", children);
    toc->setIsTopLevel(true);
    toc->setIsOrdered(true);
    tag->addFrame(toc);
}

// Several APIC frames must differ in their description.
String unique_description(const String &wanted, std::vector<String> &used)
{
    String d = wanted;
    for (int n = 2; std::find(used.begin(), used.end(), d) != used.end(); n++)
        d = wanted + " (" + String::number(n) + ")";
    used.push_back(d);
    return d;
}

bool write_mp3(const qm_tag_source *source, const Carried &c, TagLib::IOStream *stream, StringList &unmapped)
{
    TagLib::MPEG::File file(stream, TagLib::ID3v2::FrameFactory::instance(), false);
    if (!file.isValid())
        return false;
    TagLib::ID3v2::Tag *tag = file.ID3v2Tag(true);
    for (const auto &refused : tag->setProperties(c.properties))
        unmapped.append(refused.first);
    // TagLib makes its frames UTF-8, which ID3v2.3 lacks and saves as
    // UTF-16; asked for Latin-1, it saves as UTF-16 only the text that needs
    // it, and older players read the rest.
    for (TagLib::ID3v2::Frame *frame : tag->frameList()) {
        if (auto *text = dynamic_cast<TagLib::ID3v2::TextIdentificationFrame *>(frame))
            text->setTextEncoding(String::Latin1);
        else if (auto *lyrics = dynamic_cast<TagLib::ID3v2::UnsynchronizedLyricsFrame *>(frame))
            lyrics->setTextEncoding(String::Latin1);
        else if (auto *comment = dynamic_cast<TagLib::ID3v2::CommentsFrame *>(frame))
            comment->setTextEncoding(String::Latin1);
    }
    // TagLib names a comment by its property key, in capitals; iTunes looks
    // for its own spelling.
    for (TagLib::ID3v2::Frame *frame : tag->frameList("COMM")) {
        auto *comment = dynamic_cast<TagLib::ID3v2::CommentsFrame *>(frame);
        if (comment && comment->description().upper() == itunes_norm.upper())
            comment->setDescription(itunes_norm);
    }
    std::vector<String> descriptions;
    for (const Picture &p : c.pictures) {
        auto *apic = new TagLib::ID3v2::AttachedPictureFrame;
        apic->setMimeType(image_kind(p.data) == ImageKind::png ? "image/png" : "image/jpeg");
        apic->setType(static_cast<TagLib::ID3v2::AttachedPictureFrame::Type>(p.type));
        const String description = unique_description(p.description, descriptions);
        apic->setTextEncoding(id3v23_encoding(description));
        apic->setDescription(description);
        apic->setPicture(p.data);
        tag->addFrame(apic);
    }
    add_chapters(source, tag);
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v3);
}

// iTunes' own names keep their spelling; ReplayGain is written as most
// players write it into an MP4.
String freeform_name(const String &property)
{
    if (property == itunes_norm_property)
        return itunes_norm;
    if (property.startsWith("REPLAYGAIN_")) {
        std::string lower = property.to8Bit(true);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        return String(lower, String::UTF8);
    }
    return property;
}

bool write_mp4(const qm_tag_source *source, const Carried &c, TagLib::IOStream *stream, StringList &unmapped)
{
    TagLib::MP4::File file(stream, false);
    if (!file.isValid() || !file.tag())
        return false;
    TagLib::MP4::Tag *tag = file.tag();
    const TagLib::PropertyMap refused = tag->setProperties(c.properties);
    for (const auto &[key, values] : refused) {
        // A key with a colon is an ID3v2 comment or lyric of its own name,
        // which an MP4 has no place for.
        if (key.find(":") >= 0 && key != itunes_norm_property)
            unmapped.append(key);
        else
            tag->setItem(itunes_freeform + freeform_name(key), TagLib::MP4::Item(values));
    }
    if (!c.pictures.empty()) {
        TagLib::MP4::CoverArtList covers;
        for (const Picture &p : c.pictures)
            covers.append(TagLib::MP4::CoverArt(image_kind(p.data) == ImageKind::png ? TagLib::MP4::CoverArt::PNG
                                                                                      : TagLib::MP4::CoverArt::JPEG,
                                                p.data));
        tag->setItem("covr", TagLib::MP4::Item(covers));
    }
    if (source->itunes_gapless)
        tag->setItem(itunes_freeform + "iTunSMPB", StringList(String(source->itunes_gapless)));
    return file.save();
}

}  // namespace

int qm_carry_tags(const qm_tag_source *source, int output_fd, const char *output_path, int mp4)
{
    // The files of a batch are finished on several threads. TagLib shares
    // reference-counted data between its objects, which it does not promise
    // to count safely across threads, so one file's tags are carried at a
    // time; it is a small part of a file's work.
    static std::mutex one_at_a_time;
    const std::lock_guard<std::mutex> lock(one_at_a_time);
    Carried c;
    if (!read_source(source, c)) {
        qm_report_warning(source->path, "cannot read its tags; the output has none");
        c = Carried();
    }
    check_pictures(source, c);
    add_demuxer_tags(source, c.properties);
    add_loudness(source, c.properties);
    name_chapter(source, c.properties);
    if (c.properties.isEmpty() && c.pictures.empty() && source->nb_chapters == 0 && !source->itunes_gapless)
        return 0;

    const int fd = dup(output_fd);
    if (fd < 0) {
        const int err = AVERROR(errno);
        qm_report_error(output_path, "cannot write the tags", err);
        return err;
    }
    bool saved;
    {
        TagLib::FileStream stream(fd, false);
        if (!stream.isOpen() || stream.readOnly()) {
            close(fd);
            qm_report_errorf(output_path, "cannot write the tags: the output cannot be reopened");
            return AVERROR(EIO);
        }
        saved = mp4 ? write_mp4(source, c, &stream, c.unmapped) : write_mp3(source, c, &stream, c.unmapped);
    }
    if (!saved) {
        qm_report_errorf(output_path, "cannot write the tags");
        return AVERROR(EIO);
    }
    if (!c.unmapped.isEmpty())
        qm_report_warning(source->path, "left out tags that %s cannot hold: %s", mp4 ? "an MP4" : "an MP3",
                          c.unmapped.toString(", ").toCString(true));
    return 0;
}
