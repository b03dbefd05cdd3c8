#include "filelist/TagReader.h"

#include <QFile>

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4coverart.h>
#include <taglib/mp4file.h>
#include <taglib/mp4item.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>
#include <taglib/tfilestream.h>

#include <sys/stat.h>

#include <algorithm>
#include <iterator>

namespace {

// No block that the bulk read asks for is larger than this unless it holds a
// picture or some other bulky item that no column shows.
constexpr unsigned long MaxBlockBytes = 4 * 1024 * 1024;
// All that one file may cost beyond its blocks. TagLib looks for the first
// frame of an MPEG file by reading on until it finds one, which in a large
// file of garbage would mean reading all of it.
constexpr unsigned long MaxScanBytes = 256 * 1024;
// A file that has neither an ID3v2 tag nor a byte that could begin an MPEG
// or ADTS frame this early is not audio, and TagLib is not asked.
constexpr unsigned long SniffBytes = 64 * 1024;
// The largest ID3v2 tag that is read whole to find the title beside a
// large cover.
constexpr unsigned long MaxId3v2TagBytes = 64 * 1024 * 1024;
// A title longer than this is cut: no column shows more, and the list keeps
// every row's text in memory.
constexpr int MaxFieldChars = 200;
// How much of an ADTS stream is looked at to estimate its bit rate.
constexpr unsigned long AdtsProbeBytes = 64 * 1024;
constexpr int AdtsSamplesPerBlock = 1024;
constexpr int Id3v2HeaderBytes = 10;

// A file stream that steps over any block larger than its limit instead of
// reading it, and remembers that it did. TagLib then sees an empty block:
// a cover it was about to load turns into no cover, and the items around
// it are read as usual, since each item is found by seeking, not by reading
// on from the one before. Past its total, the stream reads as if at the end.
class BoundedStream : public TagLib::FileStream {
public:
    BoundedStream(TagLib::FileName file, unsigned long blockLimit)
        : TagLib::FileStream(file, true), BlockLimit(blockLimit), TotalLimit(blockLimit + MaxScanBytes)
    {
    }

    TagLib::ByteVector readBlock(unsigned long length) override
    {
        if (length > BlockLimit) {
            seek(static_cast<long>(length), Current);
            SteppedOver = true;
            return {};
        }
        if (length > TotalLimit - Total)
            return {};
        Total += length;
        return TagLib::FileStream::readBlock(length);
    }

    bool SteppedOver = false;

private:
    unsigned long BlockLimit;
    unsigned long TotalLimit;
    unsigned long Total = 0;
};

// Only a regular file is opened: opening a FIFO would wait for a writer,
// and a device may never end.
bool IsRegularFile(const QByteArray &name)
{
    struct stat entry {};
    return ::stat(name.constData(), &entry) == 0 && S_ISREG(entry.st_mode);
}

QString PlainText(QString result)
{
    // Line breaks, tabs and other control characters would break the row
    // into lines or columns of their own; a blank keeps the words apart.
    for (QChar &c : result)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    result = result.trimmed();
    if (result.size() > MaxFieldChars) {
        int cut = MaxFieldChars;
        if (result.at(cut - 1).isHighSurrogate())
            --cut;
        result.truncate(cut);
    }
    return result;
}

QString PlainText(const TagLib::String &text)
{
    return PlainText(QString::fromStdWString(text.toWString()));
}

void TakeTag(const TagLib::Tag *tag, FileTags &tags)
{
    if (!tag)
        return;
    tags.Title = PlainText(tag->title());
    tags.Artist = PlainText(tag->artist());
    tags.Album = PlainText(tag->album());
}

void TakeProperties(const TagLib::AudioProperties *properties, FileTags &tags)
{
    if (!properties)
        return;
    tags.LengthMs = static_cast<uint32_t>(std::max(0, properties->lengthInMilliseconds()));
    tags.BitRate = static_cast<uint32_t>(std::max(0, properties->bitrate()));
}

bool IsMp4(TagLib::IOStream &stream)
{
    stream.seek(0);
    const TagLib::ByteVector head = stream.readBlock(8);
    stream.seek(0);
    return head.size() == 8 && head.mid(4, 4) == "ftyp";
}

QByteArray ReadBytes(TagLib::IOStream &stream, long offset, unsigned long length)
{
    stream.seek(offset);
    const TagLib::ByteVector block = stream.readBlock(length);
    return QByteArray(block.data(), block.size());
}

// Where the audio begins: after an ID3v2 tag, when the file starts with one.
long AudioStart(TagLib::IOStream &stream)
{
    const QByteArray header = ReadBytes(stream, 0, Id3v2HeaderBytes);
    if (header.size() < Id3v2HeaderBytes || !header.startsWith("ID3"))
        return 0;
    long size = 0;
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (static_cast<uchar>(header.at(i)) & 0x7f);
    const bool hasFooter = static_cast<uchar>(header.at(5)) & 0x10;
    return Id3v2HeaderBytes + size + (hasFooter ? Id3v2HeaderBytes : 0);
}

bool IsAdtsHeader(const QByteArray &bytes, qsizetype at)
{
    return at + 2 <= bytes.size() && static_cast<uchar>(bytes.at(at)) == 0xff
        && (static_cast<uchar>(bytes.at(at + 1)) & 0xf6) == 0xf0;
}

// The length and bit rate of an ADTS stream, estimated from its first
// frames and the file's size, as reading every frame header would mean
// reading the whole file. False when the audio does not begin with ADTS
// frames; an MP3 costs only the look at its first two bytes.
bool EstimateAdts(TagLib::IOStream &stream, FileTags &tags)
{
    static constexpr int SampleRates[] = { 96000, 88200, 64000, 48000, 44100, 32000,
                                           24000, 22050, 16000, 12000, 11025, 8000, 7350 };
    const long start = AudioStart(stream);
    const long fileSize = stream.length();
    if (start >= fileSize || !IsAdtsHeader(ReadBytes(stream, start, 2), 0))
        return false;
    const QByteArray probe = ReadBytes(stream, start, AdtsProbeBytes);
    const auto byte = [&](qsizetype at) { return static_cast<uchar>(probe.at(at)); };

    qsizetype at = 0;
    qint64 bytes = 0;
    qint64 samples = 0;
    int sampleRate = 0;
    while (at + 7 <= probe.size() && IsAdtsHeader(probe, at)) {
        const int rateIndex = (byte(at + 2) >> 2) & 0x0f;
        const int frameBytes = ((byte(at + 3) & 0x03) << 11) | (byte(at + 4) << 3) | (byte(at + 5) >> 5);
        const int blocks = (byte(at + 6) & 0x03) + 1;
        if (rateIndex >= static_cast<int>(std::size(SampleRates)) || frameBytes < 7)
            break;
        if (sampleRate && SampleRates[rateIndex] != sampleRate)
            break;
        sampleRate = SampleRates[rateIndex];
        bytes += frameBytes;
        samples += qint64(blocks) * AdtsSamplesPerBlock;
        at += frameBytes;
    }
    if (samples == 0)
        return false;
    const double bitsPerSecond = bytes * 8.0 * sampleRate / samples;
    const qint64 audioBytes = fileSize - start;
    tags.BitRate = static_cast<uint32_t>(bitsPerSecond / 1000.0 + 0.5);
    tags.LengthMs = static_cast<uint32_t>(audioBytes * 8.0 * 1000.0 / bitsPerSecond);
    return true;
}

uint32_t BigEndian(const QByteArray &bytes, qsizetype at, bool synchsafe)
{
    uint32_t value = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        value = synchsafe ? (value << 7) | (static_cast<uchar>(bytes.at(i)) & 0x7f)
                          : (value << 8) | static_cast<uchar>(bytes.at(i));
    return value;
}

// TagLib drops a whole UTF-8 text frame when one byte of it is not valid
// UTF-8. Such a frame is read again here from the tag's bytes, with the bad
// bytes shown as replacement characters, so that a title with one wrong
// byte does not vanish. Only plain frames of a plain ID3v2.3 or 2.4 tag are
// looked at; anything compressed or unsynchronised stays as TagLib left it.
void RecoverUtf8Frames(TagLib::IOStream &stream, FileTags &tags)
{
    constexpr uchar Unsynchronised = 0x80;
    constexpr uchar ExtendedHeader = 0x40;
    constexpr uchar Id3v23FrameFormatFlags = 0xe0;
    constexpr uchar Id3v24FrameFormatFlags = 0x4f;
    constexpr char Utf8Encoding = 3;
    if (!tags.Title.isEmpty() && !tags.Artist.isEmpty() && !tags.Album.isEmpty())
        return;
    const QByteArray header = ReadBytes(stream, 0, Id3v2HeaderBytes);
    if (header.size() < Id3v2HeaderBytes || !header.startsWith("ID3"))
        return;
    const int version = header.at(3);
    const uchar flags = static_cast<uchar>(header.at(5));
    const uint32_t size = BigEndian(header, 6, true);
    if ((version != 3 && version != 4) || (flags & Unsynchronised) || size > MaxBlockBytes)
        return;
    const QByteArray body = ReadBytes(stream, Id3v2HeaderBytes, size);
    const bool v4 = version == 4;
    qsizetype at = 0;
    if ((flags & ExtendedHeader) && body.size() >= 4)
        at = v4 ? BigEndian(body, 0, true) : BigEndian(body, 0, false) + 4;
    while (at + Id3v2HeaderBytes <= body.size() && body.at(at) != 0) {
        const QByteArray id = body.mid(at, 4);
        const qsizetype frameSize = BigEndian(body, at + 4, v4);
        const uchar formatFlags = static_cast<uchar>(body.at(at + 9));
        const QByteArray data = body.mid(at + Id3v2HeaderBytes, frameSize);
        at += Id3v2HeaderBytes + frameSize;
        if (formatFlags & (v4 ? Id3v24FrameFormatFlags : Id3v23FrameFormatFlags))
            continue;
        if (data.size() < 2 || data.at(0) != Utf8Encoding)
            continue;
        QString *field = id == "TIT2" ? &tags.Title : id == "TPE1" ? &tags.Artist : id == "TALB" ? &tags.Album : nullptr;
        if (!field || !field->isEmpty())
            continue;
        // A frame may hold several texts, each ended by a zero byte; the
        // first is the one a column shows.
        const QByteArray text = data.mid(1);
        const qsizetype end = text.indexOf('\0');
        *field = PlainText(QString::fromUtf8(end < 0 ? text : text.left(end)));
    }
}

FileTags ReadMp4(BoundedStream &stream)
{
    FileTags tags;
    TagLib::MP4::File file(&stream, true, TagLib::AudioProperties::Average);
    if (!file.isValid())
        return tags;
    TakeTag(file.tag(), tags);
    TakeProperties(file.audioProperties(), tags);
    tags.Readable = true;
    return tags;
}

FileTags ReadMpeg(BoundedStream &stream)
{
    FileTags tags;
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    if (!file.isValid())
        return tags;
    TakeTag(file.tag(), tags);
    if (file.hasID3v2Tag())
        RecoverUtf8Frames(stream, tags);
    const bool tagged = !tags.Title.isEmpty() || !tags.Artist.isEmpty() || !tags.Album.isEmpty();
    if (EstimateAdts(stream, tags))
        tags.Readable = true;
    else {
        const TagLib::MPEG::Properties properties(&file, TagLib::AudioProperties::Average);
        TakeProperties(&properties, tags);
        tags.Readable = tagged || properties.lengthInMilliseconds() > 0;
    }
    return tags;
}

bool MayBeMpeg(TagLib::IOStream &stream)
{
    constexpr unsigned long SniffStep = 4096;
    bool found = ReadBytes(stream, 0, Id3v2HeaderBytes).startsWith("ID3");
    for (unsigned long at = 0; !found && at < SniffBytes; at += SniffStep) {
        const QByteArray chunk = ReadBytes(stream, long(at), SniffStep);
        found = chunk.contains('\xff');
        if (chunk.size() < qsizetype(SniffStep))
            break;
    }
    stream.seek(0);
    return found;
}

FileTags ReadWithLimit(const QString &path, unsigned long limit, bool mpegOnly, bool *steppedOver)
{
    const QByteArray name = QFile::encodeName(path);
    if (!IsRegularFile(name))
        return {};
    BoundedStream stream(name.constData(), limit);
    if (!stream.isOpen())
        return {};
    const bool mp4 = IsMp4(stream);
    if ((mp4 && mpegOnly) || (!mp4 && !MayBeMpeg(stream)))
        return {};
    FileTags tags = mp4 ? ReadMp4(stream) : ReadMpeg(stream);
    *steppedOver = stream.SteppedOver;
    return tags;
}

Cover CoverOf(const TagLib::MP4::Tag *tag)
{
    if (!tag)
        return {};
    const TagLib::MP4::CoverArtList covers = tag->item("covr").toCoverArtList();
    if (covers.isEmpty())
        return {};
    const TagLib::MP4::CoverArt &cover = covers.front();
    const TagLib::ByteVector data = cover.data();
    Cover result;
    result.Data = QByteArray(data.data(), data.size());
    switch (cover.format()) {
    case TagLib::MP4::CoverArt::JPEG: result.MimeType = QStringLiteral("image/jpeg"); break;
    case TagLib::MP4::CoverArt::PNG: result.MimeType = QStringLiteral("image/png"); break;
    case TagLib::MP4::CoverArt::GIF: result.MimeType = QStringLiteral("image/gif"); break;
    case TagLib::MP4::CoverArt::BMP: result.MimeType = QStringLiteral("image/bmp"); break;
    default: result.MimeType = QStringLiteral("application/octet-stream"); break;
    }
    return result;
}

Cover CoverOf(TagLib::ID3v2::Tag *tag)
{
    if (!tag)
        return {};
    const TagLib::ID3v2::FrameList frames = tag->frameListMap()["APIC"];
    const TagLib::ID3v2::AttachedPictureFrame *chosen = nullptr;
    for (const TagLib::ID3v2::Frame *frame : frames) {
        const auto *picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame *>(frame);
        if (!picture)
            continue;
        if (!chosen || picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover)
            chosen = picture;
        if (picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover)
            break;
    }
    if (!chosen)
        return {};
    const TagLib::ByteVector data = chosen->picture();
    return { QByteArray(data.data(), data.size()), PlainText(chosen->mimeType()) };
}

} // namespace

FileTags ReadFileTags(const QString &path)
{
    bool steppedOver = false;
    const FileTags tags = ReadWithLimit(path, MaxBlockBytes, false, &steppedOver);
    // An MPEG file keeps all its ID3v2 frames in one block, so a large
    // cover there hides the title too. Such a file is read again with room
    // for the whole tag, once; the picture goes with the TagLib objects.
    if (steppedOver && tags.Title.isEmpty() && tags.Artist.isEmpty() && tags.Album.isEmpty()) {
        const FileTags whole = ReadWithLimit(path, MaxId3v2TagBytes, true, &steppedOver);
        if (whole.Readable)
            return whole;
    }
    return tags;
}

Cover ReadCover(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (!IsRegularFile(name))
        return {};
    BoundedStream stream(name.constData(), MaxCoverBytes + Id3v2HeaderBytes);
    if (!stream.isOpen())
        return {};
    Cover cover;
    if (IsMp4(stream)) {
        TagLib::MP4::File file(&stream, false);
        if (file.isValid())
            cover = CoverOf(file.tag());
    } else if (ReadBytes(stream, 0, Id3v2HeaderBytes).startsWith("ID3")) {
        stream.seek(0);
        TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
        if (file.isValid() && file.hasID3v2Tag())
            cover = CoverOf(file.ID3v2Tag());
    }
    if (cover.Data.size() > MaxCoverBytes)
        return {};
    return cover;
}
