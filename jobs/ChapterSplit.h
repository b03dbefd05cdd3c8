#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "jobs/Batch.h"

// One MP3 per chapter of a book: where each chapter's file goes, and the
// list that tells the encoder which chapter goes where (its --chapters). The
// encoder cuts them all from one decode, and reports them as a batch, so
// that the batch's progress, Cancel and failures follow it unchanged.

// A chapter of the book as the player shows it: its title (an untitled one
// "Chapter N") and its length.
struct SplitChapter {
    QString Title;
    int64_t LengthMs = 0;
};

// "NN <title><extension>": the number with two digits, or as many as the
// count needs; the title made a safe name (SafeNameComponent).
QString ChapterFileName(int number, int count, const QString &title, const QString &extension);

// The folder the chapters of book go into: the book's file name without
// its ending, made a safe name.
QString BookFolderName(const QString &book);

// A batch with one item for each chapter, in order: its target is
// <parent>/<BookFolderName>/<ChapterFileName>, its weight its length; an
// item's Source is its target too, as that names the chapter to a user. The
// book's folder is made when the list is written.
std::unique_ptr<Batch> PlanChapterSplit(const QString &book, const std::vector<SplitChapter> &chapters,
                                         const QString &parent, const QString &extension);

// The encoder's entry for item index of such a batch: the chapter's number
// (index + 1), its title and its target, each ended by a NUL byte.
Batch::ListEntry ChapterListEntry(const std::vector<SplitChapter> &chapters);
