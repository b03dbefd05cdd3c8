#pragma once

#include <QList>
#include <QStringList>
#include <QTreeWidget>

#include <optional>

struct WindowGeometry;

// The list of files as the window shows it: the path and the size, then the
// tag columns that the header's menu shows or hides, and the playing mark.
// The rows themselves are kept by FileRows.
class FileListView final : public QTreeWidget {
    Q_OBJECT

public:
    explicit FileListView(QWidget *parent);

    void SetTagColumnShown(int column, bool shown);
    // The tag columns the user chose to show; nullopt while never chosen.
    const std::optional<QStringList> &ChosenTagColumns() const { return Chosen; }
    void RestoreTagColumns(const WindowGeometry &place);
    // The width the settings file keeps for a column.
    int SavedColumnWidth(int column) const;

    // The name the settings file gives a column, empty for -1, and the
    // column of a name, -1 for none.
    static QString ColumnName(int column);
    static int ColumnNamed(const QString &name);

    // The rows on show from the top, at most a screenful's worth.
    QModelIndexList VisibleRows() const;
    // Puts the playing mark on a row, or takes it off.
    void MarkPlaying(int row, bool playing);

signals:
    // A click on a column's header.
    void ColumnClicked(int column);

private:
    void createColumns();
    void createTagColumns();
    // Gives the row's items an accessible description, and announces it.
    void describeRow(int row, const QString &description);
    QStringList shownTagColumns() const;

    std::optional<QStringList> Chosen;
};
