// Where a batch's files go, as a user chooses it in the real window: into
// one folder, beside each source, or the sources' folders mirrored under a
// folder, with names from the tags; the preview of the first names; the
// choice kept for the next run. Real tagged files, our real encoder.

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

#include <set>

#include "app/AACUnit.h"
#include "app/BatchPlacementDialog.h"
#include "codecs/CommandLines.h"
#include "i18n/PseudoTranslator.h"
#include "settings/Settings.h"
#include "tests/PseudoLocaleWalk.h"
#include "tests/WindowSupport.h"
#include "tests/WindowTest.h"

namespace {

const QString BinDir = QStringLiteral(QM_BIN_DIR "/");

struct SongTags {
    const char *name;   // below the library's folder
    const char *artist;
    const char *title;
    const char *album;
};

// Two songs whose names from "%artist% - %title%" clash, and one whose tags
// try to lead out of the folder.
const SongTags Library[] = {
    {"A/one.mp3", "Ann", "Song", "Alb"},
    {"A/two.mp3", "Ann", "Song", "Alb"},
    {"B/C/three.mp3", "Bob", "../../evil", ".."},
};

// Every .aac file below folder, by its path below it.
std::set<QString> aacFilesBelow(const QString &folder)
{
    std::set<QString> files;
    QDirIterator it(folder, {QStringLiteral("*.aac")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QDir(folder).relativeFilePath(it.next()));
    return files;
}

bool decodes(const QString &path)
{
    QTemporaryDir dir;
    const QString wav = dir.path() + "/check.wav";
    return qmtest::RunCodec(DecoderCommandLine(BinDir, wav, path)) && QFileInfo(wav).size() > 44 + 44100;
}

QStringList previewTexts(const BatchPlacementDialog &dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.PreviewList->count(); ++i)
        texts << dialog.PreviewList->item(i)->text();
    return texts;
}

class BatchPlacementTest : public qmtest::WindowTest {
protected:
    QStringList sources;

    void SetUp() override
    {
        ASSERT_TRUE(qmtest::Tones().ok);
        ASSERT_TRUE(qmtest::LinkComponents(folder));
        for (const SongTags &song : Library) {
            sources << copyIn(qmtest::Tones().mp3, QStringLiteral("lib/") + song.name);
            TagLib::FileRef file(QFile::encodeName(sources.last()).constData());
            ASSERT_FALSE(file.isNull());
            TagLib::PropertyMap properties;
            properties["ARTIST"] = TagLib::String(song.artist, TagLib::String::UTF8);
            properties["TITLE"] = TagLib::String(song.title, TagLib::String::UTF8);
            properties["ALBUM"] = TagLib::String(song.album, TagLib::String::UTF8);
            file.file()->setProperties(properties);
            ASSERT_TRUE(file.save());
        }
        start();
    }

    void start()
    {
        form = qmtest::NewWindow(dialogs, folder.executable());
        form->show();
    }

    QString makeFolder(const QString &name)
    {
        QDir().mkpath(folder.path() + name);
        return folder.path() + name;
    }

    // MP3 to AAC on the sources, the placement dialog set by choose.
    void convert(const std::function<void(BatchPlacementDialog &)> &choose)
    {
        dialogs.fileAnswers = {sources.join(QChar(u'\0'))};
        dialogs.whileOwnDialogOpen = [choose](QDialog &dialog) {
            auto *placement = qobject_cast<BatchPlacementDialog *>(&dialog);
            ASSERT_TRUE(placement);
            choose(*placement);
        };
        form->MP3toAACToolButtonClick();
        ASSERT_TRUE(qmtest::RunUntil([this] { return !qmtest::Busy(*form); }));
    }
};

// Each choice puts the files where it says, and only the ones that need a
// folder ask for one. No name from the tags leads out of the folder chosen:
// "../../evil" is a name, ".." as an album no folder.
TEST_F(BatchPlacementTest, EachDestinationPutsTheFilesWhereItSays)
{
    const QString lib = folder.path() + "lib";
    struct Case {
        const char *label;
        const char *radio;
        const char *pattern;
        const char *folderName;   // the folder chosen; none beside the sources
        std::set<QString> made;    // below the folder chosen, or the library
    };
    const Case cases[] = {
        {"beside", "BesideSourceRadio", "", nullptr, {"A/one.aac", "A/two.aac", "B/C/three.aac"}},
        {"mirrored", "MirroredRadio", "", "mirror", {"A/one.aac", "A/two.aac", "B/C/three.aac"}},
        {"pattern", "OneFolderRadio", "%album%/%artist% - %title%", "tagged",
         {"Alb/Ann - Song.aac", "Alb/Ann - Song (2).aac", "Bob - .._.._evil.aac"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.label);
        const QString out = k.folderName ? makeFolder(k.folderName) : lib;
        const std::set<QString> before = aacFilesBelow(folder.path());
        dialogs.clear();
        dialogs.folderAnswers = {k.folderName ? out : QString()};
        convert([&k](BatchPlacementDialog &dialog) {
            qmtest::Part<QRadioButton>(dialog, k.radio)->click();
            dialog.PatternEdit->setText(k.pattern);
            dialog.accept();
        });
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
        const bool askedForFolder = std::any_of(dialogs.shown.begin(), dialogs.shown.end(),
                                                [](const qmtest::ShownDialog &d) { return d.kind == "folder"; });
        EXPECT_EQ(askedForFolder, k.folderName != nullptr);
        std::set<QString> made;
        for (const QString &file : aacFilesBelow(folder.path()))
            if (!before.count(file))
                made.insert(QDir(out).relativeFilePath(folder.path() + file));
        EXPECT_EQ(made, k.made) << "and nothing outside";
        for (const QString &file : k.made) {
            EXPECT_TRUE(decodes(out + "/" + file)) << file.toStdString();
            EXPECT_TRUE(form->FindFile(out + "/" + file)) << "joins the list";
        }
    }
}

// The preview names the first files as the pattern is typed, marks the names
// that clash and points out a field it does not know; Cancel does nothing.
TEST_F(BatchPlacementTest, ThePreviewShowsTheNamesAndMarksTheClash)
{
    // More files than the preview names: the rest are counted.
    for (int i = 0; i < BatchPlacementDialog::PreviewCount; ++i)
        sources << copyIn(qmtest::Tones().mp3, QStringLiteral("lib/more/%1.mp3").arg(i, 2, 10, QChar(u'0')));
    bool looked = false;
    convert([&](BatchPlacementDialog &dialog) {
        looked = true;
        EXPECT_TRUE(dialog.OneFolderRadio->isChecked());
        EXPECT_EQ(previewTexts(dialog).mid(0, 3), (QStringList{"one.aac", "two.aac", "three.aac"}));
        EXPECT_TRUE(dialog.ClashLabel->text().isEmpty());

        dialog.PatternEdit->clear();
        QTest::keyClicks(dialog.PatternEdit, "%artist% - %title% %bogus%");
        const QStringList names = previewTexts(dialog);
        ASSERT_EQ(names.size(), BatchPlacementDialog::PreviewCount + 1);
        EXPECT_EQ(names.mid(0, 4), (QStringList{"Ann - Song %bogus%.aac", "Ann - Song %bogus% (2).aac",
                                                "Bob - .._.._evil %bogus%.aac", "Unknown Artist - 00 %bogus%.aac"}));
        EXPECT_EQ(names.last(), "... and 3 more");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dialog.PreviewList->item(i)->toolTip().isEmpty(), i == 2) << "the clash is marked: " << i;
        EXPECT_FALSE(dialog.PreviewList->item(0)->icon().isNull());
        EXPECT_EQ(dialog.ClashLabel->text(), "2 of these names clash: each is numbered.");
        EXPECT_EQ(dialog.UnknownFieldsLabel->text(), "Not a field, kept as written: %bogus%");

        qmtest::Part<QRadioButton>(dialog, "MirroredRadio")->click();
        EXPECT_EQ(previewTexts(dialog).mid(0, 3),
                  (QStringList{"A/Ann - Song %bogus%.aac", "A/Ann - Song %bogus% (2).aac",
                               "B/C/Bob - .._.._evil %bogus%.aac"}));
        dialog.reject();
    });
    EXPECT_TRUE(looked);
    EXPECT_TRUE(dialogs.shown.size() == 1 && dialogs.shown[0].kind == "open") << "no folder dialog after Cancel";
    EXPECT_FALSE(qmtest::Busy(*form));
    EXPECT_EQ(form->SettingsState().Placement(), BatchPlacement()) << "nothing chosen";
}

// With no settings file and the dialog taken as it comes, the batch is as it
// always was: one folder dialog, the sources' own names, and nothing of the
// placement written to the settings file.
TEST_F(BatchPlacementTest, TheDefaultsAreTheBatchAsItWas)
{
    const QString out = makeFolder("out");
    dialogs.folderAnswers = {out};
    convert([](BatchPlacementDialog &dialog) {
        EXPECT_TRUE(dialog.OneFolderRadio->isChecked());
        EXPECT_TRUE(dialog.PatternEdit->text().isEmpty());
        dialog.accept();
    });
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1], (qmtest::ShownDialog {"folder", "Choose the folder for the AAC files"}));
    EXPECT_EQ(aacFilesBelow(out), (std::set<QString> {"one.aac", "two.aac", "three.aac"}));
    form.reset();
    const QSettings file(SettingsFileNameFor(folder.listFile()), QSettings::IniFormat);
    EXPECT_FALSE(file.childGroups().contains("Batch")) << file.childGroups().join(", ").toStdString();
}

// The choice is kept for the next run: the dialog opens with it, and the
// mirror's folder dialog where the mirror last went. The one folder starts at
// the output folder of the preferences.
TEST_F(BatchPlacementTest, TheChoiceIsKeptAcrossARestart)
{
    const QString mirror = makeFolder("mirror");
    dialogs.folderAnswers = {mirror};
    convert([](BatchPlacementDialog &dialog) {
        dialog.MirroredRadio->click();
        dialog.PatternEdit->setText("%title%");
        dialog.accept();
    });
    EXPECT_EQ(aacFilesBelow(mirror), (std::set<QString> {"A/Song.aac", "A/Song (2).aac", "B/C/_.._evil.aac"}));
    form.reset();
    {
        QSettings file(SettingsFileNameFor(folder.listFile()), QSettings::IniFormat);
        EXPECT_EQ(file.value("Batch/Destination"), "mirror");
        EXPECT_EQ(file.value("Batch/NamePattern"), "%title%");
        EXPECT_EQ(file.value("Batch/MirrorFolder"), mirror);
        file.setValue("Output/Folder", makeFolder("preferred"));
    }

    start();
    dialogs.clear();
    dialogs.fileDialogStates.clear();
    dialogs.folderAnswers = {QString()};
    convert([](BatchPlacementDialog &dialog) {
        EXPECT_TRUE(dialog.MirroredRadio->isChecked());
        EXPECT_EQ(dialog.PatternEdit->text(), "%title%");
        dialog.accept();
    });
    ASSERT_EQ(dialogs.fileDialogStates.size(), 2u);
    EXPECT_EQ(dialogs.fileDialogStates[1].Folder, mirror);

    dialogs.folderAnswers = {QString()};
    convert([](BatchPlacementDialog &dialog) {
        dialog.OneFolderRadio->click();
        dialog.accept();
    });
    ASSERT_EQ(dialogs.fileDialogStates.size(), 4u);
    EXPECT_EQ(dialogs.fileDialogStates[3].Folder, folder.path() + "preferred");
}

// Beside the sources, the overwrite question says where the files are and
// names each by its folder; the one folder keeps its words.
TEST_F(BatchPlacementTest, TheOverwriteQuestionSaysWhereTheFilesAre)
{
    qmtest::WriteBytes(folder.path() + "lib/A/one.aac", "old");
    qmtest::WriteBytes(folder.path() + "lib/B/C/three.aac", "old");
    convert([](BatchPlacementDialog &dialog) {
        dialog.BesideSourceRadio->click();
        dialog.accept();
    });
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "2 of the 3 files to write exist beside their sources already. Overwrite them all, "
                                "skip them, or cancel?");
    EXPECT_EQ(messages[0].detail, folder.path() + "lib/A/one.aac\n" + folder.path() + "lib/B/C/three.aac");
    EXPECT_EQ(qmtest::ReadBytes(folder.path() + "lib/A/one.aac"), "old") << "Cancel keeps them";
}

// A batch of many files has its tags read away from the window's thread;
// the names are the same as those read while the window waits.
TEST_F(BatchPlacementTest, ManyFilesHaveTheirTagsReadToo)
{
    // Copies of "Ann - Song", more than the window waits for.
    for (int i = 0; i < 200; ++i)
        sources << copyIn(sources[0], QStringLiteral("lib/many/%1.mp3").arg(i));
    const QString out = makeFolder("out");
    qmtest::WriteBytes(out + "/Bob - .._.._evil.aac", "old");
    dialogs.folderAnswers = {out};
    convert([](BatchPlacementDialog &dialog) {
        dialog.PatternEdit->setText("%artist% - %title%");
        dialog.accept();
    });
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("1 of the 203 files to write exists in \"" + out + "\" already."))
        << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].detail, "Bob - .._.._evil.aac");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(qmtest::ReadBytes(out + "/Bob - .._.._evil.aac"), "old");
}

// Every text of the dialog goes through translation, the notes on an
// unknown field and on clashes too; the names themselves are the user's.
TEST_F(BatchPlacementTest, EveryTextOfTheDialogIsTranslated)
{
    auto *pseudo = new PseudoTranslator;
    QCoreApplication::installTranslator(pseudo);
    bool walked = false;
    convert([&walked](BatchPlacementDialog &dialog) {
        walked = true;
        dialog.PatternEdit->setText("%artist% - %title% %bogus%");
        const QList<UnmarkedText> unmarked = FindUnmarkedTexts(&dialog, {QStringLiteral("PreviewList")});
        EXPECT_TRUE(unmarked.isEmpty()) << DescribeUnmarkedTexts(unmarked).toStdString();
        EXPECT_TRUE(dialog.ClashLabel->isVisibleTo(&dialog) && dialog.UnknownFieldsLabel->isVisibleTo(&dialog));
        dialog.reject();
    });
    QCoreApplication::removeTranslator(pseudo);
    delete pseudo;
    EXPECT_TRUE(walked);
}

} // namespace
