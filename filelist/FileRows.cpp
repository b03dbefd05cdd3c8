#include "filelist/FileRows.h"

#include <QItemSelectionModel>
#include <QTreeWidget>

#include <algorithm>

#include "filelist/FileListModel.h"
#include "filelist/FoldedText.h"
#include "filelist/LengthText.h"

namespace {

// The sub-items live in one role of column 0: the size text, then the WAV
// path. The size text is also column 1's text.
constexpr int SubItemsRole = Qt::UserRole + 1;
constexpr int SizeSubItem = 0;
constexpr int SubItemCount = 2;
constexpr int RowHeight = 18;
// The folded path, title, artist and album that the filter looks in, kept in
// column 0 once made.
constexpr int SearchKeyRole = Qt::UserRole + 2;

QByteArray searchKey(const QString &path, const FileTags &tags)
{
    QByteArray key;
    for (const QString *field : {&path, &tags.Title, &tags.Artist, &tags.Album}) {
        // A separator no folded text holds keeps a match from spanning two fields.
        AppendFolded(key, *field);
        key += '\n';
    }
    return key;
}

} // namespace

void FileRows::Attach(QTreeWidget *view)
{
    View = view;
}

int FileRows::Count() const
{
    return View->topLevelItemCount();
}

bool FileRows::Select(const QString &path)
{
    QTreeWidgetItem *item = Index.value(path);
    if (!item)
        return false;
    selectItem(item);
    return true;
}

int FileRows::Selected() const
{
    // The selection model knows the row; asking the view for the index of
    // the selected item would search the whole list.
    const QItemSelectionModel *selection = View->selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row(), current.parent())
        && isVisibleRow(current.row()))
        return current.row();
    for (const QModelIndex &index : selection->selectedIndexes())
        if (isVisibleRow(index.row()))
            return index.row();
    return -1;
}

QList<int> FileRows::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : View->selectionModel()->selectedRows())
        if (isVisibleRow(index.row()))
            rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool FileRows::isVisibleRow(int row) const
{
    return HiddenCount == 0 || !View->isRowHidden(row, QModelIndex());
}

void FileRows::Append(const QString &path, const QString &sizeText, bool select)
{
    auto *item = new QTreeWidgetItem(QStringList{path, sizeText});
    item->setData(0, SubItemsRole, QStringList{sizeText, QString()});
    item->setSizeHint(0, QSize(0, RowHeight));
    View->addTopLevelItem(item);
    Index.insert(path, item);
    if (select)
        selectItem(item);
    else if (Filtering() && !matches(item))
        setItemHidden(item, true);
}

void FileRows::Remove(int row)
{
    // The view forgets whether a row was hidden once it lets go of it.
    if (QTreeWidgetItem *shown = View->topLevelItem(row); shown && shown->isHidden())
        --HiddenCount;
    QTreeWidgetItem *item = View->takeTopLevelItem(row);
    if (!item)
        return;
    Index.remove(item->text(0));
    delete item;
}

QString FileRows::Path(int row) const
{
    const QTreeWidgetItem *item = View->topLevelItem(row);
    return item ? item->text(0) : QString();
}

QString FileRows::SubItem(int row, int subItem) const
{
    const QTreeWidgetItem *item = View->topLevelItem(row);
    if (!item)
        return QString();
    return item->data(0, SubItemsRole).toStringList().value(subItem);
}

void FileRows::SetSubItem(int row, int subItem, const QString &text)
{
    QTreeWidgetItem *item = View->topLevelItem(row);
    if (!item || subItem < 0 || subItem >= SubItemCount)
        return;
    QStringList subItems = item->data(0, SubItemsRole).toStringList();
    subItems[subItem] = text;
    item->setData(0, SubItemsRole, subItems);
    if (subItem == SizeSubItem)
        item->setText(1, text);
}

QStringList FileRows::TagColumnTitles()
{
    return {QStringLiteral("Title"), QStringLiteral("Artist"), QStringLiteral("Album"), QStringLiteral("Length"),
            QStringLiteral("Bit rate")};
}

void FileRows::SetTags(const QList<TagRecord> &batch)
{
    for (const TagRecord &record : batch) {
        QTreeWidgetItem *item = Index.value(record.Path);
        if (!item)
            continue;
        const FileTags &tags = record.Tags;
        const bool readable = tags.Readable;
        item->setText(FileListModel::TitleColumn,
                      readable ? FileListModel::TitleText(record.Path, tags.Title) : QString());
        item->setText(FileListModel::ArtistColumn, tags.Artist);
        item->setText(FileListModel::AlbumColumn, tags.Album);
        item->setText(FileListModel::LengthColumn, readable ? LengthText(tags.LengthMs) : QString());
        item->setText(FileListModel::BitRateColumn, readable ? FileListModel::BitRateText(tags.BitRate) : QString());
        item->setData(0, SearchKeyRole, searchKey(record.Path, tags));
        // A row the user has selected stays in sight until the filter changes.
        if (Filtering() && !item->isSelected())
            setItemHidden(item, !matches(item));
    }
}

void FileRows::SetFilter(const QString &text)
{
    FilterKey = FoldForSearch(text.trimmed());
    QItemSelectionModel *selection = View->selectionModel();
    for (int row = 0; row < Count(); ++row) {
        QTreeWidgetItem *item = View->topLevelItem(row);
        const bool hide = Filtering() && !matches(item);
        setItemHidden(item, hide);
        if (hide && item->isSelected())
            selection->select(View->model()->index(row, 0),
                              QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
}

bool FileRows::matches(QTreeWidgetItem *item) const
{
    QVariant key = item->data(0, SearchKeyRole);
    if (!key.isValid()) {
        key = searchKey(item->text(0), FileTags());
        item->setData(0, SearchKeyRole, key);
    }
    return key.toByteArray().contains(FilterKey);
}

void FileRows::setItemHidden(QTreeWidgetItem *item, bool hidden)
{
    if (item->isHidden() == hidden)
        return;
    item->setHidden(hidden);
    HiddenCount += hidden ? 1 : -1;
}

void FileRows::selectItem(QTreeWidgetItem *item)
{
    setItemHidden(item, false);
    // The view keeps the anchor of a Shift selection apart from the current
    // index, and moves it only when the view's own current item is set (the
    // form without selection flags); the form with flags goes to the
    // selection model alone. A row the program selects must be where a
    // Shift+Up from it starts, as a clicked row is; the selection is then
    // set to this one row, whatever keys are held down at the moment.
    View->setCurrentItem(item, 0);
    View->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool HoldsLineBreak(const QString &path)
{
    return path.contains(u'\n') || path.contains(u'\r');
}
