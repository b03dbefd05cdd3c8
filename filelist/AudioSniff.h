#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// Tells AAC files by their first bytes, without decoding them: files dropped
// on the list or handed over by another start may be anything, and only AAC
// audio belongs in the list.

// How many bytes of a header the checks below look at.
inline constexpr int AacHeaderBytes = 64;

// The length of the ID3v2 tag that begins head (its header, body and
// footer), or 0 when head does not begin with one. Encoders put such a tag
// before a raw AAC stream.
int64_t Id3v2TagLength(QByteArrayView head);

// True when head is the start of AAC audio: an ADTS frame header (sync word
// 0xFFF, layer 0, a valid sample rate), an ADIF header, or an MP4 "ftyp"
// box whose brands are those of MPEG-4 audio and video files.
bool IsAacHeader(QByteArrayView head);

// Reads the start of the file, past any ID3v2 tags, and checks it with
// IsAacHeader. False for a file that cannot be read.
bool LooksLikeAacFile(const QString &path);
