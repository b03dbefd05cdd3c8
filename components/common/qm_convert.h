/* Sample conversion: a fast path to interleaved 16-bit for the formats that
 * decoders give, and a swresample wrapper for everything else. */
#ifndef QM_CONVERT_H
#define QM_CONVERT_H

/* FFmpeg's headers have no C++ guards of their own. */
#ifdef __cplusplus
extern "C" {
#endif

#include <stdint.h>

#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>

/* Converts a frame's samples to interleaved signed 16-bit, rounding to the
 * nearest value and clipping as swresample does. Returns 0, or
 * AVERROR(ENOSYS) for a sample format without a fast path. */
int qm_convert_to_s16(const AVFrame *frame, int16_t *dst);

typedef struct qm_resampler {
    const char *path;              /* for messages */
    SwrContext *swr;
    AVChannelLayout out_layout;
    enum AVSampleFormat out_format;
    int out_rate;
    AVChannelLayout in_layout;     /* what swr is set up for now */
    enum AVSampleFormat in_format;
    int in_rate;
} qm_resampler;

int qm_resampler_init(qm_resampler *r, const char *path, const AVChannelLayout *out_layout,
                      enum AVSampleFormat out_format, int out_rate);

/* True when frames in this format pass through unchanged. */
int qm_resampler_is_identity(const qm_resampler *r, const AVFrame *frame);

/* Upper bound of the samples that converting in_samples more can give. */
int qm_resampler_max_output(const qm_resampler *r, int in_samples);

/* Converts a frame, or with NULL gives what is still held back. Sets itself
 * up again when the input's format changes. Returns the samples written to
 * out or an error code that has been reported. */
int qm_resampler_convert(qm_resampler *r, const AVFrame *frame, uint8_t **out, int out_capacity);

void qm_resampler_free(qm_resampler *r);

/* The layout a frame's channels stand for: its own, or the usual one for its
 * channel count when the source does not say. */
void qm_frame_layout(const AVFrame *frame, AVChannelLayout *layout);

/* Allocates an empty frame into *frame. Returns 0, or AVERROR(ENOMEM) that
 * has been reported as a failure about path. */
int qm_frame_alloc(AVFrame **frame, const char *path);

#ifdef __cplusplus
}
#endif

#endif
