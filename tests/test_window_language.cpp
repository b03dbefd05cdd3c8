// The window in other languages: in the pseudo-locale no text it shows
// escapes translation (the window, Preferences, the overlay of a job, its
// messages and the batch's question), and a German start shows German
// buttons, messages and sizes while the files it stores stay as in English.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include "app/AACUnit.h"
#include "app/About.h"
#include "i18n/Language.h"
#include "i18n/PseudoTranslator.h"
#include "settings/Settings.h"
#include "tests/PseudoLocaleWalk.h"
#include "tests/WindowSupport.h"
#include "tests/WindowTest.h"

namespace {

// The status bar's link panel shows the program's address: not a text.
const QSet<QString> NotTexts = {QStringLiteral("WebPanel")};

// Installs a translator, and the locale that goes with it, for the life of
// a test.
class Translation {
public:
    Translation(QTranslator *translator, const QLocale &locale) : Translator(translator)
    {
        QCoreApplication::installTranslator(Translator);
        QLocale::setDefault(locale);
    }
    ~Translation()
    {
        QCoreApplication::removeTranslator(Translator);
        delete Translator;
        QLocale::setDefault(QLocale::c());
    }
    Translation(const Translation &) = delete;
    Translation &operator=(const Translation &) = delete;

private:
    QTranslator *Translator;
};

QTranslator *german()
{
    auto *translator = new QTranslator;
    EXPECT_TRUE(translator->load(QDir(QStringLiteral(QM_BIN_DIR "/translations"))
                                     .filePath(TranslationFilePrefix + QStringLiteral("de.qm"))));
    return translator;
}

class WindowLanguageTest : public qmtest::WindowTest {
protected:
    void start()
    {
        ASSERT_TRUE(qmtest::LinkComponents(folder));
        form = qmtest::NewWindow(dialogs, folder.executable());
        form->show();
    }

    void expectAllMarked(const QWidget *root, const char *what)
    {
        const QList<UnmarkedText> found = FindUnmarkedTexts(root, NotTexts);
        EXPECT_TRUE(found.isEmpty()) << what << ":\n" << DescribeUnmarkedTexts(found).toStdString();
    }

    void expectMessagesMarked()
    {
        for (const qmtest::ShownDialog &shown : dialogs.messages())
            EXPECT_TRUE(HasPseudoMarkers(shown.text)) << shown.kind.toStdString() << ": " << shown.text.toStdString();
    }
};

TEST_F(WindowLanguageTest, PseudoLocaleReachesEveryTextOfTheWindow)
{
    Translation pseudo(new PseudoTranslator, QLocale::c());
    start();
    expectAllMarked(form.get(), "the window");

    // A message: Play without a row.
    form->PlayToolButtonClick();

    // Preferences, as the window opens it.
    bool walked = false;
    QTimer::singleShot(0, form.get(), [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            walked = true;
            expectAllMarked(dialog, "Preferences");
            QMetaObject::invokeMethod(dialog, "reject");
        }
    });
    qmtest::Part<QAction>(*form, "PreferencesAction")->trigger();
    EXPECT_TRUE(walked);

    // About, a box of its own.
    ShowAboutBox(form.get());
    if (auto *about = form->findChild<QMessageBox *>(QStringLiteral("AboutBox"))) {
        expectAllMarked(about, "About");
        about->close();
    } else {
        ADD_FAILURE() << "no About box";
    }

    // The overlay of a job, and its status text.
    const QString source = copyIn(qmtest::Tones().aac, "in/tone.aac");
    form->AddFile(source, true);
    dialogs.fileAnswers = {folder.path() + "tone.mp3"};
    form->AACtoMP3ToolButtonClick();
    ASSERT_TRUE(qmtest::Busy(*form));
    expectAllMarked(form.get(), "the window during a job");
    EXPECT_TRUE(qmtest::RunUntilIdle(*form));

    // The batch's question about files that exist already.
    const QString out = folder.path() + "out";
    QDir().mkpath(out);
    for (const char *name : {"a.aac", "b.aac"})
        form->AddFile(folder.makeFile(QStringLiteral("in/") + name), true);
    qmtest::WriteBytes(out + "/a.mp3", "old a");
    qmtest::ListView(*form)->selectAll();
    dialogs.folderAnswers = {out};
    dialogs.overwriteAnswers = {OverwriteAnswer::Cancel};
    form->AACtoMP3ToolButtonClick();

    const std::vector<qmtest::ShownDialog> messages = dialogs.messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages.back().kind, "overwrite");
    expectMessagesMarked();
}

// A start in English and one in German, each with one message and one
// listed file: the German one speaks German and shows the size with a
// decimal comma, and both store the same bytes.
TEST_F(WindowLanguageTest, GermanStartSpeaksGermanButStoresWhatEnglishStores)
{
    QTemporaryDir data;
    const QString listed = QDir(data.path()).filePath(QStringLiteral("Hörbuch.aac"));
    qmtest::WriteBytes(listed, QByteArray(2500, 'x'));

    start();
    form->PlayToolButtonClick();
    form->AddFile(listed, true);
    EXPECT_EQ(qmtest::ListCell(*form, 0, 1).data().toString(), "2.50 KB");
    form.reset();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Please select one AAC file.");

    Translation de(german(), QLocale(QLocale::German, QLocale::Germany));
    qmtest::AppFolder germanFolder;
    qmtest::ScriptedDialogs germanDialogs;
    ASSERT_TRUE(qmtest::LinkComponents(germanFolder));
    std::unique_ptr<TAACForm> german = qmtest::NewWindow(germanDialogs, germanFolder.executable());
    german->show();
    EXPECT_EQ(qmtest::Button(*german, "AddToolButton")->text(), "Hinzufügen");
    EXPECT_EQ(qmtest::Button(*german, "AACtoMP3ToolButton")->text(), "AAC zu MP3");
    german->PlayToolButtonClick();
    // The playback library's device is the first window's: the later
    // window's "Can't init" comes in German too, before this message.
    ASSERT_FALSE(germanDialogs.messages().empty());
    EXPECT_EQ(germanDialogs.messages().back().text, "Bitte eine AAC-Datei auswählen.");
    german->AddFile(listed, true);
    EXPECT_EQ(qmtest::ListCell(*german, 0, 1).data().toString(), "2,50 KB");
    EXPECT_EQ(qmtest::StatusPanel(*german, 2)->text(), " 1 Datei");
    german.reset();

    const QByteArray englishList = qmtest::ReadBytes(folder.listFile());
    EXPECT_TRUE(englishList.contains(listed.toUtf8()));
    EXPECT_EQ(qmtest::ReadBytes(germanFolder.listFile()), englishList);
    EXPECT_EQ(qmtest::ReadBytes(SettingsFileNameFor(germanFolder.listFile())),
              qmtest::ReadBytes(SettingsFileNameFor(folder.listFile())));
}

} // namespace
