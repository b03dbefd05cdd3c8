// Start-up and save times of the file list for long lists. Not a test: a
// person runs it and reads the figures (see bench/README.md).
//
//   build/bench/bench_lists [rows...]      default: 1000 10000 100000
//
// For each length it makes that many real (empty) files in a temporary
// folder, writes a list file naming them, and times, as the median of a few
// runs: building the window with the list loaded and shown; saving the list
// over the file that already holds it; saving it into a new file; and
// closing a window whose list changed (the save included).

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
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

struct Figures {
    double startUp, saveOver, saveNew, close;
};

Figures measure(int rows)
{
    qmtest::AppFolder folder;
    QStringList paths;
    for (int i = 0; i < rows; ++i) {
        const QString path = folder.path() + QStringLiteral("song %1.aac").arg(i, 6, 10, QLatin1Char('0'));
        QFile(path).open(QIODevice::WriteOnly);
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
    for (const int rows : lengths) {
        const Figures f = measure(rows);
        std::printf("%8d  %10.4f %10.4f %10.4f %10.4f   %6.1f %6.1f %6.1f %6.1f\n", rows, f.startUp, f.saveOver,
                    f.saveNew, f.close, 1e6 * f.startUp / rows, 1e6 * f.saveOver / rows, 1e6 * f.saveNew / rows,
                    1e6 * f.close / rows);
        std::fflush(stdout);
    }
    return 0;
}
