/*
 * Feeds decoded audio frames to libebur128 and turns its integrated loudness and sample peaks into
 * a gain and a peak value. A meter is opened for one channel count, rate and sample format, takes
 * frames one after another, and is asked for its result after the last. Planar frames are first
 * interleaved into a buffer that the meter owns and reuses; packed frames are read in place.
 */
#include "loudness.h"

#include <math.h>
#include <string.h>

#include <ebur128.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>

#include "qm_report.h"

/* ReplayGain 2.0 brings every track to this loudness. */
static const double reference_lufs = -18.0;

struct qm_meter {
    ebur128_state *state;
    const char *path;
    /* The interleaved counterpart of the format given at opening; it picks the libebur128 call, so
       the frames must keep to that format. */
    enum AVSampleFormat packed;
    int channels;
    int bytes_per_sample;
    uint8_t *interleaved;     /* planar frames are laid out here for libebur128 */
    size_t capacity;
};

/* Stores the meter in *meter before anything can fail, so after an error the caller can still pass
   it to qm_meter_free. The path is kept, not copied, and must outlive the meter. */
int qm_meter_open(qm_meter **meter, int channels, int sample_rate, enum AVSampleFormat format,
                  const char *path)
{
    qm_meter *m = av_mallocz(sizeof(*m));

    *meter = m;
    /* Both modes are needed: qm_meter_result asks for the integrated loudness and for the sample
       peaks. */
    if (!m || !(m->state = ebur128_init((unsigned)channels, (unsigned long)sample_rate,
                                        EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK))) {
        qm_report_error(path, "cannot set up the loudness meter", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    m->path = path;
    m->packed = av_get_packed_sample_fmt(format);
    m->channels = channels;
    m->bytes_per_sample = av_get_bytes_per_sample(format);
    return 0;
}

/* The returned samples belong to the frame or to the meter, and the next planar frame overwrites
   the latter. */
static const uint8_t *interleave(qm_meter *m, const AVFrame *frame)
{
    /* In bytes: 1152 stereo samples of 4 bytes need 1152 * 2 * 4 = 9216. */
    const size_t size = (size_t)frame->nb_samples * m->channels * m->bytes_per_sample;
    const int b = m->bytes_per_sample;

    if (!av_sample_fmt_is_planar(frame->format))
        return frame->extended_data[0];
    if (size > m->capacity) {
        av_freep(&m->interleaved);
        if (!(m->interleaved = av_malloc(size)))
            return NULL;
        m->capacity = size;
    }
    /* One loop for each sample size, so that each copy is a plain load and
     * store rather than a call: the measuring must cost next to nothing
     * beside the encoding. */
#define QM_INTERLEAVE(type)                                                          \
    for (int c = 0; c < m->channels; c++) {                                          \
        const type *from = (const type *)frame->extended_data[c];                    \
        type *to = (type *)m->interleaved + c;                                       \
        for (int i = 0; i < frame->nb_samples; i++)                                  \
            to[(size_t)i * m->channels] = from[i];                                   \
    }
    switch (b) {
    case 2: QM_INTERLEAVE(int16_t) break;
    /* Float samples pass through here too; their bits are moved unchanged. */
    case 4: QM_INTERLEAVE(int32_t) break;
    case 8: QM_INTERLEAVE(int64_t) break;
    default:
        for (int c = 0; c < m->channels; c++)
            for (int i = 0; i < frame->nb_samples; i++)
                memcpy(m->interleaved + ((size_t)i * m->channels + c) * b, frame->extended_data[c] + (size_t)i * b, b);
    }
#undef QM_INTERLEAVE
    return m->interleaved;
}

int qm_meter_add(qm_meter *m, const AVFrame *frame)
{
    const uint8_t *samples = interleave(m, frame);
    const size_t n = (size_t)frame->nb_samples;
    int err;

    if (!samples) {
        qm_report_error(m->path, "cannot measure the loudness", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    switch (m->packed) {
    case AV_SAMPLE_FMT_S16: err = ebur128_add_frames_short(m->state, (const short *)samples, n); break;
    case AV_SAMPLE_FMT_S32: err = ebur128_add_frames_int(m->state, (const int *)samples, n); break;
    case AV_SAMPLE_FMT_FLT: err = ebur128_add_frames_float(m->state, (const float *)samples, n); break;
    case AV_SAMPLE_FMT_DBL: err = ebur128_add_frames_double(m->state, (const double *)samples, n); break;
    default: return 0;   /* 8-bit and 64-bit integers: no encoder here takes them */
    }
    if (err != EBUR128_SUCCESS) {
        qm_report_errorf(m->path, "cannot measure the loudness: libebur128 error %d", err);
        return AVERROR_EXTERNAL;
    }
    return 0;
}

int qm_meter_result(qm_meter *m, qm_loudness *loudness)
{
    double lufs, peak = 0.0;

    /* With no block above the gate the loudness is minus infinity, which must not become a gain;
       *loudness is then left untouched. */
    if (ebur128_loudness_global(m->state, &lufs) != EBUR128_SUCCESS || !isfinite(lufs))
        return 1;
    for (int c = 0; c < m->channels; c++) {
        double p;
        if (ebur128_sample_peak(m->state, (unsigned)c, &p) == EBUR128_SUCCESS && p > peak)
            peak = p;
    }
    /* A track at -10 LUFS gets -18 - (-10) = -8 dB. The peak is the highest of the channels,
       linear, with 1.0 as full scale. */
    loudness->gain_db = reference_lufs - lufs;
    loudness->peak = peak;
    return 0;
}

void qm_meter_free(qm_meter **meter)
{
    if (!*meter)
        return;
    /* The state is missing when opening failed halfway. */
    if ((*meter)->state)
        ebur128_destroy(&(*meter)->state);
    av_freep(&(*meter)->interleaved);
    av_freep(meter);
}
