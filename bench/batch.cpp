// Many files to MP3 as a user does it: every AAC file of a folder listed in
// the real window, Ctrl+A, AAC to MP3 and one folder, with the build's real
// components; timed from the click until the window is idle again.
// Not a test: bench/batch.sh runs it beside ffmpeg (see bench/README.md).
//
//   build/bench/bench_batch SOURCE_FOLDER TARGET_FOLDER
//
// Prints one line: seconds from the click to idle, CPU seconds of the
// window and of its children (user + system), the largest resident size of
// the window and of any one child (KiB), and how many MP3 files came out.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTreeView>

#include <cstdio>
#include <sys/resource.h>

#include "app/AACUnit.h"
#include "bench/BenchSupport.h"
#include "tests/WindowSupport.h"

using qmbench::fail;

namespace {

double seconds(const timeval &t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qmbench::use_headless_defaults();
    QApplication app(argc, argv);
    if (argc != 3)
        return fail("usage: bench_batch SOURCE_FOLDER TARGET_FOLDER");
    const QString sourceFolder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString target = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QDir().mkpath(target);
    if (!QDir(target).entryList(QDir::Files).isEmpty())
        return fail("the target folder is not empty", target);

    qmtest::AppFolder folder;
    qmtest::ScriptedDialogs dialogs;
    const std::unique_ptr<TAACForm> form = qmbench::open_window(folder, dialogs);
    if (!form)
        return 1;
    QStringList sources;
    for (const QString &name : QDir(sourceFolder).entryList({QStringLiteral("*.aac")}, QDir::Files, QDir::Name))
        sources << sourceFolder + QLatin1Char('/') + name;
    form->AddFiles(sources);
    if (form->RowCount() != sources.size() || sources.isEmpty())
        return fail("the window did not list the files of", sourceFolder);
    form->findChild<QTreeView *>(QStringLiteral("ListView"))->selectAll();   // Ctrl+A
    dialogs.folderAnswers = {target};

    QElapsedTimer clock;
    clock.start();
    form->AACtoMP3ToolButtonClick();
    qmbench::wait_until_idle(*form);
    const double wall = static_cast<double>(clock.nsecsElapsed()) / 1e9;

    if (!dialogs.messages().empty())
        return fail("the window said", dialogs.messages().front().text + QLatin1Char(' ') + dialogs.messages().front().detail);
    rusage self {}, children {};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    const auto made = QDir(target).entryList({QStringLiteral("*.mp3")}, QDir::Files).size();
    std::printf("%.3f %.2f %.2f %ld %ld %lld\n", wall, seconds(self.ru_utime) + seconds(self.ru_stime),
                seconds(children.ru_utime) + seconds(children.ru_stime), self.ru_maxrss, children.ru_maxrss,
                static_cast<long long>(made));
    return made == sources.size() ? 0 : fail("not every file came out");
}
