#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// One chapter of a book: its title as the file gives it (may be empty) and
// where it starts and ends, in milliseconds of the book's time.
struct Chapter {
    QString Title;
    int64_t StartMs = 0;
    int64_t EndMs = 0;
    bool operator==(const Chapter &) const = default;
};

using ChapterList = QList<Chapter>;

// The chapters of an audio file, as FFmpeg's demuxer finds them: an MP4's
// QuickTime chapter track or Nero chapter list, an MP3's ID3v2 CHAP frames.
// In the order of their starts, each ending where the next starts (the last
// at the end of the file). Empty for a file without chapters, and for one
// that cannot be read: a book plays the same without them. Reads only the
// file's header and chapter samples, never its audio, so it may run on any
// thread.
ChapterList ReadChapters(const QString &path);

// The chapter that holds positionMs: the last one starting at or before it;
// -1 before the first or without chapters.
int ChapterIndexAt(const ChapterList &chapters, int64_t positionMs);
