/*
 * Plans the splitting of one book into a file for each chapter, as a Batch whose items are built
 * here and handed over through SetItems. ChapterListEntry gives the matching list entries for
 * WriteListFile. It finds a chapter by the item's index, so both functions must be given the same
 * chapters in the same order.
 */
#include "jobs/ChapterSplit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "jobs/OutputNames.h"
#include "platform/NativePath.h"
#include "platform/Platform.h"

namespace {

constexpr int LeastDigits = 2;

}  // namespace

QString ChapterFileName(int number, int count, const QString &title, const QString &extension)
{
    // Of 120 chapters the seventh starts with "007 ", of 9 with "07 "; equal widths keep the files
    // in order when sorted by name.
    const int digits = std::max(LeastDigits, static_cast<int>(QString::number(count).size()));
    const QString prefix = QStringLiteral("%1 ").arg(number, digits, 10, QLatin1Char('0'));
    // The whole name, ending and all, must fit in a name's bytes.
    const int room = MaxNameBytes - static_cast<int>(prefix.toUtf8().size() + extension.toUtf8().size());
    return prefix + SafeNameComponent(title, room) + extension;
}

QString BookFolderName(const QString &book)
{
    const QString name = SafeNameComponent(QFileInfo(book).completeBaseName());
    // A book called ".m4b" has no name but its ending.
    return name.isEmpty() ? SafeNameComponent(QFileInfo(book).fileName()) : name;
}

std::unique_ptr<Batch> PlanChapterSplit(const QString &book, const std::vector<SplitChapter> &chapters,
                                         const QString &parent, const QString &extension)
{
    const QString folder = QDir(parent).filePath(BookFolderName(book));
    const int count = static_cast<int>(chapters.size());
    std::vector<Batch::Item> items;
    items.reserve(chapters.size());
    for (int i = 0; i < count; ++i) {
        Batch::Item item;
        item.Target = QDir(folder).filePath(ChapterFileName(i + 1, count, chapters[size_t(i)].Title, extension));
        // StatusText shows the source's name, so this makes it name the chapter's file.
        item.Source = item.Target;
        // Starting at parent lets the batch make the book's folder too.
        item.Base = parent;
        item.Weight = chapters[size_t(i)].LengthMs;
        item.TargetExisted = platform::FindFileSize(NativePath(item.Target)).has_value();
        items.push_back(std::move(item));
    }
    auto batch = std::make_unique<Batch>();
    batch->SetItems(std::move(items));
    return batch;
}

Batch::ListEntry ChapterListEntry(const std::vector<SplitChapter> &chapters)
{
    // The chapters are copied, as the function may outlive the caller's vector. index counts
    // skipped items too, so a chapter keeps its number.
    return [chapters](size_t index, const Batch::Item &item) {
        QByteArray entry = QByteArray::number(qulonglong(index + 1));
        entry += '\0';
        if (index < chapters.size())
            entry += chapters[index].Title.toUtf8();
        entry += '\0';
        entry += QFile::encodeName(item.Target);
        entry += '\0';
        return entry;
    };
}
