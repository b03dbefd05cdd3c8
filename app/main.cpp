#include <QApplication>

#include "app/AACUnit.h"
#include "app/Dialogs.h"
#include "app/Icons.h"
#include "app/Shutdown.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quavermill"));
    QApplication::setWindowIcon(ProgramIcon());

    QtDialogs dialogs;
    TAACForm form(dialogs);
    dialogs.SetOwner(&form);
    InstallShutdownHandlers(form);

    form.show();
    return app.exec();
}
