/*
 * Orders and filters list rows for display by keeping three arrays in step: Sorted holds list rows
 * in view order, Shown the part of Sorted the filter lets through, and ViewOf the way back from
 * list row to view row. A full rebuild runs sortAll, filterAll and indexShown in that order, as
 * each reads what the one before wrote. Sorting alone goes out as a layout change, a new filter
 * text as a reset, and single rows as inserts or removals. Changes in the list arrive through the
 * signals connected in the constructor.
 */
#include "filelist/FileListProxy.h"

#include "filelist/FileListModel.h"
#include "filelist/FoldedText.h"
#include "filelist/RowOrder.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <string_view>


FileListProxy::FileListProxy(FileListModel *list, QObject *parent)
    : QAbstractProxyModel(parent), List(list), Collator(ListCollator())
{
    // The base class does not pass on row changes; the connections below do.
    QAbstractProxyModel::setSourceModel(list);
    connect(list, &QAbstractItemModel::rowsInserted, this, &FileListProxy::listRowsInserted);
    connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, this, &FileListProxy::listRowsAboutToBeRemoved);
    connect(list, &QAbstractItemModel::rowsRemoved, this, &FileListProxy::listRowsRemoved);
    connect(list, &QAbstractItemModel::dataChanged, this, &FileListProxy::listDataChanged);
    // For vertical headers first and last would be list rows, not view rows, so only column
    // headers are passed on.
    connect(list, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Horizontal)
                    emit headerDataChanged(orientation, first, last);
            });
    connect(list, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(list, &QAbstractItemModel::modelReset, this, [this] {
        // Must come before sortAll, which reuses Ranks whenever the column is unchanged and would
        // order the new rows by the old ones' ranks.
        dropRanks();
        sortAll();
        filterAll();
        indexShown();
        endResetModel();
    });
    sortAll();
    filterAll();
    indexShown();
}

int FileListProxy::ListRow(int viewRow) const
{
    // Out of range gives -1, so a step past either end of the view needs no check by the caller.
    return viewRow >= 0 && size_t(viewRow) < Shown.size() ? Shown[size_t(viewRow)] : -1;
}

int FileListProxy::ViewRow(int listRow) const
{
    return listRow >= 0 && size_t(listRow) < ViewOf.size() ? ViewOf[size_t(listRow)] : -1;
}

QStringList FileListProxy::Paths(int firstViewRow, int lastViewRow) const
{
    QStringList paths;
    for (int view = std::max(firstViewRow, 0); view <= lastViewRow && size_t(view) < Shown.size(); ++view)
        paths << List->Path(Shown[size_t(view)]);
    return paths;
}

// Kind is settled here, but the two functions read Column when they are called: use the result
// before Column changes.
ColumnValues FileListProxy::columnValues() const
{
    ColumnValues values;
    values.Kind = FileListModel::SortKindOf(Column);
    values.NumberOf = [this](int row) -> int64_t {
        switch (Column) {
        case FileListModel::SizeColumn: return List->Bytes(row);
        case FileListModel::LengthColumn: return List->LengthMs(row);
        default: return List->BitRate(row);
        }
    };
    values.TextOf = [this](int row) {
        return Column == FileListModel::PathColumn ? List->Path(row) : List->Text(row, Column);
    };
    return values;
}

bool FileListProxy::accepts(int listRow) const
{
    if (Needle.isEmpty())
        return true;
    if (std::find(Kept.begin(), Kept.end(), listRow) != Kept.end())
        return true;
    // Needle is folded once in SetFilterText ("Été" becomes "ete"), so this is a plain byte
    // search.
    return List->SearchKey(listRow).find(std::string_view(Needle.constData(), size_t(Needle.size())))
        != std::string_view::npos;
}

void FileListProxy::sortAll()
{
    const int rows = List->rowCount();
    if (Column < 0) {
        Sorted.resize(size_t(rows));
        std::iota(Sorted.begin(), Sorted.end(), 0);
        return;
    }
    const ColumnValues values = columnValues();
    if (values.Kind == SortKind::Number) {
        Sorted = SortRows(rows, values, Collator, Order == Qt::DescendingOrder);
        return;
    }
    // Ranks depend on the column but not on the direction, so reversing the order only runs
    // OrderByRank again.
    if (RanksColumn != Column) {
        Ranks = RankRows(rows, values, Collator);
        RanksColumn = Column;
    }
    Sorted = OrderByRank(Ranks, Order == Qt::DescendingOrder);
}

void FileListProxy::dropRanks()
{
    Ranks = {};
    RanksColumn = -1;
}

void FileListProxy::filterAll()
{
    if (Needle.isEmpty()) {
        Shown = Sorted;
        return;
    }
    Shown.clear();
    for (int row : Sorted)
        if (accepts(row))
            Shown.push_back(row);
}

// Rebuilds ViewOf from Shown: with four list rows and Shown {3, 1}, it becomes {-1, 1, -1, 0}.
void FileListProxy::indexShown()
{
    ViewOf.assign(size_t(List->rowCount()), -1);
    for (size_t view = 0; view < Shown.size(); ++view)
        ViewOf[size_t(Shown[view])] = int(view);
}

void FileListProxy::reorder()
{
    // The same rows in another order: the selection and the current row
    // follow their files.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes hold view rows. They are turned into list rows while Shown still has the
    // old order, then back into view rows once indexShown has run.
    const QModelIndexList before = persistentIndexList();
    QList<int> listRows;
    listRows.reserve(before.size());
    for (const QModelIndex &index : before)
        listRows << ListRow(index.row());
    // A copy, since indexShown overwrites ViewOf; here it only tells which list rows were in view.
    const std::vector<int> shownBefore = ViewOf;
    sortAll();
    // Rows whose tags changed since the filter last looked stay as they
    // are: a layout change may move rows but not add or drop them.
    Shown.clear();
    for (int row : Sorted)
        if (shownBefore[size_t(row)] >= 0)
            Shown.push_back(row);
    indexShown();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(ViewRow(listRows[i]), before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Persistent indexes do not survive this, unlike reorder. Without resort, Sorted is used as it
// stands, which is enough when only the filter changed.
void FileListProxy::reset(bool resort)
{
    beginResetModel();
    if (resort)
        sortAll();
    filterAll();
    indexShown();
    endResetModel();
}

void FileListProxy::sort(int column, Qt::SortOrder order)
{
    Column = column >= 0 && column < FileListModel::ColumnCount ? column : -1;
    Order = order;
    reorder();
}

void FileListProxy::SetFilterText(const QString &text)
{
    // Compared after folding, so going from "abc" to "ABC" resets nothing and leaves the rows in
    // Kept shown.
    const QByteArray needle = FoldForSearch(text);
    if (needle == Needle)
        return;
    Needle = needle;
    // Cleared before the reset, because filterAll asks accepts, which lets through the rows in
    // Kept.
    Kept.clear();
    reset(false);
}

void FileListProxy::KeepShown(int listRow)
{
    // A row already in view stops here, so showRow cannot insert it a second time.
    if (listRow < 0 || listRow >= List->rowCount() || ViewRow(listRow) >= 0)
        return;
    Kept.push_back(listRow);
    showRow(listRow);
}

void FileListProxy::FilterAgain(const std::vector<int> &listRows, const std::function<bool(int)> &stays)
{
    if (Needle.isEmpty())
        return;
    for (const int row : listRows) {
        if (row < 0 || row >= List->rowCount())
            continue;
        // Read afresh on each pass, so a row named twice in listRows is not inserted twice.
        const bool shown = ViewRow(row) >= 0;
        if (accepts(row) && !shown)
            showRow(row);
        else if (!accepts(row) && shown && !stays(row))
            hideRow(row);
    }
}

// The return type is deduced, so this definition has to stand above showRow and listRowsInserted,
// which call it.
auto FileListProxy::rowOrder() const
{
    return [this, values = columnValues(), descending = Order == Qt::DescendingOrder](int l, int r) {
        return Column >= 0 ? SortsBefore(values, Collator, descending, l, r) : l < r;
    };
}

// The row must not be in view yet, and ViewOf must already have a slot for it. In the list's own
// order, with Shown {0, 2, 5}, row 3 goes in at view row 2 and row 5 moves to view row 3.
void FileListProxy::showRow(int listRow)
{
    const auto at = std::upper_bound(Shown.begin(), Shown.end(), listRow, rowOrder());
    const int view = int(at - Shown.begin());
    beginInsertRows(QModelIndex(), view, view);
    Shown.insert(at, listRow);
    for (size_t i = size_t(view); i < Shown.size(); ++i)
        ViewOf[size_t(Shown[i])] = int(i);
    endInsertRows();
}

void FileListProxy::hideRow(int listRow)
{
    const int view = ViewRow(listRow);
    if (view < 0)
        return;
    beginRemoveRows(QModelIndex(), view, view);
    // The loop below visits only rows still in Shown, so the hidden row's entry is cleared here.
    ViewOf[size_t(listRow)] = -1;
    Shown.erase(Shown.begin() + view);
    for (size_t i = size_t(view); i < Shown.size(); ++i)
        ViewOf[size_t(Shown[i])] = int(i);
    endRemoveRows();
}

void FileListProxy::Refresh()
{
    if (Column < 0 && Needle.isEmpty())
        return;
    // With a filter, rows may come or go as well as move, which a layout change cannot express.
    if (Needle.isEmpty())
        reorder();
    else
        reset(true);
}

void FileListProxy::listRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    dropRanks();
    // ViewOf still has the length the list had before, so first equals it only when the rows were
    // added at the end.
    if (size_t(first) != ViewOf.size()) {
        // Only appending keeps the numbers of the rows already listed.
        reset(true);
        return;
    }
    // Comes before any showRow, which writes to the new rows' slots.
    ViewOf.resize(size_t(List->rowCount()), -1);
    if (Column < 0 && Needle.isEmpty()) {
        const int at = int(Shown.size());
        beginInsertRows(QModelIndex(), at, at + (last - first));
        for (int row = first; row <= last; ++row) {
            Sorted.push_back(row);
            Shown.push_back(row);
            ViewOf[size_t(row)] = at + (row - first);
        }
        endInsertRows();
        return;
    }
    const auto less = rowOrder();
    for (int row = first; row <= last; ++row) {
        // Goes into Sorted even if the filter hides it, so that a later filterAll can find it.
        Sorted.insert(std::upper_bound(Sorted.begin(), Sorted.end(), row, less), row);
        if (accepts(row))
            showRow(row);
    }
}

void FileListProxy::listRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    dropRanks();
    std::vector<int> views;
    for (int row = first; row <= last; ++row)
        if (ViewOf[size_t(row)] >= 0)
            views.push_back(ViewOf[size_t(row)]);
    // With view rows 2 and 7 to remove, taking 7 first leaves 2 still correct.
    std::sort(views.begin(), views.end(), std::greater<int>());
    // The view rows go one by one, from the last, while the list still
    // holds them: the rows left keep their list numbers until listRowsRemoved.
    for (int view : views) {
        beginRemoveRows(QModelIndex(), view, view);
        ViewOf[size_t(Shown[size_t(view)])] = -1;
        Shown.erase(Shown.begin() + view);
        for (size_t i = size_t(view); i < Shown.size(); ++i)
            ViewOf[size_t(Shown[i])] = int(i);
        endRemoveRows();
    }
    std::erase_if(Sorted, [&](int row) { return row >= first && row <= last; });
}

void FileListProxy::listRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    const int count = last - first + 1;
    // Done before the shift: after rows 2 to 3 go, row 5 becomes 3 and would otherwise be taken
    // for a removed one.
    std::erase_if(Kept, [&](int row) { return row >= first && row <= last; });
    for (std::vector<int> *rows : { &Sorted, &Shown, &Kept })
        for (int &row : *rows)
            if (row > last)
                row -= count;
    // Also cuts ViewOf to the new row count. No signal is needed, as the view rows went in
    // listRowsAboutToBeRemoved.
    indexShown();
}

void FileListProxy::listDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                     const QList<int> &roles)
{
    // A mark or a description changes no text the rows sort by.
    if (!roles.contains(Qt::DecorationRole) && !roles.contains(Qt::AccessibleDescriptionRole))
        dropRanks();
    // Neighbours in the list may lie apart in the view, so one range spans them: changed rows at
    // view rows 9 and 2 are announced as 2 to 9.
    int first = INT_MAX;
    int last = -1;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const int view = ViewRow(row);
        if (view < 0)
            continue;
        first = std::min(first, view);
        last = std::max(last, view);
    }
    if (last >= 0)
        emit dataChanged(index(first, topLeft.column()), index(last, bottomRight.column()), roles);
}

QModelIndex FileListProxy::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid())
        return QModelIndex();
    return List->index(ListRow(proxyIndex.row()), proxyIndex.column());
}

QModelIndex FileListProxy::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    const int view = ViewRow(sourceIndex.row());
    return view < 0 ? QModelIndex() : index(view, sourceIndex.column());
}

QModelIndex FileListProxy::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || size_t(row) >= Shown.size() || column < 0
        || column >= FileListModel::ColumnCount)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex FileListProxy::parent(const QModelIndex &) const
{
    return QModelIndex();
}

Qt::ItemFlags FileListProxy::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

int FileListProxy::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Shown.size());
}

int FileListProxy::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FileListModel::ColumnCount;
}

QVariant FileListProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        return List->headerData(section, orientation, role);
    // A vertical section is a view row, so the row's header follows its file through a sort.
    return List->headerData(ListRow(section), orientation, role);
}

bool FileListProxy::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal)
        return false;
    return List->setHeaderData(section, orientation, value, role);
}
