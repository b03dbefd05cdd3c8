/* aaccodec3.dll: encodes audio files (WAV or MP3 above all) into MP3 or AAC.
 *
 *     aaccodec3.dll [-b:a RATE | -q:a N] [--no-loudness] [--tags-from SOURCE] -i <input> -y <output>
 *     aaccodec3.dll [-b:a RATE | -q:a N] [--no-loudness] -i <input> -y <output> [-i ... -y ...]
 *     aaccodec3.dll [-b:a RATE | -q:a N] [--no-loudness] --batch <list>
 *
 * The output's extension chooses the format: ".mp3" is LAME with a Xing/LAME
 * header, at VBR quality 2 unless -q:a or -b:a (constant bit rate) says
 * otherwise; ".aac" is ADTS AAC-LC and ".m4a" or ".mp4" is MP4 AAC-LC, both
 * at 96 kbps per channel unless -b:a gives the stream's rate. Tags, pictures
 * and chapters are carried over from the input, or from SOURCE, as far as
 * the output holds them (carry_tags.h), with ReplayGain track tags measured
 * on the way where the source has none (loudness.h). The input's length ("Duration: ...") and then progress
 * ("size= ... kB time= ... bitrate= ... speed= ...") go to standard error.
 * The output appears only when complete and replaces an existing file; on
 * any failure the program says why in its last line, exits non-zero and
 * leaves no output.
 *
 * Several pairs, or a list of them (encode_args.h), are converted in this one
 * process, side by side when there are files for every core (convert_batch),
 * with "Batch:" lines that say which files are under way and how they ended
 * (see print_encode_help for the lines).
 *
 * On a machine with several cores the audio is encoded in chunks by one
 * encoder instance per core (qm_chunks.h); QUAVERMILL_THREADS=1 keeps to a
 * single instance on this thread. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>

#include "carry_tags.h"
#include "encode_args.h"
#include "loudness.h"
#include "qm_chunks.h"
#include "qm_convert.h"
#include "qm_frame_queue.h"
#include "qm_input.h"
#include "qm_output.h"
#include "qm_progress.h"
#include "qm_report.h"

static const char program_name[] = "aaccodec3.dll";

static const int aac_bit_rate_per_channel = 96000;
static const int mp3_vbr_quality = 2;
static const int mp3_max_channels = 2;
/* Encoders that take any frame size get frames of this many samples. */
static const int default_frame_size = 1024;
/* Decoded frames waiting for the encoder: enough to ride out a slow moment
 * of either thread, few enough to keep memory flat (one to a few MiB). The
 * reader refills the queue only once it is half empty, so a long queue also
 * wakes it seldom: with every core encoding, each wake-up takes a core from
 * an encoder, and a queue of 32 cost four times the preemptions and about 4%
 * more CPU. */
static const int queue_capacity = 256;

typedef struct encode_job {
    const char *input_path;
    const char *output_path;
    const output_kind *kind;
    const encode_settings *settings;
    qm_input input;
    qm_input tags_input;       /* --tags-from: where the tags come from instead */
    qm_output output;
    AVFormatContext *muxer;
    AVCodecContext *encoder;
    qm_resampler resampler;    /* used by the reading thread once it runs */
    qm_frame_queue *queue;     /* from the reading thread, in the encoder's format */
    pthread_t reader;
    int reader_running;
    AVAudioFifo *fifo;         /* cuts the samples into the encoder's frame size */
    qm_chunks *chunks;         /* the encoders on every core, when there are several */
    qm_meter *meter;           /* the loudness of what is encoded; NULL when not measured */
    AVFrame *encoder_frame;
    AVPacket *packet;
    int64_t next_pts;          /* in samples of the encoder's rate */
    qm_progress progress;
    int instances;             /* encoder instances: 1, or chunks across cores */
    int lane;                  /* where its messages go (qm_report.h) */
    struct chapter_run *split; /* --chapters: the chapters cut from the input; NULL for one output */
    const chapter_entry *entry;/* the chapter being written, which its tags name */
    const struct encode_job *book; /* a chapter's output: the job that reads the book */
} encode_job;

/* --chapters: the source's chapters in the order of their starts, where
 * they begin in the encoder's samples, and how far the run has got. */
typedef struct chapter_run {
    const encode_args *args;
    const AVChapter **chapters;  /* the source's, of the source's own format */
    int nb_chapters;
    int64_t *starts;             /* at the encoder's rate; starts[0] is 0 */
    int current;                 /* the source chapter that position is in */
    int64_t position;            /* samples at the encoder's rate handed on so far */
    size_t next;                 /* the list's entry to start next */
    size_t failed;
    char reason[1024];           /* why the input failed, for every chapter after */
    /* Two outputs take turns: the chapter being written, and the one before
     * it while its last chunks are still encoded, so that the cores never
     * wait for a chapter's end before the next one starts. */
    encode_job outputs[2];
    encode_job *writing;         /* NULL between chapters that are listed */
    encode_job *ending;          /* all its samples in; NULL when none */
} chapter_run;

static int chapter_count(const encode_job *job)
{
    return job->split->nb_chapters;
}

/* The title given in the list, else the chapter's own, else "Chapter N". */
static const char *chapter_title(const encode_job *job)
{
    static _Thread_local char numbered[32];
    const AVDictionaryEntry *own;

    if (job->entry->title[0])
        return job->entry->title;
    own = av_dict_get(job->split->chapters[job->entry->number - 1]->metadata, "title", NULL, 0);
    if (own && own->value[0])
        return own->value;
    snprintf(numbered, sizeof(numbered), "Chapter %d", job->entry->number);
    return numbered;
}

static int choose_output_kind(encode_job *job)
{
    if ((job->kind = output_kind_of(job->output_path)))
        return 0;
    qm_report_errorf(job->output_path, "cannot choose the output's format: the name must end "
                                       "in .mp3, .aac, .m4a or .mp4");
    return AVERROR(EINVAL);
}

/* The input's rate if the codec takes it, else the nearest higher rate that
 * it takes, else its highest. An MP3 at a constant bit rate takes only the
 * rates whose frames have that bit rate: MPEG-2's lower rates stop at
 * 160 kbit/s, so a 22.05 kHz input asked for 320k is encoded at 32 kHz. */
static int choose_sample_rate(const AVCodec *codec, int input_rate, int64_t mp3_bit_rate)
{
    const int *rates = codec->supported_samplerates;
    int best_above = 0, highest = 0;

    if (!rates)
        return input_rate;
    for (; *rates; rates++) {
        if (!mp3_rate_allows(*rates, mp3_bit_rate))
            continue;
        if (*rates == input_rate)
            return input_rate;
        if (*rates > input_rate && (!best_above || *rates < best_above))
            best_above = *rates;
        if (*rates > highest)
            highest = *rates;
    }
    return best_above ? best_above : highest;
}

/* The input's layout if the codec takes it, else one of its with as many
 * channels, else stereo, which swresample mixes down to. */
static int choose_layout(const AVCodec *codec, const AVChannelLayout *input, int max_channels,
                         AVChannelLayout *chosen)
{
    const AVChannelLayout *layouts = codec->ch_layouts;

    if (input->nb_channels > max_channels) {
        av_channel_layout_default(chosen, max_channels);
        return 0;
    }
    if (!layouts)
        return av_channel_layout_copy(chosen, input);
    for (const AVChannelLayout *l = layouts; l->nb_channels; l++)
        if (!av_channel_layout_compare(l, input))
            return av_channel_layout_copy(chosen, input);
    for (const AVChannelLayout *l = layouts; l->nb_channels; l++)
        if (l->nb_channels == input->nb_channels)
            return av_channel_layout_copy(chosen, l);
    av_channel_layout_default(chosen, 2);
    return 0;
}

/* The input's own sample format where the codec takes it, so that nothing
 * is converted and no precision is lost; else planar float. */
static enum AVSampleFormat choose_sample_format(const AVCodec *codec, enum AVSampleFormat input)
{
    const enum AVSampleFormat *formats = codec->sample_fmts;
    enum AVSampleFormat wanted[] = { av_get_planar_sample_fmt(input), av_get_packed_sample_fmt(input),
                                     AV_SAMPLE_FMT_FLTP };

    if (!formats)
        return input;
    for (size_t i = 0; i < sizeof(wanted) / sizeof(wanted[0]); i++)
        for (const enum AVSampleFormat *f = formats; *f != AV_SAMPLE_FMT_NONE; f++)
            if (*f == wanted[i])
                return *f;
    return formats[0];
}

/* The channels, sample format and rate that an encoder of the output's kind
 * gets for an input whose first frame is first. */
static int choose_encoder_format(const encode_job *job, const AVCodec *codec, const AVFrame *first,
                                 AVChannelLayout *layout, enum AVSampleFormat *format, int *rate)
{
    AVChannelLayout input_layout = { 0 };
    int ret;

    qm_frame_layout(first, &input_layout);
    ret = choose_layout(codec, &input_layout,
                        codec->id == AV_CODEC_ID_MP3 ? mp3_max_channels : input_layout.nb_channels, layout);
    av_channel_layout_uninit(&input_layout);
    if (ret < 0) {
        qm_report_error(job->output_path, "cannot set up the encoder's channels", ret);
        return ret;
    }
    *rate = choose_sample_rate(codec, first->sample_rate, codec->id == AV_CODEC_ID_MP3 ? job->settings->bit_rate : 0);
    *format = choose_sample_format(codec, first->format);
    return 0;
}

static const AVCodec *find_encoder(const encode_job *job)
{
    const AVCodec *codec = avcodec_find_encoder_by_name(job->kind->encoder);

    if (!codec)
        qm_report_errorf(job->output_path, "cannot open the encoder: this system's FFmpeg lacks %s",
                         job->kind->encoder);
    return codec;
}

static int open_encoder(encode_job *job, const AVFrame *first)
{
    const encode_settings *settings = job->settings;
    const AVCodec *codec = find_encoder(job);
    AVCodecContext *enc;
    int ret;

    if (!codec)
        return AVERROR_ENCODER_NOT_FOUND;
    if (!(enc = job->encoder = avcodec_alloc_context3(codec))) {
        qm_report_error(job->output_path, "cannot allocate the encoder", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    if ((ret = choose_encoder_format(job, codec, first, &enc->ch_layout, &enc->sample_fmt, &enc->sample_rate)) < 0)
        return ret;
    enc->time_base = (AVRational){ 1, enc->sample_rate };
    if (codec->id == AV_CODEC_ID_MP3 && settings->bit_rate) {
        enc->bit_rate = settings->bit_rate;
    } else if (codec->id == AV_CODEC_ID_MP3) {
        enc->flags |= AV_CODEC_FLAG_QSCALE;
        enc->global_quality = (settings->has_quality ? settings->vbr_quality : mp3_vbr_quality) *
                              FF_QP2LAMBDA;
    } else {
        enc->profile = FF_PROFILE_AAC_LOW;
        enc->bit_rate = settings->bit_rate ? settings->bit_rate
                                           : (int64_t)aac_bit_rate_per_channel * enc->ch_layout.nb_channels;
    }
    if (job->muxer->oformat->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    if ((ret = avcodec_open2(enc, codec, NULL)) < 0) {
        qm_report_error(job->output_path, "cannot open the encoder", ret);
        return ret;
    }
    return 0;
}

static int open_muxer(encode_job *job)
{
    AVIOContext *io;
    int ret;

    ret = avformat_alloc_output_context2(&job->muxer, NULL, job->kind->muxer, job->output_path);
    if (ret < 0) {
        qm_report_error(job->output_path, "cannot set up the output format", ret);
        return ret;
    }
    if ((ret = qm_output_open_avio(&job->output, &io)) < 0)
        return ret;
    job->muxer->pb = io;
    job->muxer->flags |= AVFMT_FLAG_CUSTOM_IO;
    return 0;
}

/* Many players read the gapless and length data only from a tag naming LAME;
 * the version comes from the library that libavcodec loaded. */
static void name_lame_encoder(AVStream *stream)
{
    const char *(*lame_version)(void) = (const char *(*)(void))dlsym(RTLD_DEFAULT,
                                                                     "get_lame_short_version");
    char name[32];

    snprintf(name, sizeof(name), "LAME%s", lame_version ? lame_version() : "");
    av_dict_set(&stream->metadata, "encoder", name, 0);
}

static const qm_input *tag_source(const encode_job *job)
{
    if (job->book)
        job = job->book;
    return job->settings->tags_from ? &job->tags_input : &job->input;
}

static int64_t chapter_ms(int64_t t, AVRational time_base)
{
    return t == AV_NOPTS_VALUE ? 0 : av_rescale_q(t, time_base, (AVRational){ 1, 1000 });
}

/* An MP4's chapters are written by the muxer, as a chapter track and a
 * Nero chapter list; times are kept to the millisecond. */
static int copy_chapters(encode_job *job)
{
    const AVFormatContext *from = tag_source(job)->format;
    AVFormatContext *to = job->muxer;

    if (!from->nb_chapters)
        return 0;
    if (!(to->chapters = av_calloc(from->nb_chapters, sizeof(*to->chapters))))
        goto no_memory;
    for (unsigned i = 0; i < from->nb_chapters; i++) {
        const AVChapter *in = from->chapters[i];
        const AVDictionaryEntry *title = av_dict_get(in->metadata, "title", NULL, 0);
        AVChapter *out = av_mallocz(sizeof(*out));

        if (!out)
            goto no_memory;
        to->chapters[to->nb_chapters++] = out;
        out->id = i;
        out->time_base = (AVRational){ 1, 1000 };
        out->start = chapter_ms(in->start, in->time_base);
        out->end = chapter_ms(in->end, in->time_base);
        if (title && av_dict_set(&out->metadata, "title", title->value, 0) < 0)
            goto no_memory;
    }
    return 0;
no_memory:
    qm_report_error(job->output_path, "cannot copy the chapters", AVERROR(ENOMEM));
    return AVERROR(ENOMEM);
}

/* A chapter's own file is named by the chapter, as track N of the book's
 * chapters; the book's title, where it has no album, becomes its album. */
static int name_chapter(const encode_job *job, AVDictionary **tags)
{
    const AVDictionaryEntry *album = av_dict_get(*tags, "album", NULL, 0);
    const AVDictionaryEntry *title = av_dict_get(*tags, "title", NULL, 0);
    char track[32];
    int ret = 0;

    if (!job->entry)
        return 0;
    if (!album && title)
        ret = av_dict_set(tags, "album", title->value, 0);
    snprintf(track, sizeof(track), "%d/%d", job->entry->number, chapter_count(job));
    if (ret >= 0)
        ret = av_dict_set(tags, "title", chapter_title(job), 0);
    if (ret >= 0)
        ret = av_dict_set(tags, "track", track, 0);
    if (ret < 0)
        qm_report_error(job->output_path, "cannot name the chapter", ret);
    return ret < 0 ? ret : 0;
}

static int write_header(encode_job *job)
{
    AVDictionary *options = NULL;
    AVStream *stream;
    int ret;

    if (!(stream = avformat_new_stream(job->muxer, NULL))) {
        qm_report_error(job->output_path, "cannot add the audio stream", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    stream->time_base = job->encoder->time_base;
    if ((ret = avcodec_parameters_from_context(stream->codecpar, job->encoder)) < 0) {
        qm_report_error(job->output_path, "cannot describe the audio stream", ret);
        return ret;
    }
    if (job->encoder->codec_id == AV_CODEC_ID_MP3) {
        name_lame_encoder(stream);
        /* The ID3v2 tag is written by carry_tags once the audio is done. */
        av_dict_set(&options, "id3v2_version", "0", 0);
    } else if (!strcmp(job->kind->muxer, "adts")) {
        /* ADTS has no tags of its own; players read an ID3v2 tag before it,
         * which holds the text tags alone. */
        if ((ret = qm_input_copy_tags(tag_source(job), &job->muxer->metadata)) < 0 ||
            (ret = name_chapter(job, &job->muxer->metadata)) < 0)
            return ret;
        if (av_dict_count(job->muxer->metadata))
            av_dict_set(&options, "write_id3v2", "1", 0);
    } else {
        /* In the movie's time scale the edit list that skips the priming and
         * the padding is exact to the sample; in milliseconds it is not. */
        av_dict_set_int(&options, "movie_timescale", job->encoder->sample_rate, 0);
        if (!job->entry && (ret = copy_chapters(job)) < 0)
            return ret;
    }
    ret = avformat_write_header(job->muxer, &options);
    av_dict_free(&options);
    if (ret < 0) {
        qm_report_error(job->output_path, "cannot write the output's header", ret);
        return ret;
    }
    return job->output.error;
}

static int write_packet(void *opaque, AVPacket *packet)
{
    encode_job *job = opaque;
    AVStream *stream = job->muxer->streams[0];
    int ret;

    av_packet_rescale_ts(packet, job->encoder->time_base, stream->time_base);
    packet->stream_index = stream->index;
    if ((ret = av_write_frame(job->muxer, packet)) < 0) {
        qm_report_error(job->output_path, "cannot write the output", ret);
        return ret;
    }
    return job->output.error;
}

static int frame_size(const encode_job *job)
{
    return job->encoder->frame_size > 0 ? job->encoder->frame_size : default_frame_size;
}

/* The loudness is measured for the ReplayGain tags of an MP3 or an MP4,
 * unless the source has its own or the user said not to. */
static int wants_loudness(const encode_job *job)
{
    const qm_input *source = tag_source(job);

    return !job->settings->no_loudness && strcmp(job->kind->muxer, "adts") &&
           !av_dict_get(source->format->metadata, "REPLAYGAIN_TRACK_GAIN", NULL, 0) &&
           !av_dict_get(source->stream->metadata, "REPLAYGAIN_TRACK_GAIN", NULL, 0);
}

/* What the reading thread needs: the resampler into the encoder's format
 * and the queue of converted frames. */
static int init_reading(encode_job *job, const AVChannelLayout *layout, enum AVSampleFormat format, int rate)
{
    int ret;

    if ((ret = qm_resampler_init(&job->resampler, job->input_path, layout, format, rate)) < 0)
        return ret;
    if (qm_frame_queue_alloc(&job->queue, queue_capacity) < 0) {
        qm_report_error(job->output_path, "cannot allocate the encoder's buffers", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    return 0;
}

/* What the opened encoder needs: its frames, the loudness meter and, on
 * several cores, the chunk encoders. */
static int init_encoding(encode_job *job)
{
    AVCodecContext *enc = job->encoder;
    const int threads = job->instances;
    int ret;

    if (!(job->fifo = av_audio_fifo_alloc(enc->sample_fmt, enc->ch_layout.nb_channels, 1)) ||
        !(job->encoder_frame = av_frame_alloc()) || !(job->packet = av_packet_alloc())) {
        qm_report_error(job->output_path, "cannot allocate the encoder's buffers", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    if (wants_loudness(job) && (ret = qm_meter_open(&job->meter, enc->ch_layout.nb_channels, enc->sample_rate,
                                                    enc->sample_fmt, job->output_path)) < 0)
        return ret;
    job->encoder_frame->format = enc->sample_fmt;
    job->encoder_frame->sample_rate = enc->sample_rate;
    job->encoder_frame->nb_samples = frame_size(job);
    if ((ret = av_channel_layout_copy(&job->encoder_frame->ch_layout, &enc->ch_layout)) < 0 ||
        (ret = av_frame_get_buffer(job->encoder_frame, 0)) < 0) {
        qm_report_error(job->output_path, "cannot allocate the encoder's buffers", ret);
        return ret;
    }
    /* A constant bit rate MP3 stays on one instance. Where chunks meet, the
     * later chunk's encoder has built a bit reservoir of its own, which the
     * earlier chunk's last frames need not have left room for; joining them
     * then takes a frame at a higher bit rate (mp3_seams.h), and the file
     * would no longer be what was asked for. */
    if (threads > 1 && !(enc->codec_id == AV_CODEC_ID_MP3 && !(enc->flags & AV_CODEC_FLAG_QSCALE)))
        return qm_chunks_open(&job->chunks, enc, threads, write_packet, job, job->output_path);
    return 0;
}

static int init_buffers(encode_job *job)
{
    const AVCodecContext *enc = job->encoder;
    int ret = init_reading(job, &enc->ch_layout, enc->sample_fmt, enc->sample_rate);

    return ret < 0 ? ret : init_encoding(job);
}

/* The encoder, the muxer and the buffers are set up from the first frame,
 * which tells the true rate and channels of the input. */
static int start_output(encode_job *job, const AVFrame *first)
{
    int ret;

    if ((ret = open_muxer(job)) < 0 || (ret = open_encoder(job, first)) < 0 ||
        (ret = write_header(job)) < 0 || (ret = init_buffers(job)) < 0)
        return ret;
    return 0;
}

/* time= is the position reached in the encoder's samples, which cover the
 * input's timeline at the encoder's rate. */
static void print_progress(encode_job *job)
{
    qm_progress_print(&job->progress, job->output.size, job->next_pts,
                      job->encoder ? job->encoder->sample_rate : 0);
}

static void report_progress(encode_job *job)
{
    if (qm_progress_due(&job->progress))
        print_progress(job);
}

static int write_packets(encode_job *job)
{
    int ret;

    while ((ret = avcodec_receive_packet(job->encoder, job->packet)) == 0) {
        ret = write_packet(job, job->packet);
        av_packet_unref(job->packet);
        if (ret < 0)
            return ret;
    }
    if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
        return 0;
    qm_report_error(job->output_path, "cannot encode", ret);
    return ret;
}

/* Sends nb_samples from the FIFO to the encoder, or with 0 tells it that the
 * input has ended. The frame's buffer is reused once the encoder lets go. */
static int encode_from_fifo(encode_job *job, int nb_samples)
{
    AVFrame *frame = job->encoder_frame;
    int ret;

    if (nb_samples == 0) {
        ret = avcodec_send_frame(job->encoder, NULL);
    } else {
        if ((ret = av_frame_make_writable(frame)) < 0) {
            qm_report_error(job->output_path, "cannot allocate a frame", ret);
            return ret;
        }
        frame->nb_samples = nb_samples;
        if (av_audio_fifo_read(job->fifo, (void **)frame->extended_data, nb_samples) < nb_samples) {
            qm_report_error(job->output_path, "cannot read samples back", AVERROR_BUG);
            return AVERROR_BUG;
        }
        frame->pts = job->next_pts;
        job->next_pts += nb_samples;
        ret = avcodec_send_frame(job->encoder, frame);
    }
    if (ret < 0) {
        qm_report_error(job->output_path, "cannot encode", ret);
        return ret;
    }
    return write_packets(job);
}

static int encode_full_frames(encode_job *job)
{
    int ret;

    while (av_audio_fifo_size(job->fifo) >= frame_size(job))
        if ((ret = encode_from_fifo(job, frame_size(job))) < 0)
            return ret;
    report_progress(job);
    return 0;
}

/* Gives a decoded frame, or with NULL what the resampler still holds, in the
 * encoder's format: the frame itself when it already is, else converted. */
static int convert_frame(encode_job *job, const AVFrame *decoded, AVFrame *converted)
{
    const qm_resampler *r = &job->resampler;
    int ret, got;

    if (decoded && qm_resampler_is_identity(r, decoded))
        return av_frame_ref(converted, decoded);
    converted->format = r->out_format;
    converted->sample_rate = r->out_rate;
    converted->nb_samples = qm_resampler_max_output(r, decoded ? decoded->nb_samples : 0);
    if ((ret = av_channel_layout_copy(&converted->ch_layout, &r->out_layout)) < 0 ||
        (ret = av_frame_get_buffer(converted, 0)) < 0) {
        qm_report_error(job->output_path, "cannot allocate a frame", ret);
        return ret;
    }
    if ((got = qm_resampler_convert(&job->resampler, decoded, converted->extended_data,
                                    converted->nb_samples)) < 0)
        return got;
    converted->nb_samples = got;
    return 0;
}

static int convert_and_queue(encode_job *job, const AVFrame *decoded, AVFrame *converted)
{
    int ret = convert_frame(job, decoded, converted);

    if (ret < 0)
        return ret;
    if (converted->nb_samples == 0) {
        av_frame_unref(converted);
        return 0;
    }
    return qm_frame_queue_put(job->queue, converted);
}

/* The reading thread: decodes and converts the input while the main thread
 * encodes, and ends the queue with AVERROR_EOF or its error. */
static void *read_input(void *opaque)
{
    encode_job *job = opaque;
    AVFrame *decoded = NULL, *converted = NULL;
    int ret;

    qm_report_set_lane(job->lane);
    if ((ret = qm_frame_alloc(&decoded, job->input_path)) == 0)
        ret = qm_frame_alloc(&converted, job->input_path);
    while (ret == 0 && (ret = qm_input_read_frame(&job->input, decoded)) == 0) {
        ret = convert_and_queue(job, decoded, converted);
        av_frame_unref(decoded);
    }
    if (ret == AVERROR_EOF && (ret = convert_and_queue(job, NULL, converted)) == 0)
        ret = AVERROR_EOF;
    qm_frame_queue_finish(job->queue, ret);
    av_frame_free(&converted);
    av_frame_free(&decoded);
    return NULL;
}

static int start_reader(encode_job *job)
{
    int err = pthread_create(&job->reader, NULL, read_input, job);

    if (err) {
        qm_report_error(job->input_path, "cannot start the reading thread", AVERROR(err));
        return AVERROR(err);
    }
    job->reader_running = 1;
    return 0;
}

/* Safe on every path: a reader waiting on a full queue is released first. */
static void stop_reader(encode_job *job)
{
    if (!job->reader_running)
        return;
    qm_frame_queue_close(job->queue);
    pthread_join(job->reader, NULL);
    job->reader_running = 0;
}

static int queue_in_fifo(encode_job *job, AVFrame *frame)
{
    if (av_audio_fifo_write(job->fifo, (void **)frame->extended_data, frame->nb_samples) <
        frame->nb_samples) {
        qm_report_error(job->output_path, "cannot queue samples", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    return 0;
}

/* Converted samples go to the encoders on every core, or to this thread's
 * encoder in frames of its size. */
static int encode_samples(encode_job *job, AVFrame *frame)
{
    int ret;

    if (job->meter && (ret = qm_meter_add(job->meter, frame)) < 0)
        return ret;
    if (!job->chunks) {
        if ((ret = queue_in_fifo(job, frame)) < 0)
            return ret;
        return encode_full_frames(job);
    }
    if ((ret = qm_chunks_send(job->chunks, frame)) < 0)
        return ret;
    job->next_pts += frame->nb_samples;
    report_progress(job);
    return 0;
}

static int pad_last_frame(encode_job *job)
{
    AVFrame *silence;
    int ret;

    if ((ret = qm_frame_alloc(&silence, job->output_path)) < 0)
        return ret;
    silence->format = job->encoder->sample_fmt;
    silence->nb_samples = frame_size(job) - av_audio_fifo_size(job->fifo);
    if ((ret = av_channel_layout_copy(&silence->ch_layout, &job->encoder->ch_layout)) < 0 ||
        (ret = av_frame_get_buffer(silence, 0)) < 0) {
        qm_report_error(job->output_path, "cannot allocate a frame", ret);
    } else {
        av_samples_set_silence(silence->extended_data, 0, silence->nb_samples,
                               silence->ch_layout.nb_channels, silence->format);
        ret = queue_in_fifo(job, silence);
    }
    av_frame_free(&silence);
    return ret;
}

static int flush_encoder(encode_job *job)
{
    int ret, left;

    if ((ret = encode_full_frames(job)) < 0)
        return ret;
    if ((left = av_audio_fifo_size(job->fifo)) > 0) {
        /* An encoder that cannot take a short last frame gets silence after it. */
        if (!(job->encoder->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) &&
            (ret = pad_last_frame(job)) < 0)
            return ret;
        if ((ret = encode_from_fifo(job, av_audio_fifo_size(job->fifo))) < 0)
            return ret;
    }
    return encode_from_fifo(job, 0);
}

static int flush_all(encode_job *job)
{
    int ret = job->chunks ? qm_chunks_finish(job->chunks) : flush_encoder(job);

    if (ret < 0)
        return ret;
    if ((ret = av_write_trailer(job->muxer)) < 0) {
        qm_report_error(job->output_path, "cannot finish the output", ret);
        return ret;
    }
    return job->output.error;
}

/* The first frame sets up the output; then the reading thread takes over the
 * input and this thread encodes what it hands over. */
static int start_transcode(encode_job *job, AVFrame *frame)
{
    AVFrame *converted;
    int ret = qm_input_read_frame(&job->input, frame);

    if (ret == AVERROR_EOF) {
        qm_input_report_skipped(&job->input);
        qm_report_errorf(job->input_path, "cannot convert the input: it holds no audio");
        return AVERROR_INVALIDDATA;
    }
    if (ret < 0 || (ret = start_output(job, frame)) < 0)
        return ret;
    if ((ret = qm_frame_alloc(&converted, job->input_path)) < 0)
        return ret;
    if ((ret = convert_frame(job, frame, converted)) >= 0)
        ret = encode_samples(job, converted);
    av_frame_free(&converted);
    return ret < 0 ? ret : start_reader(job);
}

static int transcode(encode_job *job)
{
    AVFrame *frame;
    int ret;

    if ((ret = qm_frame_alloc(&frame, job->input_path)) < 0)
        return ret;
    qm_progress_start(&job->progress);
    if ((ret = start_transcode(job, frame)) < 0)
        goto end;
    av_frame_unref(frame);
    while ((ret = qm_frame_queue_get(job->queue, frame)) == 0) {
        ret = encode_samples(job, frame);
        av_frame_unref(frame);
        if (ret < 0)
            goto end;
    }
    if (ret != AVERROR_EOF)
        goto end;
    stop_reader(job);
    if ((ret = qm_input_report_skipped(&job->input)) < 0 || (ret = flush_all(job)) < 0)
        goto end;
    /* Success must mean audio: a file of headers alone is a failure. */
    if (job->next_pts == 0 || job->output.size == 0) {
        qm_report_errorf(job->input_path, "cannot convert the input: no audio came out of it");
        ret = AVERROR_INVALIDDATA;
    }

end:
    stop_reader(job);
    av_frame_free(&frame);
    return ret;
}

/* iTunes' own account of an AAC stream's priming and padding, for players
 * that go by it rather than by the edit list. */
static void describe_gapless(const encode_job *job, char *text, size_t size)
{
    const int64_t priming = job->encoder->initial_padding, frame = frame_size(job);
    const int64_t coded = (priming + job->next_pts + frame - 1) / frame * frame;

    snprintf(text, size, " 00000000 %08X %08X %016llX 00000000 00000000 00000000 00000000 00000000 "
             "00000000 00000000 00000000", (unsigned)priming, (unsigned)(coded - priming - job->next_pts),
             (unsigned long long)job->next_pts);
}

/* The finished output gets the source's tags, pictures and, in an MP3, its
 * chapters; ADTS holds only the text tags that write_header gave it. */
static int carry_metadata(encode_job *job)
{
    const qm_input *source = tag_source(job);
    const AVFormatContext *format = source->format;
    const int mp4 = strcmp(job->kind->muxer, "mp3") != 0;
    qm_chapter *chapters = NULL;
    AVDictionary *demuxer_tags = NULL;
    char gapless[160];
    qm_loudness loudness;
    qm_tag_source from = { .fd = source->fd, .path = source->path,
                           .demuxer = format->iformat->name,
                           .opus = source->stream->codecpar->codec_id == AV_CODEC_ID_OPUS };
    struct stat st;
    int ret;

    if (!strcmp(job->kind->muxer, "adts"))
        return 0;
    if ((ret = qm_input_copy_tags(source, &demuxer_tags)) < 0)
        return ret;
    from.demuxer_tags = demuxer_tags;
    if (job->meter && qm_meter_result(job->meter, &loudness) == 0)
        from.loudness = &loudness;
    if (mp4) {
        describe_gapless(job, gapless, sizeof(gapless));
        from.itunes_gapless = gapless;
    }
    if (job->entry) {
        from.title = chapter_title(job);
        from.track = job->entry->number;
        from.nb_tracks = chapter_count(job);
    }
    if (!mp4 && format->nb_chapters && !job->entry) {
        if (!(chapters = av_calloc(format->nb_chapters, sizeof(*chapters)))) {
            qm_report_error(job->output_path, "cannot copy the chapters", AVERROR(ENOMEM));
            av_dict_free(&demuxer_tags);
            return AVERROR(ENOMEM);
        }
        for (unsigned i = 0; i < format->nb_chapters; i++) {
            const AVChapter *ch = format->chapters[i];
            const AVDictionaryEntry *title = av_dict_get(ch->metadata, "title", NULL, 0);
            chapters[i] = (qm_chapter){ chapter_ms(ch->start, ch->time_base),
                                        chapter_ms(ch->end, ch->time_base), title ? title->value : "" };
        }
        from.chapters = chapters;
        from.nb_chapters = (int)format->nb_chapters;
    }
    avio_flush(job->output.io);
    ret = job->output.error ? job->output.error : qm_carry_tags(&from, job->output.fd, job->output_path, mp4);
    av_free(chapters);
    av_dict_free(&demuxer_tags);
    if (ret == 0 && fstat(job->output.fd, &st) == 0)
        job->output.size = (uint64_t)st.st_size;
    return ret;
}

/* Frees what the output has and removes it unless it was committed; the job
 * is ready for another output. */
static void close_output(encode_job *job)
{
    qm_chunks_free(&job->chunks);
    qm_meter_free(&job->meter);
    avformat_free_context(job->muxer);
    job->muxer = NULL;
    qm_output_abort(&job->output);
    av_packet_free(&job->packet);
    av_frame_free(&job->encoder_frame);
    av_audio_fifo_free(job->fifo);
    job->fifo = NULL;
    avcodec_free_context(&job->encoder);
    job->next_pts = 0;
}

static void close_input(encode_job *job)
{
    stop_reader(job);
    close_output(job);
    qm_frame_queue_free(&job->queue);
    qm_resampler_free(&job->resampler);
    qm_input_close(&job->tags_input);
    qm_input_close(&job->input);
}

/* One file, start to finish; everything it allocated is freed again, so that
 * a batch of any length keeps to the memory of one file per lane. A file
 * shorter than whole_below (microseconds; 0 for none) is encoded by a
 * single instance, a longer one on every core. */
static int convert_file(const char *input_path, const char *output_path, const encode_settings *settings,
                        int64_t whole_below)
{
    encode_job job;
    int64_t duration;
    int ret;

    memset(&job, 0, sizeof(job));
    job.input.fd = job.tags_input.fd = job.output.fd = -1;
    job.input_path = input_path;
    job.output_path = output_path;
    job.settings = settings;
    job.lane = qm_report_lane();

    if ((ret = choose_output_kind(&job)) < 0)
        goto cleanup;
    if ((ret = qm_input_open(&job.input, job.input_path)) < 0)
        goto cleanup;
    if (settings->tags_from && (ret = qm_input_open(&job.tags_input, settings->tags_from)) < 0)
        goto cleanup;
    if ((ret = qm_output_open(&job.output, job.output_path, &job.input.st)) < 0)
        goto cleanup;
    duration = qm_input_duration(&job.input);
    qm_progress_print_duration(duration);
    job.instances = whole_below > 0 && duration != AV_NOPTS_VALUE && duration < whole_below
                        ? 1 : qm_chunks_thread_count();
    if ((ret = transcode(&job)) < 0 || (ret = carry_metadata(&job)) < 0)
        goto cleanup;
    if ((ret = qm_output_commit(&job.output, 1)) < 0)
        goto cleanup;
    print_progress(&job);

cleanup:
    close_input(&job);
    return ret;
}

/* A line of the batch's own, printed whatever errors came before it. */
static void print_batch_line(const char *format, ...) __attribute__((format(printf, 1, 2)));

static void print_batch_line(const char *format, ...)
{
    va_list args;

    va_start(args, format);
    flockfile(stderr);
    fputs("Batch: ", stderr);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
    fflush(stderr);
    funlockfile(stderr);
    va_end(args);
}

/* The inputs' total size, which the window can weigh each file's progress
 * by; a stat per file costs little next to opening each to read its length. */
static uint64_t total_input_bytes(const encode_args *args)
{
    uint64_t total = 0;
    struct stat st;

    for (size_t i = 0; i < args->nb_pairs; i++)
        if (stat(args->paths[2 * i], &st) == 0 && S_ISREG(st.st_mode))
            total += (uint64_t)st.st_size;
    return total;
}

/* A batch keeps every core busy by converting files side by side, one per
 * core, each by a single encoder instance: cutting a few minutes of audio
 * into chunks costs more (every chunk starts an encoder and encodes its
 * rolls) than it gains once there are files enough for every core. A file
 * of ten minutes or more is still cut into chunks on every core, as a run of
 * its own would be, so that it cannot hold up the end of the batch on one
 * core. With fewer files than cores, they go one after the other, each as a
 * run of its own. */
static const int64_t whole_file_limit = 10 * 60 * (int64_t)AV_TIME_BASE;

typedef struct batch_run {
    const encode_args *args;
    int64_t whole_below;
    pthread_mutex_t lock;
    size_t next;               /* the next pair to start */
    size_t failed;
} batch_run;

typedef struct batch_lane {
    batch_run *run;
    int number;
    pthread_t thread;
} batch_lane;

/* Takes the next pair, if any, and says so in order. */
static int start_next(batch_run *b, size_t *index)
{
    const size_t n = b->args->nb_pairs;
    char text[4096];
    int got;

    pthread_mutex_lock(&b->lock);
    got = b->next < n;
    if (got) {
        *index = b->next++;
        qm_escape_text(text, sizeof(text), b->args->paths[2 * *index]);
        print_batch_line("%zu/%zu start %s", *index + 1, n, text);
    }
    pthread_mutex_unlock(&b->lock);
    return got;
}

static void *run_lane(void *opaque)
{
    batch_lane *l = opaque;
    batch_run *b = l->run;
    const size_t n = b->args->nb_pairs;
    char text[4096], prefix[64];
    size_t i;

    qm_report_set_lane(l->number);
    while (start_next(b, &i)) {
        qm_report_next_file();
        /* A file's own lines carry its place, as files run side by side. */
        snprintf(prefix, sizeof(prefix), "Batch: %zu/%zu ", i + 1, n);
        qm_report_set_prefix(prefix);
        if (convert_file(b->args->paths[2 * i], b->args->paths[2 * i + 1], &b->args->settings,
                         b->whole_below) < 0) {
            qm_escape_text(text, sizeof(text), qm_report_last_error());
            print_batch_line("%zu/%zu failed: %s", i + 1, n, text);
            pthread_mutex_lock(&b->lock);
            b->failed++;
            pthread_mutex_unlock(&b->lock);
        } else {
            print_batch_line("%zu/%zu done", i + 1, n);
        }
        qm_report_set_prefix(NULL);
    }
    return NULL;
}

static int convert_batch(const encode_args *args)
{
    const size_t n = args->nb_pairs;
    const int cores = qm_chunks_thread_count();
    const int side_by_side = cores > 1 && n >= (size_t)cores;
    const int nb_lanes = side_by_side ? FFMIN(cores, QM_REPORT_LANES) : 1;
    batch_run run = { .args = args, .whole_below = side_by_side ? whole_file_limit : 0 };
    batch_lane lanes[QM_REPORT_LANES];
    int started = 0;

    qm_report_escape_paths(1);
    pthread_mutex_init(&run.lock, NULL);
    print_batch_line("%zu files, %llu bytes", n, (unsigned long long)total_input_bytes(args));
    for (int i = 0; i < nb_lanes; i++) {
        lanes[i] = (batch_lane){ .run = &run, .number = i + 1 };
        if (i > 0 && pthread_create(&lanes[i].thread, NULL, run_lane, &lanes[i]) != 0)
            break;
        started++;
    }
    /* This thread is the first lane; the others, if they could start, join it. */
    run_lane(&lanes[0]);
    for (int i = 1; i < started; i++)
        pthread_join(lanes[i].thread, NULL);
    pthread_mutex_destroy(&run.lock);
    print_batch_line("finished: %zu done, %zu failed", n - run.failed, run.failed);
    return run.failed ? 1 : 0;
}

/* --chapters: one decode of the input, cut at the chapters' starts into a
 * file for each chapter listed, one after the other; on several cores a
 * chapter's last chunks are still encoded while the next chapter starts.
 * Each file is what the encoder makes of exactly its samples (on every core
 * where it is long enough), with the LAME header's or the edit list's delay
 * and padding, so that the files decoded and joined give the input's
 * samples. */

static int64_t chapter_ms_start(const AVChapter *chapter)
{
    return FFMAX(0, av_rescale_q(chapter->start, chapter->time_base, (AVRational){ 1, 1000 }));
}

static int by_start(const void *a, const void *b)
{
    const int64_t x = chapter_ms_start(*(const AVChapter *const *)a);
    const int64_t y = chapter_ms_start(*(const AVChapter *const *)b);

    return x < y ? -1 : x > y;
}

/* The chapters as the window lists them: those with a time, in the order of
 * their starts; chapters starting together keep the file's order. */
static int collect_chapters(encode_job *job)
{
    const AVFormatContext *format = tag_source(job)->format;
    chapter_run *r = job->split;

    if (format->nb_chapters && !(r->chapters = av_calloc(format->nb_chapters, sizeof(*r->chapters)))) {
        qm_report_error(job->input_path, "cannot read the chapters", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    for (unsigned i = 0; i < format->nb_chapters; i++) {
        const AVChapter *c = format->chapters[i];
        if (c->time_base.num > 0 && c->time_base.den > 0 && c->start != AV_NOPTS_VALUE)
            r->chapters[r->nb_chapters++] = c;
    }
    /* qsort is not stable: equal starts are told apart by their place. */
    for (int i = 1; i < r->nb_chapters; i++) {
        const AVChapter *c = r->chapters[i];
        int j = i;
        for (; j > 0 && by_start(&r->chapters[j - 1], &c) > 0; j--)
            r->chapters[j] = r->chapters[j - 1];
        r->chapters[j] = c;
    }
    return 0;
}

/* Each start becomes a sample at the input's rate, rounded once, and then
 * the same sample at the encoder's rate: the chapter before ends there and
 * the next begins there, so that nothing is lost or given twice. */
static int plan_cuts(encode_job *job, int input_rate, int encoder_rate)
{
    chapter_run *r = job->split;

    if (!(r->starts = av_calloc((size_t)FFMAX(r->nb_chapters, 1), sizeof(*r->starts)))) {
        qm_report_error(job->input_path, "cannot read the chapters", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    for (int i = 1; i < r->nb_chapters; i++) {
        const AVChapter *c = r->chapters[i];
        int64_t at = av_rescale_q_rnd(c->start, c->time_base, (AVRational){ 1, input_rate },
                                      AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX);
        at = av_rescale_rnd(FFMAX(at, 0), encoder_rate, input_rate, AV_ROUND_NEAR_INF);
        r->starts[i] = FFMAX(at, r->starts[i - 1]);
    }
    return 0;
}

static int64_t chapter_end(const chapter_run *r, int chapter)
{
    return chapter + 1 < r->nb_chapters ? r->starts[chapter + 1] : INT64_MAX;
}

static void chapter_line(const chapter_run *r, size_t index, const char *word, const char *text)
{
    char escaped[4096];

    qm_escape_text(escaped, sizeof(escaped), text);
    print_batch_line("%zu/%zu %s%s", index + 1, r->args->nb_chapters, word, escaped);
}

/* The list's entry that a chapter's output writes. */
static size_t entry_index(const encode_job *out)
{
    return (size_t)(out->entry - out->split->args->chapters);
}

/* What is done for a chapter's output is reported in its lane: each of the
 * two has its own prefix, last error and temporary file. Returns the lane
 * to go back to. */
static int enter_lane(const encode_job *out)
{
    const int was = qm_report_lane();

    qm_report_set_lane(out->lane);
    return was;
}

/* The output's entry has ended, well or not. */
static void end_entry(encode_job *out, int ret)
{
    chapter_run *r = out->split;
    const int was = enter_lane(out);

    if (ret < 0) {
        chapter_line(r, entry_index(out), "failed: ", r->reason[0] ? r->reason : qm_report_last_error());
        r->failed++;
    } else {
        chapter_line(r, entry_index(out), "done", "");
    }
    qm_report_set_prefix(NULL);
    close_output(out);
    out->entry = NULL;
    if (r->writing == out)
        r->writing = NULL;
    if (r->ending == out)
        r->ending = NULL;
    qm_report_set_lane(was);
}

static int open_chapter_output(encode_job *out, const AVFrame *shape)
{
    const chapter_run *r = out->split;
    const int chapter = out->entry->number - 1;
    const int64_t end = chapter_end(r, chapter);
    int64_t duration;
    int ret;

    if ((ret = choose_output_kind(out)) < 0 ||
        (ret = qm_output_open(&out->output, out->output_path, &out->book->input.st)) < 0 ||
        (ret = open_muxer(out)) < 0 || (ret = open_encoder(out, shape)) < 0 ||
        (ret = write_header(out)) < 0 || (ret = init_encoding(out)) < 0)
        return ret;
    if (end != INT64_MAX) {
        duration = av_rescale(end - r->starts[chapter], AV_TIME_BASE, out->encoder->sample_rate);
    } else {
        duration = qm_input_duration(&out->book->input);
        if (duration != AV_NOPTS_VALUE)
            duration -= av_rescale(r->starts[chapter], AV_TIME_BASE, out->encoder->sample_rate);
    }
    qm_progress_print_duration(duration);
    qm_progress_start(&out->progress);
    return 0;
}

/* The chapter that position has reached is written if it is the list's
 * next; its samples are passed over otherwise. */
static void begin_chapter(encode_job *job, const AVFrame *shape)
{
    chapter_run *r = job->split;
    const chapter_entry *entry = r->next < r->args->nb_chapters ? &r->args->chapters[r->next] : NULL;
    encode_job *out = r->ending == &r->outputs[0] ? &r->outputs[1] : &r->outputs[0];
    char prefix[64];
    int was;

    if (!entry || entry->number != r->current + 1)
        return;
    was = enter_lane(out);
    qm_report_next_file();
    chapter_line(r, r->next, "start ", entry->output);
    snprintf(prefix, sizeof(prefix), "Batch: %zu/%zu ", r->next + 1, r->args->nb_chapters);
    qm_report_set_prefix(prefix);
    out->entry = entry;
    out->output_path = entry->output;
    r->next++;
    r->writing = out;
    if (open_chapter_output(out, shape) < 0)
        end_entry(out, -1);
    qm_report_set_lane(was);
}

/* Writes what the encoders still hold, and the tags; waits for the chunks
 * still being encoded. */
static int finish_chapter(encode_job *out)
{
    int ret = flush_all(out);

    /* Success must mean audio: a file of headers alone is a failure. */
    if (ret >= 0 && (out->next_pts == 0 || out->output.size == 0)) {
        qm_report_errorf(out->output_path, "cannot write the chapter: it holds no audio");
        ret = AVERROR_INVALIDDATA;
    }
    if (ret >= 0 && (ret = carry_metadata(out)) >= 0 && (ret = qm_output_commit(&out->output, 1)) >= 0)
        print_progress(out);
    return ret;
}

static void finish_entry(encode_job *out)
{
    const int was = enter_lane(out);

    end_entry(out, finish_chapter(out));
    qm_report_set_lane(was);
}

/* The chapter before, if its last chunks are done, is finished; with wait,
 * it is finished in any case. */
static void settle_ending(chapter_run *r, int wait)
{
    encode_job *out = r->ending;
    int was, ret;

    if (!out)
        return;
    if (wait) {
        finish_entry(out);
        return;
    }
    was = enter_lane(out);
    if ((ret = qm_chunks_write_ready(out->chunks)) < 0)
        end_entry(out, ret);
    else if (ret > 0)
        finish_entry(out);
    qm_report_set_lane(was);
}

/* All of the chapter's samples are in. Encoded on every core, its last
 * chunks are left to the encoders, and finished while the next chapter is
 * encoded; there is one such chapter at a time. */
static void end_chapter(encode_job *out)
{
    chapter_run *r = out->split;

    settle_ending(r, 1);
    if (!out->chunks) {
        finish_entry(out);
        return;
    }
    qm_chunks_end(out->chunks);
    r->writing = NULL;
    r->ending = out;
}

/* n samples of frame from offset on, for the chapter being written. */
static int encode_part(encode_job *job, const AVFrame *frame, int offset, int n)
{
    AVFrame *part;
    int ret;

    if (offset == 0 && n == frame->nb_samples)
        return encode_samples(job, (AVFrame *)frame);
    if ((ret = qm_frame_alloc(&part, job->output_path)) < 0)
        return ret;
    part->format = frame->format;
    part->sample_rate = frame->sample_rate;
    part->nb_samples = n;
    if ((ret = av_channel_layout_copy(&part->ch_layout, &frame->ch_layout)) < 0 ||
        (ret = av_frame_get_buffer(part, 0)) < 0) {
        qm_report_error(job->output_path, "cannot allocate a frame", ret);
    } else {
        av_samples_copy(part->extended_data, frame->extended_data, 0, offset, n,
                        frame->ch_layout.nb_channels, frame->format);
        ret = encode_samples(job, part);
    }
    av_frame_free(&part);
    return ret;
}

static void write_part(encode_job *out, const AVFrame *frame, int offset, int n)
{
    const int was = enter_lane(out);

    if (encode_part(out, frame, offset, n) < 0)
        end_entry(out, -1);
    qm_report_set_lane(was);
}

/* Hands a frame in the encoder's format to the chapters it falls in. */
static void split_frame(encode_job *job, const AVFrame *frame, const AVFrame *shape)
{
    chapter_run *r = job->split;
    int offset = 0;

    while (offset < frame->nb_samples) {
        const int64_t end = chapter_end(r, r->current);
        const int n = (int)FFMIN(frame->nb_samples - offset, end - r->position);
        if (n > 0 && r->writing)
            write_part(r->writing, frame, offset, n);
        offset += n;
        r->position += n;
        if (r->position < end)
            continue;
        if (r->writing)
            end_chapter(r->writing);
        r->current++;
        begin_chapter(job, shape);
    }
    settle_ending(r, 0);
}

/* The chapter before is finished as it would have been; the one being
 * written and every chapter listed and not yet written fail, for reason or
 * for one of their own. */
static void fail_the_rest(encode_job *job, const char *reason)
{
    chapter_run *r = job->split;
    char why[sizeof(r->reason)];

    snprintf(why, sizeof(why), "%s", reason ? reason : "");
    settle_ending(r, 1);
    if (reason)
        snprintf(r->reason, sizeof(r->reason), "%s", why);
    if (r->writing)
        end_entry(r->writing, -1);
    for (; r->next < r->args->nb_chapters; r->next++) {
        const chapter_entry *entry = &r->args->chapters[r->next];
        if (!reason && entry->number > r->nb_chapters)
            snprintf(r->reason, sizeof(r->reason), "%s: the source has no chapter %d: it has %d", r->args->chapters_input,
                     entry->number, r->nb_chapters);
        else if (!reason)
            snprintf(r->reason, sizeof(r->reason), "%s: chapter %d holds no audio: it starts at the end",
                     r->args->chapters_input, entry->number);
        chapter_line(r, r->next, "failed: ", r->reason);
        r->failed++;
    }
}

/* The first frame sets up the conversion into the encoder's format and the
 * cuts; then the reading thread decodes while this thread encodes. */
static int start_split(encode_job *job, AVFrame *frame, AVFrame *shape)
{
    const AVCodec *codec = find_encoder(job);
    AVChannelLayout layout = { 0 };
    enum AVSampleFormat format;
    AVFrame *converted;
    int rate, ret = qm_input_read_frame(&job->input, frame);

    if (ret == AVERROR_EOF) {
        qm_report_errorf(job->input_path, "cannot convert the input: it holds no audio");
        return AVERROR_INVALIDDATA;
    }
    if (ret < 0)
        return ret;
    if (!codec)
        return AVERROR_ENCODER_NOT_FOUND;
    shape->format = frame->format;
    shape->sample_rate = frame->sample_rate;
    if ((ret = av_channel_layout_copy(&shape->ch_layout, &frame->ch_layout)) < 0 ||
        (ret = choose_encoder_format(job, codec, frame, &layout, &format, &rate)) < 0 ||
        (ret = init_reading(job, &layout, format, rate)) < 0 || (ret = plan_cuts(job, frame->sample_rate, rate)) < 0 ||
        (ret = qm_frame_alloc(&converted, job->input_path)) < 0) {
        av_channel_layout_uninit(&layout);
        return ret;
    }
    av_channel_layout_uninit(&layout);
    begin_chapter(job, shape);
    if ((ret = convert_frame(job, frame, converted)) >= 0)
        split_frame(job, converted, shape);
    av_frame_free(&converted);
    return ret < 0 ? ret : start_reader(job);
}

static void split_input(encode_job *job)
{
    chapter_run *r = job->split;
    AVFrame *frame = NULL, *shape = NULL;
    int ret;

    if ((ret = qm_frame_alloc(&frame, job->input_path)) < 0 || (ret = qm_frame_alloc(&shape, job->input_path)) < 0 ||
        (ret = start_split(job, frame, shape)) < 0)
        goto end;
    av_frame_unref(frame);
    while ((ret = qm_frame_queue_get(job->queue, frame)) == 0) {
        split_frame(job, frame, shape);
        av_frame_unref(frame);
    }
    if (ret == AVERROR_EOF) {
        stop_reader(job);
        ret = qm_input_report_skipped(&job->input);
    }
    if (ret >= 0) {
        settle_ending(r, 1);
        if (r->writing)
            finish_entry(r->writing);
    }

end:
    stop_reader(job);
    fail_the_rest(job, ret < 0 ? qm_report_last_error() : NULL);
    av_frame_free(&shape);
    av_frame_free(&frame);
}

static int convert_chapters(const encode_args *args)
{
    chapter_run run = { .args = args };
    encode_job job;
    struct stat st;

    memset(&job, 0, sizeof(job));
    job.input.fd = job.tags_input.fd = job.output.fd = -1;
    job.input_path = args->chapters_input;
    job.output_path = args->chapters[0].output;
    job.settings = &args->settings;
    job.lane = qm_report_lane();
    job.split = &run;
    job.instances = qm_chunks_thread_count();
    for (int i = 0; i < 2; i++) {
        encode_job *out = &run.outputs[i];
        out->input.fd = out->tags_input.fd = out->output.fd = -1;
        out->input_path = job.input_path;
        out->settings = job.settings;
        out->lane = job.lane + 1 + i;
        out->split = &run;
        out->instances = job.instances;
        out->book = &job;
    }

    qm_report_escape_paths(1);
    print_batch_line("%zu files, %llu bytes", args->nb_chapters,
                     stat(job.input_path, &st) == 0 && S_ISREG(st.st_mode) ? (unsigned long long)st.st_size : 0ULL);
    if (choose_output_kind(&job) < 0 || qm_input_open(&job.input, job.input_path) < 0 ||
        (args->settings.tags_from && qm_input_open(&job.tags_input, args->settings.tags_from) < 0) ||
        collect_chapters(&job) < 0)
        fail_the_rest(&job, qm_report_last_error());
    else
        split_input(&job);
    close_input(&job);
    av_free(run.starts);
    av_free(run.chapters);
    print_batch_line("finished: %zu done, %zu failed", args->nb_chapters - run.failed, run.failed);
    return run.failed ? 1 : 0;
}

int main(int argc, char **argv)
{
    encode_args args;
    int ret;

    qm_program_init(program_name);
    switch (parse_encode_args(argc, argv, &args)) {
    case ENCODE_ARGS_HELP:
        print_encode_help();
        ret = 0;
        break;
    case ENCODE_ARGS_RUN:
        for (size_t i = 0; i < args.nb_pairs; i++)
            qm_allow_allocations_for(args.paths[2 * i]);
        if (args.settings.tags_from)
            qm_allow_allocations_for(args.settings.tags_from);
        if (args.chapters_input)
            qm_allow_allocations_for(args.chapters_input);
        if (args.chapters_input)
            ret = convert_chapters(&args);
        else if (args.batch)
            ret = convert_batch(&args);
        else
            ret = convert_file(args.paths[0], args.paths[1], &args.settings, 0) < 0 ? 1 : 0;
        break;
    default:
        ret = 2;
    }
    free_encode_args(&args);
    return ret;
}
