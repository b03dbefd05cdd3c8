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
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "filelist/FileListModel.h"
#include "filelist/TagScanner.h"
#include "jobs/TempNames.h"

#include <exception>


void TAACForm::SetTagColumnShown(int column, bool shown)
{
    ListView->SetTagColumnShown(column, shown);
}

void TAACForm::ListViewColumnClick(int column)
{
    Qt::SortOrder order = Qt::AscendingOrder;
    if (column == Rows.SortColumn()) {
        if (Rows.SortOrder() == Qt::AscendingOrder)
            order = Qt::DescendingOrder;
        else
            column = -1;
    }
    sortList(column, order);
    SortChosen = true;
}

void TAACForm::sortList(int column, Qt::SortOrder order)
{
    Rows.Sort(column, order);
    // The row the user was at stays in sight; the rows now on show are read
    // before the others.
    if (const QModelIndex current = ListView->currentIndex(); current.isValid())
        ListView->scrollTo(current);
    prioritiseVisibleRows();
    // The rows before and after the one playing are others now.
    Player.PlayCommandChanged();
}

void TAACForm::restoreListSort(const WindowGeometry &place)
{
    if (place.SortColumn && !place.SortColumn->isEmpty())
        sortList(FileListView::ColumnNamed(*place.SortColumn), place.SortOrder);
}

void TAACForm::noteListSort(WindowGeometry &place) const
{
    // Until the user sorts, the settings keep what they held, or nothing.
    if (!SortChosen) {
        place.SortColumn = Settings.Window().SortColumn;
        place.SortOrder = Settings.Window().SortOrder;
        return;
    }
    place.SortColumn = FileListView::ColumnName(Rows.SortColumn());
    place.SortOrder = Rows.SortOrder();
}

QString TAACForm::tagCacheFolder() const
{
    // A copy run from its own folder keeps what it learns beside itself.
    return ListFileName().startsWith(AppDirPath) ? AppDirPath : DefaultTagCacheFolder();
}

void TAACForm::startTagScanner()
{
    TagScanner = std::make_unique<::TagScanner>(tagCacheFolder());
    connect(TagScanner.get(), &::TagScanner::TagsRead, this, [this](const QList<TagRecord> &batch) {
        Rows.SetTags(batch);
        UpdateShownCount();
    });
    connect(TagScanner.get(), &::TagScanner::CoverRead, this, &TAACForm::showCover);
    connect(TagScanner.get(), &::TagScanner::Finished, this, [this] { Rows.SortAgainIfStale(); });
    // The listed files are read once the window is up: the readers would
    // otherwise take the cores from the first layout, and only a shown list
    // knows which rows are in view.
    QTimer::singleShot(0, this, &TAACForm::requestListedTags);
}

void TAACForm::requestListedTags()
{
    QStringList paths;
    paths.reserve(RowCount());
    for (int row = 0; row < RowCount(); ++row)
        paths << RowPath(row);
    TagScanner->Request(paths, visibleRowPaths());
    TagScanner->PruneCache(paths);
}

void TAACForm::requestTags(const QString &path)
{
    if (TagScanner)
        TagScanner->Request({path});
}

QStringList TAACForm::visibleRowPaths() const
{
    QStringList paths;
    for (const QModelIndex &shown : ListView->VisibleRows())
        paths << RowPath(Rows.RowOf(shown));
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
    FilterEdit->setPlaceholderText(tr("Find by path, title, artist or album (Ctrl+F)"));
    FilterEdit->setAccessibleName(tr("Find"));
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
    FilterCountLabel->setText(tr("Showing %1 of %n", "", RowCount()).arg(Rows.ShownCount()));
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
    PositionBar->AddCoverSlot();
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TAACForm::updateCover);
    // A new filter shows the list anew, and what was selected may be gone.
    connect(ListView->model(), &QAbstractItemModel::modelReset, this, &TAACForm::updateCover);
    connect(&Player, &Player::StateChanged, this, &TAACForm::updateCover);
}

QString TAACForm::coverSource() const
{
    const int playing = playingRow();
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
    Cover = ::Cover();
    PositionBar->ShowCover(QPixmap());
    if (!path.isEmpty() && TagScanner)
        TagScanner->RequestCover(path);
}

void TAACForm::showCover(const QString &path, const ::Cover &cover)
{
    if (path != CoverPath)
        return;
    QPixmap picture;
    // Bytes that are no picture show nothing, as no cover does.
    if (cover.Data.isEmpty() || !picture.loadFromData(cover.Data)) {
        Cover = ::Cover();
        PositionBar->ShowCover(QPixmap());
    } else {
        Cover = cover;
        PositionBar->ShowCover(picture);
    }
    publishArt();
}

void TAACForm::publishArt()
{
    const int playing = playingRow();
    if (playing < 0 || RowPath(playing) != CoverPath || Cover.Data.isEmpty()
        || !Player.CurrentTrack().ArtUrl.isEmpty())
        return;
    // A new name for each cover, so that the desktop does not show one it
    // kept of the last.
    if (!ArtFile.isEmpty())
        QFile::remove(ArtFile);
    const QString extension = Cover.MimeType == QStringLiteral("image/png") ? QStringLiteral(".png")
                                                                              : QStringLiteral(".jpg");
    const platform::Result<QString> folder = OpenTempDir();
    if (!folder) {
        // Without a temporary folder the desktop shows no cover; the
        // window still does.
        ArtFile.clear();
        return;
    }
    ArtFile = folder.value() + QStringLiteral("cover-%1%2").arg(++ArtFiles).arg(extension);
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
    entry(QStringLiteral("PlayRowAction"), tr("Play"), [this] { PlayToolButton->click(); });
    entry(QStringLiteral("RowToMP3Action"), tr("AAC to MP3"), [this] { AACtoMP3ToolButton->click(); });
    entry(QStringLiteral("DeleteRowAction"), tr("Delete"), [this] { DeleteToolButton->click(); });
    entry(QStringLiteral("OpenFolderAction"), tr("Open the containing folder"), [this] {
        const int row = SelectedIndex();
        if (row >= 0)
            Dialogs.OpenUrl(QUrl::fromLocalFile(QFileInfo(RowPath(row)).absolutePath()).toString());
    });
    entry(QStringLiteral("CopyPathAction"), tr("Copy path"), [this] {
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
