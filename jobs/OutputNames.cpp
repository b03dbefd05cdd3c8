#include "jobs/OutputNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/Platform.h"

namespace {

constexpr QChar Separator = QLatin1Char(platform::PathDelim);
constexpr QChar Replacement = u'_';
// What FAT and exFAT refuse besides control characters; players and SD
// cards are where converted files often go.
const QString RefusedCharacters = QStringLiteral("/\\:*?\"<>|");
// Room kept in a file name made from tags for " (99999)".
constexpr int NumberRoomBytes = 8;
constexpr int TrackDigits = 2;
constexpr int YearDigits = 4;

enum class NameField { Title, Artist, Album, AlbumArtist, Track, Disc, Year, Genre, Name };

struct FieldWord {
    QLatin1StringView Word;
    NameField Field;
};

constexpr std::array<FieldWord, 9> FieldWords = {{
    {QLatin1StringView("title"), NameField::Title},
    {QLatin1StringView("artist"), NameField::Artist},
    {QLatin1StringView("album"), NameField::Album},
    {QLatin1StringView("albumartist"), NameField::AlbumArtist},
    {QLatin1StringView("track"), NameField::Track},
    {QLatin1StringView("disc"), NameField::Disc},
    {QLatin1StringView("year"), NameField::Year},
    {QLatin1StringView("genre"), NameField::Genre},
    {QLatin1StringView("name"), NameField::Name},
}};

std::optional<NameField> fieldOf(QStringView word)
{
    for (const FieldWord &known : FieldWords)
        if (word.compare(known.Word, Qt::CaseInsensitive) == 0)
            return known.Field;
    return std::nullopt;
}

bool looksLikeField(QStringView word)
{
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == u'_';
    });
}

// Goes through a pattern in order, handing each character of plain text to
// literal, each known %field% to field and each unknown %word% to unknown
// (which is then handed on as plain text too).
template <typename Literal, typename Field, typename Unknown>
void walkPattern(const QString &pattern, Literal literal, Field field, Unknown unknown)
{
    qsizetype i = 0;
    while (i < pattern.size()) {
        if (pattern.at(i) == u'%') {
            const qsizetype end = pattern.indexOf(u'%', i + 1);
            if (end > i) {
                const QStringView word = QStringView(pattern).mid(i + 1, end - i - 1);
                if (const std::optional<NameField> known = fieldOf(word)) {
                    field(*known);
                    i = end + 1;
                    continue;
                }
                if (looksLikeField(word))
                    unknown(word);
            }
        }
        literal(pattern.at(i));
        ++i;
    }
}

bool isRefused(QChar c)
{
    const char16_t code = c.unicode();
    return code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0) || RefusedCharacters.contains(c);
}

bool isTrimmedAtEnd(QChar c)
{
    return c.isSpace() || c == u'.';
}

int utf8Bytes(char32_t code)
{
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

QString sourceName(const QString &source)
{
    return QFileInfo(source).completeBaseName();
}

// The number a track or disc field starts with ("3/12" gives 3); nullopt
// for text that does not start with one, such as a vinyl side's "A1".
std::optional<int> leadingNumber(const QString &text)
{
    qsizetype digits = 0;
    while (digits < text.size() && digits < 9 && text.at(digits).isDigit() && text.at(digits).unicode() < 0x80)
        ++digits;
    if (digits == 0 || (digits < text.size() && text.at(digits) != u'/'))
        return std::nullopt;
    return text.left(digits).toInt();
}

QString numberText(const QString &value, int width)
{
    const std::optional<int> number = leadingNumber(value);
    return number ? QStringLiteral("%1").arg(*number, width, 10, QLatin1Char('0')) : value;
}

QString yearText(const QString &value)
{
    const QString head = value.left(YearDigits);
    const bool isYear = head.size() == YearDigits
        && std::all_of(head.begin(), head.end(), [](QChar c) { return c.isDigit() && c.unicode() < 0x80; });
    return isYear ? head : value;
}

// What stands for a tag the file lacks. The names follow the language of
// the program, as its other texts do.
const char *const UnknownArtist = QT_TRANSLATE_NOOP("OutputNames", "Unknown Artist");
const char *const UnknownAlbum = QT_TRANSLATE_NOOP("OutputNames", "Unknown Album");
const char *const UnknownGenre = QT_TRANSLATE_NOOP("OutputNames", "Unknown Genre");

QString orElse(const QString &value, const char *fallback)
{
    return value.isEmpty() ? QCoreApplication::translate("OutputNames", fallback) : value;
}

QString fieldValue(NameField field, const NameTags &tags, const QString &source)
{
    const auto trimmed = [](const QString &text) { return text.trimmed(); };
    switch (field) {
    case NameField::Title: {
        const QString title = trimmed(tags.Title);
        return title.isEmpty() ? sourceName(source) : title;
    }
    case NameField::Artist: return orElse(trimmed(tags.Artist), UnknownArtist);
    case NameField::Album: return orElse(trimmed(tags.Album), UnknownAlbum);
    case NameField::AlbumArtist: {
        const QString albumArtist = trimmed(tags.AlbumArtist);
        return albumArtist.isEmpty() ? orElse(trimmed(tags.Artist), UnknownArtist) : albumArtist;
    }
    case NameField::Track: return numberText(trimmed(tags.Track), TrackDigits);
    case NameField::Disc: return numberText(trimmed(tags.Disc), 1);
    case NameField::Year: return yearText(trimmed(tags.Year));
    case NameField::Genre: return orElse(trimmed(tags.Genre), UnknownGenre);
    case NameField::Name: return sourceName(source);
    }
    return QString();
}

void trimEnds(QString &text)
{
    // A name from tags that starts with a dot would be hidden.
    qsizetype start = 0;
    while (start < text.size() && (text.at(start).isSpace() || text.at(start) == u'.'))
        ++start;
    qsizetype end = text.size();
    while (end > start && isTrimmedAtEnd(text.at(end - 1)))
        --end;
    text = text.mid(start, end - start);
}

// The folder of a source as a clean absolute path.
QString folderOf(const QString &source)
{
    return QDir::cleanPath(QFileInfo(source).absolutePath());
}

QStringList partsOf(const QString &folder)
{
    return folder.split(Separator, Qt::SkipEmptyParts);
}

QString withSeparator(const QString &folder)
{
    return folder.endsWith(Separator) ? folder : folder + Separator;
}

// The folder under base that the source's folder is in the mirror: its
// path below root, with a separator after it; empty for root itself.
QString mirroredPart(const QString &source, const QString &root)
{
    const QStringList rootParts = partsOf(root);
    const QStringList parts = partsOf(folderOf(source));
    QString part;
    for (qsizetype i = rootParts.size(); i < parts.size(); ++i)
        part += parts.at(i) + Separator;
    return part;
}

} // namespace

bool PatternUsesTags(const QString &pattern)
{
    bool uses = false;
    walkPattern(
        pattern, [](QChar) {}, [&uses](NameField field) { uses = uses || field != NameField::Name; }, [](QStringView) {});
    return uses;
}

QStringList UnknownPatternFields(const QString &pattern)
{
    QStringList unknown;
    walkPattern(
        pattern, [](QChar) {}, [](NameField) {},
        [&unknown](QStringView word) {
            const QString field = QLatin1Char('%') + word.toString() + QLatin1Char('%');
            if (!unknown.contains(field))
                unknown << field;
        });
    return unknown;
}

QString SafeNameComponent(const QString &text, int maxBytes)
{
    QString name = text;
    for (QChar &c : name)
        if (isRefused(c))
            c = Replacement;
    trimEnds(name);
    // Cut between characters, never inside one, so that the name stays
    // valid UTF-8.
    int bytes = 0;
    qsizetype keep = 0;
    while (keep < name.size()) {
        const bool pair =
            name.at(keep).isHighSurrogate() && keep + 1 < name.size() && name.at(keep + 1).isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(name.at(keep), name.at(keep + 1)) : name.at(keep).unicode();
        const int size = (!pair && name.at(keep).isSurrogate()) ? 3 : utf8Bytes(code);
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        keep += pair ? 2 : 1;
    }
    if (keep < name.size()) {
        name.truncate(keep);
        trimEnds(name);
    }
    return name;
}

QString NameFromPattern(const QString &pattern, const NameTags &tags, const QString &source, int reserveBytes)
{
    QString text;
    walkPattern(
        pattern, [&text](QChar c) { text += c; },
        [&](NameField field) {
            // A "/" in a value is part of the name (AC/DC), not a folder.
            QString value = fieldValue(field, tags, source);
            value.replace(Separator, Replacement);
            text += value;
        },
        [](QStringView) {});
    const QStringList parts = text.split(Separator);
    QStringList kept;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString folder = SafeNameComponent(parts.at(i));
        if (!folder.isEmpty())
            kept << folder;
    }
    const int fileBytes = std::max(1, MaxNameBytes - std::max(0, reserveBytes));
    QString file = SafeNameComponent(parts.constLast(), fileBytes);
    if (file.isEmpty())
        file = SafeNameComponent(sourceName(source), fileBytes);
    if (file.isEmpty())
        file = QCoreApplication::translate("OutputNames", "Untitled");
    kept << file;
    return kept.join(Separator);
}

QString CommonFolder(const QStringList &sources)
{
    if (sources.isEmpty())
        return QString();
    QStringList common = partsOf(folderOf(sources.constFirst()));
    for (const QString &source : sources) {
        const QStringList parts = partsOf(folderOf(source));
        qsizetype same = 0;
        while (same < common.size() && same < parts.size() && common.at(same) == parts.at(same))
            ++same;
        common.resize(same);
    }
    return Separator + common.join(Separator);
}

std::vector<OutputName> PlanOutputNames(const QStringList &sources, const OutputRule &rule,
                                         const NameTagSource &tags, const SameFileTest &sameFile)
{
    // The sources by path, and by the path they resolve to, so that no
    // target overwrites a file still to be read.
    QSet<QString> sourcePaths;
    for (const QString &source : sources) {
        sourcePaths.insert(source);
        const QString canonical = QFileInfo(source).canonicalFilePath();
        if (!canonical.isEmpty())
            sourcePaths.insert(canonical);
    }
    const auto isSource = [&sourcePaths](const QString &path) {
        return sourcePaths.contains(path) || sourcePaths.contains(QFileInfo(path).canonicalFilePath());
    };
    const auto same = [&sameFile](const QString &a, const QString &b) { return sameFile && sameFile(a, b); };

    const QString root = rule.Destination != Destination::Mirrored ? QString()
        : rule.Root.isEmpty()                                     ? CommonFolder(sources)
                                                                  : rule.Root;
    const bool readTags = tags && PatternUsesTags(rule.Pattern);
    // Names from tags often go to FAT and exFAT, where "Song" and "song"
    // are one file: such names count as one. Without a pattern, the names
    // are the sources', which stand apart already.
    const auto key = [folded = !rule.Pattern.isEmpty()](const QString &target) {
        return folded ? target.toCaseFolded() : target;
    };
    const int reserve = static_cast<int>(rule.Extension.toUtf8().size()) + NumberRoomBytes;

    // Each source's folder and name before any is numbered.
    struct Choice {
        QString Folder;   // where the name starts, with a separator after it
        QString Stem;     // the name below Folder, without its ending
    };
    std::vector<Choice> choices;
    choices.reserve(static_cast<size_t>(sources.size()));
    QHash<QString, int> chosen;
    std::vector<OutputName> names(static_cast<size_t>(sources.size()));
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QString &source = sources.at(i);
        OutputName &name = names[static_cast<size_t>(i)];
        name.Base = rule.Destination == Destination::BesideSource ? folderOf(source) : rule.Folder;
        Choice choice {withSeparator(name.Base), QString()};
        choice.Stem = rule.Pattern.isEmpty()
            ? sourceName(source)
            : NameFromPattern(rule.Pattern, readTags ? tags(source) : NameTags(), source, reserve);
        if (rule.Destination == Destination::Mirrored)
            choice.Stem.prepend(mirroredPart(source, root));
        ++chosen[key(choice.Folder + choice.Stem + rule.Extension)];
        choices.push_back(choice);
    }

    QSet<QString> taken;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QString &source = sources.at(i);
        const Choice &choice = choices[static_cast<size_t>(i)];
        OutputName &name = names[static_cast<size_t>(i)];
        QString target = choice.Folder + choice.Stem + rule.Extension;
        name.Clashes = chosen.value(key(target)) > 1 || isSource(target) || same(source, target);
        for (int n = 2; taken.contains(key(target)) || isSource(target) || same(source, target); ++n)
            target = choice.Folder + choice.Stem + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')')
                + rule.Extension;
        taken.insert(key(target));
        name.Target = target;
    }
    return names;
}
