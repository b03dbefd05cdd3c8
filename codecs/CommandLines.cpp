#include "codecs/CommandLines.h"

#include "platform/Platform.h"

#include <QStringList>

namespace {

const QString DecoderOutputOption = QStringLiteral("-o");
const QString DecoderProgressiveOption = QStringLiteral("--progressive");
const QString EncoderInputOption = QStringLiteral("-i");
const QString EncoderOutputOption = QStringLiteral("-y");
constexpr QChar ItemSeparator = u' ';

QString Quoted(const QString &path)
{
    return QString::fromStdString(platform::QuoteArgument(path.toStdString()));
}

}  // namespace

QString DecoderCommandLine(const QString &appDir, const QString &wavPath, const QString &aacPath, bool progressive)
{
    QStringList items = {Quoted(appDir + QLatin1String(DecoderProgramName))};
    if (progressive)
        items << DecoderProgressiveOption;
    items << DecoderOutputOption << Quoted(wavPath) << Quoted(aacPath);
    return items.join(ItemSeparator);
}

QString EncoderCommandLine(const QString &appDir, const QString &inputPath, const QString &outputPath,
                           const QStringList &options)
{
    QStringList items = {Quoted(appDir + QLatin1String(EncoderProgramName))};
    for (const QString &option : options)
        items << Quoted(option);
    items << EncoderInputOption << Quoted(inputPath) << EncoderOutputOption << Quoted(outputPath);
    return items.join(ItemSeparator);
}
