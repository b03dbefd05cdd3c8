/*
 * Looks at frame headers through a 64 KiB buffer and works out the frames' lengths from them. Only
 * qm_window_peek reads the file, and it refills the buffer when the bytes asked for lie outside
 * it, so a pointer it gave is good only until a later peek. The two frame parsers work on bytes
 * the caller has peeked.
 */
#define _GNU_SOURCE
#include "qm_file_window.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

/* A window zeroed but for fd is empty and fills on the first call. len must not exceed the buffer,
   or the result is NULL even in mid-file. */
const uint8_t *qm_window_peek(qm_file_window *r, int64_t pos, size_t len)
{
    if (pos < r->buffer_pos || pos + (int64_t)len > r->buffer_pos + (int64_t)r->buffer_len) {
        ssize_t got;
        do {
            /* pread leaves the descriptor's own offset alone, so peeking does not disturb others
               who read from it in sequence. */
            got = pread(r->fd, r->buffer, sizeof(r->buffer), (off_t)pos);
        } while (got < 0 && errno == EINTR);
        r->buffer_pos = pos;
        /* A read error leaves the window empty and looks like the end of the file. */
        r->buffer_len = got > 0 ? (size_t)got : 0;
        if (r->buffer_len < len)
            return NULL;
    }
    return r->buffer + (pos - r->buffer_pos);
}

int qm_mpa_frame(const uint8_t *h, int *length, uint32_t *kind)
{
    static const int rates[3] = { 44100, 48000, 32000 };
    static const short kbps[2][3][15] = {
        { { 0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448 },
          { 0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384 },
          { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 } },
        { { 0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256 },
          { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 },
          { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 } },
    };
    int version = (h[1] >> 3) & 3;        /* 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5 */
    int layer = 4 - ((h[1] >> 1) & 3);    /* 4: the reserved value, which ADTS uses */
    int bitrate_index = h[2] >> 4, rate_index = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    int lsf, rate, bitrate;

    /* Free-format frames have no length in their header; the probe finds them. */
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0 || version == 1 || layer == 4 ||
        bitrate_index == 0 || bitrate_index == 15 || rate_index == 3)
        return 0;
    lsf = version != 3;
    rate = rates[rate_index] >> (version == 2 ? 1 : version == 0 ? 2 : 0);
    bitrate = kbps[lsf][layer - 1][bitrate_index] * 1000;
    if (layer == 1)
        *length = (12 * bitrate / rate + padding) * 4;
    else if (layer == 3 && lsf)
        *length = 72 * bitrate / rate + padding;
    else
        *length = 144 * bitrate / rate + padding;
    *kind = (uint32_t)(h[1] & 0x1E) << 8 | (h[2] & 0x0C);
    return *length;
}

/* Reads seven bytes at h. */
int qm_adts_frame(const uint8_t *h, int *length, int *rate)
{
    static const int rates[] = { 96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                 22050, 16000, 12000, 11025, 8000, 7350 };
    int index = (h[2] >> 2) & 0xF;

    if (h[0] != 0xFF || (h[1] & 0xF6) != 0xF0 || index >= (int)(sizeof(rates) / sizeof(rates[0])))
        return 0;
    *length = ((h[3] & 0x3) << 11) | (h[4] << 3) | (h[5] >> 5);
    *rate = rates[index];
    /* A length below the header's own seven bytes is refused; a caller stepping by a length of 0
       would never move on. */
    return *length >= 7 ? ((h[6] & 0x3) + 1) * 1024 : 0;
}

/* Each size byte carries seven bits: 0, 0, 2, 1 means 257, so pos moves on by 267, or 277 with a
   footer. A size that leads past the end gives a pos beyond the file. */
int64_t qm_skip_id3v2(qm_file_window *r, int64_t pos)
{
    const uint8_t *h;

    while ((h = qm_window_peek(r, pos, 10)) && !memcmp(h, "ID3", 3))
        pos += 10 + (h[5] & 0x10 ? 10 : 0) +
               ((int64_t)(h[6] & 0x7F) << 21 | (h[7] & 0x7F) << 14 | (h[8] & 0x7F) << 7 | (h[9] & 0x7F));
    return pos;
}
