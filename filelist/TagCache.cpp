#include "filelist/TagCache.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <sys/stat.h>

namespace {

// Raised whenever the table changes shape; an older cache is dropped.
constexpr int SchemaVersion = 1;
// How long a statement waits for another program's lock before the cache
// gives up on the file for this run.
constexpr const char *BusyTimeoutOption = "QSQLITE_BUSY_TIMEOUT=250";
constexpr int NanosecondsPerSecond = 1000000000;

// SQLite's result codes for a file that another connection holds.
bool IsBusy(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}

QSqlDatabase Database(const QString &connection)
{
    return QSqlDatabase::database(connection, false);
}

bool Run(QSqlDatabase db, const QString &statement, QSqlError *error = nullptr)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    if (error)
        *error = query.lastError();
    return false;
}

} // namespace

bool StampOf(const QString &path, FileStamp *stamp)
{
    struct stat entry {};
    if (::stat(QFile::encodeName(path).constData(), &entry) != 0)
        return false;
    stamp->Size = entry.st_size;
    stamp->ModifiedNs = int64_t(entry.st_mtim.tv_sec) * NanosecondsPerSecond + entry.st_mtim.tv_nsec;
    return true;
}

QString DefaultTagCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("quavermill"));
}

TagCache::TagCache(const QString &folder, const QString &connectionName)
    : Folder(folder), Connection(connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
    db.setConnectOptions(QLatin1String(BusyTimeoutOption));
    if (!openFile())
        openMemory();
}

TagCache::~TagCache()
{
    Database(Connection).close();
    QSqlDatabase::removeDatabase(Connection);
}

bool TagCache::openFile()
{
    if (!QDir().mkpath(Folder))
        return false;
    QSqlDatabase db = Database(Connection);
    db.setDatabaseName(QDir(Folder).filePath(QLatin1String(FileName)));
    if (db.open() && prepareSchema()) {
        OnDisk = true;
        return true;
    }
    const bool busy = LastBusy || IsBusy(db.lastError());
    db.close();
    // A file that another program holds is left to it; anything else that
    // keeps the file from serving is damage, and a new file replaces it.
    if (busy)
        return false;
    removeFiles();
    if (db.open() && prepareSchema()) {
        OnDisk = true;
        return true;
    }
    db.close();
    return false;
}

bool TagCache::openMemory()
{
    QSqlDatabase db = Database(Connection);
    db.setDatabaseName(QStringLiteral(":memory:"));
    OnDisk = false;
    return db.open() && prepareSchema();
}

bool TagCache::prepareSchema()
{
    QSqlDatabase db = Database(Connection);
    LastBusy = false;
    QSqlQuery version(db);
    QSqlError error;
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
        LastBusy = IsBusy(version.lastError());
        return false;
    }
    const int found = version.value(0).toInt();
    version.finish();
    // The cache may lose its last writes when the machine stops: it is
    // rebuilt then, and every commit is not worth a wait for the disk.
    Run(db, QStringLiteral("PRAGMA synchronous=OFF"));
    if (found == SchemaVersion) {
        // A damaged page shows here rather than halfway through a load.
        QSqlQuery check(db);
        if (check.exec(QStringLiteral("SELECT count(*) FROM tags")) && check.next())
            return true;
        LastBusy = IsBusy(check.lastError());
        if (LastBusy)
            return false;
    }
    const bool made = db.transaction()
        && Run(db, QStringLiteral("DROP TABLE IF EXISTS tags"), &error)
        && Run(db, QStringLiteral("CREATE TABLE tags (path TEXT PRIMARY KEY, size INTEGER NOT NULL, "
                                  "mtime INTEGER NOT NULL, title TEXT, artist TEXT, album TEXT, "
                                  "length_ms INTEGER, bitrate INTEGER, readable INTEGER) WITHOUT ROWID"), &error)
        && Run(db, QStringLiteral("PRAGMA user_version=%1").arg(SchemaVersion), &error)
        && db.commit();
    if (!made) {
        LastBusy = IsBusy(error) || IsBusy(db.lastError());
        db.rollback();
    }
    return made;
}

void TagCache::removeFiles()
{
    const QString base = QDir(Folder).filePath(QLatin1String(FileName));
    for (const char *suffix : { "", "-journal", "-wal", "-shm" })
        QFile::remove(base + QLatin1String(suffix));
}

QHash<QString, TagRecord> TagCache::LoadAll()
{
    QHash<QString, TagRecord> records;
    QSqlQuery query(Database(Connection));
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT path, size, mtime, title, artist, album, length_ms, bitrate, "
                                   "readable FROM tags")))
        return records;
    while (query.next()) {
        TagRecord record;
        record.Path = query.value(0).toString();
        record.Stamp = { query.value(1).toLongLong(), query.value(2).toLongLong() };
        record.Tags.Title = query.value(3).toString();
        record.Tags.Artist = query.value(4).toString();
        record.Tags.Album = query.value(5).toString();
        record.Tags.LengthMs = query.value(6).toUInt();
        record.Tags.BitRate = query.value(7).toUInt();
        record.Tags.Readable = query.value(8).toBool();
        records.insert(record.Path, record);
    }
    // A table that breaks off halfway is damaged: what was read stays good,
    // and the rest is read from the files again.
    return records;
}

void TagCache::Store(const QList<TagRecord> &records)
{
    if (records.isEmpty() || write(records) || !OnDisk)
        return;
    // Another program took the file, or it broke, while this run used it.
    // Each later batch would wait for the lock or fail the same way, so the
    // rest of the run keeps its entries in memory.
    Database(Connection).close();
    if (openMemory())
        write(records);
}

void TagCache::KeepOnly(const QSet<QString> &listed)
{
    QSqlDatabase db = Database(Connection);
    QStringList unlisted;
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT path FROM tags")))
            return;
        while (query.next()) {
            QString path = query.value(0).toString();
            if (!listed.contains(path))
                unlisted << std::move(path);
        }
    }
    if (unlisted.isEmpty() || !db.transaction())
        return;
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM tags WHERE path = ?"));
    for (const QString &path : std::as_const(unlisted)) {
        remove.addBindValue(path);
        if (!remove.exec()) {
            // Held by another program, or broken: the entries wait for
            // another run, and cost nothing but their room until then.
            remove.finish();
            db.rollback();
            return;
        }
    }
    remove.finish();
    if (!db.commit())
        db.rollback();
}

bool TagCache::write(const QList<TagRecord> &records)
{
    QSqlDatabase db = Database(Connection);
    if (!db.transaction())
        return false;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT OR REPLACE INTO tags (path, size, mtime, title, artist, album, "
                                  "length_ms, bitrate, readable) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const TagRecord &record : records) {
        insert.addBindValue(record.Path);
        insert.addBindValue(qlonglong(record.Stamp.Size));
        insert.addBindValue(qlonglong(record.Stamp.ModifiedNs));
        insert.addBindValue(record.Tags.Title);
        insert.addBindValue(record.Tags.Artist);
        insert.addBindValue(record.Tags.Album);
        insert.addBindValue(record.Tags.LengthMs);
        insert.addBindValue(record.Tags.BitRate);
        insert.addBindValue(record.Tags.Readable);
        if (!insert.exec()) {
            insert.finish();
            db.rollback();
            return false;
        }
    }
    insert.finish();
    if (db.commit())
        return true;
    db.rollback();
    return false;
}
