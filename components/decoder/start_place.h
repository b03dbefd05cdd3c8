/* Decoding from a place inside the input instead of its beginning, sample
 * for sample what the whole decode gives from there on.
 *
 * The input is moved to a packet a little before the place, where the
 * container knows its packets' times (MP4), where the frames can be counted
 * (ADTS), or where the demuxer counts them while its packets are read
 * without decoding (MP3, FLAC); elsewhere the decode runs from the
 * beginning. Either way the samples before the place are decoded and
 * dropped: the ones just after a move are not yet what the whole decode has
 * there, as each frame overlaps the one before it. */
#ifndef START_PLACE_H
#define START_PLACE_H

#include <stdint.h>

#include <libavutil/frame.h>

#include "qm_input.h"

/* The largest place taken, in milliseconds: some thirty years. */
#define START_PLACE_MAX_MS INT64_C(1000000000000)

typedef struct start_place {
    int64_t ms;            /* where to start; 0 for the beginning */
    int64_t origin_us;     /* the input's time of the first sample decoded */
    int rate;              /* the rate the samples below count in, from the first frame */
    int64_t first_sample;  /* the place, in samples at rate */
    int64_t next_sample;   /* the sample the next decoded frame begins with */
} start_place;

/* Reads a place in milliseconds: digits only, at most START_PLACE_MAX_MS.
 * Returns 0, or -1 for anything else. */
int start_place_parse(const char *text, int64_t *ms);

/* Moves the opened input to shortly before place->ms, when its format lets
 * that be done exactly; otherwise leaves it at the beginning. Returns 0 or
 * an error that has been reported. */
int start_place_seek(start_place *place, qm_input *in);

/* Of a decoded frame, drops the samples before the place; returns the
 * samples left (0 when the whole frame lies before it). */
int start_place_trim(start_place *place, AVFrame *frame);

/* At the end of the input: an error, reported, when the place lies beyond
 * it; 0 otherwise (the place at the very end gives a WAV without samples). */
int start_place_check_end(const start_place *place, const qm_input *in);

#endif
