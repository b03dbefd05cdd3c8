#pragma once

#include "filelist/TagReader.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>

// What tells one version of a file from another: its size and the time it
// was last modified, to the nanosecond.
struct FileStamp {
    int64_t Size = -1;
    int64_t ModifiedNs = 0;

    bool operator==(const FileStamp &) const = default;
};

// The stamp of the file at path; false when there is no such file.
bool StampOf(const QString &path, FileStamp *stamp);

// One file's tags as read, with the version of the file they belong to.
struct TagRecord {
    QString Path;
    FileStamp Stamp;
    FileTags Tags;
};

// The tags of files read before, in an SQLite database in a folder of the
// caller's choice, so that a list opens with its columns filled without
// reading every file again. A cache that is damaged, of another version, or
// held by another program is replaced without a word: by a new file when the
// old one is damaged, and by one in memory for this run when another program
// holds the file. Either way nothing is lost but time.
//
// Qt's database connections belong to the thread that made them: make,
// use and destroy a TagCache on one thread, with a connection name that no
// other cache uses.
class TagCache {
public:
    TagCache(const QString &folder, const QString &connectionName);
    ~TagCache();
    TagCache(const TagCache &) = delete;
    TagCache &operator=(const TagCache &) = delete;

    // Every entry, by path.
    QHash<QString, TagRecord> LoadAll();
    // Adds or replaces the entries, in one transaction. When the file
    // fails (another program took it, or it broke), the entries of the rest
    // of the run go to a cache in memory.
    void Store(const QList<TagRecord> &records);
    // Removes the entries of every path that is not among listed, so that
    // files long gone from the list do not stay in the cache for ever.
    void KeepOnly(const QSet<QString> &listed);
    // False when the cache lives in memory for this run only.
    bool Persistent() const { return OnDisk; }

    static constexpr const char *FileName = "tags.sqlite";

private:
    bool openFile();
    bool openMemory();
    bool write(const QList<TagRecord> &records);
    bool prepareSchema();
    void removeFiles();

    QString Folder;
    QString Connection;
    bool OnDisk = false;
    // Whether the last failure was another program's lock.
    bool LastBusy = false;
};

// $XDG_CACHE_HOME/quavermill, or ~/.cache/quavermill without it.
QString DefaultTagCacheFolder();
