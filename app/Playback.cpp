// Play and Stop: the decoded WAV of one row at a time, through the playback
// library.
#include "app/AACUnit.h"

#include <QFile>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>

#include "app/NativePath.h"

void TAACForm::PlayToolButtonClick()
{
    const int selected = SelectedIndex();
    if (selected < 0) {
        Dialogs.ShowInformation(QStringLiteral("Please select one AAC file."));
        return;
    }
    const QString path = RowPath(selected);
    const QString wav = existingWav(selected);
    if (wav.isEmpty()) {
        DecodeFile(path, false, selected);
        return;
    }
    Job.SetConversion(false, false);
    try {
        const QByteArray narrowWav = QFile::encodeName(wav);
        if (Player.NeedsLoad(narrowWav)) {
            markPlayingRow(-1);
            if (!Player.Load(narrowWav, selected)) {
                if (LogPanel->isVisible())
                    LogPanel->hide();
                Dialogs.ShowError(QStringLiteral("Can't open \"%1\"").arg(QFile::decodeName(Player.PlayingFile())));
                return;
            }
        }
        Player.Play();
        if (!Player.PlayingFile().isEmpty())
            markPlayingRow(selected);
    } catch (...) {
        // Errors of the player are not reported beyond the message above.
    }
}

void TAACForm::StopToolButtonClick()
{
    Player.Stop();
    markPlayingRow(-1);
}

void TAACForm::unloadPlayerRow(int row)
{
    if (row != Player.PlayingIndex())
        return;
    Player.Forget();
    markPlayingRow(-1);
}

QString TAACForm::existingWav(int row)
{
    const QString wav = RowSubItem(row, WavSubItem);
    if (wav.isEmpty() || platform::FileExists(NativePath(wav)))
        return wav;
    // The player may still hold the old file open, and a new decode can be
    // given the same name: it must load the new one.
    if (Player.PlayingFile() == QFile::encodeName(wav)) {
        Player.Forget();
        markPlayingRow(-1);
    }
    SetRowSubItem(row, WavSubItem, QString());
    return QString();
}

void TAACForm::markPlayingRow(int row)
{
    QAbstractItemModel *rows = ListView->model();
    if (Player.MarkedRow().isValid())
        rows->setData(Player.MarkedRow(), QVariant(), Qt::DecorationRole);
    Player.SetMarkedRow(QPersistentModelIndex());
    if (row < 0 || row >= RowCount())
        return;
    const QModelIndex first = rows->index(row, 0);
    rows->setData(first, style()->standardIcon(QStyle::SP_MediaPlay), Qt::DecorationRole);
    Player.SetMarkedRow(first);
}
