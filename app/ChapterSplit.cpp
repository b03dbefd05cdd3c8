// AAC to MP3 of a book with chapters: one MP3 for the whole book, as for any
// file, or one MP3 per chapter in a folder named after the book. The split
// is one run of the encoder that the batch machinery follows: its progress,
// Cancel and the failures at the end are a batch's.
#include "app/AACUnit.h"

#include <QDir>
#include <QFileInfo>

#include "app/ChapterList.h"
#include "app/JobEndText.h"
#include "jobs/ChapterSplit.h"
#include "jobs/Extensions.h"
#include "playback/Chapters.h"

namespace {

enum SplitChoice { OneFile = 0, FilePerChapter = 1 };

}  // namespace

bool TAACForm::splitIntoChapters(const QString &source)
{
    // A single chapter is the whole book: nothing to choose.
    const ChapterList chapters = ReadChapters(source);
    if (chapters.size() < 2)
        return false;
    const QString text = tr("\"%1\" has %n chapters. Convert it into one MP3 file, or into one MP3 file per "
                            "chapter in a folder of its own?", "", int(chapters.size()))
                             .arg(QFileInfo(source).fileName());
    const int choice = Dialogs.Choose(text, {tr("One MP3"), tr("One MP3 per chapter")});
    if (choice == OneFile)
        return false;
    if (choice != FilePerChapter)
        return true;

    // The book's folder goes where its one MP3 would have gone, unless the
    // user picks another place.
    const QString bookFolder = BookFolderName(source);
    ChapterFolderDialog.Title = tr("Choose where the folder \"%1\" with the chapters' MP3 files goes").arg(bookFolder);
    ChapterFolderDialog.Folder = QFileInfo(proposedTarget(SaveDialog, source, Mp3Extension)).absolutePath();
    if (!Dialogs.ExecuteFolder(ChapterFolderDialog))
        return true;
    const QString parent = ChapterFolderDialog.Folder;

    std::vector<SplitChapter> parts;
    for (qsizetype i = 0; i < chapters.size(); ++i)
        parts.push_back({ChapterBox::ChapterTitle(chapters, int(i)), chapters[i].EndMs - chapters[i].StartMs});
    std::unique_ptr<Batch> batch = PlanChapterSplit(source, parts, parent, Mp3Extension);
    const QString folder = QDir(parent).filePath(bookFolder);
    if (!keepsExistingTargets(*batch, OutputRule{Destination::OneFolder, folder, QString(), Mp3Extension, QString()}))
        return true;
    if (reportIfUnwritable(folder) || !CheckCodecs())
        return true;
    const platform::Status started = Jobs.RunChapterSplit(std::move(batch), source, ChapterListEntry(parts), mp3Options());
    if (!started)
        Dialogs.ShowError(tr("Can't write the list of files to convert: %1")
                              .arg(QString::fromStdString(started.error().message())));
    return true;
}
