#include <QApplication>
#include <QCommandLineParser>

#include "app/AACUnit.h"
#include "app/AddFiles.h"
#include "app/Dialogs.h"
#include "app/Icons.h"
#include "app/Shutdown.h"
#include "app/SingleInstance.h"
#include "i18n/Language.h"

#ifndef QUAVERMILL_APP_ID
#define QUAVERMILL_APP_ID "quavermill"
#endif

namespace {

// The files named on the command line, as absolute paths. Options are not
// files: "--" ends them, so "-- -x.aac" (or "./-x.aac") names a file.
QStringList commandLineFiles(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("main", "Keeps a list of AAC files, plays them, "
                                                                         "and converts between AAC and MP3."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"), QCoreApplication::translate("main", "AAC files to add to the list."),
                                 QStringLiteral("[files...]"));
    parser.process(app);   // ends the program for --help, --version and unknown options
    return CommandLinePaths(parser.positionalArguments());
}

// --help and --version need no display.
bool asksForInformationOnly(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--")
            return false;
        if (argument == "-h" || argument == "--help" || argument == "-v" || argument == "--version")
            return true;
    }
    return false;
}

void describeProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quavermill"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
}

} // namespace

int main(int argc, char *argv[])
{
    // First of all, so that a signal at any later moment ends the program
    // in order.
    CatchTerminationSignals();

    if (asksForInformationOnly(argc, argv)) {
        QCoreApplication core(argc, argv);
        InstallTranslations(core);
        describeProgram();
        commandLineFiles(core);
        return 0;
    }

    QApplication app(argc, argv);
    InstallTranslations(app);
    describeProgram();
    QApplication::setDesktopFileName(QStringLiteral(QUAVERMILL_APP_ID));
    QApplication::setWindowIcon(ProgramIcon());
    WatchTerminationSignals();

    const QStringList files = commandLineFiles(app);
    // Before the window exists, so that a second window never loads, and
    // later overwrites, the list that the running one keeps.
    SingleInstance instance;
    switch (instance.Claim(files)) {
    case SingleInstance::Outcome::HandedOver:
        return 0;
    case SingleInstance::Outcome::NotTaken:
        return TerminationRequested() ? 0 : 1;
    case SingleInstance::Outcome::Alone:
        break;
    }
    if (TerminationRequested())
        return 0;

    QtDialogs dialogs;
    TAACForm form(dialogs);
    dialogs.SetOwner(&form);
    InstallShutdownHandlers(form);
    if (TerminationRequested())
        return 0;   // ended in order while it started

    form.AddFiles(files, TAACForm::FileOrigin::Received);
    instance.SetReceiver([&form](const QStringList &paths) {
        form.AddFiles(paths, TAACForm::FileOrigin::Received);
        form.BringToFront();
    });
    form.show();
    // The desktop's media keys and controls, where there is a session bus.
    form.RegisterMediaControls();
    return app.exec();
}
