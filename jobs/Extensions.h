#pragma once

// The endings of the files our encoder writes: it writes the format that its
// output's name ends in, so these decide MP3, ADTS AAC or MP4 AAC.

#include <QString>

inline const QString Mp3Extension = QStringLiteral(".mp3");
inline const QString AdtsExtension = QStringLiteral(".aac");
inline const QString Mp4Extension = QStringLiteral(".m4a");
