#include "app/FileListView.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QAbstractProxyModel>
#include <QAction>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "app/Icons.h"
#include "filelist/FileListModel.h"
#include "filelist/FileRows.h"
#include "settings/Settings.h"

namespace {

constexpr int PathColumnWidth = 330;
constexpr int SizeColumnWidth = 100;
constexpr int FirstTagColumn = FileListModel::TitleColumn;
constexpr int TagColumnCount = FileListModel::ColumnCount - FirstTagColumn;
// The names the settings file gives the columns, in their order.
const char *const ColumnNames[FileListModel::ColumnCount] = {"path", "size", "title", "artist", "album", "length",
                                                              "bitrate"};
const char *const *const TagColumnNames = ColumnNames + FirstTagColumn;
constexpr int TagColumnWidths[TagColumnCount] = {160, 130, 130, 100, 100};
// No more rows than this are ever on show at once; the bound keeps a view
// that reports a wrong height from walking the whole list.
constexpr int MaxRowsInView = 500;
constexpr int RowHeight = 18;


// Paths are cut in the middle (the view's elide mode) so that the file name
// stays visible; the tooltip shows the whole path. Sizes are right-aligned.
class ListViewDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() == QEvent::ToolTip && index.isValid() && index.column() == 0) {
            QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view,
                               view->visualRect(index));
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(RowHeight);
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 1 || index.column() == FileListModel::LengthColumn
            || index.column() == FileListModel::BitRateColumn)
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

} // namespace

FileListView::FileListView(QWidget *parent)
    : QTreeView(parent)
{
    setObjectName(QStringLiteral("ListView"));
}

void FileListView::setModel(QAbstractItemModel *rows)
{
    QTreeView::setModel(rows);
    createColumns();
    createTagColumns();
}

void FileListView::createColumns()
{
    model()->setHeaderData(0, Qt::Horizontal, tr("AAC Audio Files"));
    model()->setHeaderData(1, Qt::Horizontal, tr("File Size"));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setColumnWidth(0, PathColumnWidth);
    setColumnWidth(1, SizeColumnWidth);
    // The path column takes the width the window gives it.
    header()->setMinimumSectionSize(SizeColumnWidth);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::Fixed);
    setTextElideMode(Qt::ElideMiddle);
    setItemDelegate(new ListViewDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    // Ctrl-click, Shift-click and Ctrl+A take several rows for the commands
    // that act on many; the others act on the current row.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click on a header sorts, through ColumnClicked: the rows keep the
    // list's order, and the view's own sorting would move them as tags
    // come in.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header(), &QHeaderView::sectionClicked, this, &FileListView::ColumnClicked);
    // Grid lines between rows and columns; a style sheet on the items takes
    // over their painting, so the selection is given its colours here too.
    setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid palette(midlight);"
        " border-bottom: 1px solid palette(midlight); }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"
        "QTreeView:focus { border: 1px solid palette(highlight); }"));
    // The selection stays visible when the list loses the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
}

void FileListView::createTagColumns()
{
    for (int column = FirstTagColumn; column < FileListModel::ColumnCount; ++column) {
        header()->setSectionResizeMode(column, QHeaderView::Interactive);
        setColumnWidth(column, TagColumnWidths[column - FirstTagColumn]);
        // Until the user shows them, the list has the two columns it always had.
        setColumnHidden(column, true);
    }

    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        for (int column = FirstTagColumn; column < FileListModel::ColumnCount; ++column) {
            QAction *action = menu.addAction(model()->headerData(column, Qt::Horizontal).toString());
            action->setCheckable(true);
            action->setChecked(!isColumnHidden(column));
            connect(action, &QAction::toggled, this, [this, column](bool shown) { SetTagColumnShown(column, shown); });
        }
        menu.exec(header()->mapToGlobal(at));
    });
}

void FileListView::SetTagColumnShown(int column, bool shown)
{
    if (column < FirstTagColumn || column >= FileListModel::ColumnCount)
        return;
    setColumnHidden(column, !shown);
    if (shown && columnWidth(column) <= 0)
        setColumnWidth(column, TagColumnWidths[column - FirstTagColumn]);
    Chosen = shownTagColumns();
}

QStringList FileListView::shownTagColumns() const
{
    QStringList names;
    for (int column = FirstTagColumn; column < FileListModel::ColumnCount; ++column)
        if (!isColumnHidden(column))
            names << QLatin1String(TagColumnNames[column - FirstTagColumn]);
    return names;
}

void FileListView::RestoreTagColumns(const WindowGeometry &place)
{
    Chosen = place.TagColumns;
    for (int column = FirstTagColumn; column < FileListModel::ColumnCount; ++column) {
        const bool shown = place.TagColumns
            && place.TagColumns->contains(QLatin1String(TagColumnNames[column - FirstTagColumn]));
        setColumnHidden(column, !shown);
        if (place.ColumnWidths.size() > column)
            setColumnWidth(column, place.ColumnWidths[column]);
    }
}

int FileListView::SavedColumnWidth(int column) const
{
    // A hidden column has no width of its own to show; it is kept at the one
    // it comes back with, since the settings file takes no width of 0.
    if (column >= FirstTagColumn && isColumnHidden(column))
        return TagColumnWidths[column - FirstTagColumn];
    return columnWidth(column);
}

QString FileListView::ColumnName(int column)
{
    return column >= 0 && column < FileListModel::ColumnCount ? QLatin1String(ColumnNames[column]) : QString();
}

int FileListView::ColumnNamed(const QString &name)
{
    for (int column = 0; column < FileListModel::ColumnCount; ++column)
        if (name == QLatin1String(ColumnNames[column]))
            return column;
    return -1;
}

QModelIndexList FileListView::VisibleRows() const
{
    QModelIndexList rows;
    const int bottom = viewport()->height();
    for (QModelIndex index = indexAt(QPoint(0, 0));
         index.isValid() && rows.size() < MaxRowsInView && visualRect(index).top() < bottom;
         index = indexBelow(index))
        rows << index;
    return rows;
}

void FileListView::MarkPlaying(const QModelIndex &row, bool playing)
{
    if (!row.isValid())
        return;
    auto *rows = const_cast<QAbstractItemModel *>(row.model());
    const QModelIndex first = rows->index(row.row(), 0);
    if (first.data(Qt::DecorationRole).isValid() != playing)
        rows->setData(first, playing ? QVariant(PlayingMarkIcon()) : QVariant(), Qt::DecorationRole);
    describeRow(first, playing ? tr("Playing") : QString());
}

void FileListView::describeRow(const QModelIndex &row, const QString &description)
{
    // A screen reader cannot see the mark: the row's cells say it, and the
    // change is announced on each of those in view.
    auto *rows = const_cast<QAbstractItemModel *>(row.model());
    if (row.data(Qt::AccessibleDescriptionRole).toString() == description)
        return;
    rows->setData(row, description.isEmpty() ? QVariant() : QVariant(description), Qt::AccessibleDescriptionRole);
    const auto *view = qobject_cast<const QAbstractProxyModel *>(model());
    const QModelIndex shown = rows == model() ? row : view ? view->mapFromSource(row) : QModelIndex();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(this);
    if (!shown.isValid() || !accessible || !accessible->tableInterface())
        return;
    for (int column = 0; column < model()->columnCount(); ++column) {
        if (QAccessibleInterface *cell = accessible->tableInterface()->cellAt(shown.row(), column)) {
            QAccessibleEvent changed(cell, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
}
