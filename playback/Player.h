#pragma once

#include <QByteArray>
#include <QPersistentModelIndex>

#include <cstdint>

// Handle of the one playback stream, shared by the whole program; 0 when
// none. Only TPlayer changes it.
extern uint32_t Stream;

// The player: which decoded WAV is loaded into Stream, for which row, and
// the row that shows the playing mark.
class TPlayer {
public:
    // Nothing loaded and no stream: the state at start-up.
    void Reset();
    // The WAV loaded into the stream, in the file system's encoding; empty
    // when none. Stop acts only when it is not empty.
    const QByteArray &PlayingFile() const { return File; }
    // The row whose WAV was loaded; -1 when none.
    int32_t PlayingIndex() const { return Index; }
    // True when wav is not the loaded file, or no stream is open.
    bool NeedsLoad(const QByteArray &wav) const;
    // Frees the previous stream, then opens wav for row. False when the
    // library cannot open it; the file and row are kept all the same, so the
    // next Play of any row tries again.
    bool Load(const QByteArray &wav, int32_t row);
    void Play();
    void Stop();
    // The loaded row is going away: silence it and forget it. The stream
    // itself stays until the next Load frees it.
    void Forget();
    // Frees the stream at shutdown.
    void Free();

    // The list entry that carries the playing mark; invalid when none.
    const QPersistentModelIndex &MarkedRow() const { return Marked; }
    void SetMarkedRow(const QPersistentModelIndex &row) { Marked = row; }

private:
    QByteArray File;
    int32_t Index = -1;
    QPersistentModelIndex Marked;
};
