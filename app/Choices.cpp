// The user's choices: the settings file beside the list file, the window's
// place from one run to the next, and the preferences that edit the choices.
#include "app/AACUnit.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMargins>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QTreeView>


#include "app/Preferences.h"

namespace {

// The size column is the one whose width is the user's; the path column
// takes whatever the window leaves it.
constexpr int SizeColumn = 1;
// Room for a window's frame while it is not known: a title bar and borders.
constexpr QMargins UnknownFrame(8, 32, 8, 8);

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

// The place as the keys of an earlier version hold it. A place on a screen
// that has gone since would leave the window where nobody can reach it; the
// window manager places it instead.
void restorePlaceFromKeys(QWidget &window, const WindowGeometry &place)
{
    if (place.Size)
        window.resize(place.Size->expandedTo(window.minimumSizeHint()));
    if (place.Position && IsOnScreen(QRect(*place.Position, window.size()), availableScreenAreas()))
        window.move(*place.Position);
    if (place.Maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

// A window larger than its screen has its status bar and the ends of its
// controls out of reach (a place saved at another scale, or on a larger
// monitor), and one as large as X allows would need gigabytes to draw. The
// size it goes back to from maximised is fitted too. Before the window is
// first shown its frame is not known yet, and room is kept for a usual one.
void fitToScreen(QWidget &window)
{
    const bool maximized = window.isMaximized();
    if (maximized)
        window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
    const QScreen *screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect client = window.geometry();
        const QRect knownFrame = window.frameGeometry();
        const QMargins frame = knownFrame == client
            ? UnknownFrame
            : QMargins(client.left() - knownFrame.left(), client.top() - knownFrame.top(),
                       knownFrame.right() - client.right(), knownFrame.bottom() - client.bottom());
        const QRect fitted = FitToArea(client + frame, screen->availableGeometry()) - frame;
        if (fitted != client)
            window.setGeometry(fitted);
    }
    if (maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

// What of the window's place is the user's to change. Its position counts
// only where it was restored: a window manager places a new window as it
// likes, and that is no change to keep.
WindowGeometry userPlaceOf(const QWidget &window, const QTreeView &list, bool withPosition)
{
    WindowGeometry place;
    place.Maximized = window.isMaximized();
    place.Size = place.Maximized ? window.normalGeometry().size() : window.size();
    if (withPosition && !place.Maximized)
        place.Position = window.pos();
    // The path column takes whatever width the window leaves it.
    for (int column = SizeColumn; column < list.model()->columnCount(); ++column)
        place.ColumnWidths << (list.isColumnHidden(column) ? 0 : list.columnWidth(column));
    return place;
}

} // namespace

void TAACForm::loadSettings()
{
    const QString list = ListFileName();
    Settings = ::Settings(SettingsFileNameFor(list), OldDialogsFileNameFor(list));
    Settings.Load();
    loadDialogFolders();
    restoreWindowPlace();
}

void TAACForm::saveSettings()
{
    noteDialogFolders();
    noteWindowPlace();
    if (!Settings.HasChanges())
        return;
    QDir().mkpath(QFileInfo(Settings.FileName()).absolutePath());
    // Like the dialogs' folders always were, a failure here at the end is
    // not worth a message the user could do nothing about.
    Settings.Save();
}

void TAACForm::restoreWindowPlace()
{
    const WindowGeometry &place = Settings.Window();
    // A window that starts without a place of its own is given the size its
    // contents need, so that showing it does not change it.
    resize(size().expandedTo(minimumSizeHint()));
    if (place.Placement.isEmpty() || !restoreGeometry(place.Placement))
        restorePlaceFromKeys(*this, place);
    fitToScreen(*this);
    if (place.ColumnWidths.size() > SizeColumn)
        ListView->setColumnWidth(SizeColumn, place.ColumnWidths[SizeColumn]);
    ListView->RestoreTagColumns(place);
    restoreListSort(place);
    PlaceRestored = !place.Placement.isEmpty() || place.Position.has_value();
    StartPlace = userPlaceOf(*this, *ListView, PlaceRestored);
    StartPlace.TagColumns = ListView->ChosenTagColumns();
    noteListSort(StartPlace);
}

void TAACForm::noteWindowPlace()
{
    // A window that was only opened and closed again writes nothing: with
    // no settings file, none appears.
    WindowGeometry now = userPlaceOf(*this, *ListView, PlaceRestored);
    now.TagColumns = ListView->ChosenTagColumns();
    noteListSort(now);
    if (now == StartPlace)
        return;
    WindowGeometry place;
    place.Placement = saveGeometry();
    for (int column = 0; column < ListView->model()->columnCount(); ++column)
        place.ColumnWidths << ListView->SavedColumnWidth(column);
    place.TagColumns = ListView->ChosenTagColumns();
    noteListSort(place);
    Settings.SetWindow(place);
}

void TAACForm::createPreferencesAction()
{
    PreferencesAction = new QAction(tr("&Preferences..."), this);
    PreferencesAction->setObjectName(QStringLiteral("PreferencesAction"));
    PreferencesAction->setShortcut(PreferencesDialog::Shortcut);
    PreferencesAction->setShortcutContext(Qt::WindowShortcut);
    connect(PreferencesAction, &QAction::triggered, this, [this] { guarded([this] { PreferencesItemClick(); }); });
    // The tool bar keeps its buttons: the entry sits in the context menus of
    // the list and of the bar, where a right-click finds it.
    addAction(PreferencesAction);
    ListView->addAction(PreferencesAction);
    ListView->setContextMenuPolicy(Qt::ActionsContextMenu);
}

QMenu *TAACForm::createPopupMenu()
{
    auto *menu = new QMenu(this);
    menu->addAction(PreferencesAction);
    return menu;
}

void TAACForm::PreferencesItemClick()
{
    PreferencesDialog dialog(Settings, this);
    dialog.exec();
}
