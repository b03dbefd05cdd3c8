#include "i18n/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "i18n/PseudoTranslator.h"

namespace {

const QString TranslationsFolder = QStringLiteral("translations");
const QString InstalledTranslationsFolder = QStringLiteral("../../share/quavermill/translations");
const QString QtTranslationPrefix = QStringLiteral("qtbase_");
const QString QmSuffix = QStringLiteral(".qm");
const char *const PseudoLocaleVariable = "QUAVERMILL_PSEUDO_LOCALE";

bool speaksSourceTexts(const QLocale &locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::C;
}

// The translation file's language for a locale, trying the most specific
// name first: "pt_BR" before "pt", so that Portugal's Portuguese never gets
// Brazil's, and "zh_CN" only for Simplified Chinese.
QStringList candidateNames(const QLocale &locale)
{
    QStringList names;
    const QString language = QLocale::languageToCode(locale.language());
    if (locale.territory() != QLocale::AnyTerritory)
        names << language + QLatin1Char('_') + QLocale::territoryToCode(locale.territory());
    names << language;
    return names;
}

QString findTranslation(const QLocale &locale, const QStringList &folders)
{
    for (const QString &name : candidateNames(locale)) {
        for (const QString &folder : folders) {
            if (QFileInfo(QDir(folder).filePath(TranslationFilePrefix + name + QmSuffix)).isFile())
                return name;
        }
    }
    return QString();
}

bool install(QCoreApplication &app, const QString &file)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(file) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

// Qt's own texts (its dialogs and standard buttons) in the same language as
// ours; a mix of two languages in one dialog reads worse than English.
void installQtTranslation(QCoreApplication &app, const QString &name)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QString candidate = name;
    while (!candidate.isEmpty()) {
        const QString file = QDir(folder).filePath(QtTranslationPrefix + candidate + QmSuffix);
        if (QFileInfo(file).isFile() && install(app, file))
            return;
        const qsizetype cut = candidate.lastIndexOf(QLatin1Char('_'));
        candidate = cut > 0 ? candidate.left(cut) : QString();
    }
}

} // namespace

QStringList TranslationFolders(const QString &programFolder)
{
    const QDir dir(programFolder);
    return {QDir::cleanPath(dir.filePath(TranslationsFolder)),
            QDir::cleanPath(dir.filePath(InstalledTranslationsFolder))};
}

LanguageChoice ChooseLanguage(const QStringList &uiLanguages, const QStringList &folders)
{
    LanguageChoice choice;
    bool first = true;
    for (const QString &uiLanguage : uiLanguages) {
        const QLocale locale(uiLanguage);
        if (first) {
            choice.Locale = locale;
            choice.Direction = locale.textDirection();
            first = false;
        }
        if (speaksSourceTexts(locale))
            break;
        const QString name = findTranslation(locale, folders);
        if (!name.isEmpty()) {
            choice.Translation = name;
            choice.Locale = locale;
            choice.Direction = locale.textDirection();
            break;
        }
    }
    return choice;
}

bool PseudoLocaleRequested()
{
    const QByteArray value = qgetenv(PseudoLocaleVariable);
    return !value.isEmpty() && value != "0";
}

LanguageChoice InstallTranslations(QCoreApplication &app, const QStringList &uiLanguages,
                                   const QStringList &folders)
{
    LanguageChoice choice = ChooseLanguage(uiLanguages, folders);
    if (PseudoLocaleRequested()) {
        choice.Translation.clear();
        QCoreApplication::installTranslator(new PseudoTranslator(&app));
    } else if (!choice.Translation.isEmpty()) {
        bool installed = false;
        for (const QString &folder : folders) {
            const QString file = QDir(folder).filePath(TranslationFilePrefix + choice.Translation + QmSuffix);
            if (QFileInfo(file).isFile() && install(app, file)) {
                installed = true;
                break;
            }
        }
        // A file that does not load (damaged, say) leaves the source texts.
        if (installed)
            installQtTranslation(app, choice.Translation);
        else
            choice.Translation.clear();
    }
    // Set explicitly, after the translators: Qt would otherwise take the
    // direction from its own translation alone, and there is none for many
    // right-to-left languages that the desktop may speak.
    if (qobject_cast<QGuiApplication *>(&app))
        QGuiApplication::setLayoutDirection(choice.Direction);
    return choice;
}

LanguageChoice InstallTranslations(QCoreApplication &app)
{
    return InstallTranslations(app, QLocale::system().uiLanguages(),
                               TranslationFolders(QCoreApplication::applicationDirPath()));
}
