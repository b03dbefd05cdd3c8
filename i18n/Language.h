#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The language the program speaks, picked from the desktop's preferred
// languages at start.
struct LanguageChoice {
    // "de", "pt_BR", ...: the program's translation in use; empty when the
    // source texts (English) are shown.
    QString Translation;
    // The language whose texts are shown, or the first preferred one when
    // no translation fits: it decides the layout's direction.
    QLocale Locale = QLocale::c();
    Qt::LayoutDirection Direction = Qt::LeftToRight;
};

// The program's translations are named quavermill_<language>.qm.
inline const QString TranslationFilePrefix = QStringLiteral("quavermill_");

// Where the translations may lie, seen from the program's folder: beside it
// in the build tree (bin/translations/), and under share/ when installed
// (<prefix>/lib/quavermill/ -> <prefix>/share/quavermill/translations/).
QStringList TranslationFolders(const QString &programFolder);

// The first of the preferred languages (QLocale::uiLanguages() order) that
// the program can speak. English, or C, stops the search: its texts are the
// source texts. A language without a translation is passed over.
LanguageChoice ChooseLanguage(const QStringList &uiLanguages, const QStringList &folders);

// QUAVERMILL_PSEUDO_LOCALE set to anything but "" or "0".
bool PseudoLocaleRequested();

// Installs the program's translation and Qt's own (qtbase) for the desktop's
// language, or the pseudo-translation when asked for, and sets the layout's
// direction from the language, so that a right-to-left language mirrors the
// window even without a translation. Call once, right after the application
// object is made.
LanguageChoice InstallTranslations(QCoreApplication &app);
LanguageChoice InstallTranslations(QCoreApplication &app, const QStringList &uiLanguages,
                                   const QStringList &folders);
