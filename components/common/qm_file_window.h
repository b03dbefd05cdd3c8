/* A file read through a window of it in memory, for looking at the headers
 * of its frames without the demuxer: what telling the input's format and
 * finding a place in an ADTS stream share. */
#ifndef QM_FILE_WINDOW_H
#define QM_FILE_WINDOW_H

#include <stddef.h>
#include <stdint.h>

typedef struct qm_file_window {
    int fd;
    uint8_t buffer[64 * 1024];
    int64_t buffer_pos;      /* file offset of buffer[0] */
    size_t buffer_len;
} qm_file_window;

/* The bytes at pos, at least len of them, or NULL at the end of the file. */
const uint8_t *qm_window_peek(qm_file_window *r, int64_t pos, size_t len);

/* The samples of the ADTS frame whose header is at h, or 0 for no header.
 * *length gets the frame's length in bytes and *rate its sample rate. */
int qm_adts_frame(const uint8_t *h, int *length, int *rate);

/* MPEG audio (MP3, and MP2 as the same demuxer reads it): the length of the
 * frame whose header is at h, or 0 for no header. *kind holds what must stay
 * the same from frame to frame: version, layer and sample rate. */
int qm_mpa_frame(const uint8_t *h, int *length, uint32_t *kind);

/* Skips the ID3v2 tags that may come before the audio of ADTS, LATM or MP3. */
int64_t qm_skip_id3v2(qm_file_window *r, int64_t pos);

#endif
