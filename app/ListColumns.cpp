// What the list shows of each file besides its path and size: the tag
// columns, filled as the tag scanner reads, the header's menu that shows or
// hides them, and the filter that finds rows by path, title, artist or album.
#include "app/AACUnit.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "filelist/FileListModel.h"
#include "filelist/TagScanner.h"
#include "jobs/TempNames.h"

#include <exception>

namespace {

constexpr int FirstTagColumn = TFileListModel::TitleColumn;
constexpr int TagColumnCount = TFileListModel::ColumnCount - FirstTagColumn;
// The names the settings file gives the tag columns, in their order.
const char *const TagColumnNames[TagColumnCount] = {"title", "artist", "album", "length", "bitrate"};
constexpr int TagColumnWidths[TagColumnCount] = {160, 130, 130, 100, 100};
// No more rows than this are ever on show at once; the bound keeps a view
// that reports a wrong height from walking the whole list.
constexpr int MaxRowsInView = 500;

} // namespace

void TAACForm::createTagColumns()
{
    ListView->setColumnCount(TFileListModel::ColumnCount);
    QStringList titles = {QStringLiteral("AAC Audio Files"), QStringLiteral("File Size")};
    titles << TFileRows::TagColumnTitles();
    ListView->setHeaderLabels(titles);
    for (int column = FirstTagColumn; column < TFileListModel::ColumnCount; ++column) {
        ListView->header()->setSectionResizeMode(column, QHeaderView::Interactive);
        ListView->setColumnWidth(column, TagColumnWidths[column - FirstTagColumn]);
        // Until the user shows them, the list has the two columns it always had.
        ListView->setColumnHidden(column, true);
    }
    for (const int column : {int(TFileListModel::LengthColumn), int(TFileListModel::BitRateColumn)})
        ListView->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);

    QHeaderView *header = ListView->header();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        for (int column = FirstTagColumn; column < TFileListModel::ColumnCount; ++column) {
            QAction *action = menu.addAction(ListView->headerItem()->text(column));
            action->setCheckable(true);
            action->setChecked(!ListView->isColumnHidden(column));
            connect(action, &QAction::toggled, this, [this, column](bool shown) { SetTagColumnShown(column, shown); });
        }
        menu.exec(ListView->header()->mapToGlobal(at));
    });

    // The rows that come into view are read before the others.
    connect(ListView->verticalScrollBar(), &QScrollBar::valueChanged, this, &TAACForm::prioritiseVisibleRows);
}

void TAACForm::SetTagColumnShown(int column, bool shown)
{
    if (column < FirstTagColumn || column >= TFileListModel::ColumnCount)
        return;
    ListView->setColumnHidden(column, !shown);
    if (shown && ListView->columnWidth(column) <= 0)
        ListView->setColumnWidth(column, TagColumnWidths[column - FirstTagColumn]);
    ChosenTagColumns = shownTagColumns();
}

QStringList TAACForm::shownTagColumns() const
{
    QStringList names;
    for (int column = FirstTagColumn; column < TFileListModel::ColumnCount; ++column)
        if (!ListView->isColumnHidden(column))
            names << QLatin1String(TagColumnNames[column - FirstTagColumn]);
    return names;
}

void TAACForm::restoreTagColumns(const WindowGeometry &place)
{
    ChosenTagColumns = place.TagColumns;
    for (int column = FirstTagColumn; column < TFileListModel::ColumnCount; ++column) {
        const bool shown = place.TagColumns
            && place.TagColumns->contains(QLatin1String(TagColumnNames[column - FirstTagColumn]));
        ListView->setColumnHidden(column, !shown);
        if (place.ColumnWidths.size() > column)
            ListView->setColumnWidth(column, place.ColumnWidths[column]);
    }
}

int TAACForm::savedColumnWidth(int column) const
{
    // A hidden column has no width of its own to show; it is kept at the one
    // it comes back with, since the settings file takes no width of 0.
    if (column >= FirstTagColumn && ListView->isColumnHidden(column))
        return TagColumnWidths[column - FirstTagColumn];
    return ListView->columnWidth(column);
}

QString TAACForm::tagCacheFolder() const
{
    // A copy run from its own folder keeps what it learns beside itself.
    return ListFileName().startsWith(AppDir) ? AppDir : DefaultTagCacheFolder();
}

void TAACForm::startTagScanner()
{
    TagScanner = std::make_unique<TTagScanner>(tagCacheFolder());
    connect(TagScanner.get(), &TTagScanner::TagsRead, this, [this](const QList<TTagRecord> &batch) {
        Rows.SetTags(batch);
        UpdateShownCount();
    });
    connect(TagScanner.get(), &TTagScanner::CoverRead, this, &TAACForm::showCover);
    QStringList paths;
    paths.reserve(RowCount());
    for (int row = 0; row < RowCount(); ++row)
        paths << RowPath(row);
    TagScanner->Request(paths, visibleRowPaths());
}

void TAACForm::requestTags(const QString &path)
{
    if (TagScanner)
        TagScanner->Request({path});
}

QStringList TAACForm::visibleRowPaths() const
{
    QStringList paths;
    const int bottom = ListView->viewport()->height();
    for (QModelIndex index = ListView->indexAt(QPoint(0, 0));
         index.isValid() && paths.size() < MaxRowsInView && ListView->visualRect(index).top() < bottom;
         index = ListView->indexBelow(index))
        paths << RowPath(index.row());
    return paths;
}

void TAACForm::prioritiseVisibleRows()
{
    if (!TagScanner)
        return;
    const QStringList paths = visibleRowPaths();
    if (!paths.isEmpty())
        TagScanner->Prioritise(paths);
}

void TAACForm::createFilterBar()
{
    FilterBar = createFixedBar(QStringLiteral("FilterBar"));
    FilterEdit = new QLineEdit(FilterBar);
    FilterEdit->setObjectName(QStringLiteral("FilterEdit"));
    FilterEdit->setPlaceholderText(QStringLiteral("Find by path, title, artist or album (Ctrl+F)"));
    FilterEdit->setAccessibleName(QStringLiteral("Find"));
    FilterEdit->setClearButtonEnabled(true);
    FilterEdit->installEventFilter(this);
    FilterBar->addWidget(FilterEdit);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, FilterBar);
    connect(FilterEdit, &QLineEdit::textChanged, this, &TAACForm::FilterEditChange);

    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        FilterEdit->setFocus(Qt::ShortcutFocusReason);
        FilterEdit->selectAll();
    });

    FilterCountLabel = new QLabel(StatusBar);
    FilterCountLabel->setObjectName(QStringLiteral("FilterCountLabel"));
    FilterCountLabel->setContentsMargins(FilterCountMargin, 0, FilterCountMargin, 0);
    StatusBar->addWidget(FilterCountLabel);
    FilterCountLabel->hide();
    // The window grows by the bar's height, so that the list keeps its size.
    resize(width(), height() + FilterBar->sizeHint().height());
}

void TAACForm::FilterEditChange()
{
    Rows.SetFilter(FilterEdit->text());
    UpdateShownCount();
    prioritiseVisibleRows();
}

void TAACForm::UpdateShownCount()
{
    // The count panel keeps the number of all files; this says how many of
    // them the filter lets through.
    if (!Rows.Filtering()) {
        FilterCountLabel->hide();
        return;
    }
    FilterCountLabel->setText(QStringLiteral("Showing %1 of %2").arg(Rows.ShownCount()).arg(RowCount()));
    FilterCountLabel->show();
}

bool TAACForm::filterEditEvent(QEvent *event)
{
    // Esc clears the text first; only in an empty field does it reach the
    // window's own Esc, which cancels a job.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || FilterEdit->text().isEmpty())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return false;
    }
    FilterEdit->clear();
    return true;
}

void TAACForm::createCoverSlot()
{
    CoverLabel = new QLabel(PositionBar);
    CoverLabel->setObjectName(QStringLiteral("CoverLabel"));
    CoverLabel->setAccessibleName(QStringLiteral("Cover"));
    // A fixed slot: a file without a cover leaves it empty, and nothing moves.
    CoverLabel->setFixedSize(CoverSize, CoverSize);
    CoverLabel->setAlignment(Qt::AlignCenter);
    PositionBar->insertWidget(PositionBar->actions().value(0), CoverLabel);
    connect(ListView, &QTreeWidget::itemSelectionChanged, this, &TAACForm::updateCover);
    connect(&Player, &TPlayer::StateChanged, this, &TAACForm::updateCover);
}

QString TAACForm::coverSource() const
{
    const int playing = Player.PlayingIndex();
    if (playing >= 0 && Player.Status() == MediaControl::PlaybackStatus::Playing)
        return RowPath(playing);
    const int selected = SelectedIndex();
    return selected >= 0 ? RowPath(selected) : QString();
}

void TAACForm::updateCover()
{
    const QString path = coverSource();
    if (path == CoverPath) {
        // The file shown may have just begun to play.
        publishArt();
        return;
    }
    CoverPath = path;
    Cover = TCover();
    CoverLabel->clear();
    if (!path.isEmpty() && TagScanner)
        TagScanner->RequestCover(path);
}

void TAACForm::showCover(const QString &path, const TCover &cover)
{
    if (path != CoverPath)
        return;
    QPixmap picture;
    // Bytes that are no picture show nothing, as no cover does.
    if (cover.Data.isEmpty() || !picture.loadFromData(cover.Data)) {
        Cover = TCover();
        CoverLabel->clear();
    } else {
        Cover = cover;
        CoverLabel->setPixmap(picture.scaled(CoverLabel->size() * devicePixelRatio(), Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
    }
    publishArt();
}

void TAACForm::publishArt()
{
    const int playing = Player.PlayingIndex();
    if (playing < 0 || RowPath(playing) != CoverPath || Cover.Data.isEmpty()
        || !Player.CurrentTrack().ArtUrl.isEmpty())
        return;
    // A new name for each cover, so that the desktop does not show one it
    // kept of the last.
    if (!ArtFile.isEmpty())
        QFile::remove(ArtFile);
    const QString extension = Cover.MimeType == QStringLiteral("image/png") ? QStringLiteral(".png")
                                                                              : QStringLiteral(".jpg");
    try {
        ArtFile = GetTempDir() + QStringLiteral("cover-%1%2").arg(++ArtFiles).arg(extension);
    } catch (const std::exception &) {
        // Without a temporary folder the desktop shows no cover; the
        // window still does.
        ArtFile.clear();
        return;
    }
    QSaveFile file(ArtFile);
    if (file.open(QIODevice::WriteOnly) && file.write(Cover.Data) == Cover.Data.size() && file.commit())
        Player.SetArtUrl(QUrl::fromLocalFile(ArtFile));
}

void TAACForm::createRowMenu()
{
    // A right-click on a row selects it; the entries act on the selection
    // as the tool bar's buttons do, through the buttons themselves, so that
    // they do nothing while a button could not be pressed.
    const auto entry = [this](const QString &name, const QString &text, auto run) {
        auto *action = new QAction(text, ListView);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, run] { guarded(run); });
        ListView->insertAction(PreferencesAction, action);
        return action;
    };
    entry(QStringLiteral("PlayRowAction"), QStringLiteral("Play"), [this] { PlayToolButton->click(); });
    entry(QStringLiteral("RowToMP3Action"), QStringLiteral("AAC to MP3"), [this] { AACtoMP3ToolButton->click(); });
    entry(QStringLiteral("DeleteRowAction"), QStringLiteral("Delete"), [this] { DeleteToolButton->click(); });
    entry(QStringLiteral("OpenFolderAction"), QStringLiteral("Open the containing folder"), [this] {
        const int row = SelectedIndex();
        if (row >= 0)
            Dialogs.OpenUrl(QUrl::fromLocalFile(QFileInfo(RowPath(row)).absolutePath()).toString());
    });
    entry(QStringLiteral("CopyPathAction"), QStringLiteral("Copy path"), [this] {
        QStringList paths;
        for (const int row : SelectedRows())
            paths << RowPath(row);
        if (!paths.isEmpty())
            QGuiApplication::clipboard()->setText(paths.join(QLatin1Char('\n')));
    });
    auto *separator = new QAction(ListView);
    separator->setSeparator(true);
    ListView->insertAction(PreferencesAction, separator);
}
