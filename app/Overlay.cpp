// The busy overlay and the status bar's link panel.
#include "app/AACUnit.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

void TAACForm::SetControlsEnabled(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             ToolBar, ListView, AddToolButton, DeleteToolButton, PlayToolButton, StopToolButton,
             AACtoMP3ToolButton, MP3toAACToolButton})
        control->setEnabled(enabled);
    if (enabled) {
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        SetStatusText(QString());
        LogPanel->hide();
    } else {
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::WaitCursor);
        const QRect frame = frameGeometry();
        LogPanel->move((frame.width() - LogPanel->width()) / 2,
                       (frame.height() - LogPanel->height()) / 2 - LogPanel->height());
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
    if (!LogPanel)
        return;
    const QRect frame = frameGeometry();
    LogPanel->move((frame.width() - LogPanel->width()) / 2 - LogPanel->width(),
                   (frame.height() - LogPanel->height()) / 2 - LogPanel->height());
}

bool TAACForm::FormCloseQuery()
{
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
    Dialogs.OpenUrl(WebPanel->text());
}
