#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// What the list shows of one audio file besides its path and size: the tags
// that name it and the length and bit rate that its headers give, read
// without decoding any audio.
struct FileTags {
    QString Title;
    QString Artist;
    QString Album;
    uint32_t LengthMs = 0;
    uint32_t BitRate = 0;      // kbit/s
    // False when the file could not be read as MP4, MPEG audio or ADTS: its
    // columns stay empty.
    bool Readable = false;

    bool operator==(const FileTags &) const = default;
};

// Reads the tags and audio properties of one file (MP4 with its iTunes-style
// items, MPEG audio and ADTS with ID3v2, APE or ID3v1). Pictures are not
// kept, and any single block above a few megabytes (a large cover, as a
// rule) is stepped over rather than read. Text is plain: control characters
// become blanks and each field is cut to a bounded length. Never fails: a
// file that cannot be read gives empty tags with Readable false.
FileTags ReadFileTags(const QString &path);

// The front cover of one file, or its first picture when none is marked as
// the front cover.
struct Cover {
    QByteArray Data;
    QString MimeType;    // "image/jpeg", "image/png", ...; empty without a cover
};

// Reads the cover of one file, for the file on show only. A picture larger
// than MaxCoverBytes is not returned: no one needs it to fill a small frame,
// and a damaged length field could otherwise cost a large allocation.
Cover ReadCover(const QString &path);

inline constexpr qint64 MaxCoverBytes = 16 * 1024 * 1024;
