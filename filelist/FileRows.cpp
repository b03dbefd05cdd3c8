#include "filelist/FileRows.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

#include "filelist/FileListModel.h"
#include "filelist/FoldedText.h"
#include "filelist/LengthText.h"
#include "filelist/RowOrder.h"

namespace {

// The sub-items live in one role of column 0: the size text, then the WAV
// path. The size text is also column 1's text.
constexpr int SubItemsRole = Qt::UserRole + 1;
constexpr int SizeSubItem = 0;
constexpr int SubItemCount = 2;
constexpr int RowHeight = 18;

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

// A row's item, with the numbers its columns sort by beside the texts.
class FileRows::RowItem final : public QTreeWidgetItem {
public:
    RowItem(const QStringList &texts, uint64_t order, int64_t bytes)
        : QTreeWidgetItem(texts, UserType), Order(order), Bytes(bytes)
    {
    }

    // The view's own sort only puts the items at the places Sort gave them.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        return Place < static_cast<const RowItem &>(other).Place;
    }

    uint64_t Order;
    int64_t Bytes;
    uint32_t LengthMs = 0;
    uint32_t BitRate = 0;
    int Place = 0;
    // Whether the filter hides the row, known here: the view's own answer
    // looks the row up among its hidden ones each time it is asked.
    bool Hidden = false;
    // The folded path, title, artist and album that the filter looks in,
    // made on first need.
    QByteArray SearchKey;
};

void FileRows::Attach(QTreeWidget *view)
{
    View = view;
    Collator = ListCollator();
}

int FileRows::Count() const
{
    return int(Items.size());
}

FileRows::RowItem *FileRows::item(int row) const
{
    return row >= 0 && size_t(row) < Items.size() ? Items[size_t(row)] : nullptr;
}

int FileRows::rowOf(const QTreeWidgetItem *shown) const
{
    if (!shown || shown->type() != QTreeWidgetItem::UserType)
        return -1;
    const uint64_t order = static_cast<const RowItem *>(shown)->Order;
    const auto at = std::lower_bound(Items.begin(), Items.end(), order,
                                     [](const RowItem *item, uint64_t wanted) { return item->Order < wanted; });
    return at != Items.end() && *at == shown ? int(at - Items.begin()) : -1;
}

QModelIndex FileRows::ViewIndex(int row) const
{
    const RowItem *shown = item(row);
    return shown ? View->indexFromItem(shown) : QModelIndex();
}

int FileRows::RowOf(const QModelIndex &viewIndex) const
{
    return rowOf(View->itemFromIndex(viewIndex));
}

int FileRows::ShownNeighbour(int row, int step) const
{
    const int from = ViewIndex(row).row();
    if (from < 0)
        return -1;
    for (int other = from + step; other >= 0 && other < View->topLevelItemCount(); other += step)
        if (const auto *shown = static_cast<const RowItem *>(View->topLevelItem(other)); !shown->Hidden)
            return rowOf(shown);
    return -1;
}

bool FileRows::Select(const QString &path)
{
    RowItem *item = Index.value(path);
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
        return RowOf(current);
    for (const QModelIndex &index : selection->selectedIndexes())
        if (isVisibleRow(index.row()))
            return RowOf(index);
    return -1;
}

QList<int> FileRows::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : View->selectionModel()->selectedRows())
        if (isVisibleRow(index.row()))
            rows << RowOf(index);
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool FileRows::isVisibleRow(int row) const
{
    return HiddenCount == 0 || !static_cast<const RowItem *>(View->topLevelItem(row))->Hidden;
}

void FileRows::Append(const QString &path, const QString &sizeText, int64_t bytes, bool select)
{
    auto *added = new RowItem(QStringList{path, sizeText}, NextOrder++, bytes);
    added->setData(0, SubItemsRole, QStringList{sizeText, QString()});
    added->setSizeHint(0, QSize(0, RowHeight));
    Items.push_back(added);
    Paths.push_back(path);
    // The ranks kept know nothing of the new row.
    dropRanks();
    if (Column < 0)
        View->addTopLevelItem(added);
    else
        View->insertTopLevelItem(sortedPlace(Count() - 1), added);
    Index.insert(path, added);
    if (select)
        selectItem(added);
    else if (Filtering() && !matches(added))
        setItemHidden(added, true);
}

void FileRows::Remove(int row)
{
    RowItem *gone = item(row);
    if (!gone)
        return;
    // The view forgets whether a row was hidden once it lets go of it.
    if (gone->Hidden)
        --HiddenCount;
    View->takeTopLevelItem(View->indexFromItem(gone).row());
    Items.erase(Items.begin() + row);
    Paths.erase(Paths.begin() + row);
    if (!Ranks.empty())
        Ranks.erase(Ranks.begin() + row);
    Index.remove(gone->text(0));
    delete gone;
}

QString FileRows::Path(int row) const
{
    return row >= 0 && size_t(row) < Paths.size() ? Paths[size_t(row)] : QString();
}

QString FileRows::SubItem(int row, int subItem) const
{
    const QTreeWidgetItem *shown = item(row);
    if (!shown)
        return QString();
    return shown->data(0, SubItemsRole).toStringList().value(subItem);
}

void FileRows::SetSubItem(int row, int subItem, const QString &text)
{
    QTreeWidgetItem *shown = item(row);
    if (!shown || subItem < 0 || subItem >= SubItemCount)
        return;
    QStringList subItems = shown->data(0, SubItemsRole).toStringList();
    subItems[subItem] = text;
    shown->setData(0, SubItemsRole, subItems);
    if (subItem == SizeSubItem)
        shown->setText(1, text);
}

void FileRows::SetSize(int row, const QString &sizeText, int64_t bytes)
{
    if (RowItem *shown = item(row)) {
        shown->Bytes = bytes;
        SetSubItem(row, SizeSubItem, sizeText);
        Stale = Stale || Column == FileListModel::SizeColumn;
    }
}

ColumnValues FileRows::columnValues() const
{
    ColumnValues values;
    values.Kind = FileListModel::SortKindOf(Column);
    values.NumberOf = [this](int row) -> int64_t {
        const RowItem *shown = Items[size_t(row)];
        switch (Column) {
        case FileListModel::SizeColumn: return shown->Bytes;
        case FileListModel::LengthColumn: return shown->LengthMs;
        default: return shown->BitRate;
        }
    };
    values.TextOf = [this](int row) {
        return Column == FileListModel::PathColumn ? Paths[size_t(row)] : Items[size_t(row)]->text(Column);
    };
    return values;
}

int FileRows::sortedPlace(int row) const
{
    // After every row it does not sort before: rows that compare equal keep
    // the list's order, and the new one comes last in it.
    const ColumnValues values = columnValues();
    const bool descending = Order == Qt::DescendingOrder;
    int first = 0;
    int last = View->topLevelItemCount();
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (SortsBefore(values, Collator, descending, row, rowOf(View->topLevelItem(middle))))
            last = middle;
        else
            first = middle + 1;
    }
    return first;
}

void FileRows::dropRanks()
{
    Ranks = {};
    RanksColumn = -1;
}

void FileRows::Sort(int column, Qt::SortOrder order)
{
    Column = column >= 0 && column < FileListModel::ColumnCount ? column : -1;
    Order = Column < 0 ? Qt::AscendingOrder : order;
    Stale = false;
    const int rows = Count();
    // Each row's place is worked out here from plain keys (see RowOrder.h);
    // the view's own sort then moves the items there, and with them the
    // selection, the current row and every persistent index, the player's
    // included.
    std::vector<int> sorted(static_cast<size_t>(rows));
    std::iota(sorted.begin(), sorted.end(), 0);
    if (Column >= 0) {
        const ColumnValues values = columnValues();
        if (values.Kind == SortKind::Number) {
            sorted = SortRows(rows, values, Collator, Order == Qt::DescendingOrder);
        } else {
            // The ranks of a text column stay for the next sort by it, the
            // other way round most often, until its texts change.
            if (RanksColumn != Column) {
                Ranks = RankRows(rows, values, Collator);
                RanksColumn = Column;
            }
            sorted = OrderByRank(Ranks, Order == Qt::DescendingOrder);
        }
    }
    // The view sorts a descending column from the greatest down.
    const int sign = Order == Qt::DescendingOrder ? -1 : 1;
    for (size_t place = 0; place < sorted.size(); ++place)
        Items[size_t(sorted[place])]->Place = sign * int(place);
    View->sortItems(Column < 0 ? 0 : Column, Order);
    if (Column < 0)
        View->header()->setSortIndicator(-1, Qt::AscendingOrder);
}

void FileRows::SortAgainIfStale()
{
    if (Stale && Column >= 0)
        Sort(Column, Order);
}

QStringList FileRows::TagColumnTitles()
{
    return {QStringLiteral("Title"), QStringLiteral("Artist"), QStringLiteral("Album"), QStringLiteral("Length"),
            QStringLiteral("Bit rate")};
}

void FileRows::SetTags(const QList<TagRecord> &batch)
{
    // What the sort column shows of a row, to tell whether the tags moved it.
    const auto sortValue = [this](const RowItem *shown) {
        return std::pair(FileListModel::SortKindOf(Column) != SortKind::Number ? shown->text(Column) : QString(),
                         Column == FileListModel::LengthColumn  ? int64_t(shown->LengthMs)
                         : Column == FileListModel::BitRateColumn ? int64_t(shown->BitRate)
                                                                   : int64_t(0));
    };
    const bool sortedByTags = Column >= FileListModel::TitleColumn;
    for (const TagRecord &record : batch) {
        RowItem *shown = Index.value(record.Path);
        if (!shown)
            continue;
        const auto before = sortedByTags ? sortValue(shown) : std::pair<QString, int64_t>();
        const QString rankedBefore = RanksColumn >= FileListModel::TitleColumn ? shown->text(RanksColumn) : QString();
        const FileTags &tags = record.Tags;
        const bool readable = tags.Readable;
        shown->setText(FileListModel::TitleColumn,
                       readable ? FileListModel::TitleText(record.Path, tags.Title) : QString());
        shown->setText(FileListModel::ArtistColumn, tags.Artist);
        shown->setText(FileListModel::AlbumColumn, tags.Album);
        shown->setText(FileListModel::LengthColumn, readable ? LengthText(tags.LengthMs) : QString());
        shown->setText(FileListModel::BitRateColumn,
                       readable ? FileListModel::BitRateText(tags.BitRate) : QString());
        shown->LengthMs = readable ? tags.LengthMs : 0;
        shown->BitRate = readable ? tags.BitRate : 0;
        shown->SearchKey = searchKey(record.Path, tags);
        if (sortedByTags && !Stale && sortValue(shown) != before)
            Stale = true;
        if (RanksColumn >= FileListModel::TitleColumn && shown->text(RanksColumn) != rankedBefore)
            dropRanks();
        // A row the user has selected stays in sight until the filter changes.
        if (Filtering() && !shown->isSelected())
            setItemHidden(shown, !matches(shown));
    }
}

void FileRows::SetFilter(const QString &text)
{
    FilterKey = FoldForSearch(text.trimmed());
    QItemSelectionModel *selection = View->selectionModel();
    for (int row = 0; row < Count(); ++row) {
        auto *item = static_cast<RowItem *>(View->topLevelItem(row));
        const bool hide = Filtering() && !matches(item);
        setItemHidden(item, hide);
        if (hide && item->isSelected())
            selection->select(View->model()->index(row, 0),
                              QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
}

bool FileRows::matches(RowItem *item) const
{
    if (item->SearchKey.isEmpty())
        item->SearchKey = searchKey(item->text(0), FileTags());
    return item->SearchKey.contains(FilterKey);
}

void FileRows::setItemHidden(RowItem *item, bool hidden)
{
    if (item->Hidden == hidden)
        return;
    item->Hidden = hidden;
    item->setHidden(hidden);
    HiddenCount += hidden ? 1 : -1;
}

void FileRows::selectItem(RowItem *item)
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
