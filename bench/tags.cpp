// The list's tag columns on long lists. Not a test: a person runs it and
// reads the figures (see bench/README.md).
//
//   build/bench/bench_tags [FOLDER]
//
// Makes 10,000 small tagged files (.m4a and .mp3, one in ten with a cover)
// and 90,000 hard links to them under other names, in FOLDER (kept for the
// next run) or in a temporary folder, then measures:
//   - reading the tags of 10,000 and of 100,000 files with an empty cache,
//     and again with the cache that the first read filled;
//   - appending 100,000 rows to the model, as a list file loads;
//   - filtering and sorting 100,000 rows;
//   - the bytes each row costs, with and without its tags.

#include "filelist/FileListModel.h"
#include "filelist/FileListProxy.h"
#include "filelist/TagScanner.h"
#include "tests/tag_fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace tag_fixtures;

namespace {

constexpr int DistinctFiles = 10000;
constexpr int LinksPerFile = 10;
constexpr int CoverEvery = 10;
constexpr size_t CoverBytes = 30000;
constexpr double SecondsOfAudio = 0.2;
constexpr int Runs = 5;
// The rows a window shows at once, which it asks for first.
constexpr int RowsOnShow = 40;

// A tagged file whose texts hold runs of zeros that each copy overwrites
// with its own number, so that 10,000 files with different tags cost one
// TagLib save per kind.
struct Template {
    QByteArray bytes;
    qsizetype titleAt, artistAt, albumAt;
    QString suffix;
};

Template MakeTemplate(const QString &folder, Container container, bool cover, int id3Version)
{
    const QString path = folder + QStringLiteral("/template");
    write_audio(path.toStdString(), container, SecondsOfAudio);
    Tags tags{ "Title 000000", "Artist 0000", "Album 000", {} };
    if (cover)
        tags.pictures.push_back({ fake_jpeg(CoverBytes) });
    if (container == Container::M4a)
        tag_mp4(path.toStdString(), tags);
    else
        tag_id3v2(path.toStdString(), tags, id3Version);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    Template t{ file.readAll(), 0, 0, 0, container == Container::M4a ? QStringLiteral(".m4a") : QStringLiteral(".mp3") };
    file.remove();
    t.titleAt = t.bytes.indexOf("Title 000000") + 6;
    t.artistAt = t.bytes.indexOf("Artist 0000") + 7;
    t.albumAt = t.bytes.indexOf("Album 000") + 6;
    return t;
}

void Patch(QByteArray &bytes, qsizetype at, int value, int digits)
{
    const QByteArray text = QByteArray::number(value).rightJustified(digits, '0');
    bytes.replace(at, digits, text);
}

// The paths of the distinct files and of all files, links included.
struct Files {
    QStringList distinct;
    QStringList all;
};

Files MakeFiles(const QString &folder)
{
    Files files;
    const QString marker = folder + QStringLiteral("/.complete");
    const bool made = QFile::exists(marker);
    std::vector<Template> templates;
    if (!made) {
        std::fprintf(stderr, "making %d files and %d links in %s\n", DistinctFiles,
                     DistinctFiles * (LinksPerFile - 1), qPrintable(folder));
        templates.push_back(MakeTemplate(folder, Container::M4a, false, 4));
        templates.push_back(MakeTemplate(folder, Container::M4a, true, 4));
        templates.push_back(MakeTemplate(folder, Container::Mp3, false, 3));
        templates.push_back(MakeTemplate(folder, Container::Mp3, true, 4));
    }
    for (int i = 0; i < DistinctFiles; ++i) {
        const bool m4a = i % 2 == 0;
        const bool cover = i % CoverEvery == 0 || i % CoverEvery == 1;
        const QString suffix = m4a ? QStringLiteral(".m4a") : QStringLiteral(".mp3");
        const QString path = QStringLiteral("%1/song %2%3").arg(folder).arg(i, 6, 10, QLatin1Char('0')).arg(suffix);
        if (!made) {
            Template &t = templates[size_t((m4a ? 0 : 2) + (cover ? 1 : 0))];
            Patch(t.bytes, t.titleAt, i, 6);
            Patch(t.bytes, t.artistAt, i % 1000, 4);
            Patch(t.bytes, t.albumAt, i % 100, 3);
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly) || out.write(t.bytes) != t.bytes.size()) {
                std::fprintf(stderr, "can't write %s\n", qPrintable(path));
                std::exit(1);
            }
        }
        files.distinct << path;
        files.all << path;
        for (int k = 1; k < LinksPerFile; ++k) {
            const QString link = QStringLiteral("%1/song %2 (%3)%4").arg(folder).arg(i, 6, 10, QLatin1Char('0')).arg(k).arg(suffix);
            if (!made)
                ::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData());
            files.all << link;
        }
    }
    if (!made)
        QFile(marker).open(QIODevice::WriteOnly);
    return files;
}

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

void Fill(FileListModel &list, const QStringList &paths)
{
    for (const QString &path : paths)
        list.Append(path, QStringLiteral("6.00 KB"), 6000);
}

struct ScanFigures {
    double firstBatch = 0;
    double finished = 0;
    double cpu = 0;
    double request = 0;   // the window's own time in Request and Prioritise
};

// Reads the tags of every path into a model as the window would, from the
// request to the scanner's Finished, with the first rows on show.
ScanFigures Scan(const QString &cacheFolder, const QStringList &paths)
{
    FileListModel list;
    Fill(list, paths);
    ScanFigures figures;
    const double cpuBefore = CpuSeconds();
    QElapsedTimer timer;
    timer.start();
    TagScanner scanner(cacheFolder);
    QEventLoop loop;
    QObject::connect(&scanner, &TagScanner::TagsRead, &list, [&](const QList<TagRecord> &batch) {
        if (figures.firstBatch == 0)
            figures.firstBatch = timer.nsecsElapsed() / 1e9;
        list.SetTags(batch);
    });
    QObject::connect(&scanner, &TagScanner::Finished, &loop, &QEventLoop::quit);
    QElapsedTimer request;
    request.start();
    const QStringList all = list.Paths();
    scanner.Request(all);
    scanner.Prioritise(all.mid(0, RowsOnShow));
    figures.request = request.nsecsElapsed() / 1e6;
    loop.exec();
    figures.finished = timer.nsecsElapsed() / 1e9;
    figures.cpu = CpuSeconds() - cpuBefore;
    return figures;
}

// Wall-clock and CPU milliseconds of work, the median of Runs runs each;
// prepare runs before each, untimed.
std::pair<double, double> Median(const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int run = 0; run < Runs; ++run) {
        prepare();
        const double cpuBefore = CpuSeconds();
        QElapsedTimer timer;
        timer.start();
        work();
        wall.push_back(timer.nsecsElapsed() / 1e6);
        cpu.push_back((CpuSeconds() - cpuBefore) * 1e3);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return { wall[wall.size() / 2], cpu[cpu.size() / 2] };
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::unique_ptr<QTemporaryDir> temporary;
    QString folder;
    if (argc > 1) {
        folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
        QDir().mkpath(folder);
    } else {
        temporary = std::make_unique<QTemporaryDir>();
        folder = temporary->path();
    }
    const Files files = MakeFiles(folder);
    QTemporaryDir caches;

    std::printf("reading tags, seconds: first batch / all answered (CPU time)\n");
    for (const QStringList *paths : { &files.distinct, &files.all }) {
        const QString cache = caches.filePath(QString::number(paths->size()));
        const ScanFigures cold = Scan(cache, *paths);
        const ScanFigures warm = Scan(cache, *paths);
        std::printf("  %6lld files   empty cache %.3f / %.3f (%.3f)   filled cache %.3f / %.3f (%.3f)"
                    "   the request itself %.1f ms\n",
                    static_cast<long long>(paths->size()), cold.firstBatch, cold.finished, cold.cpu,
                    warm.firstBatch, warm.finished, warm.cpu, warm.request);
        std::fflush(stdout);
    }

    const size_t before = HeapInUse();
    FileListModel list;
    QElapsedTimer timer;
    timer.start();
    Fill(list, files.all);
    const double append = timer.nsecsElapsed() / 1e6;
    FileListProxy view(&list);
    const size_t untagged = HeapInUse();
    {
        TagScanner scanner(caches.filePath(QString::number(files.all.size())));
        QEventLoop loop;
        QObject::connect(&scanner, &TagScanner::TagsRead, &list, &FileListModel::SetTags);
        QObject::connect(&scanner, &TagScanner::Finished, &loop, &QEventLoop::quit);
        scanner.Request(list.Paths());
        loop.exec();
    }
    const size_t tagged = HeapInUse();
    const double rows = list.Count();
    std::printf("\n%d rows: appended in %.1f ms; %.0f bytes per row with no tags, %.0f more with them\n",
                list.Count(), append, (untagged - before) / rows, (double(tagged) - double(untagged)) / rows);

    std::printf("\nfilter, ms per key, wall (CPU), median of %d\n", Runs);
    for (const char *key : { "title 0042", "artist 0042", "émile", "song 000123 (4)", "m4a", "zzz" }) {
        const QString text = QString::fromUtf8(key);
        const auto [wall, cpu] = Median([&] { view.SetFilterText(QString()); }, [&] { view.SetFilterText(text); });
        std::printf("  %-18s %7.1f (%5.1f)   %d rows\n", key, wall, cpu, view.rowCount());
    }
    view.SetFilterText(QString());

    std::printf("\nsort, ms, wall (CPU), median of %d\n", Runs);
    const std::pair<int, const char *> columns[] = {
        { FileListModel::PathColumn, "path" }, { FileListModel::SizeColumn, "size" },
        { FileListModel::TitleColumn, "title" }, { FileListModel::ArtistColumn, "artist" },
        { FileListModel::LengthColumn, "length" }, { -1, "list order" },
    };
    for (const auto &[column, name] : columns) {
        Qt::SortOrder order = Qt::AscendingOrder;
        const auto [wall, cpu] = Median([] {}, [&] {
            view.sort(column, order);
            order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        });
        std::printf("  %-18s %7.1f (%5.1f)\n", name, wall, cpu);
    }
    return 0;
}
