/*
 * The playback library "aaccodec1.dll": six C functions that open WAV files,
 * stream them from disk and sound them on the default output device.
 *
 * Handles returned by BASS_StreamCreateFile are never below
 * BASS_MIN_STREAM_HANDLE, so any smaller value means failure. Every function
 * may be called from any thread; the library serialises them.
 */
#ifndef QUAVERMILL_CODECS_BASS_H
#define QUAVERMILL_CODECS_BASS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t DWORD;
typedef int BOOL;
typedef uint64_t QWORD;
typedef DWORD HSTREAM;

/* Upper 16 bits of BASS_GetVersion() for the version the program expects. */
#define BASS_VERSION_EXPECTED 0x0204
/* The smallest handle BASS_StreamCreateFile ever returns. */
#define BASS_MIN_STREAM_HANDLE 45
/* The device argument of BASS_Init that selects the default output device. */
#define BASS_DEFAULT_DEVICE (-1)

#if defined(AACCODEC1_BUILDING)
#define BASS_API __attribute__((visibility("default")))
#else
#define BASS_API
#endif

/* Version of the library; the upper 16 bits are BASS_VERSION_EXPECTED. */
BASS_API DWORD BASS_GetVersion(void);
/* Opens the default device (-1) at freq Hz; 0 when there is none or already initialised. */
BASS_API BOOL BASS_Init(int device, DWORD freq, DWORD flags, void *win, const void *clsid);
/* Opens a WAV file by its UTF-8 name (mem, offset and length must be 0); 0 on failure. */
BASS_API HSTREAM BASS_StreamCreateFile(BOOL mem, const void *file, QWORD offset, QWORD length, DWORD flags);
/* Sounds the stream from where it stopped, or from the start after its end or with restart. */
BASS_API BOOL BASS_ChannelPlay(DWORD handle, BOOL restart);
/* Silences the stream and keeps its position. */
BASS_API BOOL BASS_ChannelStop(DWORD handle);
/* Releases the stream; 0 and unknown handles return 0 and do nothing. */
BASS_API BOOL BASS_StreamFree(HSTREAM handle);

#ifdef __cplusplus
}
#endif

#endif
