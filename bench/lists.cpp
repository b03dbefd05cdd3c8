// Start-up and save times of the file list for long lists. Not a test: a
// person runs it and reads the figures (see bench/README.md).
//
//   build/bench/bench_lists [--keep FOLDER] [--sorts] [rows...]
//                                          default: 1000 10000 100000
//
// For each length it makes that many real (empty) files in a temporary
// folder, writes a list file naming them, and times, as the median of a few
// runs: building the window with the list loaded and shown; saving the list
// over the file that already holds it; saving it into a new file; and
// closing a window whose list changed (the save included). Then, in the
// window, sorting by the path (every name its own; the first click after a
// sort by another text column, which keeps nothing of the path's) and by
// the size, a click each as the header gives it, and a start-up that shows
// the list sorted by the path as the settings keep it.
//
// With --keep the files go into FOLDER/<rows>/ and stay there, with the tag
// cache the window fills, so that the next run finds them made and read.
// With --sorts only the sorts are timed, after one start-up.

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "app/AACUnit.h"
#include "filelist/ListFile.h"
#include "tests/WindowSupport.h"

namespace {

constexpr int Runs = 3;

// The folder of one length's files: a temporary one, or one that stays.
class BenchFolder {
public:
    explicit BenchFolder(const QString &kept, int rows)
    {
        if (kept.isEmpty())
            return;
        Kept = QDir(kept).absoluteFilePath(QString::number(rows)) + QLatin1Char('/');
        QDir().mkpath(Kept);
    }
    QString path() const { return Kept.isEmpty() ? Temporary.path() + QLatin1Char('/') : Kept; }
    QString executable() const { return path() + QStringLiteral("quavermill"); }
    QString listFile() const { return path() + QStringLiteral("quavermill.ini"); }

private:
    QTemporaryDir Temporary;
    QString Kept;
};

struct Options {
    QString keep;
    bool sortsOnly = false;
};

double medianSeconds(const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Time {
    double wall, cpu;
};

struct Figures {
    double startUp, saveOver, saveNew, close;
    Time pathUp, pathDown, listOrder, sizeUp;
    double startUpSorted;
    // Typing into the filter field, a key at a time: the slowest key, and
    // clearing the field again.
    Time filterKey, filterClear;
    // The longest the window's event loop went without a turn while the tag
    // scanner read the list, in seconds: with an empty cache and a full one.
    double pauseCold, pauseWarm;
};

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Lets the window's tag scanner finish with the new list (empty files, read
// and found without tags), so that what a sort costs is not mixed with it:
// until the process spends less than 5% of a core over a fifth of a second.
void settle()
{
    constexpr double Quiet = 0.01;
    for (int turn = 0; turn < 600; ++turn) {
        const double before = processCpuSeconds();
        QElapsedTimer window;
        window.start();
        while (window.elapsed() < 200)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (processCpuSeconds() - before < Quiet)
            return;
    }
}

// The longest time between two turns of the event loop, as a timer of
// 5 ms sees them, from a window's start until its tag scanner has finished.
double longestPause(const std::function<void()> &start)
{
    start();
    QElapsedTimer sinceLast;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceLast.nsecsElapsed());
        sinceLast.restart();
    });
    sinceLast.start();
    ticks.start();
    settle();
    return longest / 1e9;
}

// One header click's sort in the window, with the view laid out again.
Time sortTime(TAACForm &form, int column)
{
    QElapsedTimer timer;
    const double cpu = processCpuSeconds();
    timer.start();
    form.ListViewColumnClick(column);
    QApplication::processEvents();
    return {timer.nsecsElapsed() / 1e9, processCpuSeconds() - cpu};
}

Figures measure(int rows, const Options &options)
{
    const BenchFolder folder(options.keep, rows);
    QStringList paths;
    for (int i = 0; i < rows; ++i) {
        const QString path = folder.path() + QStringLiteral("song %1.aac").arg(i, 6, 10, QLatin1Char('0'));
        paths << path;
        // A kept file stays as it was, for the tag cache to know it.
        if (QFileInfo::exists(path))
            continue;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // Sizes in another order than the names', in sparse files.
        file.resize(qint64(i) * 7919 % 100003);
    }
    QString error;
    if (!SaveAudioList(folder.listFile(), paths, &error)) {
        std::fprintf(stderr, "can't write the list file: %s\n", qPrintable(error));
        std::exit(1);
    }
    QFile file(folder.listFile());
    file.open(QIODevice::ReadOnly);
    const QByteArray listed = file.readAll();
    file.close();

    qmtest::ScriptedDialogs dialogs;
    std::unique_ptr<TAACForm> form;
    Figures figures{};
    const auto start = [&] {
        form = std::make_unique<TAACForm>(dialogs, folder.executable());
        form->show();
        QApplication::processEvents();
    };
    if (options.sortsOnly)
        start();
    else
        figures.startUp = medianSeconds([&] { form.reset(); }, start);
    if (form->RowCount() != rows) {
        std::fprintf(stderr, "the window lists %d rows of %d\n", form->RowCount(), rows);
        std::exit(1);
    }
    settle();
    if (!options.sortsOnly) {
        form.reset();
        for (const char *cache : {"tags.sqlite", "tags.sqlite-wal", "tags.sqlite-shm"})
            QFile::remove(folder.path() + QLatin1String(cache));
        figures.pauseCold = longestPause(start);
        form.reset();
        figures.pauseWarm = longestPause(start);
    }
    std::vector<Time> up, down, back, size;
    for (int run = 0; run < Runs; ++run) {
        // A sort by the title, and back, so that the path's first click
        // finds none of its work kept from the run before.
        sortTime(*form, 2);
        sortTime(*form, 2);
        sortTime(*form, 2);
        up.push_back(sortTime(*form, 0));
        down.push_back(sortTime(*form, 0));
        back.push_back(sortTime(*form, 0));
        size.push_back(sortTime(*form, 1));
        sortTime(*form, 1);
        sortTime(*form, 1);
    }
    // Typing a file's name into the filter field, key by key, then a text
    // that no row holds, each key with the view laid out again.
    auto *filter = form->findChild<QLineEdit *>(QStringLiteral("FilterEdit"));
    const auto typed = [&](const QString &text) {
        QElapsedTimer timer;
        const double cpu = processCpuSeconds();
        timer.start();
        filter->setText(text);
        QApplication::processEvents();
        return Time{timer.nsecsElapsed() / 1e9, processCpuSeconds() - cpu};
    };
    std::vector<Time> keys, clears;
    for (int run = 0; run < Runs; ++run) {
        Time slowest{};
        const QString name = QStringLiteral("song 001234");
        for (qsizetype length = 1; length <= name.size(); ++length) {
            const Time t = typed(name.left(length));
            if (t.wall > slowest.wall)
                slowest = t;
        }
        clears.push_back(typed(QString()));
        for (const QString &text : {QStringLiteral("z"), QStringLiteral("zz")}) {
            const Time t = typed(text);
            if (t.wall > slowest.wall)
                slowest = t;
        }
        keys.push_back(slowest);
        clears.push_back(typed(QString()));
    }
    for (std::vector<Time> *times : {&up, &down, &back, &size, &keys, &clears})
        std::sort(times->begin(), times->end(), [](const Time &l, const Time &r) { return l.wall < r.wall; });
    figures.pathUp = up[Runs / 2];
    figures.pathDown = down[Runs / 2];
    figures.listOrder = back[Runs / 2];
    figures.sizeUp = size[Runs / 2];
    figures.filterKey = keys[Runs / 2];
    figures.filterClear = clears[clears.size() / 2];
    QFile settings(SettingsFileNameFor(folder.listFile()));
    settings.open(QIODevice::WriteOnly);
    settings.write("[Window]\nSortColumn=path\n");
    settings.close();
    if (!options.sortsOnly)
        figures.startUpSorted = medianSeconds([&] { form.reset(); }, start);
    form.reset();
    QFile::remove(settings.fileName());
    if (options.sortsOnly)
        return figures;

    const QString other = folder.path() + QStringLiteral("other.ini");
    const QString extra = folder.path() + QStringLiteral("one more.aac");
    QFile(extra).open(QIODevice::WriteOnly);
    figures.saveOver = medianSeconds([&] {
                                         file.open(QIODevice::WriteOnly | QIODevice::Truncate);
                                         file.write(listed);
                                         file.close();
                                     },
                                     [&] { SaveAudioList(folder.listFile(), paths, &error); });
    figures.saveNew = medianSeconds([&] { QFile::remove(other); },
                                    [&] { SaveAudioList(other, paths, &error); });
    figures.close = medianSeconds(
        [&] {
            // The list as it was, and one row more, so that closing saves it.
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(listed);
            file.close();
            form = std::make_unique<TAACForm>(dialogs, folder.executable());
            form->AddFile(extra, false);
        },
        [&] { form.reset(); });
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("SDL_AUDIODRIVER", qgetenv("SDL_AUDIODRIVER").isEmpty() ? "dummy" : qgetenv("SDL_AUDIODRIVER"));
    QApplication app(argc, argv);

    Options options;
    std::vector<int> lengths;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--keep" && i + 1 < argc)
            options.keep = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--sorts")
            options.sortsOnly = true;
        else
            lengths.push_back(std::atoi(argv[i]));
    }
    if (lengths.empty())
        lengths = {1000, 10000, 100000};

    if (!options.sortsOnly)
        std::printf("%8s  %10s %10s %10s %10s   %s\n", "rows", "start-up", "save", "save new", "close",
                    "(seconds, median of 3; then microseconds per row)");
    std::vector<std::pair<int, Figures>> sorts;
    for (const int rows : lengths) {
        const Figures f = measure(rows, options);
        sorts.push_back({rows, f});
        if (options.sortsOnly)
            continue;
        std::printf("%8d  %10.4f %10.4f %10.4f %10.4f   %6.1f %6.1f %6.1f %6.1f\n", rows, f.startUp, f.saveOver,
                    f.saveNew, f.close, 1e6 * f.startUp / rows, 1e6 * f.saveOver / rows, 1e6 * f.saveNew / rows,
                    1e6 * f.close / rows);
        std::fflush(stdout);
    }
    std::printf("\n%8s  %16s %16s %16s %16s %14s   %s\n", "rows", "path up", "path down", "list order",
                "size up", "start sorted", "(sorts: ms wall (CPU), median of 3; start: seconds)");
    for (const auto &[rows, f] : sorts) {
        std::printf("%8d", rows);
        for (const Time &t : {f.pathUp, f.pathDown, f.listOrder, f.sizeUp})
            std::printf("  %6.1f (%6.1f)", 1e3 * t.wall, 1e3 * t.cpu);
        std::printf(" %14.4f\n", f.startUpSorted);
    }
    if (!options.sortsOnly) {
        std::printf("\n%8s  %12s %12s   %s\n", "rows", "empty cache", "full cache",
                    "(longest pause of the event loop while the tags are read: ms)");
        for (const auto &[rows, f] : sorts)
            std::printf("%8d  %12.1f %12.1f\n", rows, 1e3 * f.pauseCold, 1e3 * f.pauseWarm);
    }
    std::printf("\n%8s  %16s %16s   %s\n", "rows", "slowest key", "clear",
                "(filter: ms wall (CPU), median of 3)");
    for (const auto &[rows, f] : sorts) {
        std::printf("%8d", rows);
        for (const Time &t : {f.filterKey, f.filterClear})
            std::printf("  %6.1f (%6.1f)", 1e3 * t.wall, 1e3 * t.cpu);
        std::printf("\n");
    }
    return 0;
}
