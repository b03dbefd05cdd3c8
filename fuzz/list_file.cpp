// The list file, read and written through its public functions over any
// bytes. Properties:
// - reading never crashes, and costs no more than the file's size;
// - saving the rows read and reading again gives the same rows;
// - saving a second time gives the same bytes as the first;
// - every line that the program does not own (anything but the count and
//   audio<N> keys of the [audios] section) comes back byte for byte, in order.
#include "filelist/ListFile.h"
#include "fuzz/fuzz_check.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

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

// The section a header line opens, as the reader takes it; null otherwise.
QString section_of(const QByteArray &line)
{
    const QString text = QString::fromUtf8(line).trimmed();
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    if (!text.startsWith(QLatin1Char('[')) || close < 0)
        return {};
    return text.mid(1, close - 1).trimmed();
}

bool is_owned_key(const QByteArray &line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return false;
    const QString key = QString::fromUtf8(line.left(equals)).trimmed().toLower();
    if (key == QLatin1String("count"))
        return true;
    if (!key.startsWith(QLatin1String("audio")) || key.size() == 5)
        return false;
    for (qsizetype i = 5; i < key.size(); ++i)
        if (key[i] < QLatin1Char('0') || key[i] > QLatin1Char('9'))
            return false;
    return true;
}

// The lines the program does not own: all but the count and audio<N> keys
// of the first [audios] section.
QByteArrayList unowned_lines(const QByteArray &bytes)
{
    QByteArrayList kept;
    bool in_list_section = false;
    bool list_section_seen = false;
    for (const QByteArray &line : lines_of(bytes)) {
        const QString section = section_of(line);
        if (!section.isNull()) {
            in_list_section = !list_section_seen && section.compare(QLatin1String("audios"), Qt::CaseInsensitive) == 0;
            list_section_seen = list_section_seen || in_list_section;
        } else if (in_list_section && is_owned_key(line)) {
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
    FUZZ_CHECK(is_subsequence(unowned_lines(input), lines_of(once)), "a line the program does not own changed");

    FUZZ_CHECK(SaveAudioList(path, rows, &error), "saving a second time failed");
    FUZZ_CHECK(read_file(path) == once, "saving a second time gave other bytes");
    return 0;
}
