#pragma once

#include "filelist/TagCache.h"
#include "filelist/TagReader.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// Reads the tags of listed files away from the window's thread, taking what
// the cache holds for files that did not change and reading the rest with
// TagLib, several files at once. Results arrive in batches through TagsRead,
// queued to the scanner's thread, so the window never waits for a file.
// Rows in view go first when the window says which they are.
class TagScanner : public QObject {
    Q_OBJECT
public:
    // The cache lives in cacheFolder (DefaultTagCacheFolder() as a rule).
    explicit TagScanner(const QString &cacheFolder, QObject *parent = nullptr);
    // Stops the readers; what they read so far is in the cache.
    ~TagScanner() override;

    // Queues the files, in the order given, behind those already waiting. A
    // file already waiting keeps its place; one answered before is read
    // again, so that a change since shows. The cache answers once for each
    // file it holds: ask for the whole list at start-up. The rows on show,
    // when given, go first as if Prioritise had been called with them.
    void Request(const QStringList &paths, const QStringList &onShow = {});
    // Forgets what the cache holds of files that are not listed: pass the
    // whole list, after the start-up's Request. The work is done on the
    // cache's own thread, after its load.
    void PruneCache(const QStringList &listed);
    // Moves the waiting ones among paths ahead of all others, in the order
    // given: the rows on show, at start-up and after a scroll. These are
    // read even before the cache has loaded, and answered as soon as the
    // last of them is read.
    void Prioritise(const QStringList &paths);
    // Reads the cover of one file; CoverRead answers. Only the latest
    // request is answered when several come quickly.
    void RequestCover(const QString &path);

    // How many files read at once.
    int ReaderCount() const;

signals:
    // Each file requested is answered once, in one of these batches. A file
    // that is gone or unreadable comes with empty tags.
    void TagsRead(const QList<TagRecord> &batch);
    // Every requested file has been answered.
    void Finished();
    void CoverRead(const QString &path, const Cover &cover);

private:
    struct Shared;
    std::shared_ptr<Shared> State;
};
