// Telling AAC files by their first bytes, and the window that adds only
// those of what is dropped on it or handed over, naming the rest once.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/AACUnit.h"
#include "app/AddFiles.h"
#include "codecs/CommandLines.h"
#include "filelist/AudioSniff.h"
#include "tests/WindowSupport.h"
#include "tests/WindowTest.h"

namespace {

// Taking ints lets values above 0x7F be written plainly in the lists; each is narrowed to one byte
// here.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (const int value : values)
        result.append(static_cast<char>(value));
    return result;
}

// An ID3v2 tag of the given body length (a syncsafe size) before rest.
QByteArray id3Before(int body, const QByteArray &rest, int flags = 0)
{
    // The length is split into four groups of seven bits, highest first: a body of 300 is stored
    // as 0, 0, 2, 44.
    QByteArray tag = QByteArray("ID3") + bytes({4, 0, flags, (body >> 21) & 0x7F, (body >> 14) & 0x7F,
                                                 (body >> 7) & 0x7F, body & 0x7F});
    // Flag 0x10 announces a footer, ten more bytes that the stored size does not count. A body of
    // 300 then puts rest at offset 10 + 300 + 10 = 320.
    return tag + QByteArray(body + (flags & 0x10 ? 10 : 0), '\0') + rest;
}

// Builds an MP4 ftyp box: length, type, major brand, a four-byte version and the compatible
// brands. Each brand must have at least four characters, because exactly four are copied.
QByteArray ftyp(const char *major, std::initializer_list<const char *> compatible)
{
    QByteArray box = QByteArray(major, 4) + bytes({0, 0, 2, 0});
    for (const char *brand : compatible)
        box += QByteArray(brand, 4);
    // The 8 covers the length field and the type. Three compatible brands give 8 + 8 + 12 = 28;
    // only the lowest length byte is filled, so the box has to stay under 256 bytes.
    const int length = 8 + box.size();
    return bytes({0, 0, 0, length}) + "ftyp" + box;
}

// Seven bytes are a complete ADTS header without a CRC. The file tests below put it behind tags as
// the smallest content that counts as AAC.
const QByteArray Adts = bytes({0xFF, 0xF1, 0x50, 0x80, 0x02, 0x1F, 0xFC});

struct SniffCase {
    const char *what;
    QByteArray head;
    bool aac;
};

TEST(AudioSniff, HeadersOfAacAndOfOtherFiles)
{
    // The MP3 and MP2 rows begin with the same twelve set bits as ADTS, so the sync word alone
    // can't decide. The layer bits do: masked with 0x06, 0xF1 and 0xF9 give 0, while 0xFB gives 2
    // and 0xFD gives 4. The short ftyp row has a valid brand in its bytes, but its length of 8
    // ends the box before it.
    const std::vector<SniffCase> cases = {
        {"ADTS, MPEG-4", Adts, true},
        {"ADTS, MPEG-2, no CRC", bytes({0xFF, 0xF9, 0x4C, 0x80}), true},
        {"ADIF", QByteArray("ADIF") + bytes({0, 0, 0}), true},
        {"M4A", ftyp("M4A ", {"M4A ", "mp42", "isom"}), true},
        {"M4B", ftyp("M4B ", {}), true},
        {"MP4 with an MP4 brand among the compatible ones", ftyp("XXXX", {"abcd", "isom"}), true},
        {"MP3 frame, layer III", bytes({0xFF, 0xFB, 0x90, 0x64}), false},
        {"MP2 frame, layer II", bytes({0xFF, 0xFD, 0x90, 0x64}), false},
        {"ADTS sync with a reserved sample rate", bytes({0xFF, 0xF1, 0x3C, 0x80}), false},
        {"QuickTime", ftyp("qt  ", {"qt  "}), false},
        {"3GPP", ftyp("3gp4", {"3gp4"}), false},
        {"ftyp box too short for its brand", bytes({0, 0, 0, 8}) + "ftypM4A " + bytes({0, 0, 0, 0}), false},
        {"RIFF WAVE", QByteArray("RIFF") + bytes({0x24, 0, 0, 0}) + "WAVEfmt ", false},
        {"text", "notes about the album\n", false},
        {"empty", QByteArray(), false},
        {"one byte of a sync word", bytes({0xFF}), false},
    };
    for (const SniffCase &c : cases)
        EXPECT_EQ(IsAacHeader(c.head), c.aac) << c.what;
}

TEST(AudioSniff, Id3TagLengths)
{
    EXPECT_EQ(Id3v2TagLength(id3Before(0, Adts)), 10);
    EXPECT_EQ(Id3v2TagLength(id3Before(300, Adts)), 310) << "the size is syncsafe: 7 bits a byte";
    EXPECT_EQ(Id3v2TagLength(id3Before(300, Adts, 0x10)), 320) << "with a footer";
    EXPECT_EQ(Id3v2TagLength(Adts), 0);
    QByteArray broken = id3Before(300, Adts);
    // Byte 7 is the second of the four size bytes and was 0. Masked to seven bits the size would
    // still read 300, so only the check of the top bit can turn this tag down.
    broken[7] = static_cast<char>(0x80);
    EXPECT_EQ(Id3v2TagLength(broken), 0) << "a size byte with its top bit set is no tag";
    EXPECT_EQ(Id3v2TagLength("ID3"), 0) << "too short to be a tag";
}

// Real files: what our encoder makes, and files that only look alike by
// name or by their tag.
TEST(AudioSniff, FilesOnDisk)
{
    // The paths of these shared tones go into the table below, so the test stops here if they
    // could not be made.
    ASSERT_TRUE(qmtest::Tones().ok);
    QTemporaryDir dir;
    const QString m4a = dir.path() + "/tone.m4a";
    const QString wav = dir.path() + "/tone.wav";
    qmtest::WriteToneWav(wav, 0.5);
    ASSERT_TRUE(qmtest::RunCodec(EncoderCommandLine(qmtest::BinDir(), wav, m4a)));
    // Returns the path it wrote, so that a table row can create its file and name it in one
    // expression. The files all exist before the first check runs.
    const auto write = [&](const QString &name, const QByteArray &content) {
        qmtest::WriteBytes(dir.path() + "/" + name, content);
        return dir.path() + "/" + name;
    };
    // Most made-up files end in .aac whatever they hold, so the name can't give the answer. With
    // two tags the header sits at 30 + 50 = 80 and is found only by skipping both. The tag past
    // the end announces 30 bytes in a file cut to 15. A missing file and a folder must give false
    // as well.
    const struct {
        QString path;
        bool aac;
    } cases[] = {
        {qmtest::Tones().aac, true},   // ADTS after our encoder's ID3 tag
        {m4a, true},
        {qmtest::Tones().mp3, false},
        {wav, false},
        {write("tagged.aac", id3Before(5000, Adts)), true},
        {write("two tags.aac", id3Before(20, id3Before(40, Adts))), true},
        {write("tag then mp3.aac", id3Before(20, bytes({0xFF, 0xFB, 0x90, 0x64}))), false},
        {write("only a tag.aac", id3Before(20, QByteArray())), false},
        {write("tag past the end.aac", id3Before(20, QByteArray()).left(15)), false},
        {write("notes.aac", "not really audio"), false},
        {write("empty.aac", QByteArray()), false},
        {dir.path() + "/missing.aac", false},
        {dir.path(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LooksLikeAacFile(c.path), c.aac) << c.path.toStdString();
}

TEST(AudioSniff, MessageNamesTheRefusedFiles)
{
    // A single file is named within the sentence; from two on, a count comes first and the paths
    // follow one to a line.
    EXPECT_EQ(NotAddedText({"/m/notes.txt"}), "\"/m/notes.txt\" is not an AAC audio file and was not added.");
    EXPECT_EQ(NotAddedText({"/m/a.mp3", "/m/b.txt"}),
              "2 files are not AAC audio files and were not added:\n/m/a.mp3\n/m/b.txt");
    QStringList many;
    // Thirteen is past the ten paths that the message lists, so the last 13 - 10 = 3 are only
    // counted.
    for (int i = 1; i <= 13; ++i)
        many << QStringLiteral("/m/%1.txt").arg(i);
    const QString text = NotAddedText(many);
    EXPECT_TRUE(text.startsWith("13 files are not AAC audio files and were not added:\n/m/1.txt\n"));
    EXPECT_TRUE(text.endsWith("\n/m/10.txt\n... and 3 more")) << text.toStdString();
}

// Gives each test a shown window whose dialogs are recorded in place of being answered by a
// person. Tests bring files in through drop or the form's own methods, then compare rows and the
// recorded messages.
class ReceivedFilesTest : public qmtest::WindowTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so tests can rely on both the
        // tones and form.
        ASSERT_TRUE(qmtest::Tones().ok);
        form = qmtest::NewWindow(dialogs, folder.executable());
        form->show();
    }

    // The paths in the order of the list, so a comparison checks order and duplicates too.
    QStringList rows() const
    {
        QStringList result;
        for (int row = 0; row < form->RowCount(); ++row)
            result << form->RowPath(row);
        return result;
    }

    // Plays a drag of local files onto the middle of the list and returns whether the drop was
    // accepted.
    bool drop(const QStringList &paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        // An item view receives its drag and drop events on the viewport, not on the view itself.
        QWidget *viewport = qmtest::ListView(*form)->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The enter event goes first, as in a real drag. sendEvent returns only after the event is
        // handled, so data may live on the stack and the rows can be checked right after the drop.
        QApplication::sendEvent(viewport, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
        return dropped.isAccepted();
    }
};

// A drop and a hand-over add the AAC files among them and name the rest in
// one message; the Add dialog takes whatever the user chose.
TEST_F(ReceivedFilesTest, OnlyAacFilesAreAddedAndTheRestNamedOnce)
{
    const QString song = copyIn(qmtest::Tones().aac, "song.aac");
    const QString notes = folder.makeFile("notes.txt");
    const QString mp3 = copyIn(qmtest::Tones().mp3, "tune.mp3");
    // The name ends in .aac, yet the file is refused when received, which shows that the content
    // is what counts.
    const QString disguised = folder.makeFile("disguised.aac");
    const QString missing = folder.path() + "missing.aac";

    ASSERT_TRUE(drop({notes, song, mp3, missing}));
    EXPECT_EQ(rows(), QStringList{song});
    EXPECT_EQ(form->SelectedIndex(), 0);
    // The refused files are named in the order they were dropped.
    EXPECT_EQ(dialogs.messages(), (std::vector<qmtest::ShownDialog>{
                                      {"information", NotAddedText({notes, mp3})}}))
        << "one message for the drop; a path that names nothing is passed over in silence";

    // Messages pile up in dialogs, so they are cleared to let the next comparison see one step
    // only.
    dialogs.clear();
    const QString second = copyIn(qmtest::Tones().aac, "second.aac");
    form->AddFiles({disguised, second}, TAACForm::FileOrigin::Received);
    EXPECT_EQ(rows(), (QStringList{song, second}));
    EXPECT_EQ(dialogs.messages(), (std::vector<qmtest::ShownDialog>{{"information", NotAddedText({disguised})}}));

    // Nothing refused: nothing said.
    dialogs.clear();
    // This file is already in the list. The row check at the end of the test shows that handing it
    // over again adds no second row.
    form->AddFiles({song}, TAACForm::FileOrigin::Received);
    EXPECT_TRUE(dialogs.messages().empty());

    // The answer has to be in place before the click, which opens the dialog and uses it at once.
    // It is the same file that was refused above as a received one.
    dialogs.fileAnswers = {disguised};
    form->AddToolButtonClick();
    EXPECT_EQ(rows(), (QStringList{song, second, disguised})) << "the Add dialog adds what the user chose";
    EXPECT_TRUE(dialogs.messages().empty());
}

} // namespace
