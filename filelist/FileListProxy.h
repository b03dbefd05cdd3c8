#pragma once

#include <QAbstractProxyModel>
#include <QByteArray>
#include <QCollator>

#include "filelist/RowOrder.h"

#include <functional>
#include <vector>

class FileListModel;

// A sorted and filtered view of the file list, for a view to show in place
// of the list itself. The list's own order never changes: the proxy keeps a
// map from view rows to list rows and back, so a command on the row in view
// acts on the right file.
//
// Sorting compares numbers by value (size in bytes, length in milliseconds,
// bit rate) and text in the user's locale, digits as numbers. Filtering keeps
// the rows whose path, title, artist or album holds the filter text, whatever
// the case and accents.
//
// Rows added to the list take their place in the order at once. Tags that
// arrive later do not move rows, so nothing jumps under the user's pointer
// while a long list is read: Refresh() applies the order and the filter
// again, when the tag scanner says it has finished, for instance, and
// FilterAgain() looks at the rows whose tags came in.
class FileListProxy : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit FileListProxy(FileListModel *list, QObject *parent = nullptr);

    // The list row of a view row, and the view row of a list row (-1 when
    // the filter hides it).
    int ListRow(int viewRow) const;
    int ViewRow(int listRow) const;
    // The paths of the view rows first to last, those that exist: what the
    // tag scanner should read first after a scroll.
    QStringList Paths(int firstViewRow, int lastViewRow) const;

    // Sorts by column; -1 shows the list's own order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int SortColumn() const { return Column; }
    Qt::SortOrder SortOrder() const { return Order; }

    // Shows only the rows that hold text; an empty text shows every row.
    // The view is reset, as a reset of 100,000 rows costs less than removing
    // and inserting them range by range: a window that keeps its current
    // row through a filter change takes its list row before and maps it
    // back with ViewRow after.
    void SetFilterText(const QString &text);
    void Refresh();
    // Shows a list row that the filter hides, at its place in the order,
    // until the filter text changes: a row the program selects is one the
    // user must see.
    void KeepShown(int listRow);
    // Looks at the given list rows again under the filter, after their
    // texts changed: a row that now holds the text comes into view, and one
    // that no longer does goes, unless stays(listRow) says otherwise.
    void FilterAgain(const std::vector<int> &listRows, const std::function<bool(int)> &stays);

    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    // Every row's flags are the list's (selectable, enabled, no children),
    // told without a look-up: the view asks them of each row it lays out.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The columns are the list's, whether or not any row is shown.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

private:
    // The sort column's values, as RowOrder reads them.
    ColumnValues columnValues() const;
    // "Sorts before" in the view's order, for a search among sorted rows.
    auto rowOrder() const;
    bool accepts(int listRow) const;
    void sortAll();
    void dropRanks();
    void filterAll();
    void indexShown();
    void reorder();
    void reset(bool resort);
    // Puts a list row into view at its place in the order.
    void showRow(int listRow);
    void hideRow(int listRow);

    void listRowsInserted(const QModelIndex &parent, int first, int last);
    void listRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void listRowsRemoved(const QModelIndex &parent, int first, int last);
    void listDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                         const QList<int> &roles);

    FileListModel *List;
    int Column = -1;
    Qt::SortOrder Order = Qt::AscendingOrder;
    QByteArray Needle;
    // The list rows shown whatever the filter says, until its text changes.
    std::vector<int> Kept;
    // The rows' ranks in the order of a text column (RowOrder.h), kept from
    // its last sort while the list stays as it was: the second click on a
    // header then costs no collation. 8 bytes a row; RanksColumn is -1 when
    // none are kept.
    std::vector<int64_t> Ranks;
    int RanksColumn = -1;
    QCollator Collator;
    // Every list row, in the order of the view.
    std::vector<int> Sorted;
    // The view's rows: the list rows of Sorted that the filter keeps.
    std::vector<int> Shown;
    // The view row of each list row, -1 when hidden.
    std::vector<int> ViewOf;
};
