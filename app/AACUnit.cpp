#include "app/AACUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <exception>
#include <utility>

#include "app/About.h"
#include "app/Icons.h"
#include "app/PlayerControls.h"
#include "platform/NativePath.h"
#include "codecs/Bass.h"
#include "jobs/TempNames.h"
#include "playback/Mpris.h"
#include "filelist/FileListModel.h"
#include "filelist/TagScanner.h"


namespace {

constexpr int ClientWidth = 512;
constexpr int ClientHeight = 346;
constexpr int ToolButtonWidth = 64;
constexpr int ToolButtonHeight = 52;
constexpr int ToolImageSize = 32;
constexpr int SeparatorWidth = 8;
constexpr int BandMinHeight = 52;
constexpr int BandWidth = 506;
constexpr int StatusBarHeight = 19;
constexpr int StatusPanelWidths[3] = {190, 80, 50};
constexpr int WebPanelWidth = 177;
constexpr int WebPanelHeight = 14;
constexpr int WindowFontPoints = 8;
constexpr int ToolCaptionPixels = 10;

constexpr uint32_t ExpectedBassVersion = BASS_VERSION_EXPECTED;
constexpr int DefaultDevice = BASS_DEFAULT_DEVICE;
constexpr uint32_t OutputRate = 44100;

const QString FontFamily = QStringLiteral("Tahoma");

// The window's sizes are laid out for Tahoma at 8 points. Where Tahoma is not
// installed, the desktop's own interface font is used at its own size.
QFont windowFont()
{
    if (QFontDatabase::families().contains(FontFamily))
        return QFont(FontFamily, WindowFontPoints);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

} // namespace

TAACForm::TAACForm(DialogInterface &dialogs, const QString &executablePath, QWidget *parent)
    : QMainWindow(parent),
      Dialogs(dialogs),
      ExecutablePath(executablePath.isEmpty() ? QCoreApplication::applicationFilePath()
                                              : executablePath)
{
    createComponents();
    FormCreate();
}

TAACForm::~TAACForm()
{
    FormDestroy();
    // The list's view goes while the rows it shows, and the window its
    // signals reach, are still whole: closing the window later would lay it
    // out again over a model already gone.
    if (FileListView *view = std::exchange(ListView, nullptr)) {
        view->viewport()->removeEventFilter(this);
        delete view;
    }
}

void TAACForm::createComponents()
{
    setWindowTitle(tr("Quavermill 1.2"));
    setWindowIcon(ProgramIcon());
    setFont(windowFont());
    resize(ClientWidth, ClientHeight);
    createToolBar();
    createListView();
    createStatusBar();
    createPositionBar();
    createFilterBar();
    createCoverSlot();
    createOverlay();
    createShortcuts();
    createPreferencesAction();
    createRowMenu();
    createPlayerControls();

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(TimerInterval);
    connect(Timer, &QTimer::timeout, this, [this] { guarded([this] { TimerTimer(); }); });
    connectJobs();

    // Add's own entry comes first, so that .m4a and .m4b files show at once.
    OpenDialog = {QStringLiteral("aac"),
                  tr("AAC Files (*.aac *.m4a *.m4b)|*.aac;*.m4a;*.m4b|AAC Files (*.aac)|*.aac|All Files (*.*)|*.*"),
                  {}, true, {}};
    SaveDialog1 = {QStringLiteral("aac"), tr("AAC Files (*.aac)|*.aac"), {}, false, {}};
    OpenDialog1 = {QStringLiteral("mp3"), tr("MP3 Files (*.mp3)|*.mp3"), {}, true, {}};
    SaveDialog = {QStringLiteral("mp3"), tr("MP3 Files (*.mp3)|*.mp3"), {}, false, {}};
    OpenDialog.Title = tr("Add AAC files");
    SaveDialog1.Title = tr("Save the AAC file as");
    OpenDialog1.Title = tr("Choose the MP3 file to convert");
    SaveDialog.Title = tr("Save the MP3 file as");
}

QToolButton *TAACForm::createToolButton(const QString &caption, int image, void (TAACForm::*handler)())
{
    auto *button = new QToolButton(ToolBar);
    button->setText(caption);
    button->setIcon(ToolIcon(image));
    button->setIconSize(QSize(ToolImageSize, ToolImageSize));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(ToolButtonWidth, ToolButtonHeight);
    button->setAutoRaise(true);
    // Captions such as "AAC to MP3" must fit the 64-pixel button.
    QFont captionFont = button->font();
    captionFont.setPixelSize(ToolCaptionPixels);
    button->setFont(captionFont);
    connect(button, &QToolButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    ToolBar->addWidget(button);
    return button;
}

void TAACForm::addSeparator(QToolBar *bar)
{
    auto *gap = new QWidget(bar);
    gap->setFixedWidth(SeparatorWidth);
    bar->addWidget(gap);
}

QToolBar *TAACForm::createFixedBar(const QString &name)
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(name);
    FixInPlace(bar);
    return bar;
}

void TAACForm::createToolBar()
{
    // The band host at the top, holding the one tool bar.
    CoolBar = createFixedBar(QStringLiteral("CoolBar"));
    CoolBar->setMinimumHeight(BandMinHeight);
    addToolBar(Qt::TopToolBarArea, CoolBar);

    ToolBar = new QToolBar(CoolBar);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setIconSize(QSize(ToolImageSize, ToolImageSize));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar->setMinimumWidth(BandWidth);
    CoolBar->addWidget(ToolBar);

    AddToolButton = createToolButton(tr("Add"), 0, &TAACForm::AddToolButtonClick);
    DeleteToolButton = createToolButton(tr("Delete"), 1, &TAACForm::DeleteToolButtonClick);
    addSeparator(ToolBar);
    PlayToolButton = createToolButton(tr("Play"), 2, &TAACForm::PlayToolButtonClick);
    StopToolButton = createToolButton(tr("Stop"), 3, &TAACForm::StopToolButtonClick);
    PreviousToolButton = CreateSkipButton(ToolBar, SkipDirection::Previous);
    NextToolButton = CreateSkipButton(ToolBar, SkipDirection::Next);
    addSeparator(ToolBar);
    AACtoMP3ToolButton = createToolButton(tr("AAC to MP3"), 4, &TAACForm::AACtoMP3ToolButtonClick);
    MP3toAACToolButton = createToolButton(tr("MP3 to AAC"), 5, &TAACForm::MP3toAACToolButtonClick);
    addSeparator(ToolBar);

    AddToolButton->setObjectName(QStringLiteral("AddToolButton"));
    DeleteToolButton->setObjectName(QStringLiteral("DeleteToolButton"));
    PlayToolButton->setObjectName(QStringLiteral("PlayToolButton"));
    StopToolButton->setObjectName(QStringLiteral("StopToolButton"));
    AACtoMP3ToolButton->setObjectName(QStringLiteral("AACtoMP3ToolButton"));
    MP3toAACToolButton->setObjectName(QStringLiteral("MP3toAACToolButton"));
}

void TAACForm::createListView()
{
    ListView = new FileListView(this);
    // A double-click on a row plays it; one on empty space is seen by
    // listViewEvent, like the drops of files and folders.
    connect(ListView, &QAbstractItemView::doubleClicked, this,
            [this] { guarded([this] { PlayToolButtonClick(); }); });
    ListView->setAcceptDrops(true);
    ListView->viewport()->installEventFilter(this);
    ListView->setFocusPolicy(Qt::StrongFocus);
    setCentralWidget(ListView);
    Rows.Attach(ListView);
    // The rows that come into view are read before the others.
    connect(ListView->verticalScrollBar(), &QScrollBar::valueChanged, this, &TAACForm::prioritiseVisibleRows);
    connect(ListView, &FileListView::ColumnClicked, this, &TAACForm::ListViewColumnClick);
    ListView->setFocus();
}

void TAACForm::createStatusBar()
{
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(true);
    StatusBar->setFixedHeight(qMax(StatusBarHeight, StatusBar->sizeHint().height()));
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(StatusBar);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setFixedWidth(StatusPanelWidths[i]);
        // The count panel grows with its text ("120 files").
        if (i == 2) {
            StatusPanels[i]->setMinimumWidth(StatusPanelWidths[i]);
            StatusPanels[i]->setMaximumWidth(QWIDGETSIZE_MAX);
            StatusPanels[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        }
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        StatusBar->addWidget(StatusPanels[i]);
    }
    StatusPanels[0]->setAlignment(Qt::AlignCenter);
    StatusPanels[1]->setAlignment(Qt::AlignCenter);
    StatusPanels[1]->setText(tr("freeware"));
    setStatusBar(StatusBar);

    WebPanel = new QLabel(this);
    WebPanel->setObjectName(QStringLiteral("WebPanel"));
    WebPanel->resize(WebPanelWidth, WebPanelHeight);
    // Without a web page of its own, the link names the program and opens
    // its About box.
    WebPanel->setText(ProductWebAddress().isEmpty() ? ProgramNameAndVersion() : ProductWebAddress());
    WebPanel->setAlignment(Qt::AlignCenter);
    WebPanel->setCursor(Qt::PointingHandCursor);
    WebPanel->setFont(windowFont());
    WebPanel->setFrameShape(QFrame::StyledPanel);
    WebPanel->setFrameShadow(QFrame::Sunken);
    WebPanel->installEventFilter(this);
}

void TAACForm::createShortcuts()
{
    // Each shortcut clicks its button, so that it does nothing while the
    // button is disabled (during a job) and its tooltip can name it.
    // The list shows its focus frame on a row that nobody selected, after a
    // start that loaded rows and after Delete: a key for a command on the
    // selected row takes the framed row, as the frame promises.
    const auto takesFramedRow = [this](QToolButton *button) {
        return button->isEnabled() && !ListView->selectionModel()->hasSelection()
            && (button == PlayToolButton || button == DeleteToolButton || button == AACtoMP3ToolButton);
    };
    const auto bind = [this, takesFramedRow](QToolButton *button, const QKeySequence &keys, QWidget *scope,
                                             Qt::ShortcutContext context) {
        auto *shortcut = new QShortcut(keys, scope, nullptr, nullptr, context);
        connect(shortcut, &QShortcut::activated, button, [this, button, takesFramedRow] {
            if (const QModelIndex framed = ListView->currentIndex(); framed.isValid() && takesFramedRow(button)) {
                ListView->setCurrentIndex(framed);   // also the anchor of a Shift selection
                ListView->selectionModel()->select(framed, QItemSelectionModel::ClearAndSelect
                                                               | QItemSelectionModel::Rows);
            }
            button->click();
        });
    };
    const struct {
        QToolButton *button;
        QKeySequence keys;
    } bindings[] = {
        {AddToolButton, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {DeleteToolButton, QKeySequence(Qt::Key_Delete)},
        {PlayToolButton, QKeySequence(Qt::Key_Enter)},
        {StopToolButton, QKeySequence(Qt::CTRL | Qt::Key_Period)},
        {AACtoMP3ToolButton, QKeySequence(Qt::CTRL | Qt::Key_M)},
        {MP3toAACToolButton, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)},
    };
    for (const auto &[button, keys] : bindings) {
        button->setToolTip(QStringLiteral("%1 (%2)").arg(button->text(), keys.toString(QKeySequence::NativeText)));
        // Enter plays the row that has the focus, in the list only.
        if (button == PlayToolButton)
            bind(button, keys, ListView, Qt::WidgetShortcut);
        else
            bind(button, keys, this, Qt::WindowShortcut);
    }
    bind(PlayToolButton, QKeySequence(Qt::Key_Return), ListView, Qt::WidgetShortcut);

    // Closing goes through the same rules as the window's close button.
    auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, &QWidget::close);
}

void TAACForm::FormCreate()
{
    Player.Reset();
    const QString folder = QFileInfo(ExecutablePath).absolutePath();
    AppDirPath = QFileInfo(folder).canonicalFilePath();
    if (AppDirPath.isEmpty())
        AppDirPath = folder;
    if (!AppDirPath.endsWith(QLatin1Char(platform::PathDelim)))
        AppDirPath += QLatin1Char(platform::PathDelim);
    Jobs.SetAppDir(AppDirPath);
    RemoveAbandonedTempDirs();
    loadListFile();
    startTagScanner();
    loadSettings();
    checkPlaybackLibrary();
    restorePlayerChoices();
    Rows.SetChanged(false);
    UpdateFileCount();
    prepareStatusBar();
}

void TAACForm::checkPlaybackLibrary()
{
    if ((BASS_GetVersion() >> 16) != ExpectedBassVersion)
        Dialogs.ShowSystemError(tr("\"aaccodec1.dll\" version is error! "));
    if (!BASS_Init(DefaultDevice, OutputRate, 0, nullptr, nullptr))
        Dialogs.ShowError(tr("Can't init \"aaccodec1.dll\"."));
}

void TAACForm::prepareStatusBar()
{
    // Panel 0 is drawn by us: WebPanel follows its rectangle, and loses its
    // sunken edge so that it sits flat in the bar.
    StatusPanels[0]->installEventFilter(this);
    WebPanel->setParent(StatusBar);
    WebPanel->setFrameShape(QFrame::NoFrame);
    WebPanel->show();
    // A message in the bar covers the panels; the link would sit on top of it.
    connect(StatusBar, &QStatusBar::messageChanged, WebPanel,
            [this](const QString &message) { WebPanel->setVisible(message.isEmpty()); });
    StatusBarDrawPanel(0, StatusPanels[0]->geometry());
}

void TAACForm::FormDestroy()
{
    if (Destroyed)
        return;
    Destroyed = true;
    if (Timer)
        Timer->stop();
    // Its readers stop; what they read so far is in the cache.
    TagScanner.reset();
    if (Rows.Changed())
        saveListFile();
    for (int row = 0; row < RowCount(); ++row) {
        const QString wav = RowSubItem(row, WavSubItem);
        if (!wav.isEmpty() && platform::FileExists(NativePath(wav)))
            platform::DeleteFile(NativePath(wav));
    }
    Player.Free();
    // A job still running at the end is cancelled, so that no half-made
    // file or temporary WAV outlives the program.
    Jobs.Shutdown();
    saveSettings();
    // Last, once nothing writes into it any more: whatever a job left there.
    RemoveTempDir();
}

void TAACForm::CommitData()
{
    if (Rows.Changed() && !Destroyed) {
        saveListFile();
        Rows.SetChanged(false);
    }
}

void TAACForm::Terminate()
{
    if (Terminating)
        return;
    Terminating = true;
    FormDestroy();
    // Leaves every event loop, the ones of open dialogs included.
    QCoreApplication::exit(0);
}

void TAACForm::closeEvent(QCloseEvent *event)
{
    if (Terminating || FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TAACForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TAACForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StatusPanels[0] && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        StatusBarDrawPanel(0, StatusPanels[0]->geometry());
    else if (watched == WebPanel && event->type() == QEvent::MouseButtonRelease)
        WebPanelClick();
    else if (FilterEdit && watched == FilterEdit && filterEditEvent(event))
        return true;
    else if (ListView && watched == ListView->viewport() && listViewEvent(event))
        return true;
    if (ListView && watched == ListView->viewport() && event->type() == QEvent::Resize)
        prioritiseVisibleRows();
    return QMainWindow::eventFilter(watched, event);
}

void TAACForm::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        Dialogs.ShowError(QString::fromUtf8(error.what()));
    }
}

void TAACForm::BringToFront()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
