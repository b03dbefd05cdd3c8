#pragma once

#include <QString>

#include "platform/Platform.h"

// The temporary directory: a folder of this window's own, which no other user
// can enter, made in $TMPDIR (or /tmp) on first use; always ends in '/'.
// Throws std::runtime_error when it cannot be made.
QString GetTempDir();
// The same, reporting the failure instead of throwing it.
platform::Result<QString> OpenTempDir();
// Removes the temporary directory with whatever is left in it; the next
// GetTempDir makes a new one.
void RemoveTempDir();
// Removes the temporary directories that windows which no longer run left
// behind (a window that was killed cannot remove its own).
void RemoveAbandonedTempDirs();
// A full path at which nothing exists at the moment of the call: Name itself
// (placed in the temporary directory when it holds no '/'), or Name with an
// eight-digit hexadecimal counter before its extension. Throws
// std::runtime_error when no free name is found.
QString GetUniqueFileName(const QString &name);
// The same, reporting the failure instead of throwing it.
platform::Result<QString> FindUniqueFileName(const QString &name);
// The name of the temporary WAV for a source: its base name, cut short,
// with ".wav". A name may be at most 255 bytes long, and the WAV's name must
// leave room for the counter of GetUniqueFileName and for the ".part" that a
// WAV carries while it grows; the source's own name may take all of them.
QString TempWavName(const QString &sourcePath);
