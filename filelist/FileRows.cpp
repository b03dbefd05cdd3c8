#include "filelist/FileRows.h"

#include <QItemSelectionModel>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The sub-items live in one role of column 0: the size text, then the WAV
// path. The size text is also column 1's text.
constexpr int SubItemsRole = Qt::UserRole + 1;
constexpr int SizeSubItem = 0;
constexpr int SubItemCount = 2;
constexpr int RowHeight = 18;

} // namespace

void TFileRows::Attach(QTreeWidget *view)
{
    View = view;
}

int TFileRows::Count() const
{
    return View->topLevelItemCount();
}

bool TFileRows::Select(const QString &path)
{
    QTreeWidgetItem *item = Index.value(path);
    if (!item)
        return false;
    selectItem(item);
    return true;
}

int TFileRows::Selected() const
{
    // The selection model knows the row; asking the view for the index of
    // the selected item would search the whole list.
    const QItemSelectionModel *selection = View->selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row(), current.parent()))
        return current.row();
    const QModelIndexList selected = selection->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

QList<int> TFileRows::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : View->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TFileRows::Append(const QString &path, const QString &sizeText, bool select)
{
    auto *item = new QTreeWidgetItem(QStringList{path, sizeText});
    item->setData(0, SubItemsRole, QStringList{sizeText, QString()});
    item->setSizeHint(0, QSize(0, RowHeight));
    View->addTopLevelItem(item);
    Index.insert(path, item);
    if (select)
        selectItem(item);
}

void TFileRows::Remove(int row)
{
    QTreeWidgetItem *item = View->takeTopLevelItem(row);
    if (!item)
        return;
    Index.remove(item->text(0));
    delete item;
}

QString TFileRows::Path(int row) const
{
    const QTreeWidgetItem *item = View->topLevelItem(row);
    return item ? item->text(0) : QString();
}

QString TFileRows::SubItem(int row, int subItem) const
{
    const QTreeWidgetItem *item = View->topLevelItem(row);
    if (!item)
        return QString();
    return item->data(0, SubItemsRole).toStringList().value(subItem);
}

void TFileRows::SetSubItem(int row, int subItem, const QString &text)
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

void TFileRows::selectItem(QTreeWidgetItem *item)
{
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
