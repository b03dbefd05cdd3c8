// The program's languages: the choice of translation, the pseudo-locale and
// the walk that finds texts it did not reach, the texts of sizes, times and
// percentages, a start in a language as a separate process (from the build
// tree and as installed), and lupdate's verdict on the shipped translations.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include "filelist/FileSize.h"
#include "filelist/LengthText.h"
#include "filelist/ListFile.h"
#include "i18n/Language.h"
#include "i18n/LocaleText.h"
#include "i18n/PseudoTranslator.h"
#include "settings/Settings.h"
#include "tests/PseudoLocaleWalk.h"

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, and QString lives in the global namespace,
// so the function must stay outside the unnamed namespace below. Without it a failed comparison
// would not show the text as a readable quoted string.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The macro is joined to the literal beside it before compilation proper, so the build has to
// define it as a quoted string.
const QString BuiltTranslations = QStringLiteral(QM_BIN_DIR "/translations");
// One comma-separated definition from the build drives all the loops over languages here, so a
// language added there is checked without a change to the tests.
const QStringList ShippedLanguages = QStringLiteral(QM_LANGUAGES).split(QLatin1Char(','));

// Installs a translator for the life of a test.
class Translation {
public:
    // Takes ownership of the translator, which must come from new. A QCoreApplication has to exist
    // by now.
    explicit Translation(QTranslator *translator) : Translator(translator)
    {
        // Qt asks the translator installed last first, so this one takes precedence for as long as
        // the object lives.
        QCoreApplication::installTranslator(Translator);
    }
    ~Translation()
    {
        // Removal comes before the delete, so that the application holds no pointer to a dead
        // translator.
        QCoreApplication::removeTranslator(Translator);
        delete Translator;
    }
    // A copy would remove and delete the same translator twice. With no move either, a
    // std::optional has to build its Translation in place with emplace.
    Translation(const Translation &) = delete;
    Translation &operator=(const Translation &) = delete;

private:
    QTranslator *Translator;
};

// The caller owns the result, and the tests hand it straight to a Translation.
QTranslator *shippedTranslator(const QString &language)
{
    auto *translator = new QTranslator;
    // The ASSERT macros return without a value and cannot be used in a function that returns one.
    // After a failed load the test is marked as failed but goes on with an empty translator.
    EXPECT_TRUE(translator->load(QDir(BuiltTranslations).filePath(TranslationFilePrefix + language + ".qm")))
        << language.toStdString();
    return translator;
}

// ---- The pseudo-locale ----

TEST(PseudoLocale, WrapsAccentsAndLengthensButKeepsWhatMustStay)
{
    // The dots in these cases number one for each three characters, rounded up: "Add" has 3 and
    // gets 1, "&Add" has 4 and gets 2. Tags are left out of the count: "<b>Stop</b> &amp; go" gets
    // 5 dots for the 13 characters outside its tags. A change to the padding rule means a change
    // to these expectations.
    const struct {
        QString source;
        QString pseudo;
    } cases[] = {
        {"Add", "⟦Ådd·⟧"},
        {"&Add", "⟦&Add··⟧"},                                     // the accelerator's key stays
        {"Fish && Chips", "⟦Fîšh && Çhîpš·····⟧"},                // an ampersand stays one
        {"Cannot open %1", "⟦Çáññöt öpéñ %1·····⟧"},
        {"%n file(s)", "⟦%n fîlé(š)····⟧"},
        {"%L1 of %L2", "⟦%L1 öf %L2····⟧"},
        {"%p% — %1 left", "⟦%p% — %1 léft·····⟧"},                   // the progress bar's own marker
        {"<b>Stop</b> &amp; go", "⟦<b>Štöp</b> &amp; gö·····⟧"},     // tags and entities in rich text
        {"1:23", "⟦1:23⟧"},                                       // nothing to lengthen
    };
    for (const auto &c : cases)
        EXPECT_EQ(PseudoTranslate(c.source), c.pseudo) << c.source.toStdString();

    // About a third longer, whatever the length.
    for (const QString &text : {QStringLiteral("OK"), QStringLiteral("Convert AAC to MP3"),
                               QStringLiteral("The output file could not be written, and nothing was kept.")}) {
        const QString pseudo = PseudoTranslate(text);
        // The 2 stands for the brackets, one UTF-16 unit each. The division is a whole-number one:
        // "Convert AAC to MP3" has 18 characters and needs at least 24, while "OK" needs only 2.
        EXPECT_GE(pseudo.size() - 2, text.size() * 4 / 3) << text.toStdString();
        EXPECT_TRUE(HasPseudoMarkers(pseudo));
    }
}

TEST(PseudoLocale, TranslatesEveryContextAndPluralButNotQtsLayoutDirection)
{
    // Has to be in place before the lookups below, since each translate call asks only the
    // translators installed at that moment.
    Translation pseudo(new PseudoTranslator);
    EXPECT_EQ(QCoreApplication::translate("Any", "Play"), QStringLiteral("⟦Pláý··⟧"));
    // The padding is worked out while the text still reads "%n": its 10 characters give 4 dots,
    // where "3 file(s)" with 9 would give 3. Qt puts the number in afterwards.
    EXPECT_EQ(QCoreApplication::translate("Any", "%n file(s)", nullptr, 3), QStringLiteral("⟦3 fîlé(š)····⟧"));
    // Qt's own texts too, so that its dialogs show up in the walk.
    EXPECT_TRUE(HasPseudoMarkers(QCoreApplication::translate("QPlatformTheme", "Cancel")));
    // Qt looks this key up as if it were a text and takes the answer as the direction of the whole
    // interface. It is a switch and not something shown, so it must come back unchanged.
    EXPECT_EQ(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION"),
              QStringLiteral("QT_LAYOUT_DIRECTION"));
    // Lets events still queued after the translator's installation run, so that the direction is
    // read once Qt has settled.
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

// An opening bracket must be followed by a closing one. Text around the pair is allowed, as a
// translated part may be set into a longer line.
TEST(PseudoLocale, MarkersAreFoundOnlyInOrder)
{
    EXPECT_TRUE(HasPseudoMarkers("⟦a⟧"));
    EXPECT_TRUE(HasPseudoMarkers("song.aac: ⟦missing⟧"));
    EXPECT_FALSE(HasPseudoMarkers("plain"));
    EXPECT_FALSE(HasPseudoMarkers("⟧a⟦"));
    EXPECT_FALSE(HasPseudoMarkers("⟦a"));
}

// A small window of the program's kinds of texts, each either translated
// or, where `escaped` names it, left in plain English.
struct SmallWindow {
    // Texts are looked up once, while the window is built, and not renewed later. The translator
    // must therefore be installed before a SmallWindow is made.
    explicit SmallWindow(const QSet<QString> &escaped)
    {
        // The name is only a key for `escaped` and is not shown. The lambda holds the set by
        // reference, which is fine because it is used only within this constructor.
        const auto text = [&escaped](const char *name, const char *source) {
            return escaped.contains(QLatin1String(name)) ? QString::fromUtf8(source)
                                                          : QCoreApplication::translate("SmallWindow", source);
        };
        dialog.setWindowTitle(text("title", "Preferences"));
        auto *layout = new QVBoxLayout(&dialog);
        auto *label = new QLabel(text("label", "Output folder:"));
        label->setObjectName("label");
        auto *button = new QPushButton(text("button", "&Browse..."));
        button->setObjectName("button");
        button->setToolTip(text("tooltip", "Choose the folder"));
        auto *edit = new QLineEdit;
        edit->setObjectName("edit");
        edit->setPlaceholderText(text("placeholder", "Beside the source"));
        edit->setAccessibleName(text("accessible", "Output folder"));
        auto *tree = new QTreeWidget;
        tree->setObjectName("tree");
        tree->setHeaderLabels({text("header", "File"), text("size", "Size")});
        // The user's own data is no text to translate.
        tree->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("song.aac"), QStringLiteral("58.98 MB")}));
        auto *combo = new QComboBox;
        combo->setObjectName("combo");
        // The second item has no letters and does not pass through translation, yet the walk must
        // not report it.
        combo->addItems({text("item", "Constant bit rate"), QStringLiteral("192")});
        // The menu belongs to the dialog by its parent and is never opened, so the walk has to
        // find its title and actions without it being on screen.
        auto *menu = new QMenu(&dialog);
        menu->setObjectName("menu");
        menu->setTitle(text("menu", "Rows"));
        QAction *action = menu->addAction(text("action", "Open Containing Folder"));
        action->setObjectName("action");
        menu->addSeparator();
        // This label is plain English on purpose. The dialog itself is never shown either, so the
        // walk must tell a widget hidden by itself from one whose window is merely not open yet.
        auto *hidden = new QLabel(QStringLiteral("Not shown, not counted"));
        hidden->setObjectName("hidden");
        hidden->hide();
        auto *time = new QLabel(QStringLiteral("1:23"));
        time->setObjectName("time");
        // Letters make this look like a text to translate, so it is reported unless the walk is
        // given the object name "path" to pass over.
        auto *ignored = new QLabel(QStringLiteral("/home/user/Music/song.aac"));
        ignored->setObjectName("path");
        // The list type is spelled out because the pointers have different types and none could be
        // deduced. Adding a widget to the layout makes it a child of the dialog, which then
        // deletes it.
        for (QWidget *w : std::initializer_list<QWidget *>{label, button, edit, tree, combo, hidden, time, ignored})
            layout->addWidget(w);
    }

    // Held by value, so destroying the window destroys all its widgets. In the tests it is
    // declared after the translator and so goes first.
    QDialog dialog;
};

TEST(PseudoLocaleWalk, FindsNothingWhereEverythingIsTranslated)
{
    Translation pseudo(new PseudoTranslator);
    SmallWindow window({});
    // The second argument lists object names to skip. Without "path" there, the label with the
    // file path would fail this test.
    const QList<UnmarkedText> found = FindUnmarkedTexts(&window.dialog, {QStringLiteral("path")});
    EXPECT_TRUE(found.isEmpty()) << DescribeUnmarkedTexts(found).toStdString();
}

TEST(PseudoLocaleWalk, NamesEachTextThatEscapedTranslation)
{
    Translation pseudo(new PseudoTranslator);
    // `where` is the class name, then # and the object name if there is one, then the kind of
    // text. The dialog has no object name, hence plain "QDialog window title". Headers and items
    // are counted from 0.
    const struct {
        const char *escaped;
        QString where;
        QString text;
    } cases[] = {
        {"title", "QDialog window title", "Preferences"},
        {"label", "QLabel#label text", "Output folder:"},
        {"button", "QPushButton#button text", "&Browse..."},
        {"tooltip", "QPushButton#button tool tip", "Choose the folder"},
        {"placeholder", "QLineEdit#edit placeholder", "Beside the source"},
        {"accessible", "QLineEdit#edit accessible name", "Output folder"},
        {"header", "QTreeWidget#tree header 0", "File"},
        {"item", "QComboBox#combo item 0", "Constant bit rate"},
        {"menu", "QMenu#menu title", "Rows"},
        {"action", "QAction#action text", "Open Containing Folder"},
    };
    for (const auto &c : cases) {
        SmallWindow window({QString::fromLatin1(c.escaped)});
        const QList<UnmarkedText> found = FindUnmarkedTexts(&window.dialog, {QStringLiteral("path")});
        // The case passes once one report matches in both place and text. Other reports do not
        // fail it, but they are printed if the expected one does not turn up.
        bool named = false;
        for (const UnmarkedText &text : found)
            named = named || (text.Where == c.where && text.Text == c.text);
        EXPECT_TRUE(named) << c.escaped << " not found in:\n" << DescribeUnmarkedTexts(found).toStdString();
    }
    // The path is named as one to pass over only in the walk; otherwise it
    // is reported as any other text.
    SmallWindow window({});
    // With no names to skip, the path must be the one and only report, which also shows that
    // nothing else in the window was being excused by the list.
    const QList<UnmarkedText> found = FindUnmarkedTexts(&window.dialog);
    ASSERT_EQ(found.size(), 1) << DescribeUnmarkedTexts(found).toStdString();
    EXPECT_EQ(found.first().Where, QStringLiteral("QLabel#path text"));
}

TEST(PseudoLocaleWalk, MessageBoxWithQtsOwnButtons)
{
    Translation pseudo(new PseudoTranslator);
    // The file name is put in after translation, so it ends up between the brackets and the text
    // still counts as marked. The Yes and No buttons get their texts from Qt, through the same
    // translator.
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("Box", "Quavermill"),
                    QCoreApplication::translate("Box", "Overwrite %1?").arg("song.mp3"),
                    QMessageBox::Yes | QMessageBox::No);
    box.setInformativeText(QCoreApplication::translate("Box", "The file exists."));
    EXPECT_TRUE(FindUnmarkedTexts(&box).isEmpty()) << DescribeUnmarkedTexts(FindUnmarkedTexts(&box)).toStdString();

    box.setDetailedText(QStringLiteral("The encoder ended with an error."));
    const QList<UnmarkedText> found = FindUnmarkedTexts(&box);
    // Stops the test here, because last() must not be called on an empty list.
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found.last().Text, QStringLiteral("The encoder ended with an error."));
}

// ---- Sizes, times and percentages ----

class LocaleTextTest : public ::testing::Test {
protected:
    // The default locale belongs to the whole process. Putting it back after each test, failed or
    // not, keeps one test's locale out of the next.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(LocaleTextTest, EnglishKeepsTheListsSizeTextsExactly)
{
    // The values sit on both sides of the changes of unit, 999 and 1000, 999999 and 1000000, and
    // go past what a signed 32-bit number holds, which ends at 2147483647.
    const int64_t sizes[] = {0, 1, 999, 1000, 1234, 999999, 1000000, 58980000, 2147483648LL, 3000000000LL,
                             1234567890};
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::English, QLocale::UnitedKingdom),
                                  QLocale(QLocale::English, QLocale::SouthAfrica)}) {
        // The default stays at C while the locale under test is passed as an argument, so the
        // results show that the argument is what counts.
        QLocale::setDefault(QLocale::c());
        for (const int64_t bytes : sizes) {
            EXPECT_EQ(SizeText(bytes, locale), FormatFileSize(bytes)) << bytes << " in " << locale.name().toStdString();
            // The sizes serve again as seconds, cut to below 100000: 58980000 leaves 80000, which
            // is 22:13:20.
            EXPECT_EQ(TimeText(bytes % 100000, locale), ClockText(bytes % 100000)) << bytes;
        }
        EXPECT_EQ(PercentText(42, locale), QStringLiteral("42%"));
    }
    // Fixed texts as well, since the comparison above would still pass if both functions changed
    // in the same way. "1 Bytes" is the untranslated wording and is kept as it is.
    EXPECT_EQ(SizeText(58980000, QLocale::c()), QStringLiteral("58.98 MB"));
    EXPECT_EQ(SizeText(1, QLocale::c()), QStringLiteral("1 Bytes"));
}

TEST_F(LocaleTextTest, OtherLocalesTakeTheirSeparatorAndTheTranslationsUnits)
{
    // Without a translation only the decimal separator follows the locale and the units stay
    // English. 1234567890 bytes are 1234.56789 MB, rounded to "1234,57 MB". With a translation the
    // plural form counts too: Russian has one form for 1, another for 3 and another for 5, and
    // Polish parts 22 from 25.
    const struct {
        const char *language;   // the translation in use, none for ""
        QLocale locale;
        int64_t bytes;
        QString text;
    } cases[] = {
        {"", QLocale(QLocale::German, QLocale::Germany), 58980000, "58,98 MB"},
        {"", QLocale(QLocale::German, QLocale::Germany), 1234567890, "1234,57 MB"},   // no group separator
        {"", QLocale(QLocale::Dutch, QLocale::Netherlands), 1500, "1,50 KB"},
        {"de", QLocale(QLocale::German, QLocale::Germany), 1, "1 Byte"},
        {"de", QLocale(QLocale::German, QLocale::Germany), 999, "999 Bytes"},
        {"fr", QLocale(QLocale::French, QLocale::France), 58980000, "58,98 Mo"},
        {"fr", QLocale(QLocale::French, QLocale::France), 1, "1 octet"},
        {"fr", QLocale(QLocale::French, QLocale::France), 2500, "2,50 Ko"},
        {"ru", QLocale(QLocale::Russian, QLocale::Russia), 1, "1 байт"},
        {"ru", QLocale(QLocale::Russian, QLocale::Russia), 3, "3 байта"},
        {"ru", QLocale(QLocale::Russian, QLocale::Russia), 5, "5 байт"},
        {"ru", QLocale(QLocale::Russian, QLocale::Russia), 58980000, "58,98 МБ"},
        {"pl", QLocale(QLocale::Polish, QLocale::Poland), 22, "22 bajty"},
        {"pl", QLocale(QLocale::Polish, QLocale::Poland), 25, "25 bajtów"},
        {"ja", QLocale(QLocale::Japanese, QLocale::Japan), 58980000, "58.98 MB"},
        {"zh_CN", QLocale(QLocale::Chinese, QLocale::China), 100, "100 字节"},
        {"pt_BR", QLocale(QLocale::Portuguese, QLocale::Brazil), 58980000, "58,98 MB"},
    };
    for (const auto &c : cases) {
        // Made anew for each case, so a translator is removed again before the next language is
        // tried. An empty language leaves it empty and the texts in English.
        std::optional<Translation> translation;
        if (*c.language)
            translation.emplace(shippedTranslator(QString::fromLatin1(c.language)));
        EXPECT_EQ(SizeText(c.bytes, c.locale), c.text) << c.language << ' ' << c.bytes;
    }
}

TEST_F(LocaleTextTest, TimesAndPercentagesFollowTheLocale)
{
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    EXPECT_EQ(TimeText(3723, QLocale(QLocale::German)), QStringLiteral("1:02:03"));
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds. The zeros that pad minutes and seconds
    // have to be the locale's own as well.
    EXPECT_EQ(TimeText(3723, arabic), QStringLiteral("١:٠٢:٠٣")) << "the locale's own digits";
    EXPECT_EQ(TimeText(5, arabic), QStringLiteral("٠:٠٥"));
    {
        // The braces end the French translation before the German one is installed.
        Translation french(shippedTranslator(QStringLiteral("fr")));
        // The space is narrow and non-breaking in French and an ordinary non-breaking one in
        // German. They are written as escapes because they could not be told apart in the source.
        EXPECT_EQ(PercentText(42, QLocale(QLocale::French)), QStringLiteral("42\u202F%"));
    }
    {
        Translation german(shippedTranslator(QStringLiteral("de")));
        EXPECT_EQ(PercentText(7, QLocale(QLocale::German)), QStringLiteral("7\u00A0%"));
    }
}

// What is stored is the same whatever language and locale the program
// runs in: the list file and the settings file, written by an English run
// and by others, byte for byte.
TEST_F(LocaleTextTest, StoredFilesDoNotChangeWithTheLanguage)
{
    // Writes both files into the folder with the same values each time and returns their contents
    // joined in a fixed order, so that two runs can be compared as one string of bytes.
    const auto storedFiles = [](const QString &folder) {
        // The letters outside ASCII and the comma would show a change of encoding or of list
        // separator.
        const QStringList paths = {QStringLiteral("/home/user/Musik/Größe 1,5.aac"), QStringLiteral("/tmp/b.m4a")};
        QString error;
        EXPECT_TRUE(SaveAudioList(QDir(folder).filePath("quavermill.ini"), paths, &error)) << error.toStdString();
        Settings settings(QDir(folder).filePath("quavermill-settings.ini"));
        settings.Load();
        settings.SetChoices({{Mp3Quality::Cbr, 192}, 160, AacContainer::Mp4, QStringLiteral("/home/user/Ausgabe")});
        settings.SetDialogFolder(QStringLiteral("Open"), QStringLiteral("/home/user/Musik"));
        WindowGeometry window;
        // Numbers of a thousand and more, here and in the column widths, would show a group
        // separator if they were written in the style of the locale.
        window.Size = QSize(1234, 567);
        window.ColumnWidths = {1500, 90};
        window.TagColumns = QStringList{QStringLiteral("Length"), QStringLiteral("Bit rate")};
        settings.SetWindow(window);
        EXPECT_TRUE(settings.Save());
        QByteArray bytes;
        for (const char *name : {"quavermill.ini", "quavermill-settings.ini"}) {
            QFile file(QDir(folder).filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
            bytes += file.readAll();
        }
        return bytes;
    };
    QTemporaryDir english;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QByteArray written = storedFiles(english.path());
    // If writing failed everywhere, the runs below would compare empty with empty and agree.
    ASSERT_FALSE(written.isEmpty());
    const struct {
        const char *language;
        QLocale locale;
    } runs[] = {
        {"de", QLocale(QLocale::German, QLocale::Germany)},
        {"fr", QLocale(QLocale::French, QLocale::France)},
        {"ru", QLocale(QLocale::Russian, QLocale::Russia)},
        {"", QLocale(QLocale::Arabic, QLocale::Egypt)},
    };
    for (const auto &run : runs) {
        std::optional<Translation> translation;
        if (*run.language)
            translation.emplace(shippedTranslator(QString::fromLatin1(run.language)));
        QLocale::setDefault(run.locale);
        // Each run has its own folder, so nothing left by another run is read back. It also means
        // that the files must not contain the folder's path.
        QTemporaryDir other;
        EXPECT_EQ(storedFiles(other.path()), written) << run.locale.name().toStdString();
    }
}

// ---- Choosing the language ----

TEST(Language, EveryShippedLanguageIsBuilt)
{
    for (const QString &language : ShippedLanguages) {
        QTranslator translator;
        EXPECT_TRUE(translator.load(QDir(BuiltTranslations).filePath(TranslationFilePrefix + language + ".qm")))
            << language.toStdString();
    }
}

// The first folder does not exist, so the search has to go on to the next one.
TEST(Language, PicksTheFirstPreferredLanguageThatItSpeaks)
{
    const QStringList folders = {QStringLiteral("/nonexistent"), BuiltTranslations};
    // Preferences come as Qt gives them, with a hyphen, while the translation is named with an
    // underscore: "pt-BR" gives "pt_BR". The direction belongs to the language chosen, not to the
    // first one asked for: Arabic alone is right to left, but Arabic followed by Russian gives
    // Russian and left to right.
    const struct {
        QStringList preferred;
        QString translation;
        Qt::LayoutDirection direction;
    } cases[] = {
        {{"de-DE", "de"}, "de", Qt::LeftToRight},
        {{"de-AT"}, "de", Qt::LeftToRight},
        {{"en-US", "de-DE"}, "", Qt::LeftToRight},   // English is the source, not a miss
        {{"nl-NL", "fr-FR"}, "fr", Qt::LeftToRight},
        {{"pt-BR"}, "pt_BR", Qt::LeftToRight},
        {{"pt-PT"}, "", Qt::LeftToRight},            // Brazil's Portuguese is not Portugal's
        {{"zh-CN", "zh-Hans-CN"}, "zh_CN", Qt::LeftToRight},
        {{"zh-TW", "zh-Hant-TW"}, "", Qt::LeftToRight},
        {{"ja-JP", "ja"}, "ja", Qt::LeftToRight},
        {{"ar-EG", "ar"}, "", Qt::RightToLeft},      // mirrored without a translation
        {{"he-IL"}, "", Qt::RightToLeft},
        {{"ar-EG", "ru-RU"}, "ru", Qt::LeftToRight},
        {{"C"}, "", Qt::LeftToRight},
        {{}, "", Qt::LeftToRight},
    };
    for (const auto &c : cases) {
        const LanguageChoice choice = ChooseLanguage(c.preferred, folders);
        EXPECT_EQ(choice.Translation, c.translation) << c.preferred.join(',').toStdString();
        EXPECT_EQ(choice.Direction, c.direction) << c.preferred.join(',').toStdString();
    }
}

TEST(Language, InstalledProgramLooksUnderShare)
{
    // From /usr/lib/quavermill the way leads up two folders and into share, and from /opt/qm/bin
    // to a folder beside the program. Only membership is checked, not the order of the folders.
    EXPECT_TRUE(TranslationFolders("/usr/lib/quavermill").contains("/usr/share/quavermill/translations"));
    EXPECT_TRUE(TranslationFolders("/opt/qm/bin").contains("/opt/qm/bin/translations"));
}

// ---- A start in a language, as its own process ----

struct ProbeResult {
    QMap<QString, QString> values;
    // A key that the probe did not print reads as an empty string, just like a key printed with an
    // empty value.
    QString operator[](const char *key) const { return values.value(QString::fromLatin1(key)); }
};

// Runs the probe with LANG set to `lang` and returns the key=value lines that it prints. It is a
// process of its own because language and locale are taken from the environment at the start,
// which cannot be replayed inside this one.
ProbeResult runProbe(const QString &lang, const QStringList &arguments = {}, bool pseudo = false)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over LANG, so a value from the developer's own session would
    // decide the result. The pseudo-locale is removed too and comes back only on request.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "QUAVERMILL_PSEUDO_LOCALE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert("LANG", lang);
    // Qt's offscreen platform needs no display, so the probe also runs on a build machine.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    if (pseudo)
        environment.insert("QUAVERMILL_PSEUDO_LOCALE", "1");
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(QM_TEST_BIN_DIR "/language_probe"), arguments);
    EXPECT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    ProbeResult result;
    for (const QString &line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        // The line is cut at the first equals sign, so a value may contain more of them. A line
        // with none gives -1 and is stored whole as both key and value.
        const qsizetype equals = line.indexOf('=');
        result.values.insert(line.left(equals), line.mid(equals + 1));
    }
    return result;
}

TEST(LanguageStart, SpeaksTheDesktopsLanguageWithQtsOwnTexts)
{
    // The probe lies in tests/, the translations in bin/ beside the program.
    const QStringList fromBin = {QStringLiteral(QM_BIN_DIR)};
    // Arabic has no translation here, so the words stay English while direction, digits and
    // decimal separator still follow the locale. The "widget" value is held to the same direction
    // as the application's.
    const struct {
        const char *lang;
        const char *translation, *direction, *qt, *size, *bytes;
    } cases[] = {
        {"de_DE.UTF-8", "de", "ltr", "Abbrechen", "58,98 MB", "1 Byte"},
        {"fr_FR.UTF-8", "fr", "ltr", "Annuler", "58,98 Mo", "1 octet"},
        {"ja_JP.UTF-8", "ja", "ltr", "キャンセル", "58.98 MB", "1 バイト"},
        {"pt_BR.UTF-8", "pt_BR", "ltr", "Cancelar", "58,98 MB", "1 byte"},
        {"en_US.UTF-8", "", "ltr", "Cancel", "58.98 MB", "1 Bytes"},
        {"C", "", "ltr", "Cancel", "58.98 MB", "1 Bytes"},
        {"ar_EG.UTF-8", "", "rtl", "Cancel", "٥٨٫٩٨ MB", "١ Bytes"},
    };
    for (const auto &c : cases) {
        const ProbeResult result = runProbe(QString::fromLatin1(c.lang), fromBin);
        EXPECT_EQ(result["translation"], QString::fromUtf8(c.translation)) << c.lang;
        EXPECT_EQ(result["direction"], QString::fromUtf8(c.direction)) << c.lang;
        EXPECT_EQ(result["widget"], QString::fromUtf8(c.direction)) << c.lang;
        EXPECT_EQ(result["qt"], QString::fromUtf8(c.qt)) << c.lang;
        EXPECT_EQ(result["size"], QString::fromUtf8(c.size)) << c.lang;
        EXPECT_EQ(result["bytes"], QString::fromUtf8(c.bytes)) << c.lang;
    }
}

TEST(LanguageStart, PseudoLocaleWrapsOursAndQtsTextsInAnyLanguage)
{
    for (const char *lang : {"de_DE.UTF-8", "en_US.UTF-8", "ar_EG.UTF-8"}) {
        const ProbeResult result = runProbe(QString::fromLatin1(lang), {QStringLiteral(QM_BIN_DIR)}, true);
        // "Cancel" has 6 letters and so gets 2 dots. The result is the same in each language,
        // because the pseudo-locale takes the place of the real translation.
        EXPECT_EQ(result["qt"], QStringLiteral("⟦Çáñçél··⟧")) << lang;
        EXPECT_TRUE(HasPseudoMarkers(result["size"])) << lang;
        EXPECT_TRUE(HasPseudoMarkers(result["percent"])) << lang;
        // The direction still comes from the desktop's language, since the pseudo-locale leaves it
        // alone.
        EXPECT_EQ(result["direction"], QString::fromLatin1(QByteArray(lang).startsWith("ar") ? "rtl" : "ltr"));
    }
}

TEST(LanguageStart, InstalledTranslationsAreFoundFromTheProgramsFolder)
{
    QTemporaryDir destdir;
    ASSERT_TRUE(destdir.isValid());
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With DESTDIR set, the files meant for /usr land under the temporary folder, so the test
    // needs no special rights and does not touch the system.
    environment.insert("DESTDIR", destdir.path());
    install.setProcessEnvironment(environment);
    // Installs from the existing build folder, so the program and its translations have to be
    // built before this test runs.
    install.start(QStringLiteral(CMAKE_COMMAND),
                  {"--install", QStringLiteral(QM_BUILD_DIR), "--prefix", "/usr"});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    const QDir shared(destdir.filePath("usr/share/quavermill/translations"));
    for (const QString &language : ShippedLanguages)
        EXPECT_TRUE(shared.exists(TranslationFilePrefix + language + ".qm")) << language.toStdString();
    const QString programFolder = destdir.filePath("usr/lib/quavermill");
    ASSERT_TRUE(QFile::exists(programFolder + "/quavermill"));
    // The probe is not installed itself. It is told the program's folder and has to find the
    // translations from there, through share.
    const ProbeResult result = runProbe("ru_RU.UTF-8", {programFolder});
    EXPECT_EQ(result["translation"], QStringLiteral("ru"));
    EXPECT_EQ(result["bytes"], QStringLiteral("1 байт"));
}

// ---- lupdate over the sources ----

// What lupdate leaves undone in each shipped language: texts new in the
// sources (unfinished) and texts gone from them (vanished or obsolete),
// one line each. The .ts files are updated in a copy; extraFolders are
// scanned with the program's own.
QStringList unfinishedTranslations(const QString &tsFolder, const QStringList &extraFolders = {})
{
    QStringList tsFiles;
    for (const QString &language : ShippedLanguages)
        tsFiles << QDir(tsFolder).filePath("quavermill_" + language + ".ts");
    QStringList arguments = {"-I", QStringLiteral(QM_SOURCE_DIR), "-locations", "none", "-source-language", "en", "-silent"};
    // Everything after -ts is taken as a translation file, so the folders to scan have to come
    // before it.
    arguments << QStringLiteral(QM_TRANSLATED_FOLDERS).split(',') << extraFolders << "-ts" << tsFiles;
    QProcess lupdate;
    // Folder names given relative to the source tree are resolved from here.
    lupdate.setWorkingDirectory(QStringLiteral(QM_SOURCE_DIR));
    lupdate.start(QStringLiteral(QM_LUPDATE), arguments);
    EXPECT_TRUE(lupdate.waitForFinished(120000));
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    QStringList undone;
    for (const QString &tsFile : tsFiles) {
        QFile file(tsFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << tsFile.toStdString();
        QXmlStreamReader xml(&file);
        // Both carry over from one element to the next. In a .ts file the context's name comes
        // before its messages and a source before its translation, so at a translation they hold
        // the texts that it belongs to.
        QString context, source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                // The attributes have to be read first, because reading the text moves the reader
                // on to the closing tag.
                const QString type = xml.attributes().value("type").toString();
                // A plural's forms are child elements, which the default behaviour would treat as
                // an error. Here their texts are joined into one.
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // A finished message has no type, so any type at all, such as unfinished or
                // vanished, counts as undone.
                if (!type.isEmpty() || text.trimmed().isEmpty())
                    undone << QFileInfo(tsFile).baseName() + ": " + context + ": \"" + source + "\" is "
                                  + (type.isEmpty() ? QStringLiteral("empty") : type);
            }
        }
        // A malformed file also ends the loop, and would otherwise pass for one with nothing left
        // to do.
        EXPECT_FALSE(xml.hasError()) << tsFile.toStdString() << ": " << xml.errorString().toStdString();
    }
    return undone;
}

// The folder must not hold these files yet, as QFile::copy does not overwrite. The path returned
// is good only for as long as `dir` lives, since its destructor deletes the folder.
QString copyOfTranslations(const QTemporaryDir &dir)
{
    for (const QString &language : ShippedLanguages) {
        const QString name = "quavermill_" + language + ".ts";
        EXPECT_TRUE(QFile::copy(QStringLiteral(QM_SOURCE_DIR "/translations/") + name, dir.filePath(name)));
        // The copy takes over the permissions of its source, which may be read-only, and lupdate
        // has to write to it.
        QFile::setPermissions(dir.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
    }
    return dir.path();
}

TEST(Lupdate, EveryShippedLanguageIsComplete)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList undone = unfinishedTranslations(copyOfTranslations(dir));
    EXPECT_TRUE(undone.isEmpty()) << "translate these, then run the update-translations target:\n"
                                  << undone.join('\n').toStdString();
}

TEST(Lupdate, ANewTextOrALeftoverIsCaughtInEveryLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    copyOfTranslations(dir);
    // A text that left the sources, still in the German file.
    const QString german = dir.filePath("quavermill_de.ts");
    QFile file(german);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString ts = QString::fromUtf8(file.readAll());
    file.close();
    // The new context goes in just before the closing tag and carries no type, so it looks
    // finished. It is up to lupdate to notice that no source has this text.
    ts.replace("</TS>", "<context>\n    <name>Gone</name>\n    <message>\n        <source>A text that left the "
                        "sources</source>\n        <translation>Ein Text, der ging</translation>\n"
                        "    </message>\n</context>\n</TS>");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ts.toUtf8());
    file.close();
    // A text new in the sources, in none of them.
    QTemporaryDir sources;
    QFile late(sources.filePath("Late.cpp"));
    ASSERT_TRUE(late.open(QIODevice::WriteOnly));
    late.write("#include <QCoreApplication>\n"
               "QString late() { return QCoreApplication::translate(\"Late\", \"A text nobody translated\"); }\n");
    // Closing writes the buffered text out, so that lupdate, as another process, finds the whole
    // file.
    late.close();

    const QStringList undone = unfinishedTranslations(dir.path(), {sources.path()});
    for (const QString &language : ShippedLanguages)
        EXPECT_TRUE(undone.contains("quavermill_" + language + ": Late: \"A text nobody translated\" is unfinished"))
            << language.toStdString() << '\n' << undone.join('\n').toStdString();
    // The leftover was put only into the German file, so there is exactly one line for it, and the
    // other languages must not report it.
    EXPECT_EQ(undone.filter("Gone").size(), 1) << undone.join('\n').toStdString();
}

} // namespace

// A main of its own, because widgets and translators need a QApplication that exists before the
// first test and outlives the last. Qt takes its options out of the arguments first, then
// GoogleTest takes its own.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
