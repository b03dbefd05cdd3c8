#include "filelist/ListFile.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace {

const QString Section = QStringLiteral("audios");
const QString CountKey = QStringLiteral("count");
const QString AudioKey = QStringLiteral("audio");

QString trimBlanks(const QString &text)
{
    return text.trimmed();
}

bool isQuoted(const QString &text)
{
    return text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'));
}

QString encodeValue(const QString &value)
{
    if (value != trimBlanks(value) || isQuoted(value))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

QString decodeValue(const QString &raw)
{
    QString value = trimBlanks(raw);
    if (isQuoted(value))
        value = value.mid(1, value.size() - 2);
    return value;
}

std::optional<QString> sectionName(const QString &line)
{
    const QString text = trimBlanks(line);
    if (!text.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimBlanks(text.mid(1, close - 1));
}

bool isComment(const QString &line)
{
    const QString text = trimBlanks(line);
    return text.isEmpty() || text.startsWith(QLatin1Char(';')) || text.startsWith(QLatin1Char('#'));
}

// The lines of an INI file with the values of one section, looked up by key
// without regard to letter case; the first occurrence of a key counts.
class IniText {
public:
    explicit IniText(const QByteArray &bytes)
    {
        CrLf = bytes.contains("\r\n");
        QString text = QString::fromUtf8(bytes);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        Lines = text.split(QLatin1Char('\n'));
        if (!Lines.isEmpty() && Lines.constLast().isEmpty())
            Lines.removeLast();
    }

    // The section's keys in lower case with their values.
    QHash<QString, QString> Values(const QString &section) const
    {
        QHash<QString, QString> values;
        const auto range = sectionRange(section);
        for (qsizetype i = range ? range->first + 1 : 0; range && i < range->second; ++i) {
            const QString &line = Lines[i];
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (isComment(line) || equals < 0)
                continue;
            const QString key = trimBlanks(line.left(equals)).toLower();
            if (!values.contains(key))
                values.insert(key, decodeValue(line.mid(equals + 1)));
        }
        return values;
    }

    void SetValue(const QString &section, const QString &key, const QString &value)
    {
        const QString line = key + QLatin1Char('=') + encodeValue(value);
        if (const std::optional<qsizetype> at = findKey(section, key)) {
            Lines[*at] = line;
            return;
        }
        const std::optional<std::pair<qsizetype, qsizetype>> range = sectionRange(section);
        if (!range) {
            Lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
            return;
        }
        // Append after the section's last key, before trailing blank lines.
        qsizetype insertAt = range->second;
        while (insertAt > range->first + 1 && isComment(Lines[insertAt - 1]))
            --insertAt;
        Lines.insert(insertAt, line);
    }

    QByteArray Bytes() const
    {
        const QString newline = CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
        QString text;
        for (const QString &line : Lines)
            text += line + newline;
        return text.toUtf8();
    }

private:
    // Index of the section's header line and the index just past its last line.
    std::optional<std::pair<qsizetype, qsizetype>> sectionRange(const QString &section) const
    {
        for (qsizetype i = 0; i < Lines.size(); ++i) {
            const std::optional<QString> name = sectionName(Lines[i]);
            if (!name || name->compare(section, Qt::CaseInsensitive) != 0)
                continue;
            qsizetype end = i + 1;
            while (end < Lines.size() && !sectionName(Lines[end]))
                ++end;
            return std::make_pair(i, end);
        }
        return std::nullopt;
    }

    std::optional<qsizetype> findKey(const QString &section, const QString &key) const
    {
        const auto range = sectionRange(section);
        if (!range)
            return std::nullopt;
        for (qsizetype i = range->first + 1; i < range->second; ++i) {
            const QString &line = Lines[i];
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (isComment(line) || equals < 0)
                continue;
            if (trimBlanks(line.left(equals)).compare(key, Qt::CaseInsensitive) == 0)
                return i;
        }
        return std::nullopt;
    }

    QStringList Lines;
    bool CrLf = false;
};

// The count as the INI convention reads numbers: leading digits, else 0.
int leadingNumber(const QString &text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit() && text[digits].unicode() < 128)
        ++digits;
    bool ok = false;
    const int value = text.left(digits).toInt(&ok);
    return ok ? value : 0;
}

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QStringList LoadAudioList(const QString &fileName)
{
    const IniText ini(readAll(fileName));
    const QHash<QString, QString> values = ini.Values(Section);
    const int count = leadingNumber(values.value(CountKey));
    // Keys above the highest one present are all empty, so a damaged count
    // costs nothing.
    int highest = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key().startsWith(AudioKey))
            highest = std::max(highest, it.key().mid(AudioKey.size()).toInt());
    }
    QStringList paths;
    for (int i = 1; i <= std::min(count, highest); ++i)
        paths << values.value(AudioKey + QString::number(i));
    return paths;
}

bool SaveAudioList(const QString &fileName, const QStringList &paths, QString *error)
{
    IniText ini(readAll(fileName));
    ini.SetValue(Section, CountKey, QString::number(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // A line break cannot be stored in a line of the file, and must not
        // be able to add keys of its own: such a path is left out.
        const bool storable = !paths[i].contains(QLatin1Char('\n')) && !paths[i].contains(QLatin1Char('\r'));
        ini.SetValue(Section, AudioKey + QString::number(i + 1), storable ? paths[i] : QString());
    }

    QSaveFile file(fileName);
    const QByteArray bytes = ini.Bytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
