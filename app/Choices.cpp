// The user's choices: the settings file beside the list file, the window's
// place from one run to the next, and the preferences that edit the choices.
#include "app/AACUnit.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QTreeWidget>

#include <functional>
#include <utility>

#include "app/Preferences.h"

namespace {

// The size column is the one whose width is the user's; the path column
// takes whatever the window leaves it.
constexpr int SizeColumn = 1;

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

// Calls shown once the window is first shown and laid out, and placed once
// the window manager has put it in its place: a change after that is the
// user's, and worth keeping.
class TPlaceWatcher final : public QObject {
public:
    TPlaceWatcher(QWidget *window, std::function<void()> shown, std::function<void()> placed)
        : QObject(window), Window(window), Shown(std::move(shown)), Placed(std::move(placed))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != Window)
            return false;
        if (event->type() == QEvent::Show && Shown) {
            std::exchange(Shown, nullptr)();
        } else if (event->type() == QEvent::WindowActivate && Placed) {
            std::exchange(Placed, nullptr)();
            deleteLater();
        }
        return false;
    }

private:
    QWidget *Window;
    std::function<void()> Shown;
    std::function<void()> Placed;
};

} // namespace

void TAACForm::loadSettings()
{
    const QString list = ListFileName();
    Settings = TSettings(SettingsFileNameFor(list), OldDialogsFileNameFor(list));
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
    if (place.Size)
        resize(place.Size->expandedTo(minimumSizeHint()));
    // A place on a screen that has gone since would leave the window where
    // nobody can reach it; the window manager places it instead.
    if (place.Position && IsOnScreen(QRect(*place.Position, size()), availableScreenAreas()))
        move(*place.Position);
    if (place.ColumnWidths.size() > SizeColumn)
        ListView->setColumnWidth(SizeColumn, place.ColumnWidths[SizeColumn]);
    if (place.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    StartMaximized = place.Maximized;
    StartSize = size();
    StartSizeColumnWidth = ListView->columnWidth(SizeColumn);
    // Showing the window may grow it to what its contents need.
    new TPlaceWatcher(
        this, [this] { StartSize = isMaximized() ? normalGeometry().size() : size(); },
        [this] { StartPosition = pos(); });
}

void TAACForm::noteWindowPlace()
{
    const bool maximized = isMaximized();
    const QRect normal = maximized ? normalGeometry() : geometry();
    const bool moved = StartPosition && !maximized && pos() != *StartPosition;
    // A window that was only opened and closed again writes nothing: with
    // no settings file, none appears.
    if (!moved && normal.size() == StartSize && maximized == StartMaximized
        && ListView->columnWidth(SizeColumn) == StartSizeColumnWidth)
        return;
    WindowGeometry place;
    place.Size = normal.size();
    // Positions are those of the frame, as move() takes them; a maximised
    // window keeps the place it goes back to.
    place.Position = maximized ? normal.topLeft() - (geometry().topLeft() - frameGeometry().topLeft()) : pos();
    place.Maximized = maximized;
    for (int column = 0; column < ListView->columnCount(); ++column)
        place.ColumnWidths << ListView->columnWidth(column);
    Settings.SetWindow(place);
}

void TAACForm::createPreferencesAction()
{
    PreferencesAction = new QAction(QStringLiteral("&Preferences..."), this);
    PreferencesAction->setObjectName(QStringLiteral("PreferencesAction"));
    PreferencesAction->setShortcut(TPreferencesDialog::Shortcut);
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
    TPreferencesDialog dialog(Settings, this);
    dialog.exec();
}
