/*
 * Turns a byte count into the list's size text, choosing the unit before rounding to two decimals,
 * so 999999 gives "1000.00 KB", not "1.00 MB".
 */
#include "filelist/FileSize.h"

#include <QLocale>

namespace {
constexpr int64_t OneKB = 1000;
constexpr int64_t OneMB = 1000000;
}

QString FormatFileSize(int64_t bytes)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (bytes >= OneMB)
        return locale.toString(double(bytes) / double(OneMB), 'f', 2) + QStringLiteral(" MB");
    if (bytes < OneKB)
        return QString::number(bytes) + QStringLiteral(" Bytes");
    return locale.toString(double(bytes) / double(OneKB), 'f', 2) + QStringLiteral(" KB");
}
