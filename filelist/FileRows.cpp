#include "filelist/FileRows.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QTreeView>

#include <algorithm>

FileRows::FileRows() : Proxy(&Model)
{
}

void FileRows::Attach(QTreeView *view)
{
    View = view;
    View->setModel(&Proxy);
}

QModelIndex FileRows::ViewIndex(int row) const
{
    const int shown = Proxy.ViewRow(row);
    return shown < 0 ? QModelIndex() : Proxy.index(shown, 0);
}

QModelIndex FileRows::ListIndex(int row) const
{
    return Model.index(row, 0);
}

int FileRows::RowOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    if (index.model() == &Proxy)
        return Proxy.ListRow(index.row());
    if (index.model() == &Model)
        return index.row();
    return -1;
}

int FileRows::ShownNeighbour(int row, int step) const
{
    const int from = Proxy.ViewRow(row);
    if (from < 0)
        return -1;
    return Proxy.ListRow(from + step);
}

bool FileRows::Select(const QString &path)
{
    const int row = Model.RowOf(path);
    if (row < 0)
        return false;
    selectRow(row);
    return true;
}

void FileRows::selectRow(int row)
{
    Model.AnnounceHeld();
    Proxy.KeepShown(row);
    const QModelIndex shown = ViewIndex(row);
    // The view keeps the anchor of a Shift selection apart from the current
    // index, and moves it only when the view's own current index is set
    // (setCurrentIndex); the selection model's own call would leave it. A
    // row the program selects must be where a Shift+Up from it starts, as a
    // clicked row is; the selection is then set to this one row, whatever
    // keys are held down at the moment.
    View->setCurrentIndex(shown);
    View->selectionModel()->select(shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int FileRows::Selected() const
{
    const QItemSelectionModel *selection = View->selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row(), QModelIndex()))
        return RowOf(current);
    const QItemSelection ranges = selection->selection();
    for (const QItemSelectionRange &range : ranges)
        if (range.isValid())
            return Proxy.ListRow(range.top());
    return -1;
}

QList<int> FileRows::SelectedRows() const
{
    QList<int> rows;
    const QItemSelection ranges = View->selectionModel()->selection();
    for (const QItemSelectionRange &range : ranges)
        for (int shown = range.top(); shown <= range.bottom(); ++shown)
            rows << Proxy.ListRow(shown);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void FileRows::Append(const QString &path, const QString &sizeText, int64_t bytes, bool select)
{
    Model.Append(path, sizeText, bytes);
    if (select)
        selectRow(Count() - 1);
}

void FileRows::Remove(int row)
{
    Model.Remove(row);
}

void FileRows::SetSize(int row, const QString &sizeText, int64_t bytes)
{
    Model.SetSize(row, sizeText, bytes);
    Stale = Stale || Column == FileListModel::SizeColumn;
}

void FileRows::Sort(int column, Qt::SortOrder order)
{
    Column = column >= 0 && column < FileListModel::ColumnCount ? column : -1;
    Order = Column < 0 ? Qt::AscendingOrder : order;
    Stale = false;
    // The proxy moves the rows, and with them the selection, the current
    // row and every persistent index of the view.
    Proxy.sort(Column, Order);
    View->header()->setSortIndicator(Column, Order);
}

void FileRows::SortAgainIfStale()
{
    if (Stale && Column >= 0)
        Sort(Column, Order);
}

std::pair<QString, int64_t> FileRows::sortValue(int row) const
{
    switch (FileListModel::SortKindOf(Column)) {
    case SortKind::Number:
        return {QString(), Column == FileListModel::LengthColumn ? int64_t(Model.LengthMs(row))
                           : Column == FileListModel::BitRateColumn ? int64_t(Model.BitRate(row))
                                                                    : Model.Bytes(row)};
    default: return {Model.Text(row, Column), 0};
    }
}

void FileRows::SetTags(const QList<TagRecord> &batch)
{
    const bool sortedByTags = Column >= FileListModel::TitleColumn;
    std::vector<int> rows;
    rows.reserve(size_t(batch.size()));
    std::vector<std::pair<QString, int64_t>> before;
    for (const TagRecord &record : batch) {
        const int row = Model.RowOf(record.Path);
        if (row < 0)
            continue;
        rows.push_back(row);
        if (sortedByTags && !Stale)
            before.push_back(sortValue(row));
    }
    Model.SetTags(batch);
    if (sortedByTags && !Stale) {
        for (size_t i = 0; i < rows.size() && !Stale; ++i)
            Stale = sortValue(rows[i]) != before[i];
    }
    if (Filtering()) {
        // A row the user has selected stays in sight until the filter changes.
        const QItemSelectionModel *selection = View->selectionModel();
        Proxy.FilterAgain(rows, [this, selection](int row) {
            const int shown = Proxy.ViewRow(row);
            return shown >= 0 && selection->isRowSelected(shown, QModelIndex());
        });
    }
}

void FileRows::SetFilter(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == FilterText)
        return;
    // The view is made anew: the selected rows that stay in view stay
    // selected, and the current row stays current if it does.
    QItemSelectionModel *selection = View->selectionModel();
    const int current = RowOf(selection->currentIndex());
    const QList<int> selected = SelectedRows();
    FilterText = trimmed;
    Proxy.SetFilterText(trimmed);
    std::vector<int> shown;
    shown.reserve(size_t(selected.size()));
    for (const int row : selected)
        if (const int at = Proxy.ViewRow(row); at >= 0)
            shown.push_back(at);
    std::sort(shown.begin(), shown.end());
    QItemSelection kept;
    for (size_t i = 0; i < shown.size();) {
        size_t last = i;
        while (last + 1 < shown.size() && shown[last + 1] == shown[last] + 1)
            ++last;
        kept.select(Proxy.index(shown[i], 0), Proxy.index(shown[last], FileListModel::ColumnCount - 1));
        i = last + 1;
    }
    if (const QModelIndex at = ViewIndex(current); at.isValid())
        selection->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    if (!kept.isEmpty())
        selection->select(kept, QItemSelectionModel::ClearAndSelect);
}

bool HoldsLineBreak(const QString &path)
{
    return path.contains(u'\n') || path.contains(u'\r');
}
