// The file list: rows, the Add and Delete commands, the file count and the
// list file.
#include "app/AACUnit.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTreeWidget>

#include "app/NativePath.h"
#include "filelist/FileSize.h"
#include "filelist/ListFile.h"

namespace {

// A row's sub-items: 0 is the size text, WavSubItem the decoded WAV's path.
constexpr int SubItemsRole = Qt::UserRole + 1;
// Every row made by AddFile stores both entries from the start, even though the WAV path is still
// empty, so SetRowSubItem can assign by index without growing the list.
constexpr int SizeSubItem = 0;
constexpr int SubItemCount = 2;
constexpr int RowHeight = 18;

// The list of an installed copy: $XDG_CONFIG_HOME/quavermill/.
QString UserListFolder()
{
    // The trailing slash matters because ListFileName appends the file name directly. The folder
    // may not exist yet; saveListFile creates it before writing.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/quavermill/");
}

} // namespace

int TAACForm::RowCount() const
{
    return ListView->topLevelItemCount();
}

// Gives the first selected row, or -1 when nothing is selected; DeleteToolButtonClick relies on
// that -1.
int TAACForm::SelectedIndex() const
{
    const QList<QTreeWidgetItem *> selected = ListView->selectedItems();
    return selected.isEmpty() ? -1 : ListView->indexOfTopLevelItem(selected.constFirst());
}

QString TAACForm::RowPath(int row) const
{
    const QTreeWidgetItem *item = ListView->topLevelItem(row);
    return item ? item->text(0) : QString();
}

QString TAACForm::RowSubItem(int row, int subItem) const
{
    const QTreeWidgetItem *item = ListView->topLevelItem(row);
    if (!item)
        return QString();
    // value() yields an empty string for a sub-item that is not there, so reading needs no range
    // check of its own.
    return item->data(0, SubItemsRole).toStringList().value(subItem);
}

void TAACForm::SetRowSubItem(int row, int subItem, const QString &text)
{
    QTreeWidgetItem *item = ListView->topLevelItem(row);
    if (!item || subItem < 0 || subItem >= SubItemCount)
        return;
    // data() hands out a copy of the list, so the changed copy has to be stored back with setData.
    // The size is also shown in column 1 and must be updated there too; the WAV path has no
    // visible text.
    QStringList subItems = item->data(0, SubItemsRole).toStringList();
    subItems[subItem] = text;
    item->setData(0, SubItemsRole, subItems);
    if (subItem == SizeSubItem)
        item->setText(1, text);
}

// Compares paths exactly, row by row. A match is more than a lookup: it also makes that row the
// current and only selected one.
bool TAACForm::FindFile(const QString &path)
{
    for (int row = 0; row < RowCount(); ++row) {
        if (RowPath(row) == path) {
            ListView->setCurrentItem(ListView->topLevelItem(row), 0,
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return true;
        }
    }
    return false;
}

// An empty path only refreshes the count. A path already listed adds nothing, but FindFile selects
// its row, even when select is false. A file whose size cannot be found gets no row and leaves
// ListChanged as it was.
void TAACForm::AddFile(const QString &path, bool select)
{
    if (path.isEmpty()) {
        UpdateFileCount();
        return;
    }
    if (FindFile(path))
        return;
    if (const std::optional<int64_t> size = platform::FindFileSize(NativePath(path))) {
        auto *item = new QTreeWidgetItem(QStringList{path, FormatFileSize(*size)});
        item->setData(0, SubItemsRole, QStringList{FormatFileSize(*size), QString()});
        item->setSizeHint(0, QSize(0, RowHeight));
        // The tree owns the item from here on, so nothing in this method deletes it.
        ListView->addTopLevelItem(item);
        if (select)
            ListView->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ListChanged = true;
    }
    UpdateFileCount();
}

void TAACForm::UpdateFileCount()
{
    const int count = RowCount();
    // 0 and 1 both take the singular: " 0 file", " 1 file", " 2 files".
    StatusPanels[2]->setText(QStringLiteral(" %1 %2").arg(count).arg(count <= 1 ? QStringLiteral("file")
                                                                                 : QStringLiteral("files")));
}

void TAACForm::AddToolButtonClick()
{
    // Several files can be chosen at once; FileName holds the last of them.
    if (Dialogs.ExecuteOpen(OpenDialog))
        AddFiles(OpenDialog.FileNames.isEmpty() ? QStringList{OpenDialog.FileName} : OpenDialog.FileNames);
}

void TAACForm::DeleteToolButtonClick()
{
    const int index = SelectedIndex();
    if (index < 0) {
        Dialogs.ShowInformation(QStringLiteral("Please select one AAC file."));
        return;
    }
    if (RowCount() > 0 && index < RowCount()) {
        if (index == PlayerState().PlayingIndex()) {
            // The WAV path is copied out before the row is unloaded, and the file is deleted only
            // after the unload call, so that the deletion does not depend on what the row still
            // holds by then.
            const QString wav = RowSubItem(index, WavSubItem);
            unloadPlayerRow(index);
            if (!wav.isEmpty() && platform::FileExists(NativePath(wav)))
                platform::DeleteFile(NativePath(wav));
        }
        // takeTopLevelItem only detaches the item and passes ownership to the caller, hence the
        // delete.
        delete ListView->takeTopLevelItem(index);
        ListChanged = true;
    }
    UpdateFileCount();
}

QString TAACForm::ListFileName() const
{
    // The executable's path with its extension replaced by ".ini", where that
    // folder is writable. An installed copy keeps the list in the user's
    // configuration folder instead. Decided once, at start-up.
    if (ListFilePath.isEmpty()) {
        // Only the last extension is dropped: "player.exe" gives "player.ini". AppDir is joined to
        // the name without a separator, so it has to end in one.
        const QString name = QFileInfo(ExecutablePath).completeBaseName() + QStringLiteral(".ini");
        ListFilePath = platform::IsWritableFolder(NativePath(AppDir)) ? AppDir + name
                                                                      : UserListFolder() + name;
    }
    return ListFilePath;
}

void TAACForm::loadListFile()
{
    // Entries whose file is gone are skipped, and a path listed twice yields one row, since
    // AddFile turns down the second.
    for (const QString &path : LoadAudioList(ListFileName())) {
        if (!path.isEmpty() && platform::FileExists(NativePath(path)))
            AddFile(path, false);
    }
}

void TAACForm::saveListFile()
{
    QStringList paths;
    for (int row = 0; row < RowCount(); ++row)
        paths << RowPath(row);
    QString error;
    // The configuration folder may be absent on a first save, so the path to it is created before
    // the list is written.
    QDir().mkpath(QFileInfo(ListFileName()).absolutePath());
    if (!SaveAudioList(ListFileName(), paths, &error)) {
        const QString text = QStringLiteral("Can't save the file list to \"%1\": %2").arg(ListFileName(), error);
        // During shutdown the failure goes to the log instead of a dialog, which would hold up the
        // exit waiting for an answer.
        if (Terminating)
            qWarning("%s", qPrintable(text));
        else
            Dialogs.ShowError(text);
    }
}
