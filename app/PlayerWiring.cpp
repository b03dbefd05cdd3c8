// The player beyond Play and Stop: a book's chapters, the previous and next
// row, its speed and volume, and Continue at the end of a track.
#include "app/AACUnit.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <QTreeView>

#include "app/PlayerControls.h"
#include "filelist/TagReader.h"

void TAACForm::createPlayerControls()
{
    connect(&Player, &Player::ChaptersChanged, this, [this] { PositionBar->ShowChapters(Player.Chapters()); });
    connect(&Player, &Player::ChapterChanged, PositionBar, &PositionToolBar::ShowChapter);
    connect(PositionBar, &PositionToolBar::ChapterChosen, &Player, &Player::GoToChapter);

    // Previous and Next go by chapter first, as the desktop's keys do.
    connect(PreviousToolButton, &QToolButton::clicked, &Player, &Player::Previous);
    connect(NextToolButton, &QToolButton::clicked, &Player, &Player::Next);
    Player.SetPreviousCommand([this] { return rowCommandReady() && shownNeighbour(-1) >= 0; },
                              [this] { guarded([this] { playShownNeighbour(-1); }); });
    Player.SetNextCommand([this] { return rowCommandReady() && shownNeighbour(1) >= 0; },
                          [this] { guarded([this] { playShownNeighbour(1); }); });
    // What is shown, and so what comes before and after, changes with the
    // rows and the filter.
    connect(ListView->model(), &QAbstractItemModel::rowsInserted, &Player, &Player::PlayCommandChanged);
    connect(ListView->model(), &QAbstractItemModel::rowsRemoved, &Player, &Player::PlayCommandChanged);
    connect(FilterEdit, &QLineEdit::textChanged, &Player, &Player::PlayCommandChanged);

    Controls = new PlayerControls(Player, PositionBar);
    connect(Controls, &PlayerControls::VolumeChanged, this, [this](double level) {
        PlayerChoices choices = Settings.Player();
        choices.VolumePercent = qRound(level * FullVolumePercent);
        Settings.SetPlayer(choices);
    });
    connect(Controls, &PlayerControls::ContinueToggled, this, [this](bool continues) {
        PlayerChoices choices = Settings.Player();
        choices.Continue = continues;
        Settings.SetPlayer(choices);
    });
    // Queued: the player tells the end from within its own watch, which the
    // next row's Play would replace.
    connect(&Player, &Player::TrackEnded, this, [this] {
        if (Controls->Continues() && rowCommandReady() && shownNeighbour(1) >= 0)
            guarded([this] { playShownNeighbour(1); });
    }, Qt::QueuedConnection);

    createChapterShortcuts();
}

void TAACForm::createChapterShortcuts()
{
    // Anywhere in the window but a text field, where the keys move by words.
    const struct {
        Qt::Key key;
        bool (Player::*move)();
    } keys[] = {{Qt::Key_Left, &Player::PreviousChapter}, {Qt::Key_Right, &Player::NextChapter}};
    for (const auto &[key, move] : keys) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), this, nullptr, nullptr, Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, move = move] {
            if (!qobject_cast<QLineEdit *>(QApplication::focusWidget()))
                (Player.*move)();
        });
    }
}

void TAACForm::restorePlayerChoices()
{
    Player.SetVolume(static_cast<double>(Settings.Player().VolumePercent) / FullVolumePercent);
    Controls->SetContinues(Settings.Player().Continue);
}

bool TAACForm::rowCommandReady() const
{
    return PlayToolButton->isEnabled() && !Dialogs.IsOpen();
}

int TAACForm::shownNeighbour(int step) const
{
    const int from = playingRow() >= 0 ? playingRow() : SelectedIndex();
    if (from < 0)
        return -1;
    return Rows.ShownNeighbour(from, step);
}

void TAACForm::playShownNeighbour(int step)
{
    const int row = shownNeighbour(step);
    if (row < 0)
        return;
    // Play takes the selected row: the neighbour becomes the one selection.
    const QModelIndex index = Rows.ViewIndex(row);
    ListView->setCurrentIndex(index);
    ListView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView->scrollTo(index);
    PlayToolButtonClick();
}

void TAACForm::showKeptPlace(int row)
{
    const QString path = RowPath(row);
    if (Player.KeptPlaceMs(path) <= 0)
        return;
    // Only the header is read; the decoder's own figure replaces it later.
    const FileTags tags = ReadFileTags(path);
    if (tags.Readable && tags.LengthMs > 0)
        Player.SetDecodeLengthMs(tags.LengthMs);
}
