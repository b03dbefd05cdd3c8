#include "filelist/ListFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The file is handled as bytes, line by line: only the lines of the list
// are ever parsed or rewritten, so every other line, whatever its encoding
// or line ending, is written back exactly as it was read.

namespace {

const QByteArray Section = "audios";
const QByteArray CountKey = "count";
const QByteArray AudioKey = "audio";
const QByteArray Utf8Bom = "\xEF\xBB\xBF";
const QByteArray DefaultEnding = "\n";

bool isQuoted(const QByteArray &text)
{
    return text.size() >= 2 && text.startsWith('"') && text.endsWith('"');
}

QByteArray encodeValue(const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    if (bytes != bytes.trimmed() || isQuoted(bytes))
        return '"' + bytes + '"';
    return bytes;
}

QString decodeValue(const QByteArray &raw)
{
    QByteArray value = raw.trimmed();
    if (isQuoted(value))
        value = value.mid(1, value.size() - 2);
    return QString::fromUtf8(value);
}

// One line of the file: its text and the ending that followed it ("\n",
// "\r\n", "\r", or nothing on a last line without one).
struct Line {
    QByteArray text;
    QByteArray ending;
};

struct IniLines {
    bool bom = false;   // a byte-order mark before the first line
    std::vector<Line> lines;
};

IniLines splitLines(QByteArray bytes)
{
    IniLines ini;
    ini.bom = bytes.startsWith(Utf8Bom);
    if (ini.bom)
        bytes.remove(0, Utf8Bom.size());
    std::vector<Line> &lines = ini.lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        const qsizetype endingSize = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
        lines.push_back({bytes.mid(start, i - start), bytes.mid(i, endingSize)});
        i += endingSize - 1;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back({bytes.mid(start), QByteArray()});
    return ini;
}

std::optional<QByteArray> sectionName(const QByteArray &line)
{
    const QByteArray text = line.trimmed();
    if (!text.startsWith('['))
        return std::nullopt;
    const qsizetype close = text.indexOf(']');
    if (close < 0)
        return std::nullopt;
    return text.mid(1, close - 1).trimmed();
}

bool isComment(const QByteArray &line)
{
    const QByteArray text = line.trimmed();
    return text.isEmpty() || text.startsWith(';') || text.startsWith('#');
}

// The key of a key=value line in lower case, or nothing for other lines.
std::optional<QByteArray> keyOf(const QByteArray &line)
{
    const qsizetype equals = line.indexOf('=');
    if (isComment(line) || equals < 0)
        return std::nullopt;
    return line.left(equals).trimmed().toLower();
}

QByteArray valueOf(const QByteArray &line)
{
    return line.mid(line.indexOf('=') + 1);
}

// The number of an "audio" key: decimal digits without leading zeros, as
// the list writes them. Other spellings name other keys.
std::optional<QByteArray> audioNumber(const QByteArray &key)
{
    if (!key.startsWith(AudioKey))
        return std::nullopt;
    const QByteArray digits = key.mid(AudioKey.size());
    if (digits.isEmpty() || digits.startsWith('0'))
        return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return digits;
}

// Orders numbers written without leading zeros, of any length.
struct ByNumber {
    bool operator()(const QByteArray &a, const QByteArray &b) const
    {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    }
};

// The lines of the first "audios" section: the index of its header, and
// the index just past its last line. Nothing when there is none.
std::optional<std::pair<size_t, size_t>> sectionRange(const std::vector<Line> &lines)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::optional<QByteArray> name = sectionName(lines[i].text);
        if (!name || name->compare(Section, Qt::CaseInsensitive) != 0)
            continue;
        size_t end = i + 1;
        while (end < lines.size() && !sectionName(lines[end].text))
            ++end;
        return std::make_pair(i, end);
    }
    return std::nullopt;
}

// How many entries "count" asks for: 0 when it is not a number, and no
// limit when the number is too large to count rows by: then the keys that
// are present decide.
std::optional<int> countLimit(const QString &text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString digits = negative || text.startsWith(QLatin1Char('+')) ? text.mid(1) : text;
    const bool isNumber = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!isNumber || negative)
        return 0;
    bool ok = false;
    const int count = digits.toInt(&ok);
    return ok ? std::optional<int>(count) : std::nullopt;
}

// The file's bytes; empty for a missing file. Only a regular file is read:
// the open does not wait (a FIFO would block it for good), and the type is
// checked on what was opened, not on the name.
std::optional<QByteArray> readListFile(const QString &fileName, QString *error)
{
    const int fd = open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return QByteArray();
        *error = QString::fromLocal8Bit(strerror(errno));
        return std::nullopt;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        *error = QStringLiteral("not a regular file");
        close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *error = file.errorString();
        close(fd);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

} // namespace

QStringList LoadAudioList(const QString &fileName, QString *error)
{
    QString reason;
    const std::optional<QByteArray> bytes = readListFile(fileName, &reason);
    if (!bytes) {
        if (error)
            *error = reason;
        else
            qWarning("Can't read the file list from \"%s\": %s", qPrintable(fileName), qPrintable(reason));
        return {};
    }
    const std::vector<Line> lines = splitLines(*bytes).lines;
    const auto range = sectionRange(lines);
    if (!range)
        return {};

    // Only the keys that are present are collected, so the work is bounded
    // by the file's size whatever numbers it holds.
    std::optional<QString> count;
    std::map<QByteArray, QString, ByNumber> entries;
    for (size_t i = range->first + 1; i < range->second; ++i) {
        const std::optional<QByteArray> key = keyOf(lines[i].text);
        if (!key)
            continue;
        if (*key == CountKey) {
            if (!count)
                count = decodeValue(valueOf(lines[i].text));
        } else if (const std::optional<QByteArray> number = audioNumber(*key)) {
            entries.try_emplace(*number, decodeValue(valueOf(lines[i].text)));
        }
    }

    const std::optional<int> limit = countLimit(count.value_or(QString()));
    QStringList paths;
    for (const auto &[number, path] : entries) {
        if (limit && (number.size() > 10 || number.toLongLong() > *limit))
            break;
        paths << path;
    }
    return paths;
}

bool SaveAudioList(const QString &fileName, const QStringList &paths, QString *error)
{
    // A file that cannot be read is not replaced: its other lines would be
    // lost, and a FIFO or a device is no list of ours to replace.
    QString reason;
    const std::optional<QByteArray> previous = readListFile(fileName, &reason);
    if (!previous) {
        if (error)
            *error = reason;
        return false;
    }
    const IniLines ini = splitLines(*previous);
    const std::vector<Line> &lines = ini.lines;
    QByteArray ending = DefaultEnding;
    for (const Line &line : lines) {
        if (!line.ending.isEmpty()) {
            ending = line.ending;
            break;
        }
    }

    // The list's own lines: "count", then audio1 to audio<N>. A line break
    // cannot be stored in a line, and must not be able to add keys of its
    // own: such a path is written as empty.
    const qsizetype total = paths.size() + 1;
    auto listLine = [&](qsizetype entry) -> QByteArray {
        if (entry == 0)
            return CountKey + '=' + QByteArray::number(paths.size());
        const QString &path = paths[entry - 1];
        const bool storable = !path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r'));
        return AudioKey + QByteArray::number(entry) + '=' + encodeValue(storable ? path : QString());
    };

    // Which line already holds each entry; the first occurrence of a key
    // is the one that counts, and is rewritten in place.
    std::vector<qsizetype> entryOfLine(lines.size(), -1);
    std::vector<bool> present(total, false);
    const auto range = sectionRange(lines);
    size_t insertAt = lines.size();
    if (range) {
        for (size_t i = range->first + 1; i < range->second; ++i) {
            const std::optional<QByteArray> key = keyOf(lines[i].text);
            if (!key)
                continue;
            qsizetype entry = -1;
            if (*key == CountKey) {
                entry = 0;
            } else if (const std::optional<QByteArray> number = audioNumber(*key)) {
                bool ok = false;
                const qsizetype n = number->toLongLong(&ok);
                if (ok && n <= paths.size())
                    entry = n;
            }
            if (entry >= 0 && !present[entry]) {
                present[entry] = true;
                entryOfLine[i] = entry;
            }
        }
        // New keys go after the section's last key, before the blank lines
        // and comments that end it.
        insertAt = range->second;
        while (insertAt > range->first + 1 && isComment(lines[insertAt - 1].text))
            --insertAt;
    }

    const bool anyMissing = std::find(present.begin(), present.end(), false) != present.end();
    QByteArray bytes = ini.bom ? Utf8Bom : QByteArray();
    auto writeMissing = [&] {
        if (!range)
            bytes += '[' + Section + ']' + ending;
        for (qsizetype entry = 0; entry < total; ++entry) {
            if (!present[entry])
                bytes += listLine(entry) + ending;
        }
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == insertAt && anyMissing)
            writeMissing();
        bytes += entryOfLine[i] >= 0 ? listLine(entryOfLine[i]) : lines[i].text;
        // A last line without an ending gets one when lines follow it.
        const bool followed = i + 1 < lines.size() || (anyMissing && insertAt == lines.size());
        bytes += lines[i].ending.isEmpty() && followed ? ending : lines[i].ending;
    }
    if (insertAt == lines.size() && anyMissing)
        writeMissing();

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
