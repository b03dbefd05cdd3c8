// The program's AAC to MP3 as a user meets it: from the click on the button
// to the window being idle again, with the build's real decoder and encoder,
// which the window starts and looks at twice a second as it always does.
// Not a test: bench/codecs.sh runs it beside ffmpeg (see bench/README.md).
//
//   build/bench/bench_convert SOURCE.aac TARGET.mp3
//
// Prints the seconds from the click to idle. TARGET is replaced if it exists.
// QUAVERMILL_THREADS reaches the encoder through the environment.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "app/AACUnit.h"
#include "bench/BenchSupport.h"
#include "tests/WindowSupport.h"

using qmbench::fail;

int main(int argc, char **argv)
{
    qmbench::use_headless_defaults();
    QApplication app(argc, argv);
    if (argc != 3)
        return fail("usage: bench_convert SOURCE.aac TARGET.mp3");
    const QString source = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString target = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return fail("can't replace", target);

    qmtest::AppFolder folder;
    qmtest::ScriptedDialogs dialogs;
    const std::unique_ptr<TAACForm> form = qmbench::open_window(folder, dialogs);
    if (!form)
        return 1;
    form->AddFile(source, true);
    if (!form->FindFile(source))
        return fail("the window did not list", source);
    dialogs.fileAnswers = {target};

    QElapsedTimer clock;
    clock.start();
    form->AACtoMP3ToolButtonClick();
    qmbench::wait_until_idle(*form);
    const double seconds = clock.nsecsElapsed() / 1e9;

    if (!dialogs.messages().empty())
        return fail("the window said", dialogs.messages().front().text);
    if (QFileInfo(target).size() == 0)
        return fail("no MP3 came out", target);
    std::printf("%.3f\n", seconds);
    return 0;
}
