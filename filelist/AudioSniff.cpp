#include "filelist/AudioSniff.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace {

constexpr int Id3HeaderLength = 10;
constexpr uint8_t Id3FooterFlag = 0x10;
// ADTS: 12 bits of sync, then the MPEG version bit, two bits of layer
// (always 0 for AAC; MP3 frames have 1 to 3 here) and the protection bit.
constexpr uint8_t AdtsSyncByte = 0xFF;
constexpr uint8_t AdtsSyncAndLayerMask = 0xF6;
constexpr uint8_t AdtsSyncAndLayer = 0xF0;
// Sample rate indices 13 and 14 are reserved, 15 escapes: none is a frame.
constexpr int AdtsFirstInvalidRateIndex = 13;
constexpr int FtypMinimumLength = 16;
// A file of tags before the audio is odd; one of many is a damaged one.
constexpr int MaxTagsBeforeAudio = 4;

// Brands that MPEG-4 audio files (and the video files that hold AAC sound)
// give in their "ftyp" box. QuickTime's "qt  " and the 3GPP brands are
// left out.
constexpr std::array<const char *, 14> Mp4Brands = {
    "M4A ", "M4B ", "M4P ", "F4A ", "F4B ", "mp41", "mp42", "isom",
    "iso2", "iso3", "iso4", "iso5", "iso6", "MSNV",
};

uint32_t bigEndian32(QByteArrayView bytes, qsizetype at)
{
    uint32_t value = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        value = (value << 8) | static_cast<uint8_t>(bytes[i]);
    return value;
}

bool isMp4Brand(QByteArrayView brand)
{
    return std::any_of(Mp4Brands.begin(), Mp4Brands.end(),
                       [&](const char *known) { return brand == QByteArrayView(known, 4); });
}

bool isAdts(QByteArrayView head)
{
    if (head.size() < 3)
        return false;
    const auto byte = [&](int i) { return static_cast<uint8_t>(head[i]); };
    return byte(0) == AdtsSyncByte && (byte(1) & AdtsSyncAndLayerMask) == AdtsSyncAndLayer
        && ((byte(2) >> 2) & 0x0F) < AdtsFirstInvalidRateIndex;
}

bool isMp4(QByteArrayView head)
{
    if (head.size() < FtypMinimumLength || head.sliced(4, 4) != QByteArrayView("ftyp"))
        return false;
    const uint32_t boxLength = bigEndian32(head, 0);
    if (boxLength < FtypMinimumLength)
        return false;
    // The major brand, then (after the minor version) the compatible ones,
    // as far as the box and what was read reach.
    if (isMp4Brand(head.sliced(8, 4)))
        return true;
    const qsizetype end = std::min<qsizetype>(head.size(), boxLength);
    for (qsizetype at = FtypMinimumLength; at + 4 <= end; at += 4)
        if (isMp4Brand(head.sliced(at, 4)))
            return true;
    return false;
}

} // namespace

int64_t Id3v2TagLength(QByteArrayView head)
{
    if (head.size() < Id3HeaderLength || !head.startsWith("ID3"))
        return 0;
    // The size is four 7-bit bytes; a set top bit means this is no tag.
    int64_t body = 0;
    for (int i = 6; i < Id3HeaderLength; ++i) {
        const auto byte = static_cast<uint8_t>(head[i]);
        if (byte & 0x80)
            return 0;
        body = (body << 7) | byte;
    }
    const bool footer = static_cast<uint8_t>(head[5]) & Id3FooterFlag;
    return Id3HeaderLength + body + (footer ? Id3HeaderLength : 0);
}

bool IsAacHeader(QByteArrayView head)
{
    return isAdts(head) || head.startsWith("ADIF") || isMp4(head);
}

bool LooksLikeAacFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray head = file.read(AacHeaderBytes);
    for (int tags = 0; tags < MaxTagsBeforeAudio; ++tags) {
        const int64_t tag = Id3v2TagLength(head);
        if (tag == 0)
            return IsAacHeader(head);
        if (!file.seek(file.pos() - head.size() + tag))
            return false;
        head = file.read(AacHeaderBytes);
    }
    return false;
}
