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

// The paths audio1 to audio<count>, empty where a key is missing. A missing
// file reads as an empty list.
QStringList LoadAudioList(const QString &fileName);

// Writes count and audio1 to audio<N>, keeping every other line of an
// existing file. The file is replaced atomically: a failure leaves the
// previous file whole. Returns false with a reason in *error on failure.
bool SaveAudioList(const QString &fileName, const QStringList &paths, QString *error);
