#include "jobs/TempNames.h"

#include "platform/Platform.h"

#include <stdexcept>

namespace {

// Longest pattern kept, as the original path limit had it.
constexpr int MaxPathLength = 260;
// How many counter values past the start are tried before giving up.
constexpr uint32_t MaxCounterSpan = 10000;
constexpr int CounterDigits = 8;
constexpr int HexBase = 16;
constexpr QChar Wildcard = u'*';

// Any entry counts as taken: a directory, or a link whose target is missing,
// would make the decoder fail or write somewhere else.
bool NameTaken(const QString &path)
{
    return platform::FindFileSize(path.toStdString()).has_value();
}

QString ReplaceFirstWildcard(QString pattern, const QString &with)
{
    const qsizetype at = pattern.indexOf(Wildcard);
    if (at >= 0)
        pattern.replace(at, 1, with);
    return pattern;
}

QString MakePattern(const QString &name)
{
    const qsizetype fileNameStart = name.lastIndexOf(QChar(platform::PathDelim)) + 1;
    const qsizetype dot = name.lastIndexOf(u'.');
    QString pattern = dot >= fileNameStart ? name.left(dot) + Wildcard + name.mid(dot)
                                           : name + Wildcard + u'.';
    pattern.truncate(MaxPathLength);
    return pattern;
}

}  // namespace

QString GetTempDir()
{
    return QString::fromStdString(platform::GetTempPath());
}

QString GetUniqueFileName(const QString &name)
{
    const QString path = name.contains(QChar(platform::PathDelim)) ? name : GetTempDir() + name;
    if (!NameTaken(path))
        return path;

    const QString pattern = MakePattern(path);
    const uint32_t start = platform::GetTickCount();
    for (uint32_t counter = start;; ++counter) {
        if (counter - start > MaxCounterSpan) {
            const QString message = QStringLiteral("Can't create temp file \"%1\".")
                                        .arg(ReplaceFirstWildcard(pattern, QStringLiteral("{UniqueID}")));
            throw std::runtime_error(message.toStdString());
        }
        const QString candidate = ReplaceFirstWildcard(
            pattern, QStringLiteral("%1").arg(counter, CounterDigits, HexBase, QChar(u'0')).toUpper());
        if (!NameTaken(candidate))
            return candidate;
    }
}
