/* A streaming writer of 16-bit PCM WAV files that turns into RF64 at the end
 * when the data has outgrown what a plain WAV can declare. */
#ifndef QM_WAV_H
#define QM_WAV_H

/* FFmpeg's headers have no C++ guards of their own. */
#ifdef __cplusplus
extern "C" {
#endif

#include <stddef.h>
#include <stdint.h>

#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>

#include "qm_output.h"

/* The largest RIFF or data size that a plain WAV can hold. */
#define QM_WAV_PLAIN_LIMIT UINT64_C(0xFFFFFFFF)

typedef struct qm_wav_writer {
    qm_output *out;
    int channels;
    int sample_rate;
    uint64_t plain_limit;   /* sizes above this make the file RF64 */
    uint64_t data_offset;   /* where the first sample lies in the file */
    uint64_t data_bytes;
    uint8_t *buffer;
    size_t buffered;
    size_t capacity;
} qm_wav_writer;

/* Starts the file: a placeholder chunk that RF64 can take over, the format,
 * the tags as a LIST INFO chunk, and the data chunk's header. */
int qm_wav_open(qm_wav_writer *w, qm_output *out, int sample_rate,
                const AVChannelLayout *layout, const AVDictionary *tags,
                uint64_t plain_limit);

/* Room for nb_samples interleaved samples per channel at the end of the
 * buffer; qm_wav_commit then counts what was written there. NULL on a write
 * error, which has been reported. */
int16_t *qm_wav_reserve(qm_wav_writer *w, int nb_samples);
int qm_wav_commit(qm_wav_writer *w, int nb_samples);

/* For a file that is read while it is written: the RIFF and data sizes say
 * 0xFFFFFFFF ("still growing") until qm_wav_finish, and the header goes out
 * at once. */
int qm_wav_start_growing(qm_wav_writer *w);

/* Writes out what is buffered. */
int qm_wav_flush(qm_wav_writer *w);

/* Writes what is buffered and fills in the sizes, as RF64 if needed; the
 * data size last but for RF64's "RF64", so that a reader of a growing file
 * sees the end only when everything is in place. */
int qm_wav_finish(qm_wav_writer *w);

void qm_wav_free(qm_wav_writer *w);

#ifdef __cplusplus
}
#endif

#endif
