#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// What a progressive decode writes until its WAV is complete: wavPath + this.
inline constexpr auto ProgressiveSuffix = ".part";

// The three codec components, which lie beside the executable.
inline constexpr auto PlaybackLibraryName = "aaccodec1.dll";
inline constexpr auto DecoderProgramName = "aaccodec2.dll";
inline constexpr auto EncoderProgramName = "aaccodec3.dll";

// Command lines of the two codec programs. Every path is quoted and escaped so
// that it reaches the program as exactly one argument, unchanged, in the bytes
// the file system uses for it.
// A progressive decode writes the WAV as it goes, at wavPath + ".part",
// and gives it its name when it is complete. startMs above 0 has the WAV
// hold the file from that place on; 0 gives the line as it always was.
QString DecoderCommandLine(const QString &appDir, const QString &wavPath, const QString &aacPath,
                           bool progressive = false, int64_t startMs = 0);
// options (the encoder's quality choices, e.g. "-b:a" "128k") go before the
// paths; none gives the line the encoder always had. tagsFrom names the file
// whose tags, pictures and chapters the output gets in place of the input's,
// as when the input is a WAV decoded from it; empty leaves the line as it was.
QString EncoderCommandLine(const QString &appDir, const QString &inputPath, const QString &outputPath,
                           const QStringList &options = {}, const QString &tagsFrom = {});
// The encoder's command line for a batch whose list is in listFile; options
// (such as "-q:a 2") go before --batch.
QString BatchCommandLine(const QString &appDir, const QString &listFile, const QStringList &options = {});
// The encoder's command line that writes chapters of input into files of
// their own, as its --chapters list in listFile says.
QString ChapterSplitCommandLine(const QString &appDir, const QString &input, const QString &listFile,
                                const QStringList &options = {});
