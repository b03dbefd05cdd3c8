// The kept places of long books, in one JSON file in the user's state folder.
#include "playback/ResumePlaces.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char *StateHomeVariable = "XDG_STATE_HOME";
constexpr const char *DefaultStateHome = ".local/state";
constexpr const char *FolderName = "quavermill";
// A file with another version reads as one without places, and the next save overwrites it, so
// raising this number discards every place kept so far.
constexpr int FormatVersion = 1;
// A places file is a few hundred bytes a book; anything far bigger is not ours.
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

constexpr auto VersionKey = "version";
constexpr auto PlacesKey = "places";
constexpr auto PathKey = "path";
constexpr auto SizeKey = "size";
constexpr auto ModifiedKey = "modified";
constexpr auto PositionKey = "position";
constexpr auto SpeedKey = "speed";
constexpr auto KeptKey = "kept";

} // namespace

QString ResumePlaces::DefaultFile()
{
    // The XDG rules: an unset, empty or relative value means the default.
    QString stateHome = qEnvironmentVariable(StateHomeVariable);
    // With the variable set to "state", a relative path, the result is the same as with it unset:
    // .local/state/quavermill/places.json under the home folder.
    if (stateHome.isEmpty() || QDir::isRelativePath(stateHome))
        stateHome = QDir::home().filePath(QString::fromLatin1(DefaultStateHome));
    return QDir(stateHome).filePath(QString::fromLatin1(FolderName) + QLatin1Char('/') + QString::fromLatin1(FileName));
}

ResumePlaces::ResumePlaces(QString file)
    : FilePath(std::move(file))
{
}

// Fills in Size and ModifiedMs alone; Where and KeptMs keep their defaults until Keep sets them. A
// folder or a missing file gives nothing.
std::optional<ResumePlaces::Entry> ResumePlaces::fileState(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    Entry entry;
    entry.Size = info.size();
    entry.ModifiedMs = info.lastModified().toMSecsSinceEpoch();
    return entry;
}

std::optional<ResumePlaces::Place> ResumePlaces::Find(const QString &path) const
{
    load();
    const auto kept = Entries.constFind(path);
    if (kept == Entries.constEnd())
        return std::nullopt;
    const std::optional<Entry> now = fileState(path);
    // Both must match exactly, so a file that grew from 500 to 501 bytes has no place. The stale
    // entry is just passed over here: it stays in the table until Keep replaces it or Forget or
    // dropOldest removes it.
    if (!now || now->Size != kept->Size || now->ModifiedMs != kept->ModifiedMs)
        return std::nullopt;
    return kept->Where;
}

bool ResumePlaces::Keep(const QString &path, const Place &place)
{
    // The table has to be read before it is changed, because save writes all of it: without this,
    // the first Keep of a run would replace the whole file with one entry.
    load();
    std::optional<Entry> entry = fileState(path);
    if (!entry)
        return false;
    entry->Where = place;
    entry->KeptMs = QDateTime::currentMSecsSinceEpoch();
    // Replaces an earlier entry of the same path. It goes in before save is tried, which is why
    // the place holds for this run even when the write fails.
    Entries.insert(path, *entry);
    dropOldest();
    return save();
}

void ResumePlaces::Forget(const QString &path)
{
    load();
    if (Entries.remove(path) > 0)
        save();
}

void ResumePlaces::dropOldest()
{
    // A loop, since load sets no limit on the count: a file with 1005 books and one new one makes
    // 1006, and the six with the smallest KeptMs go.
    while (Entries.size() > MaxPlaces) {
        const auto oldest = std::min_element(Entries.begin(), Entries.end(),
                                             [](const Entry &a, const Entry &b) { return a.KeptMs < b.KeptMs; });
        Entries.erase(oldest);
    }
}

void ResumePlaces::load() const
{
    if (Loaded)
        return;
    // Set before the attempt, so that a missing or damaged file is not tried again at each call;
    // from here on the table in memory is what counts.
    Loaded = true;
    QFile file(FilePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonObject root = document.object();
    // Text that is no JSON ends here too: it parses to an empty object, whose version reads as 0.
    if (root.value(QLatin1String(VersionKey)).toInt() != FormatVersion)
        return;
    const QJsonArray places = root.value(QLatin1String(PlacesKey)).toArray();
    for (const QJsonValue &value : places) {
        const QJsonObject place = value.toObject();
        const QString path = place.value(QLatin1String(PathKey)).toString();
        Entry entry;
        // The -1 stands for a missing or non-numeric value and makes the check below drop the
        // entry. A missing kept time becomes 0 instead, so that entry is the first to go in
        // dropOldest.
        entry.Size = place.value(QLatin1String(SizeKey)).toInteger(-1);
        entry.ModifiedMs = place.value(QLatin1String(ModifiedKey)).toInteger(-1);
        entry.KeptMs = place.value(QLatin1String(KeptKey)).toInteger(0);
        entry.Where.PositionMs = place.value(QLatin1String(PositionKey)).toInteger(-1);
        entry.Where.Speed = place.value(QLatin1String(SpeedKey)).toDouble(1.0);
        // A damaged entry is left out; the others still hold.
        if (path.isEmpty() || entry.Size < 0 || entry.Where.PositionMs < 0 || !std::isfinite(entry.Where.Speed)
            || entry.Where.Speed <= 0)
            continue;
        Entries.insert(path, entry);
    }
}

bool ResumePlaces::save() const
{
    QJsonArray places;
    for (auto kept = Entries.constBegin(); kept != Entries.constEnd(); ++kept) {
        places.append(QJsonObject{{QLatin1String(PathKey), kept.key()},
                                  {QLatin1String(SizeKey), qint64(kept->Size)},
                                  {QLatin1String(ModifiedKey), qint64(kept->ModifiedMs)},
                                  {QLatin1String(PositionKey), qint64(kept->Where.PositionMs)},
                                  {QLatin1String(SpeedKey), kept->Where.Speed},
                                  {QLatin1String(KeptKey), qint64(kept->KeptMs)}});
    }
    const QJsonObject root{{QLatin1String(VersionKey), FormatVersion}, {QLatin1String(PlacesKey), places}};
    // The state folder holds what is the user's alone.
    const QString folder = QFileInfo(FilePath).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    // Done at each save, also for a folder that existed before with wider permissions, and for the
    // folder of whatever path the constructor was given.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QSaveFile file(FilePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here: QSaveFile remembers a failed write, and commit then returns
    // false and leaves the previous file in place.
    file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    return file.commit();
}
