// The player's state: the one stream of the playback library and what it
// holds.
#include "playback/Player.h"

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
