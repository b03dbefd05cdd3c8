#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The rows of the file list, kept in the list view, and an index of their
// paths beside them, so that finding a path costs the same for ten rows as
// for a hundred thousand. Every change to the rows goes through here, which
// keeps the index true to them. Paths match exactly, letter case included.
class TFileRows {
public:
    // The view the rows are shown in; set once, before any other call.
    void Attach(QTreeWidget *view);

    int Count() const;
    bool Contains(const QString &path) const { return Index.contains(path); }
    // Makes the path's row the selected one; false when it is not listed.
    bool Select(const QString &path);
    // The selected row, or -1. With several selected, the current one (the
    // row last clicked) when it is among them.
    int Selected() const;
    // Every selected row, in list order.
    QList<int> SelectedRows() const;

    // Appends a row with the size text and an empty WAV path; the path must
    // not be listed yet.
    void Append(const QString &path, const QString &sizeText, bool select);
    void Remove(int row);

    QString Path(int row) const;
    // A row's sub-items: 0 is the size text (shown), 1 the WAV path.
    QString SubItem(int row, int subItem) const;
    void SetSubItem(int row, int subItem, const QString &text);

private:
    void selectItem(QTreeWidgetItem *item);

    QTreeWidget *View = nullptr;
    QHash<QString, QTreeWidgetItem *> Index;
};

// A path with a CR or LF in it, which a list of one path a line cannot hold.
bool HoldsLineBreak(const QString &path);
