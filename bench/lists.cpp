// Start-up and save times of the file list for long lists. Not a test: a
// person runs it and reads the figures (see bench/README.md).
//
//   build/bench/bench_lists [rows...]      default: 1000 10000 100000
//
// For each length it makes that many real (empty) files in a temporary
// folder, writes a list file naming them, and times, as the median of a few
// runs: building the window with the list loaded and shown; saving the list
// over the file that already holds it; saving it into a new file; and
// closing a window whose list changed (the save included). Then, in the
// window, sorting by the path (every name its own) and by the size, a
// click each as the header gives it, and a start-up that shows the list
// sorted by the path as the settings keep it.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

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

Figures measure(int rows)
{
    qmtest::AppFolder folder;
    QStringList paths;
    for (int i = 0; i < rows; ++i) {
        const QString path = folder.path() + QStringLiteral("song %1.aac").arg(i, 6, 10, QLatin1Char('0'));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // Sizes in another order than the names', in sparse files.
        file.resize(qint64(i) * 7919 % 100003);
        paths << path;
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
    figures.startUp = medianSeconds([&] { form.reset(); },
                                    [&] {
                                        form = std::make_unique<TAACForm>(dialogs, folder.executable());
                                        form->show();
                                        QApplication::processEvents();
                                    });
    if (form->RowCount() != rows) {
        std::fprintf(stderr, "the window lists %d rows of %d\n", form->RowCount(), rows);
        std::exit(1);
    }
    settle();
    std::vector<Time> up, down, back, size;
    for (int run = 0; run < Runs; ++run) {
        up.push_back(sortTime(*form, 0));
        down.push_back(sortTime(*form, 0));
        back.push_back(sortTime(*form, 0));
        size.push_back(sortTime(*form, 1));
        sortTime(*form, 1);
        sortTime(*form, 1);
    }
    for (std::vector<Time> *times : {&up, &down, &back, &size})
        std::sort(times->begin(), times->end(), [](const Time &l, const Time &r) { return l.wall < r.wall; });
    figures.pathUp = up[Runs / 2];
    figures.pathDown = down[Runs / 2];
    figures.listOrder = back[Runs / 2];
    figures.sizeUp = size[Runs / 2];
    QFile settings(SettingsFileNameFor(folder.listFile()));
    settings.open(QIODevice::WriteOnly);
    settings.write("[Window]\nSortColumn=path\n");
    settings.close();
    figures.startUpSorted = medianSeconds([&] { form.reset(); },
                                          [&] {
                                              form = std::make_unique<TAACForm>(dialogs, folder.executable());
                                              form->show();
                                              QApplication::processEvents();
                                          });
    form.reset();
    QFile::remove(settings.fileName());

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

    std::vector<int> lengths;
    for (int i = 1; i < argc; ++i)
        lengths.push_back(std::atoi(argv[i]));
    if (lengths.empty())
        lengths = {1000, 10000, 100000};

    std::printf("%8s  %10s %10s %10s %10s   %s\n", "rows", "start-up", "save", "save new", "close",
                "(seconds, median of 3; then microseconds per row)");
    std::vector<std::pair<int, Figures>> sorts;
    for (const int rows : lengths) {
        const Figures f = measure(rows);
        std::printf("%8d  %10.4f %10.4f %10.4f %10.4f   %6.1f %6.1f %6.1f %6.1f\n", rows, f.startUp, f.saveOver,
                    f.saveNew, f.close, 1e6 * f.startUp / rows, 1e6 * f.saveOver / rows, 1e6 * f.saveNew / rows,
                    1e6 * f.close / rows);
        std::fflush(stdout);
        sorts.push_back({rows, f});
    }
    std::printf("\n%8s  %16s %16s %16s %16s %14s   %s\n", "rows", "path up", "path down", "list order",
                "size up", "start sorted", "(sorts: ms wall (CPU), median of 3; start: seconds)");
    for (const auto &[rows, f] : sorts) {
        std::printf("%8d", rows);
        for (const Time &t : {f.pathUp, f.pathDown, f.listOrder, f.sizeUp})
            std::printf("  %6.1f (%6.1f)", 1e3 * t.wall, 1e3 * t.cpu);
        std::printf(" %14.4f\n", f.startUpSorted);
    }
    return 0;
}
