#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

#include "filelist/FileListModel.h"
#include "filelist/FileListProxy.h"
#include "filelist/TagCache.h"

class QModelIndex;
class QTreeView;

// The rows of the file list: a model of them in the list's own order, and
// the sorted and filtered view of it that the window shows. Every change to
// the rows goes through here. Paths match exactly, letter case included, and
// finding one costs the same for ten rows as for a hundred thousand.
//
// A row's number is its place in the list's own order, the order the list
// file keeps, whatever order the view shows the rows in: sorting and
// filtering change the view alone, so that a number held across a sort
// still names the same file.
class FileRows {
public:
    FileRows();

    // The view the rows are shown in; set once, before any other call.
    void Attach(QTreeView *view);

    int Count() const { return Model.Count(); }
    bool Contains(const QString &path) const { return Model.Contains(path); }
    // Makes the path's row the selected one, shown even when the filter
    // would hide it; false when it is not listed.
    bool Select(const QString &path);
    // The selected row, or -1. With several selected, the current one (the
    // row last clicked) when it is among them. Rows the filter hides are not
    // in view, so they are never selected.
    int Selected() const;
    // Every selected row, in list order.
    QList<int> SelectedRows() const;

    // Appends a row with the size text, its byte count (to sort by) and an
    // empty WAV path; the path must not be listed yet. In a sorted view it
    // takes its place in the order.
    void Append(const QString &path, const QString &sizeText, int64_t bytes, bool select);
    void Remove(int row);
    // While held, appended rows reach the view together when the hold ends
    // (FileListModel::HoldInserts); a row selected meanwhile is shown at once.
    void HoldInserts(bool hold) { Model.HoldInserts(hold); }
    // Rows were added or deleted since the list file was last written; the
    // window says when, as its steps do.
    bool Changed() const { return ListChanged; }
    void SetChanged(bool changed) { ListChanged = changed; }

    QString Path(int row) const { return Model.Path(row); }

    // The view's index of a row (invalid while the filter hides it), and the
    // row of an index of the view or of the list (-1 for none).
    QModelIndex ViewIndex(int row) const;
    int RowOf(const QModelIndex &index) const;
    // The row's index in the list itself, which stays valid whatever the
    // view shows: for a row that must be followed through sorts and
    // filters, such as the one playing.
    QModelIndex ListIndex(int row) const;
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
    QString SubItem(int row, int subItem) const { return Model.SubItem(row, subItem); }
    void SetSubItem(int row, int subItem, const QString &text) { Model.SetSubItem(row, subItem, text); }
    // A new size for a row whose file was replaced: the text shown, and the
    // bytes it sorts by.
    void SetSize(int row, const QString &sizeText, int64_t bytes);

    // Fills the tag columns of the listed rows among the batch; a file that
    // could not be read keeps them empty. Rows the filter hid or showed are
    // looked at again, since their tags are part of what it matches; a
    // selected row stays in sight until the filter changes.
    void SetTags(const QList<TagRecord> &batch);

    // Shows only the rows whose path, title, artist or album hold the text,
    // up to case and accents; an empty text shows them all. Rows it hides
    // are no longer selected, so that no command acts on a row out of sight.
    void SetFilter(const QString &text);
    bool Filtering() const { return !FilterText.isEmpty(); }
    int ShownCount() const { return Proxy.rowCount(); }

private:
    // Makes the row the current and only selected one, in view.
    void selectRow(int row);
    // The sort column's value of a row, to tell whether new tags moved it.
    std::pair<QString, int64_t> sortValue(int row) const;

    FileListModel Model;
    FileListProxy Proxy;
    QTreeView *View = nullptr;
    int Column = -1;
    Qt::SortOrder Order = Qt::AscendingOrder;
    bool Stale = false;
    bool ListChanged = false;
    QString FilterText;
};

// A path with a CR or LF in it, which a list of one path a line cannot hold.
bool HoldsLineBreak(const QString &path);
