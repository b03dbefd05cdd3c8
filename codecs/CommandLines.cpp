/*
 * Builds each program's command line as one string. The functions collect items in a QStringList,
 * program first, and join them with spaces at the end, so whatever may hold a space has to pass
 * through Quoted before it is added. The fixed option names and the start time go in bare. The
 * encoder's functions share the same beginning and differ in what follows the caller's options.
 */
#include "codecs/CommandLines.h"

#include "platform/NativePath.h"
#include "platform/Platform.h"

#include <QStringList>

namespace {

const QString DecoderOutputOption = QStringLiteral("-o");
const QString DecoderProgressiveOption = QStringLiteral("--progressive");
const QString DecoderStartOption = QStringLiteral("--start-ms");
const QString EncoderInputOption = QStringLiteral("-i");
const QString EncoderOutputOption = QStringLiteral("-y");
const QString EncoderBatchOption = QStringLiteral("--batch");
const QString EncoderTagsFromOption = QStringLiteral("--tags-from");
const QString EncoderChaptersOption = QStringLiteral("--chapters");
constexpr QChar ItemSeparator = u' ';

// Quoting is done on the native form of the path; the result is turned back into a QString so that
// it can be joined with the other items.
QString Quoted(const QString &path)
{
    return FromNativePath(platform::QuoteArgument(NativePath(path)));
}

// appDir and program are joined with nothing between them, so appDir must end with a separator.
// Each option is quoted by itself: "-b:a" and "128k" have to be two entries, as "-b:a 128k" in one
// entry would arrive as a single argument.
QStringList ProgramWithOptions(const QString &appDir, const char *program, const QStringList &options)
{
    QStringList items = {Quoted(appDir + QLatin1String(program))};
    for (const QString &option : options)
        items << Quoted(option);
    return items;
}

}  // namespace

QString DecoderCommandLine(const QString &appDir, const QString &wavPath, const QString &aacPath, bool progressive,
                           int64_t startMs)
{
    QStringList items = {Quoted(appDir + QLatin1String(DecoderProgramName))};
    if (progressive)
        items << DecoderProgressiveOption;
    // Zero and negative values leave the option out; 1500 adds --start-ms 1500.
    if (startMs > 0)
        items << DecoderStartOption << QString::number(startMs);
    // The input has no option of its own here: it is the last item, after the output.
    items << DecoderOutputOption << Quoted(wavPath) << Quoted(aacPath);
    return items.join(ItemSeparator);
}

QString EncoderCommandLine(const QString &appDir, const QString &inputPath, const QString &outputPath,
                           const QStringList &options, const QString &tagsFrom)
{
    QStringList items = ProgramWithOptions(appDir, EncoderProgramName, options);
    if (!tagsFrom.isEmpty())
        items << EncoderTagsFromOption << Quoted(tagsFrom);
    items << EncoderInputOption << Quoted(inputPath) << EncoderOutputOption << Quoted(outputPath);
    return items.join(ItemSeparator);
}

QString BatchCommandLine(const QString &appDir, const QString &listFile, const QStringList &options)
{
    QStringList items = ProgramWithOptions(appDir, EncoderProgramName, options);
    items << EncoderBatchOption << Quoted(listFile);
    return items.join(ItemSeparator);
}

QString ChapterSplitCommandLine(const QString &appDir, const QString &input, const QString &listFile,
                                const QStringList &options)
{
    QStringList items = ProgramWithOptions(appDir, EncoderProgramName, options);
    items << EncoderChaptersOption << Quoted(listFile) << EncoderInputOption << Quoted(input);
    return items.join(ItemSeparator);
}
