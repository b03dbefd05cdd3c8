#include "i18n/PseudoTranslator.h"

#include <QTextDocument>

#include <cstring>

namespace {

// A third longer, rounded up: text grows by about that much in many
// languages.
constexpr qsizetype LengtheningDivisor = 3;
constexpr QChar Padding = QChar(0x00B7);   // ·

// Accented look-alikes of the ASCII letters, so that the text stays readable.
QChar accented(QChar c)
{
    static const QString plain = QStringLiteral("aceinosuyzACEINOSUYZ");
    static const QString marked = QStringLiteral("áçéîñöšüýžÅÇÉÎÑÖŠÜÝŽ");
    const qsizetype at = plain.indexOf(c);
    return at < 0 ? c : marked.at(at);
}

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The length of a place marker at i: "%1", "%12", "%n", "%L1", "%Ln", and
// the progress bar's "%p", "%v", "%m"; 0 where there is none.
qsizetype placeMarkerAt(const QString &text, qsizetype i)
{
    if (text.at(i) != QLatin1Char('%'))
        return 0;
    qsizetype end = i + 1;
    if (end < text.size() && text.at(end) == QLatin1Char('L'))
        ++end;
    if (end < text.size() && text.at(end).isDigit()) {
        while (end < text.size() && text.at(end).isDigit())
            ++end;
        return end - i;
    }
    if (end < text.size() && QStringLiteral("npvm").contains(text.at(end)))
        return end + 1 - i;
    return 0;
}

// The length of an HTML entity at i ("&amp;", "&#160;"); 0 where there is none.
qsizetype entityAt(const QString &text, qsizetype i)
{
    qsizetype end = i + 1;
    if (end < text.size() && text.at(end) == QLatin1Char('#'))
        ++end;
    while (end < text.size() && isAsciiLetterOrDigit(text.at(end)))
        ++end;
    return end > i + 1 && end < text.size() && text.at(end) == QLatin1Char(';') ? end + 1 - i : 0;
}

} // namespace

QString PseudoTranslate(const QString &text)
{
    const bool rich = Qt::mightBeRichText(text);
    QString result;
    result.reserve(text.size() * 2 + 2);
    result += PseudoOpen;
    bool saysSomething = false;
    qsizetype shown = 0;   // characters outside HTML tags
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        qsizetype kept = placeMarkerAt(text, i);
        if (kept == 0 && rich && c == QLatin1Char('<')) {
            const qsizetype close = text.indexOf(QLatin1Char('>'), i);
            const qsizetype tag = close < 0 ? 1 : close + 1 - i;
            result += QStringView(text).mid(i, tag);
            i += tag;
            continue;
        }
        if (kept == 0 && c == QLatin1Char('&')) {
            // "&&" is an ampersand; "&x" makes x the accelerator, which
            // must stay the same key.
            kept = rich ? entityAt(text, i) : 0;
            if (kept == 0)
                kept = i + 1 < text.size() ? 2 : 1;
        }
        if (kept > 0) {
            result += QStringView(text).mid(i, kept);
            i += kept;
            shown += kept;
            continue;
        }
        saysSomething = saysSomething || c.isLetter();
        result += accented(c);
        ++i;
        ++shown;
    }
    // Numbers and signs alone ("1:23") are left their length.
    const qsizetype padding = saysSomething ? (shown + LengtheningDivisor - 1) / LengtheningDivisor : 0;
    result += QString(padding, Padding);
    result += PseudoClose;
    return result;
}

bool HasPseudoMarkers(const QString &text)
{
    const qsizetype open = text.indexOf(PseudoOpen);
    return open >= 0 && text.indexOf(PseudoClose, open + 1) > open;
}

QString PseudoTranslator::translate(const char * /*context*/, const char *sourceText, const char * /*disambiguation*/,
                                    int /*n*/) const
{
    if (sourceText == nullptr || *sourceText == '\0')
        return QString();
    // Qt asks its translation which way its texts run; that answer is no
    // text and must stay untouched.
    if (std::strcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
        return QString();
    return PseudoTranslate(QString::fromUtf8(sourceText));
}
