/*
 * Turns byte counts, seconds and percentages into text for one locale. The formatters take their
 * digits from numberLocale, which falls back to the C locale where KeepsSourceFormats holds; sizes
 * and percentages then get their units through LocaleText::tr, while times need no translation.
 * The translators must be installed before a call, or the units come out in the source language.
 */
#include "i18n/LocaleText.h"

#include <QCoreApplication>

namespace {

// The translation context of the units.
struct LocaleText {
    Q_DECLARE_TR_FUNCTIONS(LocaleText)
};

constexpr int64_t OneKB = 1000;
constexpr int64_t OneMB = 1000000;
constexpr int SizeDecimals = 2;
constexpr int64_t SecondsPerMinute = 60;
constexpr int64_t SecondsPerHour = 60 * 60;
constexpr int TwoDigits = 2;

// The locale that gives the digits: C for English, whose texts never
// change, the user's own otherwise, without group separators.
QLocale numberLocale(const QLocale &locale)
{
    QLocale numbers = KeepsSourceFormats(locale) ? QLocale::c() : locale;
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    return numbers;
}

// Pads with the locale's own zero, so 5 gives "05" in C; a value of two digits or more keeps its
// length.
QString twoDigits(const QLocale &numbers, int64_t value)
{
    QString text = numbers.toString(qlonglong(value));
    while (text.size() < TwoDigits)
        text.prepend(numbers.zeroDigit());
    return text;
}

} // namespace

bool KeepsSourceFormats(const QLocale &locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::C;
}

QString SizeText(int64_t bytes, const QLocale &locale)
{
    const QLocale numbers = numberLocale(locale);
    if (bytes >= OneMB)
        return LocaleText::tr("%1 MB", "size in megabytes")
            .arg(numbers.toString(double(bytes) / double(OneMB), 'f', SizeDecimals));
    if (bytes < OneKB) {
        // A count from 0 to 999 fits the int that %n takes, which lets the translation pick its
        // plural form.
        QString text = LocaleText::tr("%n Bytes", "size in bytes", int(bytes));
        // %n is written with plain digits; the locale's own replace them.
        return KeepsSourceFormats(locale) ? text : text.replace(QString::number(bytes), numbers.toString(qlonglong(bytes)));
    }
    return LocaleText::tr("%1 KB", "size in kilobytes")
        .arg(numbers.toString(double(bytes) / double(OneKB), 'f', SizeDecimals));
}

QString TimeText(int64_t seconds, const QLocale &locale)
{
    const QLocale numbers = numberLocale(locale);
    // 3723 seconds give 3723 / 3600 = 1, 123 / 60 = 2 and 3723 % 60 = 3, so "1:02:03"; only the
    // leading part goes unpadded.
    if (seconds >= SecondsPerHour)
        return QStringLiteral("%1:%2:%3")
            .arg(numbers.toString(qlonglong(seconds / SecondsPerHour)),
                 twoDigits(numbers, seconds % SecondsPerHour / SecondsPerMinute),
                 twoDigits(numbers, seconds % SecondsPerMinute));
    return QStringLiteral("%1:%2").arg(numbers.toString(qlonglong(seconds / SecondsPerMinute)),
                                       twoDigits(numbers, seconds % SecondsPerMinute));
}

QString PercentText(int percent, const QLocale &locale)
{
    return LocaleText::tr("%1%", "a percentage; the sign as the language writes it")
        .arg(numberLocale(locale).toString(percent));
}
