#include "qm_chunks.h"

#include <errno.h>
#include <pthread.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <libavutil/common.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
#include <libavutil/samplefmt.h>

#include "mp3_seams.h"
#include "qm_report.h"

static const int max_default_threads = 8;
static const int max_threads = 64;

static const int max_chunk_frames = 1024;

/* The chunk size and what each chunk encoder gets around its chunk, in codec
 * frames:
 *
 * - The chunk is long enough that the rolls and starting an encoder cost
 *   little, and short enough that the last chunk does not leave the other
 *   cores idle for long. For MP3 that is 256 frames, about 6.7 s at
 *   44.1 kHz. FFmpeg's AAC encoder costs several milliseconds to start and
 *   to warm up, about 7% of the work at that size, so its chunks are twice
 *   as long (512 frames, about 11.9 s), which costs less than the longer
 *   tail it leaves.
 * - The pre-roll, before the chunk, covers the encoder's delay and the window
 *   overlap of the first kept frame and lets the psychoacoustic model settle.
 * - The post-roll, after it, covers the look-ahead that the encoder needs
 *   before it gives out the chunk's last frame; LAME wants four frames. The
 *   encoder stops as soon as that frame is out, so the post-roll costs only
 *   what it takes to reach it.
 * - The lead-in is silence before the pre-roll. FFmpeg's AAC encoder keeps
 *   state from the start of its stream for the whole stream (the range of
 *   perceptual entropy it has seen, which weighs each frame's bit demand):
 *   one that started on loud audio codes the rest of it measurably worse
 *   than one that started from silence, as nearly all music does. One silent
 *   frame puts a chunk encoder in the single encoder's state; with it the
 *   chunks come within a tenth of a dB of a single encoder's signal-to-noise
 *   ratio, without it they lose several dB. */
typedef struct codec_rolls {
    enum AVCodecID codec;
    int chunk_frames;
    int lead_in;
    int preroll;
    int postroll;
} codec_rolls;

static const codec_rolls rolls[] = {
    { AV_CODEC_ID_MP3, 256, 0, 4, 5 },
    { AV_CODEC_ID_AAC, 512, 1, 4, 2 },
};
static const codec_rolls default_rolls = { AV_CODEC_ID_NONE, 256, 1, 4, 5 };

/* A slot is in use from the moment its chunk starts to fill until its
 * packets are written. in_use and filling belong to the main thread; done is
 * set by a worker under the lock. */
typedef struct chunk {
    int in_use;
    int filling;
    int done;
    int64_t index;
    int64_t first_sample;   /* of the input, where samples[0] comes from */
    int64_t end_sample;     /* where filling stops */
    int nb_samples;
    int capacity;
    uint8_t **samples;
    int lead_in;            /* samples of silence before the pre-roll */
    int skip_packets;       /* those of the silence and the pre-roll */
    int keep_packets;       /* then these; -1 keeps all the rest */
    int unpack;             /* MP3 frames go to the packer */
    int status;
    AVPacket **packets;
    int nb_packets;
    int packets_capacity;
} chunk;

struct qm_chunks {
    const char *path;
    const AVCodecContext *model;
    int frame_size;
    int64_t chunk_samples;
    int64_t preroll;
    int64_t postroll;
    int lead_in;
    qm_chunks_write_fn write;
    void *opaque;
    mp3_packer *packer;

    pthread_mutex_t lock;
    pthread_cond_t work_ready;
    pthread_cond_t chunk_done;
    pthread_t *workers;
    int nb_workers;
    int quit;

    chunk *slots;
    int nb_slots;
    int64_t queued;         /* chunks handed to the workers */
    int64_t taken;          /* chunks a worker has started */
    int64_t written;
    int64_t next_open;
    int64_t position;       /* samples received */
    int several;            /* the input has reached two chunks */
    int ended;              /* qm_chunks_end has settled the last chunks */
    int flushed;            /* and every packet has been written */
};

static int env_number(const char *name, int min, int max, int fallback)
{
    const char *value = getenv(name);
    char *end;
    long n;

    if (!value || !*value)
        return fallback;
    errno = 0;
    n = strtol(value, &end, 10);
    return errno || *end || n < min || n > max ? fallback : (int)n;
}

int qm_chunks_thread_count(void)
{
    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    int fallback = cores < 1 ? 1 : cores > max_default_threads ? max_default_threads : (int)cores;

    return env_number("QUAVERMILL_THREADS", 1, max_threads, fallback);
}

static int64_t chunk_start(const qm_chunks *c, int64_t index)
{
    return index == 0 ? 0 : index * c->chunk_samples - c->preroll;
}

/* Until the input has reached two chunks, the first chunk may turn out to
 * be all of it, so it keeps growing up to that length. */
static int64_t chunk_end(const qm_chunks *c, int64_t index)
{
    if (index == 0 && !c->several)
        return 2 * c->chunk_samples;
    return (index + 1) * c->chunk_samples + c->postroll;
}

static int open_instance(const qm_chunks *c, AVCodecContext **instance)
{
    const AVCodecContext *m = c->model;
    AVCodecContext *enc = avcodec_alloc_context3(m->codec);
    int ret;

    if (!(*instance = enc))
        return AVERROR(ENOMEM);
    enc->sample_fmt = m->sample_fmt;
    enc->sample_rate = m->sample_rate;
    enc->time_base = m->time_base;
    enc->flags = m->flags;
    enc->global_quality = m->global_quality;
    enc->profile = m->profile;
    enc->bit_rate = m->bit_rate;
    enc->compression_level = m->compression_level;
    enc->cutoff = m->cutoff;
    if ((ret = av_channel_layout_copy(&enc->ch_layout, &m->ch_layout)) < 0)
        return ret;
    return avcodec_open2(enc, m->codec, NULL);
}

static int keep_packet(chunk *s, AVPacket *packet, mp3_unpacker *unpacker)
{
    AVPacket *kept;
    int ret;

    if (s->nb_packets == s->packets_capacity) {
        int capacity = s->packets_capacity ? s->packets_capacity * 2 : 64;
        AVPacket **packets = av_realloc_array(s->packets, (size_t)capacity, sizeof(*packets));
        if (!packets)
            return AVERROR(ENOMEM);
        s->packets = packets;
        s->packets_capacity = capacity;
    }
    if (!(kept = av_packet_alloc()))
        return AVERROR(ENOMEM);
    if (s->unpack)
        ret = mp3_unpack(unpacker, packet, kept);
    else
        ret = av_packet_ref(kept, packet);
    if (ret < 0) {
        av_packet_free(&kept);
        return ret;
    }
    s->packets[s->nb_packets++] = kept;
    return 0;
}

/* Returns 1 once the chunk's last kept packet is in. */
static int receive_packets(chunk *s, AVCodecContext *enc, AVPacket *packet, int *received,
                           mp3_unpacker *unpacker)
{
    int ret;

    while ((ret = avcodec_receive_packet(enc, packet)) == 0) {
        const int index = (*received)++;
        if (index < s->skip_packets)
            ret = s->unpack ? mp3_unpack(unpacker, packet, NULL) : 0;
        else
            ret = keep_packet(s, packet, unpacker);
        av_packet_unref(packet);
        if (ret < 0)
            return ret;
        if (s->keep_packets >= 0 && *received == s->skip_packets + s->keep_packets)
            return 1;
    }
    return ret == AVERROR(EAGAIN) || ret == AVERROR_EOF ? 0 : ret;
}

/* Feeds the chunk to a fresh encoder the way a single encoder is fed: whole
 * frames with their position as timestamp, and a short or silence-padded
 * last frame. Stops as soon as the last packet to keep has come out. */
static int encode_chunk(const qm_chunks *c, chunk *s)
{
    const AVCodecContext *m = c->model;
    const int channels = m->ch_layout.nb_channels;
    AVCodecContext *enc = NULL;
    AVFrame *frame = av_frame_alloc();
    AVPacket *packet = av_packet_alloc();
    mp3_unpacker unpacker = { .reservoir_size = 0 };
    int received = 0, ret = 0, done = 0;

    if (!frame || !packet)
        ret = AVERROR(ENOMEM);
    if (ret == 0 && (ret = open_instance(c, &enc)) == 0) {
        frame->format = m->sample_fmt;
        frame->sample_rate = m->sample_rate;
        frame->nb_samples = c->frame_size;
        if ((ret = av_channel_layout_copy(&frame->ch_layout, &m->ch_layout)) == 0)
            ret = av_frame_get_buffer(frame, 0);
    }
    for (int offset = -s->lead_in; ret == 0 && !done && offset < s->nb_samples; offset += c->frame_size) {
        int n = FFMIN(c->frame_size, s->nb_samples - offset);
        if ((ret = av_frame_make_writable(frame)) < 0)
            break;
        if (offset < 0)
            av_samples_set_silence(frame->extended_data, 0, n, channels, m->sample_fmt);
        else
            av_samples_copy(frame->extended_data, s->samples, 0, offset, n, channels, m->sample_fmt);
        if (n < c->frame_size && !(m->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME)) {
            av_samples_set_silence(frame->extended_data, n, c->frame_size - n, channels, m->sample_fmt);
            n = c->frame_size;
        }
        frame->nb_samples = n;
        frame->pts = s->first_sample + offset;
        if ((ret = avcodec_send_frame(enc, frame)) == 0 &&
            (ret = receive_packets(s, enc, packet, &received, &unpacker)) > 0)
            done = 1;
    }
    if (ret == 0 && !done && (ret = avcodec_send_frame(enc, NULL)) == 0)
        ret = receive_packets(s, enc, packet, &received, &unpacker);
    if (ret > 0)
        ret = 0;
    avcodec_free_context(&enc);
    av_packet_free(&packet);
    av_frame_free(&frame);
    return ret;
}

static void *work(void *opaque)
{
    qm_chunks *c = opaque;

    pthread_mutex_lock(&c->lock);
    for (;;) {
        chunk *s;
        while (!c->quit && c->taken == c->queued)
            pthread_cond_wait(&c->work_ready, &c->lock);
        if (c->quit)
            break;
        s = &c->slots[c->taken++ % c->nb_slots];
        pthread_mutex_unlock(&c->lock);
        s->status = encode_chunk(c, s);
        pthread_mutex_lock(&c->lock);
        s->done = 1;
        pthread_cond_broadcast(&c->chunk_done);
    }
    pthread_mutex_unlock(&c->lock);
    return NULL;
}

static int write_chunk(qm_chunks *c, chunk *s)
{
    int ret = s->status;

    if (ret < 0)
        qm_report_error(c->path, "cannot encode", ret);
    for (int i = 0; i < s->nb_packets; i++) {
        if (ret >= 0) {
            if (s->unpack)
                ret = mp3_packer_add(c->packer, s->packets[i]);
            else
                ret = c->write(c->opaque, s->packets[i]);
            if (ret == AVERROR_BUG)
                qm_report_error(c->path, "cannot join the encoded chunks", ret);
        }
        av_packet_free(&s->packets[i]);
    }
    s->nb_packets = 0;
    s->in_use = 0;
    c->written++;
    return ret < 0 ? ret : 0;
}

/* Writes the chunks that are done, in order. With wait, first waits for the
 * next one to be done, if a worker has it. */
static int write_done_chunks(qm_chunks *c, int wait)
{
    for (;;) {
        chunk *s = &c->slots[c->written % c->nb_slots];
        int ready, ret;

        pthread_mutex_lock(&c->lock);
        while (wait && c->written < c->queued && !s->done)
            pthread_cond_wait(&c->chunk_done, &c->lock);
        ready = c->written < c->queued && s->done;
        pthread_mutex_unlock(&c->lock);
        if (!ready)
            return 0;
        if ((ret = write_chunk(c, s)) < 0)
            return ret;
        wait = 0;
    }
}

static void queue_chunk(qm_chunks *c, chunk *s, int keep_packets, int unpack)
{
    s->keep_packets = keep_packets;
    s->unpack = unpack;
    s->filling = 0;
    pthread_mutex_lock(&c->lock);
    s->done = 0;
    c->queued++;
    pthread_cond_signal(&c->work_ready);
    pthread_mutex_unlock(&c->lock);
}

static int open_chunk(qm_chunks *c, int64_t index)
{
    const AVCodecContext *m = c->model;
    chunk *s = &c->slots[index % c->nb_slots];
    int capacity, ret;

    while (s->in_use) {
        int64_t written = c->written;
        if ((ret = write_done_chunks(c, 1)) < 0)
            return ret;
        if (c->written == written) {
            qm_report_error(c->path, "cannot encode", AVERROR_BUG);
            return AVERROR_BUG;
        }
    }
    capacity = (int)(chunk_end(c, index) - chunk_start(c, index));
    if (s->capacity < capacity) {
        if (s->samples)
            av_freep(&s->samples[0]);
        av_freep(&s->samples);
        s->capacity = 0;
        if (av_samples_alloc_array_and_samples(&s->samples, NULL, m->ch_layout.nb_channels, capacity,
                                               m->sample_fmt, 0) < 0) {
            qm_report_error(c->path, "cannot allocate the chunk buffers", AVERROR(ENOMEM));
            return AVERROR(ENOMEM);
        }
        s->capacity = capacity;
    }
    s->index = index;
    s->first_sample = chunk_start(c, index);
    s->end_sample = chunk_end(c, index);
    s->nb_samples = 0;
    s->lead_in = index ? c->lead_in : 0;
    s->skip_packets = index ? (int)((c->lead_in + c->preroll) / c->frame_size) : 0;
    s->status = 0;
    s->in_use = 1;
    s->filling = 1;
    return 0;
}

/* Queues the chunks whose samples are all in. */
static void queue_filled(qm_chunks *c)
{
    const int keep = (int)(c->chunk_samples / c->frame_size);

    if (!c->several && c->position >= 2 * c->chunk_samples) {
        chunk *first = &c->slots[0];
        c->several = 1;
        first->end_sample = chunk_end(c, 0);
        first->nb_samples = (int)first->end_sample;
    }
    for (int64_t index = c->queued; index < c->next_open; index++) {
        chunk *s = &c->slots[index % c->nb_slots];
        if (!s->filling || s->first_sample + s->nb_samples < s->end_sample)
            break;
        queue_chunk(c, s, keep, c->several && c->packer);
    }
}

int qm_chunks_send(qm_chunks *c, const AVFrame *frame)
{
    const int channels = c->model->ch_layout.nb_channels;
    int offset = 0, ret;

    while (offset < frame->nb_samples) {
        int64_t step = frame->nb_samples - offset;
        while (chunk_start(c, c->next_open) <= c->position) {
            if ((ret = open_chunk(c, c->next_open)) < 0)
                return ret;
            c->next_open++;
        }
        step = FFMIN(step, chunk_start(c, c->next_open) - c->position);
        for (int i = 0; i < c->nb_slots; i++)
            if (c->slots[i].filling)
                step = FFMIN(step, c->slots[i].end_sample - c->position);
        for (int i = 0; i < c->nb_slots; i++) {
            chunk *s = &c->slots[i];
            if (!s->filling)
                continue;
            av_samples_copy(s->samples, frame->extended_data, (int)(c->position - s->first_sample),
                            offset, (int)step, channels, c->model->sample_fmt);
            s->nb_samples += (int)step;
        }
        c->position += step;
        offset += (int)step;
        queue_filled(c);
        if ((ret = write_done_chunks(c, 0)) < 0)
            return ret;
    }
    return 0;
}

/* With the input's length known, the open chunks are settled: the last one
 * keeps all its packets, those after it are dropped. A single chunk is a
 * single encoder's output and is written as it is. */
void qm_chunks_end(qm_chunks *c)
{
    const int keep = (int)(c->chunk_samples / c->frame_size);
    int64_t last = c->several ? (c->position + c->chunk_samples - 1) / c->chunk_samples - 1 : 0;

    if (c->ended)
        return;
    c->ended = 1;
    for (int64_t index = c->queued; index < c->next_open; index++) {
        chunk *s = &c->slots[index % c->nb_slots];
        if (index > last)
            s->in_use = s->filling = 0;
        else
            queue_chunk(c, s, index == last ? -1 : keep, c->several && c->packer);
    }
}

static int write_the_rest(qm_chunks *c, int wait)
{
    int ret;

    if ((ret = write_done_chunks(c, wait)) < 0)
        return ret;
    while (wait && c->written < c->queued)
        if ((ret = write_done_chunks(c, 1)) < 0)
            return ret;
    if (c->written < c->queued)
        return 0;
    if (c->flushed)
        return 1;
    c->flushed = 1;
    if (c->packer && (ret = mp3_packer_flush(c->packer)) < 0) {
        qm_report_error(c->path, "cannot write the output", ret);
        return ret;
    }
    return 1;
}

int qm_chunks_write_ready(qm_chunks *c)
{
    return write_the_rest(c, 0);
}

int qm_chunks_finish(qm_chunks *c)
{
    int ret;

    qm_chunks_end(c);
    ret = write_the_rest(c, 1);
    return ret < 0 ? ret : 0;
}

int qm_chunks_open(qm_chunks **chunks, const AVCodecContext *model, int threads,
                   qm_chunks_write_fn write, void *opaque, const char *path)
{
    const codec_rolls *r = &default_rolls;
    qm_chunks *c;
    int chunk_frames, ret;

    if (!(c = *chunks = av_mallocz(sizeof(*c))))
        goto no_memory;
    for (size_t i = 0; i < sizeof(rolls) / sizeof(rolls[0]); i++)
        if (rolls[i].codec == model->codec_id)
            r = &rolls[i];
    c->path = path;
    c->model = model;
    c->write = write;
    c->opaque = opaque;
    c->frame_size = model->frame_size > 0 ? model->frame_size : 1024;
    chunk_frames = env_number("QUAVERMILL_CHUNK_FRAMES", 2 * (r->preroll + r->postroll), max_chunk_frames,
                              r->chunk_frames);
    c->chunk_samples = (int64_t)chunk_frames * c->frame_size;
    c->preroll = (int64_t)r->preroll * c->frame_size;
    c->postroll = (int64_t)r->postroll * c->frame_size;
    c->lead_in = r->lead_in * c->frame_size;
    if (model->codec_id == AV_CODEC_ID_MP3 && mp3_packer_alloc(&c->packer, write, opaque) < 0)
        goto no_memory;

    /* Two chunks may fill at once while every worker encodes one. */
    c->nb_slots = threads + 2;
    if (!(c->slots = av_calloc((size_t)c->nb_slots, sizeof(*c->slots))) ||
        !(c->workers = av_calloc((size_t)threads, sizeof(*c->workers))))
        goto no_memory;
    pthread_mutex_init(&c->lock, NULL);
    pthread_cond_init(&c->work_ready, NULL);
    pthread_cond_init(&c->chunk_done, NULL);
    for (; c->nb_workers < threads; c->nb_workers++)
        if ((ret = pthread_create(&c->workers[c->nb_workers], NULL, work, c)) != 0) {
            qm_report_error(path, "cannot start the encoding threads", AVERROR(ret));
            return AVERROR(ret);
        }
    return 0;

no_memory:
    qm_report_error(path, "cannot allocate the chunk buffers", AVERROR(ENOMEM));
    return AVERROR(ENOMEM);
}

void qm_chunks_free(qm_chunks **chunks)
{
    qm_chunks *c = *chunks;

    if (!c)
        return;
    if (c->workers) {
        pthread_mutex_lock(&c->lock);
        c->quit = 1;
        pthread_cond_broadcast(&c->work_ready);
        pthread_mutex_unlock(&c->lock);
        for (int i = 0; i < c->nb_workers; i++)
            pthread_join(c->workers[i], NULL);
        pthread_cond_destroy(&c->chunk_done);
        pthread_cond_destroy(&c->work_ready);
        pthread_mutex_destroy(&c->lock);
    }
    for (int i = 0; c->slots && i < c->nb_slots; i++) {
        chunk *s = &c->slots[i];
        for (int p = 0; p < s->nb_packets; p++)
            av_packet_free(&s->packets[p]);
        av_freep(&s->packets);
        if (s->samples)
            av_freep(&s->samples[0]);
        av_freep(&s->samples);
    }
    av_freep(&c->slots);
    av_freep(&c->workers);
    mp3_packer_free(&c->packer);
    av_freep(chunks);
}
