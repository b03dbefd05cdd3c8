#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

// Sizes, times and percentages as the user reads them. In English (and the
// C locale) they are exactly the texts the program has always shown; other
// locales get their own digits and decimal separator ("58,98 MB"), and the
// translation gives the units. These texts are for showing only: nothing
// that is stored may be made with them.

// "999 Bytes", "1.00 KB", "58.98 MB" in decimal units, two decimals and no
// group separator ("3000.00 MB").
QString SizeText(int64_t bytes, const QLocale &locale = QLocale());

// "1:23", or "1:02:03" from an hour on.
QString TimeText(int64_t seconds, const QLocale &locale = QLocale());

// "42%".
QString PercentText(int percent, const QLocale &locale = QLocale());

// True where the English texts are kept as they are.
bool KeepsSourceFormats(const QLocale &locale);
