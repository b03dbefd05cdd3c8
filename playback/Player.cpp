// Play and Stop: the decoded WAV of one row at a time, through the playback
// library.
#include "app/AACUnit.h"

#include <QLabel>

#include "app/NativePath.h"
#include "codecs/Bass.h"

void TAACForm::PlayToolButtonClick()
{
    const int selected = SelectedIndex();
    if (selected < 0) {
        Dialogs.ShowInformation(QStringLiteral("Please select one AAC file."));
        return;
    }
    const QString path = RowPath(selected);
    const QString wav = RowSubItem(selected, WavSubItem);
    if (wav.isEmpty()) {
        DecodeFile(path, false);
        return;
    }
    if (!platform::FileExists(NativePath(wav)))
        return;
    AacToMp3Job = false;
    Mp3ToAacJob = false;
    try {
        const QByteArray narrowWav = QFile::encodeName(wav);
        if (PlayingFile != narrowWav || Stream == 0) {
            // Silence the previous row before the next one is loaded.
            BASS_StreamFree(Stream);
            Stream = 0;
            PlayingFile = narrowWav;
            PlayingIndex = selected;
            Stream = BASS_StreamCreateFile(0, PlayingFile.constData(), 0, 0, 0);
            if (Stream < BASS_MIN_STREAM_HANDLE) {
                if (LogPanel->isVisible())
                    LogPanel->hide();
                Dialogs.ShowError(QStringLiteral("Can't open \"%1\"").arg(QFile::decodeName(PlayingFile)));
                return;
            }
        }
        if (!PlayingFile.isEmpty())
            BASS_ChannelPlay(Stream, 0);
    } catch (...) {
        // Errors of the player are not reported beyond the message above.
    }
}

void TAACForm::StopToolButtonClick()
{
    if (!PlayingFile.isEmpty())
        BASS_ChannelStop(Stream);
}
