#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "filelist/TagCache.h"

class QTreeWidget;
class QTreeWidgetItem;

// The rows of the file list, kept in the list view, and an index of their
// paths beside them, so that finding a path costs the same for ten rows as
// for a hundred thousand. Every change to the rows goes through here, which
// keeps the index true to them. Paths match exactly, letter case included.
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

    // Appends a row with the size text and an empty WAV path; the path must
    // not be listed yet.
    void Append(const QString &path, const QString &sizeText, bool select);
    void Remove(int row);

    QString Path(int row) const;
    // A row's sub-items: 0 is the size text (shown), 1 the WAV path.
    QString SubItem(int row, int subItem) const;
    void SetSubItem(int row, int subItem, const QString &text);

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
    void selectItem(QTreeWidgetItem *item);
    // Whether the item passes the filter; its folded key is made on first need.
    bool matches(QTreeWidgetItem *item) const;
    void setItemHidden(QTreeWidgetItem *item, bool hidden);
    bool isVisibleRow(int row) const;

    QTreeWidget *View = nullptr;
    QHash<QString, QTreeWidgetItem *> Index;
    QByteArray FilterKey;
    int HiddenCount = 0;
};

// A path with a CR or LF in it, which a list of one path a line cannot hold.
bool HoldsLineBreak(const QString &path);
