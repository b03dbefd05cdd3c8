#include "jobs/TempNames.h"

#include "platform/Platform.h"
#include "platform/PrivateFolders.h"

#include <unistd.h>

#include <stdexcept>

namespace {

// Longest pattern kept; a longer one is cut, and may lose its wildcard.
constexpr int MaxPathLength = 260;
// How many counter values past the start are tried before giving up.
constexpr uint32_t MaxCounterSpan = 10000;
constexpr int CounterDigits = 8;
constexpr int HexBase = 16;
constexpr QChar Wildcard = u'*';
// Bytes of the source's name kept in its WAV's name: enough to tell the
// files apart in the temporary folder, far below the 255 a name may have.
constexpr qsizetype MaxWavStemBytes = 64;
const QString WavExtension = QStringLiteral(".wav");

// The one temporary directory of this window. Decoded WAVs go into a folder
// of our own: in the shared temporary folder another user could put a link
// where the decoder is about to write, or read what it wrote.
platform::PrivateFolder TempFolder;

// "quavermill-<uid>-": a start only ever looks at its own user's folders.
std::string TempFolderPrefix()
{
    return "quavermill-" + std::to_string(geteuid()) + "-";
}

// Any entry counts as taken: a directory, or a link whose target is missing,
// would make the decoder fail or write somewhere else.
bool NameTaken(const QString &path)
{
    return platform::FindFileSize(path.toStdString()).has_value();
}

// The name with a wildcard before its extension, where the counter goes.
// Names may hold '*' themselves, so the wildcard is known by its position.
struct NamePattern {
    QString text;
    qsizetype wildcardAt = -1;  // -1 when the cut to MaxPathLength dropped it

    QString with(const QString &filler) const
    {
        QString result = text;
        if (wildcardAt >= 0)
            result.replace(wildcardAt, 1, filler);
        return result;
    }
};

NamePattern MakePattern(const QString &name)
{
    const qsizetype fileNameStart = name.lastIndexOf(QChar(platform::PathDelim)) + 1;
    const qsizetype dot = name.lastIndexOf(u'.');
    NamePattern pattern;
    if (dot >= fileNameStart) {
        pattern.text = name.left(dot) + Wildcard + name.mid(dot);
        pattern.wildcardAt = dot;
    } else {
        pattern.text = name + Wildcard + u'.';
        pattern.wildcardAt = name.size();
    }
    pattern.text.truncate(MaxPathLength);
    if (pattern.wildcardAt >= pattern.text.size())
        pattern.wildcardAt = -1;
    return pattern;
}

// The longest start of text that takes at most maxBytes of UTF-8, cut
// between whole characters.
QString cutToBytes(const QString &text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const char32_t code = text.at(end).isHighSurrogate() && end + 1 < text.size()
            ? QChar::surrogateToUcs4(text.at(end), text.at(end + 1))
            : text.at(end).unicode();
        const qsizetype units = code > 0xFFFF ? 2 : 1;
        const qsizetype size = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        end += units;
    }
    return text.left(end);
}

}  // namespace

QString TempWavName(const QString &sourcePath)
{
    const qsizetype nameStart = sourcePath.lastIndexOf(QChar(platform::PathDelim)) + 1;
    const QString fileName = sourcePath.mid(nameStart);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    return cutToBytes(stem, MaxWavStemBytes) + WavExtension;
}

namespace {

// The error of a Result, raised where the window's steps raise it.
template <typename T>
T ValueOrThrow(platform::Result<T> result)
{
    if (!result)
        throw std::runtime_error(result.error().message());
    return std::move(result.value());
}

}  // namespace

platform::Result<QString> OpenTempDir()
{
    if (!TempFolder.IsOpen()) {
        const std::string parent = platform::GetTempPath();
        auto folder = platform::PrivateFolder::Create(parent, TempFolderPrefix());
        if (!folder) {
            const QString message = QStringLiteral("Can't create a temporary folder in \"%1\": %2")
                                        .arg(QString::fromStdString(parent), QString::fromStdString(folder.error().message()));
            return platform::Result<QString>::failWith(message.toStdString());
        }
        TempFolder = std::move(folder.value());
    }
    return QString::fromStdString(TempFolder.Path());
}

QString GetTempDir()
{
    return ValueOrThrow(OpenTempDir());
}

void RemoveTempDir()
{
    TempFolder.Remove();
}

void RemoveAbandonedTempDirs()
{
    platform::RemoveAbandonedFolders(platform::GetTempPath(), TempFolderPrefix());
}

platform::Result<QString> FindUniqueFileName(const QString &name)
{
    QString path = name;
    if (!name.contains(QChar(platform::PathDelim))) {
        const platform::Result<QString> folder = OpenTempDir();
        if (!folder)
            return folder;
        path = folder.value() + name;
    }
    if (!NameTaken(path))
        return path;

    const NamePattern pattern = MakePattern(path);
    const uint32_t start = platform::GetTickCount();
    for (uint32_t counter = start;; ++counter) {
        if (counter - start > MaxCounterSpan) {
            const QString message = QStringLiteral("Can't create temp file \"%1\".")
                                        .arg(pattern.with(QStringLiteral("{UniqueID}")));
            return platform::Result<QString>::failWith(message.toStdString());
        }
        const QString candidate =
            pattern.with(QStringLiteral("%1").arg(counter, CounterDigits, HexBase, QChar(u'0')).toUpper());
        if (!NameTaken(candidate))
            return candidate;
    }
}

QString GetUniqueFileName(const QString &name)
{
    return ValueOrThrow(FindUniqueFileName(name));
}
