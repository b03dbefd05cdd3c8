#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The title and artists that our decoder carries from an audio file's tags
// into its WAV (a LIST chunk of type INFO before the samples). Only the
// header is read, so this is cheap enough for the window's thread.
struct WavTags {
    QString Title;
    QStringList Artists;
};

// Empty tags when the file cannot be read, is no WAV, or has none.
WavTags ReadWavTags(const QByteArray &path);
