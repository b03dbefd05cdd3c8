#pragma once

#include <QMainWindow>
#include <QByteArray>
#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/BusyOverlay.h"
#include "app/Dialogs.h"
#include "app/FileListView.h"
#include "app/PositionBar.h"
#include "filelist/FileRows.h"
#include "filelist/TagReader.h"
#include "filelist/WavCache.h"
#include "jobs/JobController.h"
#include "platform/Platform.h"
#include "playback/Player.h"
#include "settings/Settings.h"

class MprisService;
class PlayerControls;
class QAction;
class QLineEdit;
class TagScanner;
class Notifier;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QSocketNotifier;
class QToolBar;
class QToolButton;

// The sub-item of a row that holds the path of its decoded temporary WAV.
inline constexpr int WavSubItem = 1;

// The one window, and the controller of everything the program does: it owns
// the file list, the state of the running job and the state of the player.
// Its handlers keep their steps here and call into the areas (filelist/,
// jobs/, playback/), which keep the state and know nothing of the window.
class TAACForm : public QMainWindow {
    Q_OBJECT

public:
    // executablePath decides AppDir and the list file; empty means this
    // program's own executable.
    explicit TAACForm(DialogInterface &dialogs, const QString &executablePath = QString(), QWidget *parent = nullptr);
    ~TAACForm() override;

    // The jobs, the player and the rows, each kept by its own area.
    const JobController &Controller() const { return Jobs; }
    const ::Player &PlayerState() const { return Player; }
    const FileRows &ListRows() const { return Rows; }
    // A file dialog's state by the name the settings file gives it.
    const FileDialogState &DialogState(const QString &name) const;

    // Window events.
    void FormCreate();
    void FormDestroy();
    bool FormCloseQuery();
    void FormResize();
    void StatusBarDrawPanel(int panel, const QRect &rect);
    void WebPanelClick();

    // Busy overlay.
    void SetControlsEnabled(bool enabled);
    void SetStatusText(const QString &text);

    // File list.
    void AddToolButtonClick();
    void DeleteToolButtonClick();
    bool FindFile(const QString &path);
    void AddFile(const QString &path, bool select);
    void UpdateFileCount();
    // The tag columns after the path and the size; the header's context
    // menu shows or hides them.
    void SetTagColumnShown(int column, bool shown);
    // A click on a column's header sorts the rows shown by it, a second one
    // the other way round, and a third shows the list's own order again.
    void ListViewColumnClick(int column);
    // The filter field changed: only the rows that match it are shown.
    void FilterEditChange();
    void UpdateShownCount();
    int RowCount() const;
    int SelectedIndex() const;   // -1 when no row is selected
    QList<int> SelectedRows() const;   // every selected row, in list order
    QString RowPath(int row) const;
    QString RowSubItem(int row, int subItem) const;
    void SetRowSubItem(int row, int subItem, const QString &text);
    QString ListFileName() const;
    // Where files to add come from. The user picked the chosen ones in the
    // Add dialog; received ones were dropped, named on the command line or
    // handed over by a second start, and may be anything.
    enum class FileOrigin { Chosen, Received };
    // Adds files: each through AddFile, the last one selected. Of received
    // files only those that look like AAC audio are added, and one message
    // names the rest. While a job runs or a dialog is open they wait until
    // it has ended.
    void AddFiles(const QStringList &paths, FileOrigin origin = FileOrigin::Chosen);

    // Jobs.
    bool CheckCodecs();
    // The chosen target of a conversion is its own source.
    bool IsSameFile(const QString &a, const QString &b) const;
    // Decodes the file of the given row into a new temporary WAV.
    // startMs above 0 decodes for playing from that place of the file on.
    void DecodeFile(const QString &aacPath, bool convertAfter, int row, int64_t startMs = 0);
    void ConvertToMP3(const QString &targetExt, const QString &targetFilter);
    void ConvertToAAC(const QString &sourceExt, const QString &sourceFilter);
    void AACtoMP3ToolButtonClick();
    void MP3toAACToolButtonClick();
    // Many files at once, into one folder that the user picks: the given
    // rows to MP3, or the given MP3 files to AAC.
    void ConvertRowsToMP3(const QList<int> &rows);
    void ConvertFilesToAAC(const QStringList &sources);
    void TimerTimer();
    // The overlay's Cancel button and Esc: ends the running job and all that
    // is chained to it, and returns to idle without a message.
    void CancelButtonClick();

    // The user's choices, and the dialogs' and the window's places, kept in
    // the settings file beside the list file.
    const ::Settings &SettingsState() const { return Settings; }
    // Ctrl+, and the context menus of the list and the tool bar.
    void PreferencesItemClick();
    // The tool bar's context menu.
    QMenu *createPopupMenu() override;

    // Playback.
    void PlayToolButtonClick();
    void StopToolButtonClick();
    // Puts the player on the bus for the desktop's media keys and controls;
    // false, with nothing registered, when there is no bus.
    bool RegisterMediaControls(const QDBusConnection &bus = QDBusConnection::sessionBus());

    // Shows the window in front: for the desktop's notification and media
    // controls, and for files handed over by a second start.
    void BringToFront();
    // Ends the program the orderly way even when closing is refused: used
    // for termination signals and the end of the desktop session.
    void Terminate();
    // Saves the list now if it changed, so that nothing is lost when the
    // desktop session ends before the window is closed.
    void CommitData();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int TimerInterval = 500;      // ms between two looks at a running job
    static constexpr int WebPanelInset = 15;       // WebPanel is this much narrower than panel 0
    static constexpr int FilterCountMargin = 6;    // blank pixels either side of the shown count
    static constexpr int CoverSize = PositionToolBar::CoverSize;

    void createComponents();
    void createToolBar();
    void createListView();
    void createStatusBar();
    void createOverlay();
    void createShortcuts();
    void createFilterBar();
    // Esc in the filter field clears it; true when the event was used.
    bool filterEditEvent(QEvent *event);
    // Where the tags read are kept between runs.
    QString tagCacheFolder() const;
    // Asks for the tags of every row, those in view first.
    void startTagScanner();
    void requestListedTags();
    void requestTags(const QString &path);
    QStringList visibleRowPaths() const;
    void prioritiseVisibleRows();
    // Shows the rows in the order of a column (-1: the list's own order).
    void sortList(int column, Qt::SortOrder order);
    // The sort the settings keep, shown at start and noted at the end.
    void restoreListSort(const WindowGeometry &place);
    void noteListSort(WindowGeometry &place) const;
    // Before the position slider: the cover of the playing file, or of the
    // selected one while nothing plays; empty without a cover.
    void createCoverSlot();
    // The list's context menu: the row commands before the preferences.
    void createRowMenu();
    // The file whose cover is shown, or empty.
    QString coverSource() const;
    void updateCover();
    void showCover(const QString &path, const ::Cover &cover);
    // The cover of the playing file, written for the desktop's media controls.
    void publishArt();
    // Drops of files and folders on the list, and a double-click on it.
    bool listViewEvent(QEvent *event);
    QToolButton *createToolButton(const QString &caption, int image, void (TAACForm::*handler)());
    void addSeparator(QToolBar *bar);
    QToolBar *createFixedBar(const QString &name);
    void prepareStatusBar();
    void checkPlaybackLibrary();
    void loadListFile();
    void saveListFile();
    // The four file dialogs, named as in the settings file.
    std::vector<NamedDialogState> dialogStates();
    void loadDialogFolders();
    void noteDialogFolders();
    // <folder>/<source's name><extension> for a save dialog.
    QString proposedTarget(const FileDialogState &dialog, const QString &source, const QString &extension) const;
    void loadSettings();
    void saveSettings();
    void restoreWindowPlace();
    void noteWindowPlace();
    void createPreferencesAction();
    // Shows what the job controller says, and answers it.
    void connectJobs();
    // The encoder's options for an MP3 of the quality the user chose.
    QStringList mp3Options() const;
    // The chosen target of a conversion is its source, exists and may not be
    // replaced, or cannot be written, or its source has gone: each said as
    // its own message; true when one of them stopped the conversion.
    bool conversionRefused(const QString &kind, const QString &source, const QString &target);
    // Shows "Can't write to" when nothing can be created in the target's
    // folder; true when it did.
    bool reportIfUnwritable(const QString &target);
    // The list row the player holds, or -1.
    int playingRow() const;
    // A row as the player keeps it.
    QPersistentModelIndex playerRow(int row) const;
    // Puts the playing mark on the player's row, or takes it off.
    void markPlayingRow(bool playing);
    void createPositionBar();
    // Sound at once: the player follows the WAV of the decode just started
    // for the row, from startMs of its file.
    void listenWhileDecoding(int row, int64_t startMs = 0);
    // Plays the row, decoding it first when it has no WAV yet: a book with a
    // kept place from that place on.
    void playRow(int row);
    // Plays the row's whole WAV when it has one (wav), or decodes it from
    // placeMs and listens as the decode goes.
    void playRowFrom(int row, const QString &wav, int64_t placeMs);
    // Loads wav for the row, if it is not loaded, and plays it.
    void playWav(const QByteArray &wav, int row, int64_t startMs);
    // The player holds a WAV of the row from a place on, and the next Play
    // goes on within it: plays it, and true.
    bool goOnInPart(int row);
    // The player's WAV from a place does not hold placeMs: the row plays
    // from there, from its whole WAV if it has one by now, else decoded
    // from there.
    void decodeFrom(int64_t placeMs);
    // The player's controls beyond Play and Stop: chapters, previous and
    // next, speed, volume and Continue; and their choices kept in the
    // settings, once those are read.
    void createPlayerControls();
    void createChapterShortcuts();
    void restorePlayerChoices();
    // A row could be played now: Play could be pressed and no dialog is open.
    bool rowCommandReady() const;
    // The row shown before (-1) or after (1) the player's row, or the
    // selected one while none is loaded; -1 when there is none.
    int shownNeighbour(int step) const;
    void playShownNeighbour(int step);
    // A book that goes on from a kept place: the slider gets its scale from
    // the file's header at once, not only when the decoder tells the length,
    // so that it shows the place before the sound starts.
    void showKeptPlace(int row);
    // Tells the player the length that the decoder it follows has given.
    void feedDecodeLength();
    // Shows "Not exists" for a missing file; true when it did.
    bool reportIfMissing(const QString &path);
    // Asks before an existing target is replaced; true when the user said no.
    bool overwriteDeclined(const QString &kind, const QString &target);
    // The row's WAV was just made or played: the WAVs used longest ago go
    // where they all take more than their limit.
    void useWav(const QString &wav);
    // Removes a row as Delete does: its WAV, and the player's hold on it.
    void deleteRow(int row);
    // Stops the player and forgets its file, when that file is the row's.
    void unloadPlayerRow(int row);
    // The row's decoded WAV. One that has gone since (removed by a cleaner or
    // by the user) is forgotten, so that the row is decoded again.
    QString existingWav(int row);
    // A file a job made: its listed row brought up to date, or a new row.
    void listMadeFile(const QString &path);
    // Brings a listed file's row up to date after a conversion replaced it.
    void refreshRow(int row);
    // A batch: asks what to do with the targets that exist, and starts it.
    void runBatch(const QStringList &sources, const QString &folder, const QString &extension, bool toAac);
    // The same, with the files where rule puts them, named from the tags
    // that tags gives.
    void runBatch(const QStringList &sources, const OutputRule &rule, bool toAac, const NameTagSource &tags);
    // The batch's folder step: where the files go and how they are named,
    // then the folder (in folderDialog) unless they go beside their sources.
    void convertBatch(const QStringList &sources, FileDialogState &folderDialog, const QString &extension,
                      bool toAac);
    // AAC to MP3 of a book with chapters asks whether to make one MP3 per
    // chapter, and if so does it; false when the one MP3 for the whole file is to
    // be made, as for a file without chapters.
    bool splitIntoChapters(const QString &source);
    // Asks what to do with the batch's targets that exist; false when the
    // user cancelled or skipped them all.
    bool keepsExistingTargets(Batch &batch, const OutputRule &rule);
    // A long job has ended while the user was away: a desktop notification.
    void notifyJobEnd(const JobSummary &summary);
    // Runs a handler so that an error it raises ends it with a message box
    // instead of leaving the window.
    void guarded(const std::function<void()> &handler);

    // Components.
    QToolBar *CoolBar = nullptr;
    QToolBar *ToolBar = nullptr;
    QToolButton *AddToolButton = nullptr;
    QToolButton *DeleteToolButton = nullptr;
    QToolButton *PlayToolButton = nullptr;
    QToolButton *StopToolButton = nullptr;
    QToolButton *PreviousToolButton = nullptr;
    QToolButton *NextToolButton = nullptr;
    QToolButton *AACtoMP3ToolButton = nullptr;
    QToolButton *MP3toAACToolButton = nullptr;
    FileListView *ListView = nullptr;
    QStatusBar *StatusBar = nullptr;
    QLabel *StatusPanels[3] = {};
    BusyOverlay *LogPanel = nullptr;
    QLabel *WebPanel = nullptr;
    QTimer *Timer = nullptr;
    // Under the list: the cover, where the loaded row's sound is, and how
    // long it is.
    PositionToolBar *PositionBar = nullptr;
    // Beside the position: speed, volume and Continue.
    PlayerControls *Controls = nullptr;
    // Above the list: finds rows by path, title, artist or album.
    QToolBar *FilterBar = nullptr;
    QLineEdit *FilterEdit = nullptr;
    // Beside the count panel while the filter is on: how many rows it shows.
    QLabel *FilterCountLabel = nullptr;
    FileDialogState OpenDialog;
    FileDialogState SaveDialog1;
    FileDialogState OpenDialog1;
    FileDialogState SaveDialog;
    // Where the files of a batch go, the folder last used kept.
    FileDialogState BatchMP3Dialog;
    FileDialogState BatchAACDialog;
    // Where the folder of a book's chapter MP3s goes: proposed each time
    // where the book's one MP3 would go.
    FileDialogState ChapterFolderDialog;
    // Ctrl+, and the context menus of the list and the tool bar.
    QAction *PreferencesAction = nullptr;

    QString AppDirPath;
    // While many files are added at once, the count is written once at the
    // end rather than for every file.
    bool CountWaits = false;
    JobController Jobs;
    ::Player Player;
    // Goes before the player it speaks for.
    std::unique_ptr<MprisService> MediaControls;
    Notifier *JobNotifier = nullptr;
    TrackedDialogs Dialogs;
    FileRows Rows;
    // Reads the rows' tags away from the window's thread; goes before the rows.
    std::unique_ptr<::TagScanner> TagScanner;
    // The user has sorted the list since the start.
    bool SortChosen = false;
    QString CoverPath;
    ::Cover Cover;
    // The file in the temporary folder that the desktop is given as the cover.
    QString ArtFile;
    int ArtFiles = 0;
    WavCache Wavs;
    QString ExecutablePath;
    bool Destroyed = false;
    bool Terminating = false;
    mutable QString ListFilePath;   // decided on first use, at start-up
    ::Settings Settings {QString()};
    // The window's place as it started, to tell whether the user changed it.
    WindowGeometry StartPlace;
    bool PlaceRestored = false;
};
