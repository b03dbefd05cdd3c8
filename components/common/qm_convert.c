/*
 * Turns decoded frames into the sample format that is wanted, in two independent ways.
 * qm_convert_to_s16 writes 16-bit samples directly and keeps no state. A qm_resampler holds a
 * SwrContext that is built when the first frame arrives and rebuilt when a frame's format, rate or
 * layout differs from the last. It is used in the order init, converts with frames, convert with
 * NULL for the rest, free. Output buffers belong to the caller, who must make them large enough.
 */
#include "qm_convert.h"

#include <errno.h>
#include <math.h>
#include <string.h>

#include <libavutil/error.h>
#include <libavutil/opt.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "qm_report.h"

/* Full scale is 32768, one more than int16_t can hold, so both ends are clamped before the cast:
   1.0 gives 32767, -1.0 gives -32768 and 0.5 gives 16384. */
static inline int16_t float_to_s16(float v)
{
    v *= 32768.0f;
    if (v >= 32767.0f)
        return 32767;
    if (v <= -32768.0f)
        return -32768;
    return (int16_t)lrintf(v);
}

/* The low 16 bits are dropped without rounding: 0x0001FFFF gives 1, not 2. */
static inline int16_t s32_to_s16(int32_t v)
{
    /* Keeps the upper half, as swresample does. */
    return (int16_t)(v >> 16);
}

#if defined(__SSE2__)
/* Scales four floats to 16-bit range and rounds them to nearest even, the
 * same as lrintf; the clamp keeps the conversion from overflowing. */
static inline __m128i float4_to_int4(__m128 v)
{
    const __m128 scale = _mm_set1_ps(32768.0f);
    const __m128 lo = _mm_set1_ps(-32768.0f);
    const __m128 hi = _mm_set1_ps(32767.0f);

    v = _mm_min_ps(_mm_max_ps(_mm_mul_ps(v, scale), lo), hi);
    return _mm_cvtps_epi32(v);
}
#endif

/* count covers the samples of all channels together. With SSE2, 19 samples are done as two blocks
   of eight and three single ones; without it the scalar loop does them all. */
static void float_interleaved(const float *src, int16_t *dst, size_t count)
{
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        /* The unaligned loads and store let src and dst begin at any sample. */
        __m128i a = float4_to_int4(_mm_loadu_ps(src + i));
        __m128i b = float4_to_int4(_mm_loadu_ps(src + i + 4));
        _mm_storeu_si128((__m128i *)(void *)(dst + i), _mm_packs_epi32(a, b));
    }
#endif
    for (; i < count; i++)
        dst[i] = float_to_s16(src[i]);
}

static void float_planar_stereo(const float *left, const float *right, int16_t *dst, int n)
{
    int i = 0;
#if defined(__SSE2__)
    /* Four samples of each channel make eight output values, hence the offset of 2 * i in dst. */
    for (; i + 4 <= n; i += 4) {
        __m128i l = float4_to_int4(_mm_loadu_ps(left + i));
        __m128i r = float4_to_int4(_mm_loadu_ps(right + i));
        __m128i first = _mm_unpacklo_epi32(l, r);   /* l0 r0 l1 r1 */
        __m128i second = _mm_unpackhi_epi32(l, r);  /* l2 r2 l3 r3 */
        /* Packing keeps the order of the lanes, first before second, so the result is l0 r0 l1 r1
           l2 r2 l3 r3. */
        _mm_storeu_si128((__m128i *)(void *)(dst + 2 * i), _mm_packs_epi32(first, second));
    }
#endif
    for (; i < n; i++) {
        dst[2 * i] = float_to_s16(left[i]);
        dst[2 * i + 1] = float_to_s16(right[i]);
    }
}

static void float_planar(const AVFrame *frame, int channels, int16_t *dst)
{
    /* extended_data has a pointer for every plane, while data has room for only eight. */
    const float *const *planes = (const float *const *)frame->extended_data;
    int n = frame->nb_samples;

    /* A single plane is laid out just like interleaved mono. */
    if (channels == 1) {
        float_interleaved(planes[0], dst, (size_t)n);
        return;
    }
    if (channels == 2) {
        float_planar_stereo(planes[0], planes[1], dst, n);
        return;
    }
    /* Sample i of channel c goes to i * channels + c: with six channels, sample 2 of channel 1
       lands at 13. */
    for (int c = 0; c < channels; c++)
        for (int i = 0; i < n; i++)
            dst[(size_t)i * channels + c] = float_to_s16(planes[c][i]);
}

/* dst must have room for nb_samples times the channel count; nothing here checks it. */
int qm_convert_to_s16(const AVFrame *frame, int16_t *dst)
{
    int channels = frame->ch_layout.nb_channels;
    size_t n = (size_t)frame->nb_samples;

    switch (frame->format) {
    case AV_SAMPLE_FMT_FLTP:
        float_planar(frame, channels, dst);
        return 0;
    case AV_SAMPLE_FMT_FLT:
        float_interleaved((const float *)(const void *)frame->data[0], dst, n * channels);
        return 0;
    case AV_SAMPLE_FMT_S16:
        memcpy(dst, frame->data[0], n * channels * sizeof(int16_t));
        return 0;
    case AV_SAMPLE_FMT_S16P:
        for (int c = 0; c < channels; c++) {
            const int16_t *src = (const int16_t *)(const void *)frame->extended_data[c];
            for (size_t i = 0; i < n; i++)
                dst[i * channels + c] = src[i];
        }
        return 0;
    case AV_SAMPLE_FMT_S32P:
        for (int c = 0; c < channels; c++) {
            const int32_t *src = (const int32_t *)(const void *)frame->extended_data[c];
            for (size_t i = 0; i < n; i++)
                dst[i * channels + c] = s32_to_s16(src[i]);
        }
        return 0;
    /* dst is still untouched here, so the caller can convert the same frame another way. */
    default:
        return AVERROR(ENOSYS);
    }
}

/* layout must be initialised, if only to zeros, because the copy first releases what it holds. The
   caller has to uninit it afterwards. */
void qm_frame_layout(const AVFrame *frame, AVChannelLayout *layout)
{
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC ||
        av_channel_layout_copy(layout, &frame->ch_layout) < 0)
        av_channel_layout_default(layout, frame->ch_layout.nb_channels);
}

/* path is kept as a pointer and must outlive the resampler. No SwrContext is made yet, since the
   input's format is known only from a frame. */
int qm_resampler_init(qm_resampler *r, const char *path, const AVChannelLayout *out_layout,
                      enum AVSampleFormat out_format, int out_rate)
{
    int ret;

    memset(r, 0, sizeof(*r));
    r->path = path;
    r->out_format = out_format;
    r->out_rate = out_rate;
    r->in_format = AV_SAMPLE_FMT_NONE;
    if ((ret = av_channel_layout_copy(&r->out_layout, out_layout)) < 0)
        qm_report_error(path, "cannot set up the sample conversion", ret);
    return ret;
}

/* After a failed configure, in_format and in_rate may still describe an earlier input, so a
   missing swr has to count as a mismatch. */
static int same_input(const qm_resampler *r, const AVFrame *frame, const AVChannelLayout *layout)
{
    return r->swr && frame->format == r->in_format && frame->sample_rate == r->in_rate &&
           !av_channel_layout_compare(layout, &r->in_layout);
}

/* Looks only at the output settings, so it can be asked before any conversion. A frame without a
   stated layout is compared by the default one for its channel count. */
int qm_resampler_is_identity(const qm_resampler *r, const AVFrame *frame)
{
    AVChannelLayout layout = { 0 };
    int identity;

    qm_frame_layout(frame, &layout);
    identity = frame->format == r->out_format && frame->sample_rate == r->out_rate &&
               !av_channel_layout_compare(&layout, &r->out_layout);
    av_channel_layout_uninit(&layout);
    return identity;
}

static int configure(qm_resampler *r, const AVFrame *frame, const AVChannelLayout *layout)
{
    int ret;

    swr_free(&r->swr);
    av_channel_layout_uninit(&r->in_layout);
    /* swr_alloc_set_opts2 only reads the layouts, despite its signature. */
    ret = swr_alloc_set_opts2(&r->swr, &r->out_layout, r->out_format, r->out_rate,
                              (AVChannelLayout *)layout, frame->format, frame->sample_rate,
                              0, NULL);
    if (ret >= 0)
        ret = swr_init(r->swr);
    if (ret >= 0)
        ret = av_channel_layout_copy(&r->in_layout, layout);
    /* A failure at any of the steps leaves swr NULL, so that the next frame sets it up afresh
       rather than using a half-made context. */
    if (ret < 0) {
        qm_report_error(r->path, "cannot set up the sample conversion", ret);
        swr_free(&r->swr);
        return ret;
    }
    r->in_format = frame->format;
    r->in_rate = frame->sample_rate;
    return 0;
}

int qm_resampler_max_output(const qm_resampler *r, int in_samples)
{
    /* Asked for in units of out_rate, the delay comes as a number of output samples. */
    int64_t delay = r->swr ? swr_get_delay(r->swr, r->out_rate) : 0;
    int in_rate = r->in_rate > 0 ? r->in_rate : r->out_rate;

    /* Set up for 44100 Hz in and 48000 Hz out, 1024 samples give 1114.6, rounded up to 1115; the
       delay and a margin of 16 are added. */
    return (int)av_rescale_rnd(in_samples, r->out_rate, in_rate, AV_ROUND_UP) + (int)delay + 16;
}

int qm_resampler_convert(qm_resampler *r, const AVFrame *frame, uint8_t **out, int out_capacity)
{
    int ret;

    if (!frame) {
        /* Without a context no frame has been taken in, so nothing is held back. */
        if (!r->swr)
            return 0;
        ret = swr_convert(r->swr, out, out_capacity, NULL, 0);
    } else {
        AVChannelLayout layout = { 0 };
        qm_frame_layout(frame, &layout);
        ret = same_input(r, frame, &layout) ? 0 : configure(r, frame, &layout);
        /* configure keeps its own copy of the layout, so this one is released whether or not it
           succeeded. */
        av_channel_layout_uninit(&layout);
        if (ret < 0)
            return ret;
        ret = swr_convert(r->swr, out, out_capacity, (const uint8_t **)frame->extended_data,
                          frame->nb_samples);
    }
    if (ret < 0)
        qm_report_error(r->path, "cannot convert samples", ret);
    return ret;
}

/* Also fits a resampler that never saw a frame, as swr_free accepts a NULL context. path stays the
   caller's. */
void qm_resampler_free(qm_resampler *r)
{
    swr_free(&r->swr);
    av_channel_layout_uninit(&r->in_layout);
    av_channel_layout_uninit(&r->out_layout);
}

int qm_frame_alloc(AVFrame **frame, const char *path)
{
    if ((*frame = av_frame_alloc()))
        return 0;
    qm_report_error(path, "cannot allocate a frame", AVERROR(ENOMEM));
    return AVERROR(ENOMEM);
}
