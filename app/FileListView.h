#pragma once

#include <QList>
#include <QStringList>
#include <QTreeView>

#include <optional>

struct WindowGeometry;

// The list of files as the window shows it: the path and the size, then the
// tag columns that the header's menu shows or hides, and the playing mark.
// The rows themselves are kept by FileRows.
class FileListView final : public QTreeView {
    Q_OBJECT

public:
    explicit FileListView(QWidget *parent);
    // The rows to show; the columns take their titles, widths and places
    // from here on.
    void setModel(QAbstractItemModel *model) override;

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
    // Puts the playing mark on a row, or takes it off: an index of the
    // view's model, or of the list behind it.
    void MarkPlaying(const QModelIndex &row, bool playing);

signals:
    // A click on a column's header.
    void ColumnClicked(int column);

private:
    void createColumns();
    void createTagColumns();
    // Gives the row's items an accessible description, and announces it.
    void describeRow(const QModelIndex &row, const QString &description);
    QStringList shownTagColumns() const;

    std::optional<QStringList> Chosen;
};
