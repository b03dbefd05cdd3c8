// Adding several files at once: from the command line, from a second start of
// the program, and by dropping files and folders on the list.
#include "app/AddFiles.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <algorithm>

#include "app/AACUnit.h"
#include "filelist/AudioSniff.h"

namespace {

// The endings of AAC files: raw ADTS streams, and MPEG-4 audio and audiobooks.
const QStringList AACSuffixes = {QStringLiteral("aac"), QStringLiteral("m4a"), QStringLiteral("m4b")};
// A message about refused files names this many and counts the rest.
constexpr qsizetype MaxNamesInMessage = 10;

// Compares names piece by piece: runs of digits by their value, the rest
// without regard to letter case. The system's collation cannot be relied on
// for numbers (it has none in the C locale).
int compareNames(QStringView a, QStringView b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype startA = i, startB = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            QStringView digitsA = a.sliced(startA, i - startA), digitsB = b.sliced(startB, j - startB);
            while (digitsA.size() > 1 && digitsA.front() == u'0')
                digitsA = digitsA.sliced(1);
            while (digitsB.size() > 1 && digitsB.front() == u'0')
                digitsB = digitsB.sliced(1);
            if (digitsA.size() != digitsB.size())
                return digitsA.size() < digitsB.size() ? -1 : 1;
            if (const int order = digitsA.compare(digitsB))
                return order;
            continue;
        }
        if (const int order = a.sliced(i, 1).compare(b.sliced(j, 1), Qt::CaseInsensitive))
            return order;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return a.compare(b);
}

void sortByName(QStringList &paths)
{
    std::sort(paths.begin(), paths.end(), [](const QString &a, const QString &b) { return compareNames(a, b) < 0; });
}

} // namespace

QStringList AACFilesIn(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (AACSuffixes.contains(it.fileInfo().suffix(), Qt::CaseInsensitive))
            files << path;
    }
    sortByName(files);
    return files;
}

QStringList DroppedFiles(const QMimeData &data)
{
    QStringList files;
    for (const QUrl &url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = QDir::cleanPath(url.toLocalFile());
        if (QFileInfo(path).isDir())
            files << AACFilesIn(path);
        else
            files << path;
    }
    return files;
}

QStringList CommandLinePaths(const QStringList &arguments)
{
    QStringList paths;
    for (const QString &argument : arguments) {
        const QUrl url(argument);
        const QString path = url.isLocalFile() && argument.startsWith(QLatin1String("file:")) ? url.toLocalFile()
                                                                                               : argument;
        if (!path.isEmpty())
            paths << QDir::cleanPath(QDir::current().absoluteFilePath(path));
    }
    return paths;
}

QStringList NotAacFiles(const QStringList &paths)
{
    QStringList refused;
    for (const QString &path : paths) {
        // A path that names nothing is passed on: AddFile adds nothing for
        // it and says nothing, as it does for any other.
        if (QFileInfo::exists(path) && !LooksLikeAacFile(path))
            refused << path;
    }
    return refused;
}

QString NotAddedText(const QStringList &refused)
{
    if (refused.size() == 1)
        return QStringLiteral("\"%1\" is not an AAC audio file and was not added.").arg(refused.constFirst());
    QStringList named = refused.mid(0, MaxNamesInMessage);
    if (refused.size() > MaxNamesInMessage)
        named << QStringLiteral("... and %1 more").arg(refused.size() - MaxNamesInMessage);
    return QStringLiteral("%1 files are not AAC audio files and were not added:\n%2")
        .arg(refused.size())
        .arg(named.join(QLatin1Char('\n')));
}

void TAACForm::AddFiles(const QStringList &paths, FileOrigin origin)
{
    if (paths.isEmpty())
        return;
    if (LogPanel->isVisible() || Dialogs.IsOpen() || QApplication::activeModalWidget()) {
        // Rows are not added while a job runs, nor while a dialog is open:
        // the command behind it acts on the row selected when it began, and
        // a new row would take the selection. These wait for the end.
        QTimer::singleShot(TimerInterval, this, [this, paths, origin] { AddFiles(paths, origin); });
        return;
    }
    QStringList accepted = paths;
    QStringList refused;
    if (origin == FileOrigin::Received) {
        refused = NotAacFiles(paths);
        // What names nothing would add nothing; left out, the last file
        // that is added is the one selected.
        accepted.removeIf([&refused](const QString &path) {
            return refused.contains(path) || !QFileInfo::exists(path);
        });
    }
    // Many files, nearly all on one file system: its kind is looked up
    // once, and the count is written once, at the end.
    guarded([this, &accepted] {
        const platform::FileSystemKinds kinds;
        const QScopedValueRollback<bool> counting(CountWaits, true);
        for (qsizetype i = 0; i < accepted.size(); ++i)
            AddFile(accepted[i], i == accepted.size() - 1);
    });
    UpdateFileCount();
    if (!refused.isEmpty())
        Dialogs.ShowInformation(NotAddedText(refused));
}

bool TAACForm::listViewEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        const bool wanted = !LogPanel->isVisible() && drag->mimeData()->hasUrls();
        if (wanted)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (LogPanel->isVisible()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        AddFiles(DroppedFiles(*drop->mimeData()), FileOrigin::Received);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // A double-click on a row is the view's itemDoubleClicked; one on
        // empty space runs Play as well, which asks for a row.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && !ListView->indexAt(mouse->position().toPoint()).isValid()) {
            guarded([this] { PlayToolButtonClick(); });
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
