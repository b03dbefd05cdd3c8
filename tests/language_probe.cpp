// A program started in a language by the language tests: it installs the
// translations as the program does and prints what came of it, one
// "key=value" line each.
#include <QApplication>
#include <QTextStream>
#include <QWidget>

#include "i18n/Language.h"
#include "i18n/LocaleText.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program's folder as the program would see it; by default this one.
    const QString programFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    const LanguageChoice choice = InstallTranslations(app, QLocale::system().uiLanguages(),
                                                      TranslationFolders(programFolder));
    QCoreApplication::processEvents();
    const auto direction = [](Qt::LayoutDirection d) { return d == Qt::RightToLeft ? "rtl" : "ltr"; };
    QWidget widget;
    QTextStream out(stdout);
    out << "translation=" << choice.Translation << '\n'
        << "direction=" << direction(QGuiApplication::layoutDirection()) << '\n'
        << "widget=" << direction(widget.layoutDirection()) << '\n'
        << "qt=" << QCoreApplication::translate("QPlatformTheme", "Cancel") << '\n'
        << "size=" << SizeText(58980000) << '\n'
        << "bytes=" << SizeText(1) << '\n'
        << "percent=" << PercentText(42) << '\n';
    return 0;
}
