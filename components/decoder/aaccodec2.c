/* aaccodec2.dll: decodes an audio file (AAC above all) into a 16-bit PCM WAV.
 *
 *     aaccodec2.dll [--progressive] [--start-ms N] -o <wav> <input>
 *
 * The WAV keeps the source's sample rate and channels and becomes RF64 when
 * it outgrows a plain WAV. The input's length ("Duration: ...") and then
 * progress ("size= ... kB time= ... bitrate= ... speed= ...") go to standard
 * error, as the encoder writes them. The WAV appears at its path only when
 * complete: on any failure the program says why in its last line on
 * standard error, exits non-zero and leaves no file behind.
 *
 * The WAV is for this user alone: it is made with mode 0600, and a symbolic
 * link at its path, which someone else may have planted in a shared folder,
 * is refused. With --progressive it is written in place at "<wav>.part" for
 * playback to follow as it grows: the header's RIFF and data sizes say
 * 0xFFFFFFFF until the end, new data reaches the file at least every tenth
 * of a second, and the finished file is synced and renamed to <wav>.
 *
 * With --start-ms the WAV holds the input from that many milliseconds on,
 * the samples the whole decode has from there; Duration stays the whole
 * input's length and time= the place reached in it, counted from its
 * beginning. */
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <libavutil/error.h>
#include <libavutil/frame.h>

#include "qm_convert.h"
#include "qm_input.h"
#include "qm_output.h"
#include "qm_progress.h"
#include "qm_report.h"
#include "qm_wav.h"
#include "start_place.h"

static const char program_name[] = "aaccodec2.dll";

typedef struct decode_job {
    const char *input_path;
    const char *wav_path;
    qm_input input;
    qm_output output;
    qm_wav_writer wav;
    qm_resampler resampler;   /* only for formats without a fast path */
    AVChannelLayout layout;   /* of the WAV, fixed by the first frame */
    int wav_started;
    int progressive;
    int length_told;
    start_place place;
    struct timespec last_flush;
    qm_progress progress;
} decode_job;

static const char usage[] =
    "usage: %s [--progressive] [--start-ms N] -o <wav> <input>\n";

static const char help[] =
    "Decodes an audio file (AAC, MP4, MP3, WAV, FLAC, Ogg Vorbis, Opus) into a 16-bit WAV.\n"
    "\n"
    "  --progressive  write the WAV at <wav>.part as it goes, and rename it when it is complete\n"
    "  --start-ms N   start N milliseconds into the input (digits only): the WAV holds the\n"
    "                 samples the whole decode has from there on; at the input's very end it\n"
    "                 holds none, and beyond the end the decode fails\n"
    "\n"
    "Standard error tells \"Duration: HH:MM:SS.cc\", the whole input's length, then\n"
    "progress lines \"size= ...kB time=HH:MM:SS.cc ...\": the WAV's size so far and the\n"
    "place reached in the input, counted from its beginning also with --start-ms.\n"
    "A wrong command line exits with status 2, a failure with 1.\n";

static int parse_arguments(int argc, char **argv, decode_job *job)
{
    int i = 1;

    /* Positions, not option parsing: the item after "-o" is always the WAV
     * and the last is always the input, whatever characters they start
     * with. The options come before "-o", each at most once. */
    while (i < argc - 3) {
        if (!job->progressive && strcmp(argv[i], "--progressive") == 0) {
            job->progressive = 1;
            i++;
        } else if (!job->place.ms && strcmp(argv[i], "--start-ms") == 0 && i + 1 < argc - 3) {
            if (start_place_parse(argv[i + 1], &job->place.ms) < 0) {
                fprintf(stderr, "%s: --start-ms takes milliseconds, 0 to %lld, as digits: \"%s\"\n",
                        program_name, (long long)START_PLACE_MAX_MS, argv[i + 1]);
                return AVERROR(EINVAL);
            }
            /* Given twice, even as 0, is as wrong as any other repeat. */
            job->place.ms = job->place.ms ? job->place.ms : -1;
            i += 2;
        } else {
            break;
        }
    }
    if (job->place.ms < 0)
        job->place.ms = 0;
    if (argc - i != 3 || strcmp(argv[i], "-o") != 0) {
        fprintf(stderr, usage, program_name);
        return AVERROR(EINVAL);
    }
    job->wav_path = argv[i + 1];
    job->input_path = argv[i + 2];
    return 0;
}

/* The first decoded frame, not the container's header, tells the true rate
 * and channels: HE-AAC, for one, decodes at twice the rate it declares. */
static int start_wav(decode_job *job, const AVFrame *frame)
{
    AVDictionary *tags = NULL;
    int ret;

    qm_frame_layout(frame, &job->layout);
    if ((ret = qm_input_copy_tags(&job->input, &tags)) < 0)
        return ret;
    ret = qm_wav_open(&job->wav, &job->output, frame->sample_rate, &job->layout, tags,
                      QM_WAV_PLAIN_LIMIT);
    av_dict_free(&tags);
    if (ret < 0 || (job->progressive && (ret = qm_wav_start_growing(&job->wav)) < 0))
        return ret;
    clock_gettime(CLOCK_MONOTONIC, &job->last_flush);
    job->wav_started = 1;
    return qm_resampler_init(&job->resampler, job->input_path, &job->layout,
                             AV_SAMPLE_FMT_S16, frame->sample_rate);
}

static int matches_wav(const decode_job *job, const AVFrame *frame)
{
    return frame->sample_rate == job->wav.sample_rate &&
           frame->ch_layout.nb_channels == job->wav.channels;
}

static int write_converted(decode_job *job, const AVFrame *frame)
{
    int capacity = qm_resampler_max_output(&job->resampler, frame ? frame->nb_samples : 0);
    int16_t *dst = qm_wav_reserve(&job->wav, capacity);
    uint8_t *planes[1] = { (uint8_t *)dst };
    int got;

    if (!dst)
        return job->output.error;
    if ((got = qm_resampler_convert(&job->resampler, frame, planes, capacity)) < 0)
        return got;
    return qm_wav_commit(&job->wav, got);
}

static int write_frame(decode_job *job, const AVFrame *frame)
{
    int16_t *dst;

    /* A stream that changes its format midway is converted to the WAV's. */
    if (!matches_wav(job, frame))
        return write_converted(job, frame);
    if (!(dst = qm_wav_reserve(&job->wav, frame->nb_samples)))
        return job->output.error;
    if (qm_convert_to_s16(frame, dst) < 0)
        return write_converted(job, frame);
    return qm_wav_commit(&job->wav, frame->nb_samples);
}

/* The input's length is told once it has been measured beside the decode,
 * and before the first progress line in any case. */
static void tell_length(decode_job *job, int wait)
{
    if (job->length_told || (!wait && !qm_input_length_known(&job->input)))
        return;
    job->length_told = 1;
    qm_progress_print_duration(qm_input_measured(&job->input));
}

/* time= is the position reached in the input, in its own time: after a
 * change of rate the WAV's samples no longer tell it. */
static void print_progress(decode_job *job)
{
    tell_length(job, 1);
    qm_progress_print(&job->progress, job->wav_started ? job->wav.data_offset + job->wav.data_bytes : 0,
                      qm_input_position(&job->input), AV_TIME_BASE);
}

/* A reader follows a growing WAV; what is decoded reaches it within a tenth
 * of a second, however slowly the input decodes. */
static int flush_if_due(decode_job *job)
{
    struct timespec now;

    clock_gettime(CLOCK_MONOTONIC, &now);
    if ((now.tv_sec - job->last_flush.tv_sec) * 1000000000L + (now.tv_nsec - job->last_flush.tv_nsec) <
        100000000L)
        return 0;
    job->last_flush = now;
    return qm_wav_flush(&job->wav);
}

static int decode_all(decode_job *job)
{
    AVFrame *frame;
    int ret;

    if ((ret = qm_frame_alloc(&frame, job->input_path)) < 0)
        return ret;
    while ((ret = qm_input_read_frame(&job->input, frame)) == 0) {
        if (!job->wav_started && (ret = start_wav(job, frame)) < 0)
            break;
        /* Before the place, the samples are decoded only to be dropped. */
        ret = job->place.ms && start_place_trim(&job->place, frame) == 0 ? 0 : write_frame(job, frame);
        av_frame_unref(frame);
        if (ret >= 0 && job->progressive)
            ret = flush_if_due(job);
        if (ret < 0)
            break;
        tell_length(job, 0);
        if (qm_progress_due(&job->progress))
            print_progress(job);
    }
    av_frame_free(&frame);
    if (ret != AVERROR_EOF)
        return ret;

    if ((ret = qm_input_report_skipped(&job->input)) < 0)
        return ret;
    if (!job->wav_started) {
        qm_report_errorf(job->input_path, "cannot decode the input: it holds no audio");
        return AVERROR_INVALIDDATA;
    }
    if ((ret = start_place_check_end(&job->place, &job->input)) < 0)
        return ret;
    /* Samples that a resampler still holds after a midway format change. */
    if ((ret = write_converted(job, NULL)) < 0)
        return ret;
    return qm_wav_finish(&job->wav);
}

int main(int argc, char **argv)
{
    decode_job job;
    int ret;

    memset(&job, 0, sizeof(job));
    job.input.fd = job.output.fd = -1;
    qm_program_init(program_name);

    if (argc == 2 && strcmp(argv[1], "--help") == 0) {
        printf(usage, program_name);
        fputs(help, stdout);
        return 0;
    }
    if ((ret = parse_arguments(argc, argv, &job)) < 0)
        return 2;
    qm_allow_allocations_for(job.input_path);
    if ((ret = qm_input_open(&job.input, job.input_path)) < 0)
        goto cleanup;
    if ((ret = qm_output_open_private(&job.output, job.wav_path, &job.input.st, job.progressive)) < 0)
        goto cleanup;
    qm_input_measure(&job.input);
    tell_length(&job, 0);
    if (job.place.ms && (ret = start_place_seek(&job.place, &job.input)) < 0)
        goto cleanup;
    qm_progress_start(&job.progress);
    if ((ret = decode_all(&job)) < 0)
        goto cleanup;
    /* The WAV is a working file for playback or the next encode; it need not
     * survive a crash, so it is not synced, unless a reader already follows
     * it and takes its sizes for the end. */
    if ((ret = qm_output_commit(&job.output, job.progressive)) == 0)
        print_progress(&job);

cleanup:
    qm_output_abort(&job.output);
    qm_wav_free(&job.wav);
    qm_resampler_free(&job.resampler);
    av_channel_layout_uninit(&job.layout);
    qm_input_close(&job.input);
    return ret < 0 ? 1 : 0;
}
