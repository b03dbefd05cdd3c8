#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

// The rows' decoded WAVs in the temporary folder, bounded. Each played row
// keeps its WAV for playing again, but an hour of sound is 635 MB, and where
// the temporary folder lies in memory that is memory: past a limit the WAVs
// used longest ago are removed. A row whose WAV has gone is decoded again
// when it is next needed.
class WavCache {
public:
    static constexpr int64_t MaxBytes = int64_t(2) * 1000 * 1000 * 1000;
    // At most this share of the folder's free space (one part in ten).
    static constexpr int64_t FreeSpaceShare = 10;

    // The bytes the WAVs may take, asked before each trim; the default is the
    // smaller of MaxBytes and a tenth of the temporary folder's free space.
    explicit WavCache(std::function<int64_t()> limit = {});

    // The folder whose free space sets the default limit.
    void SetFolder(const QString &folder) { Folder = folder; }

    // The WAV was just made or used: it is the last to go.
    void Use(const QString &wav);
    // Removes the WAVs used longest ago until the rest fit the limit, never
    // those in keep (the one playing, the one being written). Returns the
    // removed paths.
    QStringList Trim(const QSet<QString> &keep);

private:
    int64_t limit() const;

    std::function<int64_t()> Limit;
    QString Folder;
    QHash<QString, uint64_t> LastUse;   // by path: the use count when last used
    uint64_t Uses = 0;
};

// Decoding the source needs at least about twice its size in the folder: no
// AAC is smaller than half the 16-bit PCM it holds. The text that says so
// when freeBytes are fewer, naming the folder and the space needed; nullopt
// when there is room.
std::optional<QString> NoRoomForWav(const QString &folder, int64_t sourceBytes, int64_t freeBytes);

// The free bytes of the folder's file system; nullopt when it cannot be told.
std::optional<int64_t> FreeBytesIn(const QString &folder);
