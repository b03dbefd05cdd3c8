/*
 * The playback library "aaccodec1.dll": C functions that open WAV files,
 * stream them from disk and sound them on the default output device, and
 * tell and move a stream's position.
 *
 * A stream may be made from a WAV file that its writer has not finished:
 * one whose header gives 0xFFFFFFFF as its RIFF and data sizes until the
 * writer puts in the real ones (or turns it into RF64). Such a stream plays
 * what is written, waits in silence at its end (BASS_ACTIVE_STALLED) without
 * ending, and ends normally once the header is complete and the last frame
 * has played. Renaming or unlinking the file does not disturb it.
 *
 * A stream's level (BASS_ATTRIB_VOL) scales its samples as they are
 * mixed, from the next device buffer on.
 *
 * A stream's tempo (BASS_ATTRIB_TEMPO) plays it faster or slower than
 * recorded at the same pitch. Its position and length stay in the file's own
 * time whatever the tempo: at 1.5, a second of sound moves the position on
 * by a second and a half.
 *
 * Positions and lengths are in bytes of the file's sample data, always whole
 * frames; BASS_ChannelBytes2Seconds and BASS_ChannelSeconds2Bytes convert.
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
/* What BASS_ChannelGetLength, BASS_ChannelGetPosition and
   BASS_ChannelSeconds2Bytes return on failure. */
#define BASS_NO_POSITION ((QWORD)-1)

/* The states BASS_ChannelIsActive tells. */
/* Never played, or played to its end: Play starts from the beginning. Also an unknown handle. */
#define BASS_ACTIVE_STOPPED 0
#define BASS_ACTIVE_PLAYING 1
/* Playing, but waiting in silence for a file that is still being written. */
#define BASS_ACTIVE_STALLED 2
/* Stopped or moved while not playing: Play goes on from the position. */
#define BASS_ACTIVE_PAUSED 3

/* The attributes of a stream that BASS_ChannelSetAttribute and
   BASS_ChannelGetAttribute set and tell. */
/* The level of its sound: 0 (silent) to 1 (as recorded, the level of a new stream). */
#define BASS_ATTRIB_VOL 2
/* The speed of its time, at the same pitch: BASS_MIN_TEMPO to BASS_MAX_TEMPO,
   1 (as recorded) for a new stream. */
#define BASS_ATTRIB_TEMPO 0x10000
#define BASS_MIN_TEMPO 0.5f
#define BASS_MAX_TEMPO 2.0f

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
/* Bytes of sample data in the file; while it is being written, what is written so far. */
BASS_API QWORD BASS_ChannelGetLength(DWORD handle);
/* Bytes of sample data from the start to what the device sounds now; the length after the end. */
BASS_API QWORD BASS_ChannelGetPosition(DWORD handle);
/* Moves to pos bytes, rounded down to a frame; beyond the length (so far), to the length. */
BASS_API BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos);
/* One of the BASS_ACTIVE_ states. */
BASS_API DWORD BASS_ChannelIsActive(DWORD handle);
/* The time pos bytes of the stream's sample data last; negative on failure. */
BASS_API double BASS_ChannelBytes2Seconds(DWORD handle, QWORD pos);
/* The whole frames, in bytes, nearest to pos seconds of the stream; BASS_NO_POSITION on failure. */
BASS_API QWORD BASS_ChannelSeconds2Bytes(DWORD handle, double pos);
/* Sets an attribute of the stream (BASS_ATTRIB_VOL: 0 to 1; BASS_ATTRIB_TEMPO: BASS_MIN_TEMPO to BASS_MAX_TEMPO); 0 for an unknown attribute or a value out of range. */
BASS_API BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value);
/* Puts an attribute of the stream in *value; 0, and *value untouched, on failure. */
BASS_API BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float *value);

#ifdef __cplusplus
}
#endif

#endif
