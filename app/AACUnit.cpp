#include "app/AACUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <exception>

#include "app/Icons.h"
#include "app/NativePath.h"
#include "codecs/Bass.h"

#ifndef QUAVERMILL_WEB_ADDRESS
#define QUAVERMILL_WEB_ADDRESS "https://example.org/"
#endif

uint32_t Stream = 0;

namespace {

constexpr int ClientWidth = 512;
constexpr int ClientHeight = 346;
constexpr int ToolButtonWidth = 64;
constexpr int ToolButtonHeight = 52;
constexpr int ToolImageSize = 32;
constexpr int SeparatorWidth = 8;
constexpr int BandMinHeight = 52;
constexpr int BandWidth = 506;
constexpr int PathColumnWidth = 330;
constexpr int SizeColumnWidth = 100;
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

QFont windowFont()
{
    QFont font(FontFamily, WindowFontPoints);
    font.setStyleHint(QFont::SansSerif);
    return font;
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
}

void TAACForm::createComponents()
{
    setWindowTitle(QStringLiteral("Quavermill 1.2"));
    setWindowIcon(ProgramIcon());
    setFont(windowFont());
    resize(ClientWidth, ClientHeight);
    createToolBar();
    createListView();
    createStatusBar();
    createOverlay();

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(TimerInterval);
    connect(Timer, &QTimer::timeout, this, [this] { guarded([this] { TimerTimer(); }); });

    OpenDialog = {QStringLiteral("aac"), QStringLiteral("AAC Files (*.aac)|*.aac|All Files (*.*)|*.*"), {}};
    SaveDialog1 = {QStringLiteral("aac"), QStringLiteral("AAC Files (*.aac)|*.aac"), {}};
    OpenDialog1 = {QStringLiteral("mp3"), QStringLiteral("MP3 Files (*.mp3)|*.mp3"), {}};
    SaveDialog = {QStringLiteral("mp3"), QStringLiteral("MP3 Files (*.mp3)|*.mp3"), {}};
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

void TAACForm::createToolBar()
{
    // The band host at the top, holding the one tool bar.
    CoolBar = new QToolBar(this);
    CoolBar->setObjectName(QStringLiteral("CoolBar"));
    CoolBar->setMovable(false);
    CoolBar->setFloatable(false);
    CoolBar->setMinimumHeight(BandMinHeight);
    CoolBar->toggleViewAction()->setVisible(false);
    addToolBar(Qt::TopToolBarArea, CoolBar);

    ToolBar = new QToolBar(CoolBar);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setIconSize(QSize(ToolImageSize, ToolImageSize));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar->setMinimumWidth(BandWidth);
    CoolBar->addWidget(ToolBar);

    AddToolButton = createToolButton(QStringLiteral("Add"), 0, &TAACForm::AddToolButtonClick);
    DeleteToolButton = createToolButton(QStringLiteral("Delete"), 1, &TAACForm::DeleteToolButtonClick);
    addSeparator(ToolBar);
    PlayToolButton = createToolButton(QStringLiteral("Play"), 2, &TAACForm::PlayToolButtonClick);
    StopToolButton = createToolButton(QStringLiteral("Stop"), 3, &TAACForm::StopToolButtonClick);
    addSeparator(ToolBar);
    AACtoMP3ToolButton = createToolButton(QStringLiteral("AAC to MP3"), 4, &TAACForm::AACtoMP3ToolButtonClick);
    MP3toAACToolButton = createToolButton(QStringLiteral("MP3 to AAC"), 5, &TAACForm::MP3toAACToolButtonClick);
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
    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setColumnCount(2);
    ListView->setHeaderLabels({QStringLiteral("AAC Audio Files"), QStringLiteral("File Size")});
    ListView->header()->setStretchLastSection(false);
    ListView->header()->setSectionsMovable(false);
    ListView->setColumnWidth(0, PathColumnWidth);
    ListView->setColumnWidth(1, SizeColumnWidth);
    ListView->setRootIsDecorated(false);
    ListView->setItemsExpandable(false);
    ListView->setUniformRowHeights(true);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setAllColumnsShowFocus(true);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setSortingEnabled(false);
    // Grid lines between rows and columns; a style sheet on the items takes
    // over their painting, so the selection is given its colours here too.
    ListView->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid palette(midlight);"
        " border-bottom: 1px solid palette(midlight); }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    // The selection stays visible when the list loses the focus.
    QPalette palette = ListView->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    ListView->setPalette(palette);
    connect(ListView, &QTreeWidget::itemDoubleClicked, this,
            [this] { guarded([this] { PlayToolButtonClick(); }); });
    setCentralWidget(ListView);
    Rows.Attach(ListView);
}

void TAACForm::createStatusBar()
{
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(true);
    StatusBar->setFixedHeight(qMax(StatusBarHeight, StatusBar->sizeHint().height()));
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(StatusBar);
        StatusPanels[i]->setFixedWidth(StatusPanelWidths[i]);
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        StatusBar->addWidget(StatusPanels[i]);
    }
    StatusPanels[0]->setAlignment(Qt::AlignCenter);
    StatusPanels[1]->setAlignment(Qt::AlignCenter);
    StatusPanels[1]->setText(QStringLiteral("freeware"));
    setStatusBar(StatusBar);

    WebPanel = new QLabel(this);
    WebPanel->setObjectName(QStringLiteral("WebPanel"));
    WebPanel->resize(WebPanelWidth, WebPanelHeight);
    WebPanel->setText(QStringLiteral(QUAVERMILL_WEB_ADDRESS));
    WebPanel->setAlignment(Qt::AlignCenter);
    WebPanel->setCursor(Qt::PointingHandCursor);
    WebPanel->setFont(QFont(FontFamily, WindowFontPoints));
    WebPanel->setFrameShape(QFrame::StyledPanel);
    WebPanel->setFrameShadow(QFrame::Sunken);
    WebPanel->installEventFilter(this);
}

void TAACForm::createOverlay()
{
    LogPanel = new QLabel(this);
    LogPanel->setObjectName(QStringLiteral("LogPanel"));
    LogPanel->resize(LogPanelWidth, LogPanelHeight);
    LogPanel->setAlignment(Qt::AlignCenter);
    LogPanel->setFrameShape(QFrame::Panel);
    LogPanel->setFrameShadow(QFrame::Raised);
    LogPanel->setLineWidth(2);
    LogPanel->setAutoFillBackground(true);
    LogPanel->hide();
}

void TAACForm::FormCreate()
{
    Stream = 0;
    PlayingFile.clear();
    PlayingIndex = -1;
    OutputFile.clear();
    JobIndex = -1;
    JobKind = jkNone;
    ReadBufferSize = DefaultReadBufferSize;
    AacToMp3Job = false;
    Mp3ToAacJob = false;
    ConvertAfterDecode = false;
    const QString folder = QFileInfo(ExecutablePath).absolutePath();
    AppDir = QFileInfo(folder).canonicalFilePath();
    if (AppDir.isEmpty())
        AppDir = folder;
    if (!AppDir.endsWith(QLatin1Char(platform::PathDelim)))
        AppDir += QLatin1Char(platform::PathDelim);
    TimerBusy = false;
    loadListFile();
    checkPlaybackLibrary();
    ListChanged = false;
    UpdateFileCount();
    prepareStatusBar();
}

void TAACForm::checkPlaybackLibrary()
{
    if ((BASS_GetVersion() >> 16) != ExpectedBassVersion)
        Dialogs.ShowSystemError(QStringLiteral("\"aaccodec1.dll\" version is error! "));
    if (!BASS_Init(DefaultDevice, OutputRate, 0, nullptr, nullptr))
        Dialogs.ShowError(QStringLiteral("Can't init \"aaccodec1.dll\"."));
}

void TAACForm::prepareStatusBar()
{
    // Panel 0 is drawn by us: WebPanel follows its rectangle, and loses its
    // sunken edge so that it sits flat in the bar.
    StatusPanels[0]->installEventFilter(this);
    WebPanel->setParent(StatusBar);
    WebPanel->setFrameShape(QFrame::NoFrame);
    WebPanel->show();
    StatusBarDrawPanel(0, StatusPanels[0]->geometry());
}

void TAACForm::FormDestroy()
{
    if (Destroyed)
        return;
    Destroyed = true;
    if (Timer)
        Timer->stop();
    if (ListChanged)
        saveListFile();
    for (int row = 0; row < RowCount(); ++row) {
        const QString wav = RowSubItem(row, WavSubItem);
        if (!wav.isEmpty() && platform::FileExists(NativePath(wav)))
            platform::DeleteFile(NativePath(wav));
    }
    if (Stream != 0) {
        BASS_StreamFree(Stream);
        Stream = 0;
    }
    if (ProcessInfo.pid != 0 && platform::GetExitCodeProcess(ProcessInfo) == platform::STILL_ACTIVE)
        platform::TerminateProcess(ProcessInfo, 0);
    closeJobHandles();
}

void TAACForm::CommitData()
{
    if (ListChanged && !Destroyed) {
        saveListFile();
        ListChanged = false;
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
