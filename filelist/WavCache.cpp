/*
 * Holds decoded WAVs to a byte limit by deleting those used longest ago. Use stamps a path with a
 * rising counter; Trim measures the stamped files on disk, asks limit() how much they may take and
 * deletes from the lowest stamp up. The free functions keep no state: one reads a folder's free
 * space, which the default limit also needs, and the other words the refusal when a decode would
 * not fit.
 */
#include "filelist/WavCache.h"

#include <QFile>
#include <QLocale>
#include <QStorageInfo>

#include <algorithm>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr int64_t MinWavToSourceRatio = 2;

std::optional<int64_t> sizeOf(const QString &path)
{
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return int64_t(status.st_size);
}

} // namespace

WavCache::WavCache(std::function<int64_t()> limit) : Limit(std::move(limit)) {}

int64_t WavCache::limit() const
{
    if (Limit)
        return Limit();
    const std::optional<int64_t> free = FreeBytesIn(Folder);
    // With 5 GB free this gives 500 MB; with 40 GB the tenth would be 4 GB, so MaxBytes holds it
    // at 2 GB.
    return free ? std::min(MaxBytes, *free / FreeSpaceShare) : MaxBytes;
}

void WavCache::Use(const QString &wav)
{
    if (!wav.isEmpty())
        LastUse.insert(wav, ++Uses);
}

QStringList WavCache::Trim(const QSet<QString> &keep)
{
    // Those already gone (removed with their row, or by a cleaner) are
    // forgotten; the others are weighed, the oldest use first.
    std::vector<std::pair<uint64_t, QString>> byAge;
    int64_t total = 0;
    QHash<QString, int64_t> sizes;
    for (auto entry = LastUse.begin(); entry != LastUse.end();) {
        const std::optional<int64_t> size = sizeOf(entry.key());
        if (!size) {
            entry = LastUse.erase(entry);
            continue;
        }
        total += *size;
        sizes.insert(entry.key(), *size);
        byAge.emplace_back(entry.value(), entry.key());
        ++entry;
    }
    const int64_t allowed = limit();
    std::sort(byAge.begin(), byAge.end());
    QStringList removed;
    for (const auto &[use, wav] : byAge) {
        if (total <= allowed)
            break;
        // A WAV in keep, or one that cannot be deleted, still counts in total and keeps its stamp,
        // so newer ones may go instead and a later Trim weighs it again.
        if (keep.contains(wav) || !QFile::remove(wav))
            continue;
        total -= sizes.value(wav);
        LastUse.remove(wav);
        removed << wav;
    }
    return removed;
}

std::optional<QString> NoRoomForWav(const QString &folder, int64_t sourceBytes, int64_t freeBytes)
{
    // A 5 MB source needs 10 MB, and exactly that much free is enough.
    const int64_t needed = sourceBytes * MinWavToSourceRatio;
    if (freeBytes >= needed)
        return std::nullopt;
    const QLocale locale;
    return QStringLiteral("Not enough free space in \"%1\" to decode the file: it needs at least %2, and %3 is free.")
        .arg(folder, locale.formattedDataSize(needed, 1, QLocale::DataSizeSIFormat),
             locale.formattedDataSize(std::max<int64_t>(freeBytes, 0), 1, QLocale::DataSizeSIFormat));
}

std::optional<int64_t> FreeBytesIn(const QString &folder)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid())
        return std::nullopt;
    return storage.bytesAvailable();
}
