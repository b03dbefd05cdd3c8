// The list file, read and written through its public functions over any
// bytes. Properties:
// - reading never crashes, and costs no more than the file's size;
// - saving the rows read and reading again gives the same rows;
// - saving a second time gives the same bytes as the first;
// - every line that the program does not own comes back byte for byte, in
//   order: all but the first count line and the first line of each of
//   audio1 to audio<rows> in the first [audios] section.
#include "filelist/ListFile.h"
#include "fuzz/fuzz_check.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>

namespace {

QByteArray read_file(const QString &path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), "can't read the saved file back");
    return file.readAll();
}

void write_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
               "can't write the input");
}

// The lines of a file, each with its ending: LF, CRLF or a lone CR, as the
// reader splits them. The last line may have none.
QByteArrayList lines_of(const QByteArray &bytes)
{
    QByteArrayList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        else if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines << bytes.mid(start, i + 1 - start);
        start = i + 1;
    }
    if (start < bytes.size())
        lines << bytes.mid(start);
    return lines;
}

bool has_ending(const QByteArray &line)
{
    return line.endsWith('\n') || line.endsWith('\r');
}

// A kept line comes back as it was; only a last line without an ending may
// gain one, when the save writes something after it.
bool same_line(const QByteArray &kept, const QByteArray &saved)
{
    if (kept == saved)
        return true;
    if (has_ending(kept) || !saved.startsWith(kept))
        return false;
    const QByteArray ending = saved.mid(kept.size());
    return ending == "\n" || ending == "\r\n" || ending == "\r";
}

QByteArray without_ending(const QByteArray &line)
{
    qsizetype size = line.size();
    while (size > 0 && (line[size - 1] == '\n' || line[size - 1] == '\r'))
        --size;
    return line.left(size);
}

// The section a header line opens, as the reader takes it: blanks are the
// ASCII ones; nothing for other lines.
std::optional<QByteArray> section_of(const QByteArray &line)
{
    const QByteArray text = without_ending(line).trimmed();
    const qsizetype close = text.indexOf(']');
    if (!text.startsWith('[') || close < 0)
        return std::nullopt;
    return text.mid(1, close - 1).trimmed();
}

// The key of a key=value line, ASCII letters folded to lower case; nothing
// for comments, blank lines and lines without "=".
std::optional<QByteArray> key_of(const QByteArray &line)
{
    const QByteArray text = without_ending(line);
    const QByteArray trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#') || !text.contains('='))
        return std::nullopt;
    QByteArray key = text.left(text.indexOf('=')).trimmed();
    for (char &c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

// The row an "audio" key names: audio1 to audio<rows>, written without
// leading zeros; 0 for any other key.
qsizetype row_of(const QByteArray &key, qsizetype rows)
{
    const QByteArray digits = key.mid(5);
    if (!key.startsWith("audio") || digits.isEmpty() || digits.startsWith('0') || digits.size() > 18)
        return 0;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return 0;
    const qsizetype row = digits.toLongLong();
    return row <= rows ? row : 0;
}

// The lines the program does not own. It owns, in the first [audios]
// section only, the first "count" line and the first line of each of
// audio1 to audio<rows>; a repeated key, a key above the rows, or one
// spelt otherwise (audio01, audio0) belongs to someone else and is kept.
QByteArrayList unowned_lines(const QByteArrayList &lines, qsizetype rows)
{
    QByteArrayList kept;
    bool in_list_section = false;
    bool list_section_seen = false;
    bool count_seen = false;
    std::set<qsizetype> rows_seen;
    for (const QByteArray &line : lines) {
        const std::optional<QByteArray> section = section_of(line);
        if (section) {
            in_list_section = !list_section_seen && section->compare("audios", Qt::CaseInsensitive) == 0;
            list_section_seen = list_section_seen || in_list_section;
        } else if (const std::optional<QByteArray> key = in_list_section ? key_of(line) : std::nullopt) {
            if (*key == "count" && !count_seen) {
                count_seen = true;
                continue;
            }
            const qsizetype row = row_of(*key, rows);
            if (row > 0 && rows_seen.insert(row).second)
                continue;
        }
        kept << line;
    }
    return kept;
}

bool is_subsequence(const QByteArrayList &part, const QByteArrayList &whole)
{
    qsizetype at = 0;
    for (const QByteArray &line : whole)
        if (at < part.size() && same_line(part[at], line))
            ++at;
    return at == part.size();
}

// The rows as a save stores them: a path with a line break in it is left out.
QStringList as_stored(QStringList rows)
{
    for (QString &row : rows)
        if (row.contains(QLatin1Char('\n')) || row.contains(QLatin1Char('\r')))
            row.clear();
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QString::fromStdString(fuzz_scratch_dir() + "/quavermill.ini");
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    write_file(path, input);

    const QStringList rows = LoadAudioList(path);
    // Every row takes at least the bytes of its key, "audioN=", in the file.
    FUZZ_CHECK(static_cast<size_t>(rows.size()) <= size, "more rows than the file has bytes");

    QString error;
    FUZZ_CHECK(SaveAudioList(path, rows, &error), "saving failed");
    const QByteArray once = read_file(path);
    FUZZ_CHECK(LoadAudioList(path) == as_stored(rows), "the saved rows read back differently");
    // A byte-order mark stays where it was, and the reader looks past it.
    const QByteArray bom = "\xEF\xBB\xBF";
    FUZZ_CHECK(once.startsWith(bom) == input.startsWith(bom), "the byte-order mark came or went");
    const auto body = [&](const QByteArray &bytes) { return bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes; };
    FUZZ_CHECK(is_subsequence(unowned_lines(lines_of(body(input)), rows.size()), lines_of(body(once))),
               "a line the program does not own changed");

    FUZZ_CHECK(SaveAudioList(path, rows, &error), "saving a second time failed");
    FUZZ_CHECK(read_file(path) == once, "saving a second time gave other bytes");
    return 0;
}
