#pragma once

#include <QByteArray>
#include <QCollator>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "filelist/RowOrder.h"
#include "filelist/TagCache.h"

class QModelIndex;
class QTreeWidget;
class QTreeWidgetItem;

// The rows of the file list, kept in the list view, and an index of their
// paths beside them, so that finding a path costs the same for ten rows as
// for a hundred thousand. Every change to the rows goes through here, which
// keeps the index true to them. Paths match exactly, letter case included.
//
// A row's number is its place in the list's own order, the order the list
// file keeps, whatever order the view shows the rows in: sorting moves the
// view's items and never a row, so that a number held across a sort still
// names the same file.
class FileRows {
public:
    // The view the rows are shown in; set once, before any other call.
    void Attach(QTreeWidget *view);

    int Count() const;
    bool Contains(const QString &path) const { return Index.contains(path); }
    // Makes the path's row the selected one, shown even when the filter
    // would hide it; false when it is not listed.
    bool Select(const QString &path);
    // The selected row, or -1. With several selected, the current one (the
    // row last clicked) when it is among them. Rows the filter hides do not
    // count, even when Ctrl+A took them.
    int Selected() const;
    // Every selected row that the filter shows, in list order.
    QList<int> SelectedRows() const;

    // Appends a row with the size text, its byte count (to sort by) and an
    // empty WAV path; the path must not be listed yet. In a sorted view it
    // takes its place in the order.
    void Append(const QString &path, const QString &sizeText, int64_t bytes, bool select);
    void Remove(int row);
    // Rows were added or deleted since the list file was last written; the
    // window says when, as its steps do.
    bool Changed() const { return ListChanged; }
    void SetChanged(bool changed) { ListChanged = changed; }

    QString Path(int row) const;

    // The view's index of a row, and the row of a view's index (-1 for none).
    QModelIndex ViewIndex(int row) const;
    int RowOf(const QModelIndex &viewIndex) const;
    // The row shown before (step -1) or after (step 1) the given one, past
    // those the filter hides; -1 when there is none.
    int ShownNeighbour(int row, int step) const;

    // Shows the rows ordered by a column of FileListModel, up or down; -1
    // shows the list's own order. The selection and the current row stay on
    // their files.
    void Sort(int column, Qt::SortOrder order);
    int SortColumn() const { return Column; }
    Qt::SortOrder SortOrder() const { return Order; }
    // Sorts again when tags that came in since the last sort changed what
    // its column shows. Tags moving rows as they arrive would move them
    // under the user's pointer: this is for when the scanner has finished.
    void SortAgainIfStale();
    // A row's sub-items: 0 is the size text (shown), 1 the WAV path.
    QString SubItem(int row, int subItem) const;
    void SetSubItem(int row, int subItem, const QString &text);
    // A new size for a row whose file was replaced: the text shown, and the
    // bytes it sorts by.
    void SetSize(int row, const QString &sizeText, int64_t bytes);

    // The headers of the columns after the path and the size, in the order
    // of FileListModel's columns.
    static QStringList TagColumnTitles();
    // Fills the tag columns of the listed rows among the batch; a file that
    // could not be read keeps them empty. Rows the filter hid or showed are
    // looked at again, since their tags are part of what it matches.
    void SetTags(const QList<TagRecord> &batch);

    // Shows only the rows whose path, title, artist or album hold the text,
    // up to case and accents; an empty text shows them all. Rows it hides
    // are no longer selected, so that no command acts on a row out of sight.
    void SetFilter(const QString &text);
    bool Filtering() const { return !FilterKey.isEmpty(); }
    int ShownCount() const { return Count() - HiddenCount; }

private:
    class RowItem;
    RowItem *item(int row) const;
    int rowOf(const QTreeWidgetItem *item) const;
    // The sort column's values, as RowOrder reads them.
    ColumnValues columnValues() const;
    // The view's place for a new row in the order shown.
    int sortedPlace(int row) const;
    void dropRanks();
    void selectItem(RowItem *item);
    // Whether the item passes the filter; its folded key is made on first need.
    bool matches(RowItem *item) const;
    void setItemHidden(RowItem *item, bool hidden);
    bool isVisibleRow(int row) const;

    QTreeWidget *View = nullptr;
    // The items in the list's own order, and their paths: the texts of
    // their first column, shared, and at hand without a walk through
    // 100,000 items when the list sorts by them.
    std::vector<RowItem *> Items;
    std::vector<QString> Paths;
    // Numbers the items as they are appended; a row's number is where its
    // item stands among them, as the list only ever appends.
    uint64_t NextOrder = 0;
    QHash<QString, RowItem *> Index;
    int Column = -1;
    Qt::SortOrder Order = Qt::AscendingOrder;
    bool Stale = false;
    bool ListChanged = false;
    QCollator Collator;
    // The rows' ranks in the order of a text column (RowOrder.h), kept from
    // its last sort while its texts stay as they were: the second click on
    // a header then costs no collation. 8 bytes a row; RanksColumn is -1
    // when none are kept.
    std::vector<int64_t> Ranks;
    int RanksColumn = -1;
    QByteArray FilterKey;
    int HiddenCount = 0;
};

// A path with a CR or LF in it, which a list of one path a line cannot hold.
bool HoldsLineBreak(const QString &path);
