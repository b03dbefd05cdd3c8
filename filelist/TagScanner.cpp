#include "filelist/TagScanner.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A batch goes to the window when it holds this many files or is this old,
// whichever comes first: few enough signals for a list of 100,000 rows,
// and soon enough that the rows in view fill in at once.
constexpr int BatchRows = 256;
constexpr qint64 BatchMs = 50;
// Reading is mostly waiting for the disk on a cold cache, so two readers
// a core keep the cores busy; more only crowd the disk.
constexpr int ReadersPerCore = 2;
constexpr int MinReaders = 2;
constexpr int MaxReaders = 8;

QString NewConnectionName()
{
    static std::atomic<int> next{ 0 };
    return QStringLiteral("quavermill-tags-%1").arg(next++);
}

} // namespace

struct TagScanner::Shared {
    TagScanner *Owner = nullptr;
    QString CacheFolder;

    std::mutex Lock;
    std::condition_variable Wake;
    // Every waiting path is in Queue, in the order requested; Urgent holds
    // the ones the window wants first. A path taken from one stays behind
    // in the other and is passed over there, as it is no longer waiting.
    std::deque<QString> Queue;
    std::deque<QString> Urgent;
    QSet<QString> Waiting;
    // What the cache held at start, until each entry has served its path.
    QHash<QString, TagRecord> Cached;
    bool CacheReady = false;
    bool Stopping = false;
    int Awake = 0;
    // A request that Finished has not answered yet.
    bool Outstanding = false;
    QString WantedCover;

    std::vector<std::thread> Readers;
    QThread CacheThread;
    QObject *CacheHome = nullptr;
    // Made, used and destroyed on CacheThread only.
    std::unique_ptr<TagCache> Cache;
    QThreadPool CoverPool;

    QString takeNext(bool *urgent);
    bool hasWork() const;
    void readerLoop();
    void flush(QList<TagRecord> &batch, QList<TagRecord> &fresh);
    void postFinished();
    void putFirst(const QStringList &paths);
};

// Until the cache has loaded, only the rows on show are read: a cache of
// 100,000 entries takes a moment to load, and those rows should not wait
// for it.
bool TagScanner::Shared::hasWork() const
{
    return !Waiting.isEmpty() && (CacheReady || !Urgent.empty());
}

QString TagScanner::Shared::takeNext(bool *urgent)
{
    for (std::deque<QString> *from : { &Urgent, &Queue }) {
        if (from == &Queue && !CacheReady)
            break;
        while (!from->empty()) {
            QString path = std::move(from->front());
            from->pop_front();
            if (Waiting.remove(path)) {
                *urgent = from == &Urgent;
                return path;
            }
        }
    }
    return QString();
}

void TagScanner::Shared::postFinished()
{
    TagScanner *owner = Owner;
    QMetaObject::invokeMethod(owner, [owner] { emit owner->Finished(); }, Qt::QueuedConnection);
}

void TagScanner::Shared::flush(QList<TagRecord> &batch, QList<TagRecord> &fresh)
{
    if (!batch.isEmpty()) {
        TagScanner *owner = Owner;
        QMetaObject::invokeMethod(owner, [owner, batch] { emit owner->TagsRead(batch); },
                                  Qt::QueuedConnection);
        batch.clear();
    }
    if (!fresh.isEmpty()) {
        Shared *state = this;
        QMetaObject::invokeMethod(CacheHome, [state, fresh] { state->Cache->Store(fresh); },
                                  Qt::QueuedConnection);
        fresh.clear();
    }
}

void TagScanner::Shared::readerLoop()
{
    QList<TagRecord> batch;
    QList<TagRecord> fresh;
    QElapsedTimer age;
    // This reader's batch holds a row on show.
    bool holdsOnShow = false;
    std::unique_lock lock(Lock);
    for (;;) {
        QString path;
        bool urgent = false;
        if (!Stopping)
            path = takeNext(&urgent);
        holdsOnShow = holdsOnShow || urgent;
        // The rows on show go out as soon as the last of them is taken,
        // from every reader that holds one, without waiting for a full
        // batch.
        const bool onShowDone = holdsOnShow && Urgent.empty();
        if (path.isNull()) {
            // Results go out before the reader sleeps, so that when the
            // last one falls asleep every answer is already on its way and
            // Finished arrives after them.
            if (!batch.isEmpty() || !fresh.isEmpty()) {
                lock.unlock();
                flush(batch, fresh);
                holdsOnShow = false;
                lock.lock();
                continue;
            }
            if (Stopping)
                return;
            if (--Awake == 0 && Outstanding && Waiting.isEmpty()) {
                Outstanding = false;
                postFinished();
            }
            Wake.wait(lock, [this] { return Stopping || hasWork(); });
            ++Awake;
            continue;
        }
        // An entry serves once: the row now holds its tags, and the memory
        // of 100,000 entries goes as the list fills.
        const TagRecord before = Cached.take(path);
        lock.unlock();

        TagRecord record;
        record.Path = path;
        bool read = false;
        // A file that is gone is answered with empty columns, and nothing
        // of it is stored.
        if (StampOf(path, &record.Stamp)) {
            if (!before.Path.isNull() && before.Stamp == record.Stamp) {
                record.Tags = before.Tags;
            } else {
                record.Tags = ReadFileTags(path);
                read = true;
            }
        }
        if (batch.isEmpty())
            age.start();
        batch.append(record);
        if (read)
            fresh.append(record);
        if (batch.size() >= BatchRows || age.elapsed() >= BatchMs || onShowDone) {
            flush(batch, fresh);
            holdsOnShow = false;
        }

        lock.lock();
    }
}

TagScanner::TagScanner(const QString &cacheFolder, QObject *parent)
    : QObject(parent), State(std::make_shared<Shared>())
{
    Shared *state = State.get();
    state->Owner = this;
    state->CacheFolder = cacheFolder;
    state->CoverPool.setMaxThreadCount(1);

    state->CacheHome = new QObject;
    state->CacheHome->moveToThread(&state->CacheThread);
    state->CacheThread.setObjectName(QStringLiteral("tag cache"));
    state->CacheThread.start();
    const QString connection = NewConnectionName();
    QMetaObject::invokeMethod(state->CacheHome, [state, connection] {
        state->Cache = std::make_unique<TagCache>(state->CacheFolder, connection);
        QHash<QString, TagRecord> cached = state->Cache->LoadAll();
        const std::lock_guard lock(state->Lock);
        state->Cached = std::move(cached);
        state->CacheReady = true;
        state->Wake.notify_all();
    }, Qt::QueuedConnection);

    const int readers = ReaderCount();
    state->Awake = readers;
    for (int i = 0; i < readers; ++i)
        state->Readers.emplace_back([state] { state->readerLoop(); });
}

TagScanner::~TagScanner()
{
    Shared *state = State.get();
    {
        const std::lock_guard lock(state->Lock);
        state->Stopping = true;
        state->WantedCover.clear();
    }
    state->Wake.notify_all();
    for (std::thread &reader : state->Readers)
        reader.join();
    state->CoverPool.clear();
    state->CoverPool.waitForDone();
    // Queued after every store the readers sent, so the cache takes them
    // all before it closes.
    QMetaObject::invokeMethod(state->CacheHome, [state] {
        state->Cache.reset();
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
    state->CacheThread.wait();
    delete state->CacheHome;
}

int TagScanner::ReaderCount() const
{
    return std::clamp(QThread::idealThreadCount() * ReadersPerCore, MinReaders, MaxReaders);
}

void TagScanner::Shared::putFirst(const QStringList &paths)
{
    // The rows on show before a scroll matter no more than the others.
    Urgent.clear();
    for (const QString &path : paths)
        if (Waiting.contains(path))
            Urgent.push_back(path);
}

void TagScanner::Request(const QStringList &paths, const QStringList &onShow)
{
    Shared *state = State.get();
    const std::lock_guard lock(state->Lock);
    state->Waiting.reserve(state->Waiting.size() + paths.size());
    for (const QString &path : paths) {
        if (path.isEmpty())
            continue;
        // One look into the set both finds a path already waiting and adds
        // a new one.
        const qsizetype waiting = state->Waiting.size();
        state->Waiting.insert(path);
        if (state->Waiting.size() != waiting)
            state->Queue.push_back(path);
    }
    if (!onShow.isEmpty())
        state->putFirst(onShow);
    if (state->Waiting.isEmpty() && state->Awake == 0) {
        state->postFinished();
        return;
    }
    state->Outstanding = true;
    state->Wake.notify_all();
}

void TagScanner::PruneCache(const QStringList &listed)
{
    Shared *state = State.get();
    // Queued behind the load, so the cache has answered from what it held
    // before anything is removed.
    QMetaObject::invokeMethod(state->CacheHome, [state, listed] {
        state->Cache->KeepOnly(QSet<QString>(listed.begin(), listed.end()));
    }, Qt::QueuedConnection);
}

void TagScanner::Prioritise(const QStringList &paths)
{
    Shared *state = State.get();
    const std::lock_guard lock(state->Lock);
    state->putFirst(paths);
    state->Wake.notify_all();
}

void TagScanner::RequestCover(const QString &path)
{
    Shared *state = State.get();
    {
        const std::lock_guard lock(state->Lock);
        state->WantedCover = path;
    }
    state->CoverPool.start([state, path] {
        {
            const std::lock_guard lock(state->Lock);
            if (state->WantedCover != path)
                return;
        }
        const Cover cover = ReadCover(path);
        TagScanner *owner = state->Owner;
        QMetaObject::invokeMethod(owner, [owner, path, cover] { emit owner->CoverRead(path, cover); },
                                  Qt::QueuedConnection);
    });
}
