// Adding several files at once: from the command line, from a second start of
// the program, and by dropping files and folders on the list.
#include "app/AddFiles.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

#include "app/AACUnit.h"

namespace {

const QString AACSuffix = QStringLiteral("aac");

void sortByName(QStringList &paths)
{
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(paths.begin(), paths.end(),
              [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

} // namespace

QStringList AACFilesIn(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().suffix().compare(AACSuffix, Qt::CaseInsensitive) == 0)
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

void TAACForm::AddFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    if (LogPanel->isVisible()) {
        // Rows are not added while a job runs; these wait for its end.
        QTimer::singleShot(TimerInterval, this, [this, paths] { AddFiles(paths); });
        return;
    }
    guarded([this, &paths] {
        for (qsizetype i = 0; i < paths.size(); ++i)
            AddFile(paths[i], i == paths.size() - 1);
    });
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
        AddFiles(DroppedFiles(*drop->mimeData()));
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
