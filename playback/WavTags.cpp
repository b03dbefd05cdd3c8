// Reading the INFO tags from the head of a WAV (or RF64) file.
#include "playback/WavTags.h"

#include <QFile>

#include <cstdint>

namespace {

// The tags lie before the samples, which begin within the first kilobytes.
constexpr qint64 HeadBytes = 64 * 1024;
constexpr int ChunkHeaderBytes = 8;
constexpr int RiffHeaderBytes = 12;

uint32_t le32(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&](int i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// A text value: up to its terminating zero, in UTF-8 as our decoder writes it.
QString infoText(const QByteArray &bytes, qsizetype at, qsizetype size)
{
    QByteArray value = bytes.mid(at, size);
    const qsizetype end = value.indexOf('\0');
    if (end >= 0)
        value.truncate(end);
    return QString::fromUtf8(value).trimmed();
}

void readInfo(const QByteArray &bytes, qsizetype at, qsizetype end, WavTags &tags)
{
    while (at + ChunkHeaderBytes <= end) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = le32(bytes, at + 4);
        const qsizetype body = at + ChunkHeaderBytes;
        if (size > end - body)
            return;
        if (id == "INAM")
            tags.Title = infoText(bytes, body, size);
        else if (id == "IART" && !infoText(bytes, body, size).isEmpty())
            tags.Artists = {infoText(bytes, body, size)};
        at = body + size + (size & 1);
    }
}

} // namespace

WavTags ReadWavTags(const QByteArray &path)
{
    WavTags tags;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return tags;
    const QByteArray bytes = file.read(HeadBytes);
    if (bytes.size() < RiffHeaderBytes || !(bytes.startsWith("RIFF") || bytes.startsWith("RF64"))
        || bytes.mid(8, 4) != "WAVE")
        return tags;
    for (qsizetype at = RiffHeaderBytes; at + ChunkHeaderBytes <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = le32(bytes, at + 4);
        const qsizetype body = at + ChunkHeaderBytes;
        // The samples come after every tag; a growing file gives them no size.
        if (id == "data")
            break;
        if (id == "LIST" && size >= 4 && bytes.mid(body, 4) == "INFO")
            readInfo(bytes, body + 4, qMin<qsizetype>(body + size, bytes.size()), tags);
        if (size > bytes.size() - body)
            break;
        at = body + size + (size & 1);
    }
    return tags;
}
