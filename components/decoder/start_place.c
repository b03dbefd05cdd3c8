#define _GNU_SOURCE
#include "start_place.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>

#include "qm_file_window.h"
#include "qm_progress.h"
#include "qm_report.h"

/* Decoded and dropped before the place: far more than the one frame that
 * AAC's overlap needs, and enough for the state that HE-AAC's spectral band
 * replication carries over a few frames. */
static const int64_t preroll_ms = 1000;
/* What a move came to, besides a reported error (below 0). */
enum { moved = 0, not_moved = 1, rewind_needed = 2, not_counted = 3 };

/* Closer than this to the beginning, the decode simply starts there: a
 * move would land among the priming samples that the container trims. */
static const int64_t least_move_ms = 2 * 1000;

int start_place_parse(const char *text, int64_t *ms)
{
    int64_t value = 0;

    if (!*text)
        return -1;
    for (const char *c = text; *c; c++) {
        if (*c < '0' || *c > '9')
            return -1;
        value = value * 10 + (*c - '0');
        if (value > START_PLACE_MAX_MS)
            return -1;
    }
    *ms = value;
    return 0;
}

/* The last ADTS frame that begins at or before until_us: its offset in the
 * file, and the samples (at *rate) before it. The frames are counted as the
 * input's length is, a frame counting when the next header follows it.
 * Returns -1 when there is none, or the frames change their rate before it. */
static int64_t adts_frame_before(const qm_input *in, int64_t until_us, int64_t *samples, int *rate)
{
    qm_file_window *r = av_mallocz(sizeof(*r));
    const uint8_t *h;
    int64_t pos, found = -1, count = 0;
    int length, frame_rate, next_length, next_rate, n;

    if (!r)
        return -1;
    r->fd = in->fd;
    *rate = 0;
    pos = qm_skip_id3v2(r, in->start);
    while ((h = qm_window_peek(r, pos, 7))) {
        if ((n = qm_adts_frame(h, &length, &frame_rate)) > 0) {
            const uint8_t *next = qm_window_peek(r, pos + length, 7);
            if (!next || qm_adts_frame(next, &next_length, &next_rate) > 0) {
                if (*rate && frame_rate != *rate) {
                    found = -1;
                    break;
                }
                *rate = frame_rate;
                if (av_rescale(count, AV_TIME_BASE, frame_rate) > until_us)
                    break;
                found = pos;
                *samples = count;
                count += n;
                pos += length;
                continue;
            }
        }
        pos++;
    }
    av_free(r);
    return found;
}

/* Reads the audio's next packet after a move. Returns 0 with it in
 * in->packet, or an error (AVERROR_EOF at the end). */
static int read_first_packet(qm_input *in)
{
    int ret;

    while ((ret = av_read_frame(in->format, in->packet)) >= 0 && in->packet->stream_index != in->stream->index)
        av_packet_unref(in->packet);
    return ret;
}

/* The decode goes on from the packet just read, whose time is origin (in
 * time_base): the decoder forgets what came before, and the input's own
 * count of its time starts there. */
static int start_from_packet(start_place *place, qm_input *in, int64_t origin, AVRational time_base)
{
    int ret;

    place->origin_us = av_rescale_q(origin, time_base, AV_TIME_BASE_Q);
    in->segment_start = place->origin_us;
    in->samples_decoded = av_rescale(place->origin_us, in->decoder->sample_rate > 0 ? in->decoder->sample_rate : 1,
                                     AV_TIME_BASE);
    avcodec_flush_buffers(in->decoder);
    ret = avcodec_send_packet(in->decoder, in->packet);
    av_packet_unref(in->packet);
    /* A corrupt packet is as good a start as any: what it gives is dropped. */
    if (ret == AVERROR(ENOMEM) || ret == AVERROR(EINVAL)) {
        qm_report_error(in->path, "cannot decode the input", ret);
        return ret;
    }
    return 0;
}

static int seek_mp4(start_place *place, qm_input *in, int64_t until_us)
{
    AVRational tb = in->stream->time_base;
    int ret;

    if (av_seek_frame(in->format, in->stream->index, av_rescale_q(until_us, AV_TIME_BASE_Q, tb),
                      AVSEEK_FLAG_BACKWARD) < 0)
        return not_moved;
    if ((ret = read_first_packet(in)) < 0 || in->packet->pts == AV_NOPTS_VALUE ||
        av_rescale_q(in->packet->pts, tb, AV_TIME_BASE_Q) > until_us) {
        av_packet_unref(in->packet);
        return rewind_needed;
    }
    return start_from_packet(place, in, in->packet->pts, tb);
}

static int seek_adts(start_place *place, qm_input *in, int64_t until_us)
{
    int64_t samples = 0, at;
    int rate, ret;

    if ((at = adts_frame_before(in, until_us, &samples, &rate)) < 0 || samples == 0)
        return not_moved;
    /* The demuxer sees the file from where the audio starts. */
    if (av_seek_frame(in->format, -1, at - in->start, AVSEEK_FLAG_BYTE) < 0)
        return rewind_needed;
    if ((ret = read_first_packet(in)) < 0 || in->packet->pos != at - in->start) {
        av_packet_unref(in->packet);
        return rewind_needed;
    }
    return start_from_packet(place, in, samples, (AVRational){ 1, rate });
}

/* MP3 and FLAC: their demuxers count the packets' times exactly as long as
 * the packets are read in order, as the whole decode reads them, and mark
 * the samples that the decoder drops (an MP3's encoder delay, from its LAME
 * header, on its first packet, and its padding on the last ones). Reading a
 * packet costs little next to decoding it, so the packets are read up to the
 * first one at or after until_us, and the decode starts there; the preroll
 * also covers an MP3 frame's data that lies in the frames before it (the bit
 * reservoir, at most 511 bytes). At the end of the input before until_us,
 * the decode starts from the last packet: what it gives lies before the
 * place, and the end is where it was. ret is what reading the first packet,
 * now in in->packet, came to. */
static int seek_by_reading(start_place *place, qm_input *in, int64_t until_us, int ret)
{
    const AVRational tb = in->stream->time_base;
    const int rate = in->stream->codecpar->sample_rate;
    AVPacket *last;
    int64_t dropped = 0, at = 0, last_at = 0;

    if (ret < 0)
        return ret == AVERROR_EOF ? not_moved : ret;
    if (rate <= 0) {
        av_packet_unref(in->packet);
        return rewind_needed;
    }
    if (!(last = av_packet_alloc())) {
        qm_report_error(in->path, "cannot read the input", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    for (; ret == 0; ret = qm_input_read_packet(in)) {
        size_t size = 0;
        const uint8_t *skip = av_packet_get_side_data(in->packet, AV_PKT_DATA_SKIP_SAMPLES, &size);

        if (in->packet->pts == AV_NOPTS_VALUE) {
            av_packet_unref(in->packet);
            av_packet_free(&last);
            return rewind_needed;
        }
        if (skip && size >= 4)
            dropped += AV_RL32(skip);
        /* The first sample of the packet's decode, counted as the whole
         * decode counts them. */
        at = av_rescale_q(in->packet->pts, tb, (AVRational){ 1, rate }) - dropped;
        if (av_rescale(at, AV_TIME_BASE, rate) >= until_us)
            break;
        av_packet_unref(last);
        av_packet_move_ref(last, in->packet);
        last_at = at;
    }
    if (ret == AVERROR_EOF && last->data) {
        av_packet_move_ref(in->packet, last);
        at = last_at;
        ret = 0;
    }
    av_packet_free(&last);
    if (ret == AVERROR_EOF)
        return not_moved;
    if (ret < 0)
        return ret;
    return start_from_packet(place, in, at, (AVRational){ 1, rate });
}

/* The samples that an MPEG audio frame gives, from its header. */
static int mpa_samples(const uint8_t *h)
{
    const int version = (h[1] >> 3) & 3, layer = 4 - ((h[1] >> 1) & 3);

    return layer == 1 ? 384 : layer == 3 && version != 3 ? 576 : 1152;
}

/* An MP3's frames can be counted faster still from their headers, each of
 * which tells where the next one begins: from the first packet's frame on,
 * up to the first frame whose samples reach until_us. Only an unbroken chain
 * of headers of one kind is counted, as the demuxer would read it; anything
 * else (damage, a change of rate, free format, the end) is left to reading
 * the packets. The demuxer is then moved to that frame through an index
 * entry of its time, and goes on counting from there as if it had read all
 * the frames before; the packet it gives there must be that very frame, or
 * the decode starts from the beginning. The first packet, in in->packet,
 * has been read; dropped is the encoder's delay that it carries. */
static int seek_mp3_by_headers(start_place *place, qm_input *in, int64_t until_us, int64_t dropped)
{
    const AVRational tb = in->stream->time_base;
    const int rate = in->stream->codecpar->sample_rate;
    qm_file_window *r;
    const uint8_t *h;
    uint32_t kind = 0, first_kind = 0;
    int64_t pos = in->packet->pos, samples, next_pos, ts;
    int length, next_samples = 0, ret;

    if (rate <= 0 || pos < 0 || in->packet->pts == AV_NOPTS_VALUE || !(r = av_mallocz(sizeof(*r))))
        return not_counted;
    r->fd = in->fd;
    samples = av_rescale_q(in->packet->pts, tb, (AVRational){ 1, rate });
    for (;;) {
        if (!(h = qm_window_peek(r, in->start + pos, 4)) || !qm_mpa_frame(h, &length, &kind) ||
            (first_kind && kind != first_kind)) {
            av_free(r);
            return not_counted;
        }
        first_kind = kind;
        if (av_rescale(samples - dropped, AV_TIME_BASE, rate) >= until_us)
            break;
        pos += length;
        samples += mpa_samples(h);
    }
    /* The frame after it is an index entry too, so that the demuxer takes
     * the entry as it is rather than reading on from it. */
    next_pos = pos + length;
    ret = (h = qm_window_peek(r, in->start + next_pos, 4)) && qm_mpa_frame(h, &length, &kind) && kind == first_kind;
    /* The header lies in the window's buffer, which goes with it. */
    if (ret)
        next_samples = mpa_samples(h);
    av_free(r);
    if (!ret)
        return not_counted;
    av_packet_unref(in->packet);
    ts = av_rescale_q(samples, (AVRational){ 1, rate }, tb);
    if (av_add_index_entry(in->stream, pos, ts, 0, 0, AVINDEX_KEYFRAME) < 0 ||
        av_add_index_entry(in->stream, next_pos, av_rescale_q(samples + next_samples, (AVRational){ 1, rate }, tb),
                           0, 0, AVINDEX_KEYFRAME) < 0 ||
        av_seek_frame(in->format, in->stream->index, ts, AVSEEK_FLAG_BACKWARD) < 0)
        return rewind_needed;
    if ((ret = read_first_packet(in)) < 0 || in->packet->pos != pos || in->packet->pts != ts) {
        av_packet_unref(in->packet);
        return rewind_needed;
    }
    return start_from_packet(place, in, samples - dropped, (AVRational){ 1, rate });
}

/* MP3 and FLAC: the first packet tells the encoder's delay; then the frames
 * are counted from their headers where that can be done (MP3), else read. */
static int seek_by_counting(start_place *place, qm_input *in, int64_t until_us, int mp3)
{
    int ret = qm_input_read_packet(in);
    size_t size = 0;
    const uint8_t *skip;

    if (ret == 0 && mp3) {
        skip = av_packet_get_side_data(in->packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
        if ((ret = seek_mp3_by_headers(place, in, until_us, skip && size >= 4 ? AV_RL32(skip) : 0)) != not_counted)
            return ret;
    }
    return seek_by_reading(place, in, until_us, ret);
}

int start_place_seek(start_place *place, qm_input *in)
{
    const int64_t until_us = (place->ms - preroll_ms) * 1000;
    const char *format = in->format->iformat->name;
    const int mp4 = !strcmp(format, "mov,mp4,m4a,3gp,3g2,mj2");
    const int read_through = !strcmp(format, "mp3") || !strcmp(format, "flac");
    int ret = not_moved;

    place->origin_us = 0;
    if (place->ms < least_move_ms)
        return 0;
    if (mp4)
        ret = seek_mp4(place, in, until_us);
    else if (!strcmp(format, "aac"))
        ret = seek_adts(place, in, until_us);
    else if (read_through)
        ret = seek_by_counting(place, in, until_us, !strcmp(format, "mp3"));
    if (ret == moved || ret == not_moved || ret < 0)
        return ret < 0 ? ret : 0;
    /* Moved, but not to where it can be told exactly: from the beginning,
     * which for MP4, MP3 and FLAC is the first packet, the priming to trim
     * included. */
    if ((mp4 || read_through ? av_seek_frame(in->format, in->stream->index, -(INT64_C(1) << 60), AVSEEK_FLAG_BACKWARD)
             : av_seek_frame(in->format, -1, 0, AVSEEK_FLAG_BYTE)) < 0) {
        qm_report_errorf(in->path, "cannot go back to the beginning of the input");
        return AVERROR(EIO);
    }
    avcodec_flush_buffers(in->decoder);
    return 0;
}

static void drop_head(AVFrame *frame, int skip)
{
    int planar = av_sample_fmt_is_planar(frame->format);
    int planes = planar ? frame->ch_layout.nb_channels : 1;
    size_t step = (size_t)av_get_bytes_per_sample(frame->format) * (planar ? 1 : frame->ch_layout.nb_channels);

    for (int p = 0; p < planes; p++)
        frame->extended_data[p] += (size_t)skip * step;
    if (frame->extended_data != frame->data)
        for (int p = 0; p < planes && p < AV_NUM_DATA_POINTERS; p++)
            frame->data[p] += (size_t)skip * step;
    frame->nb_samples -= skip;
}

int start_place_trim(start_place *place, AVFrame *frame)
{
    int64_t begin, count;

    if (!place->rate) {
        place->rate = frame->sample_rate;
        place->first_sample = place->ms * place->rate / 1000;
        place->next_sample = av_rescale(place->origin_us, place->rate, AV_TIME_BASE);
    }
    count = frame->sample_rate == place->rate ? frame->nb_samples
                                              : av_rescale(frame->nb_samples, place->rate, frame->sample_rate);
    begin = place->next_sample;
    place->next_sample += count;
    if (begin >= place->first_sample)
        return frame->nb_samples;
    if (begin + count <= place->first_sample)
        return 0;
    drop_head(frame, (int)av_rescale(place->first_sample - begin, frame->sample_rate, place->rate));
    return frame->nb_samples;
}

int start_place_check_end(const start_place *place, const qm_input *in)
{
    char asked[32], end[32];

    if (place->ms == 0 || place->next_sample >= place->first_sample)
        return 0;
    qm_format_centis(asked, sizeof(asked), place->ms / 10);
    qm_format_centis(end, sizeof(end), place->rate > 0 ? place->next_sample * 100 / place->rate : 0);
    qm_report_errorf(in->path, "cannot start at %s: the input ends at %s", asked, end);
    return AVERROR(EINVAL);
}
