#pragma once

#include <QString>
#include <QStringList>

// The list file: an INI text file, UTF-8, with one section:
//
//   [audios]
//   count=2
//   audio1=/music/one.aac
//   audio2=/music/two.aac
//
// Values are written as they are, except that a value with leading or
// trailing blanks, or one that both begins and ends with a double quote, is
// enclosed in one more pair of double quotes so that it reads back exactly.

// The values of the keys audio1 to audio<count> that are present, in order;
// a missing key reads as empty and so adds nothing. A count that is not a
// number reads as 0; one too large to count rows sets no limit. A missing
// file reads as an empty list. The work grows with the file's size only.
// Only a regular file is read, and the read never waits: anything else (a
// FIFO, a device, a folder) or a file that cannot be read gives an empty
// list, with the reason in *error, or on standard error when error is null.
QStringList LoadAudioList(const QString &fileName, QString *error = nullptr);

// Writes count and audio1 to audio<N>, in one pass: keys already in the
// file are rewritten where they are, new ones follow the section's last key,
// and every other line is kept byte for byte. Saving the same list again
// gives the same bytes. A path with a line break is written as empty. The
// file is replaced atomically: a failure leaves the previous file whole.
// Returns false with a reason in *error on failure.
bool SaveAudioList(const QString &fileName, const QStringList &paths, QString *error);
