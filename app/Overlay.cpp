// The busy overlay and the status bar's link panel.
#include "app/AACUnit.h"

#include "app/About.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "app/BusyOverlay.h"

void TAACForm::createOverlay()
{
    LogPanel = new BusyOverlay(this);
    connect(LogPanel, &BusyOverlay::CancelClicked, this, [this] { guarded([this] { CancelButtonClick(); }); });
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { guarded([this] { CancelButtonClick(); }); });
}

void TAACForm::SetControlsEnabled(bool enabled)
{
    // A decode for playing is not a job the user asked for: while it runs,
    // the list, Play, Stop, Delete and the conversions stay usable (a
    // conversion ends that decode first).
    const bool listening = !enabled && Jobs.CurrentState() == JobController::State::DecodingToPlay;
    for (QWidget *control : std::initializer_list<QWidget *>{
             ToolBar, ListView, AddToolButton, DeleteToolButton, PlayToolButton, StopToolButton,
             AACtoMP3ToolButton, MP3toAACToolButton})
        control->setEnabled(enabled || (listening && control != AddToolButton));
    if (enabled) {
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        SetStatusText(QString());
        LogPanel->hide();
        ListView->setFocus();
    } else {
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(listening ? Qt::BusyCursor : Qt::WaitCursor);
        LogPanel->PlaceIn(frameGeometry());
        LogPanel->raise();
        LogPanel->show();
    }
}

void TAACForm::SetStatusText(const QString &text)
{
    LogPanel->setText(text);
    // Draw the text now: the caller goes on working before the loop runs.
    QCoreApplication::processEvents();
}

void TAACForm::FormResize()
{
    if (LogPanel)
        LogPanel->PlaceLeftIn(frameGeometry());
}

bool TAACForm::FormCloseQuery()
{
    // The overlay, up while the job runs, is reason enough: a refused close
    // shows nothing more.
    return LogPanel->isHidden();
}

void TAACForm::StatusBarDrawPanel(int panel, const QRect &rect)
{
    if (panel != 0 || WebPanel->parent() != StatusBar)
        return;
    WebPanel->setGeometry(rect.left(), rect.top(), rect.width() - WebPanelInset, rect.height());
}

void TAACForm::WebPanelClick()
{
    if (ProductWebAddress().isEmpty())
        ShowAboutBox(this);
    else
        Dialogs.OpenUrl(ProductWebAddress());
}
