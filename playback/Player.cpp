// Play and Stop: the decoded WAV of one row at a time, through the playback
// library.
#include "app/AACUnit.h"

#include <QLabel>
#include <QStyle>
#include <QTreeWidget>

#include "app/NativePath.h"
#include "codecs/Bass.h"

uint32_t Stream = 0;

void TPlayer::Reset()
{
    Stream = 0;
    File.clear();
    Index = -1;
    Marked = QPersistentModelIndex();
}

bool TPlayer::NeedsLoad(const QByteArray &wav) const
{
    return File != wav || Stream == 0;
}

bool TPlayer::Load(const QByteArray &wav, int32_t row)
{
    // Silence the previous row before the next one is loaded.
    BASS_StreamFree(Stream);
    Stream = 0;
    File = wav;
    Index = row;
    Stream = BASS_StreamCreateFile(0, File.constData(), 0, 0, 0);
    return Stream >= BASS_MIN_STREAM_HANDLE;
}

void TPlayer::Play()
{
    if (!File.isEmpty())
        BASS_ChannelPlay(Stream, 0);
}

void TPlayer::Stop()
{
    if (!File.isEmpty())
        BASS_ChannelStop(Stream);
}

void TPlayer::Forget()
{
    Stop();
    File.clear();
    Index = -1;
}

void TPlayer::Free()
{
    if (Stream != 0) {
        BASS_StreamFree(Stream);
        Stream = 0;
    }
}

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
