#define _GNU_SOURCE
#include "qm_input.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <libavutil/error.h>
#include <libavutil/mem.h>

#include "qm_report.h"

static const int avio_buffer_size = 128 * 1024;

/* Beyond this many, skipped frames are only counted, not each reported. */
static const int64_t max_skip_warnings = 10;

const char *const qm_tag_keys[] = {
    "title", "artist", "album", "date", "track", "genre", "comment", NULL
};

static int read_packet(void *opaque, uint8_t *buf, int buf_size)
{
    qm_input *in = opaque;
    ssize_t got;

    do {
        got = read(in->fd, buf, (size_t)buf_size);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        in->read_errno = errno;
        return AVERROR(errno);
    }
    return got == 0 ? AVERROR_EOF : (int)got;
}

static int64_t seek_input(void *opaque, int64_t offset, int whence)
{
    qm_input *in = opaque;
    off_t pos;

    if (whence & AVSEEK_SIZE)
        return (int64_t)in->st.st_size;
    pos = lseek(in->fd, (off_t)offset, whence & ~AVSEEK_FORCE);
    return pos < 0 ? AVERROR(errno) : (int64_t)pos;
}

/* Demuxers such as playlists may try to open further files or URLs; an audio
 * file needs none, and standard input must never be one of them. */
static int refuse_nested_open(struct AVFormatContext *s, AVIOContext **pb, const char *url,
                              int flags, AVDictionary **options)
{
    (void)s; (void)pb; (void)flags; (void)options;
    av_log(NULL, AV_LOG_ERROR, "refusing to open '%s' from inside the input\n", url);
    return AVERROR(EPERM);
}

static int open_file(qm_input *in)
{
    /* O_NONBLOCK keeps a FIFO given by mistake from hanging the open; the
     * check below refuses it anyway. */
    in->fd = open(in->path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (in->fd < 0) {
        int err = AVERROR(errno);
        qm_report_error(in->path, "cannot open the input", err);
        return err;
    }
    if (fstat(in->fd, &in->st) != 0) {
        int err = AVERROR(errno);
        qm_report_error(in->path, "cannot examine the input", err);
        return err;
    }
    if (!S_ISREG(in->st.st_mode)) {
        qm_report_errorf(in->path, "the input is not a regular file");
        return AVERROR(EINVAL);
    }
    if (in->st.st_size == 0) {
        qm_report_errorf(in->path, "the input is empty");
        return AVERROR_INVALIDDATA;
    }
    fcntl(in->fd, F_SETFL, fcntl(in->fd, F_GETFL) & ~O_NONBLOCK);
    posix_fadvise(in->fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return 0;
}

static int open_container(qm_input *in)
{
    unsigned char *buffer;
    int ret;

    if (!(buffer = av_malloc(avio_buffer_size)) ||
        !(in->io = avio_alloc_context(buffer, avio_buffer_size, 0, in, read_packet, NULL,
                                      seek_input))) {
        av_free(buffer);
        qm_report_error(in->path, "cannot allocate the input buffer", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    if (!(in->format = avformat_alloc_context())) {
        qm_report_error(in->path, "cannot allocate the input context", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    in->format->pb = in->io;
    in->format->io_open = refuse_nested_open;

    /* The name only hints at the format through its extension; with our own
     * I/O context it is never parsed as a URL or an option. */
    if ((ret = avformat_open_input(&in->format, in->path, NULL, NULL)) < 0) {
        qm_report_error(in->path, in->read_errno ? "cannot read the input"
                                                 : "cannot recognise the input as audio", ret);
        return ret;
    }
    if ((ret = avformat_find_stream_info(in->format, NULL)) < 0) {
        qm_report_error(in->path, "cannot find the streams of the input", ret);
        return ret;
    }
    return 0;
}

static int open_decoder(qm_input *in)
{
    const AVCodec *codec = NULL;
    int ret, index;

    index = av_find_best_stream(in->format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (index < 0) {
        qm_report_error(in->path, index == AVERROR_DECODER_NOT_FOUND
                                      ? "no decoder for the input's audio"
                                      : "the input holds no audio", index);
        return index;
    }
    for (unsigned i = 0; i < in->format->nb_streams; i++)
        if ((int)i != index)
            in->format->streams[i]->discard = AVDISCARD_ALL;
    in->stream = in->format->streams[index];

    if (!(in->decoder = avcodec_alloc_context3(codec))) {
        qm_report_error(in->path, "cannot allocate the decoder", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    if ((ret = avcodec_parameters_to_context(in->decoder, in->stream->codecpar)) < 0) {
        qm_report_error(in->path, "cannot set up the decoder", ret);
        return ret;
    }
    in->decoder->pkt_timebase = in->stream->time_base;
    in->decoder->thread_count = 0;
    if ((ret = avcodec_open2(in->decoder, codec, NULL)) < 0) {
        qm_report_error(in->path, "cannot open the decoder", ret);
        return ret;
    }
    if (!(in->packet = av_packet_alloc())) {
        qm_report_error(in->path, "cannot allocate a packet", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }
    return 0;
}

int qm_input_open(qm_input *in, const char *path)
{
    int ret;

    memset(in, 0, sizeof(*in));
    in->fd = -1;
    in->path = path;
    if ((ret = open_file(in)) < 0 || (ret = open_container(in)) < 0 ||
        (ret = open_decoder(in)) < 0)
        return ret;
    return 0;
}

static void format_position(const qm_input *in, char *text, size_t size)
{
    int rate = in->decoder->sample_rate > 0 ? in->decoder->sample_rate : 1;
    int64_t centis = in->samples_decoded * 100 / rate;

    snprintf(text, size, "%02d:%02d:%02d.%02d", (int)(centis / 360000),
             (int)(centis / 6000 % 60), (int)(centis / 100 % 60), (int)(centis % 100));
}

static void skip_frame(qm_input *in, int averror)
{
    char position[32], reason[AV_ERROR_MAX_STRING_SIZE];

    if (in->frames_skipped++ >= max_skip_warnings)
        return;
    format_position(in, position, sizeof(position));
    av_strerror(averror, reason, sizeof(reason));
    qm_report_warning(in->path, "skipped a corrupt frame at %s: %s", position, reason);
}

void qm_input_report_skipped(const qm_input *in)
{
    if (in->frames_skipped > max_skip_warnings)
        qm_report_warning(in->path, "skipped %lld corrupt frames in all",
                          (long long)in->frames_skipped);
}

/* Gives the next packet of the audio stream, or AVERROR_EOF. A damaged tail
 * ends the input as it would end playback; only a failing read is an error. */
static int read_audio_packet(qm_input *in)
{
    for (;;) {
        int ret = av_read_frame(in->format, in->packet);

        if (ret == AVERROR(EAGAIN))
            continue;
        if (in->read_errno) {
            qm_report_error(in->path, "cannot read the input", AVERROR(in->read_errno));
            return AVERROR(in->read_errno);
        }
        if (ret == AVERROR_EOF)
            return ret;
        if (ret < 0) {
            char position[32], reason[AV_ERROR_MAX_STRING_SIZE];
            format_position(in, position, sizeof(position));
            av_strerror(ret, reason, sizeof(reason));
            qm_report_warning(in->path, "the input ends early at %s: %s", position, reason);
            return AVERROR_EOF;
        }
        if (in->packet->stream_index == in->stream->index)
            return 0;
        av_packet_unref(in->packet);
    }
}

static int is_fatal(int averror)
{
    return averror == AVERROR(ENOMEM) || averror == AVERROR(EINVAL) || averror == AVERROR_BUG;
}

int qm_input_read_frame(qm_input *in, AVFrame *frame)
{
    for (;;) {
        int ret = avcodec_receive_frame(in->decoder, frame);

        if (ret == 0) {
            in->frames_decoded++;
            in->samples_decoded += frame->nb_samples;
            return 0;
        }
        if (ret == AVERROR_EOF)
            return ret;
        if (ret != AVERROR(EAGAIN)) {
            if (is_fatal(ret)) {
                qm_report_error(in->path, "cannot decode the input", ret);
                return ret;
            }
            skip_frame(in, ret);
            continue;
        }

        if (in->draining)
            return AVERROR_EOF;
        ret = read_audio_packet(in);
        if (ret == AVERROR_EOF) {
            in->draining = 1;
            ret = avcodec_send_packet(in->decoder, NULL);
        } else if (ret == 0) {
            ret = avcodec_send_packet(in->decoder, in->packet);
            av_packet_unref(in->packet);
        } else {
            return ret;
        }
        if (ret < 0 && ret != AVERROR(EAGAIN) && ret != AVERROR_EOF) {
            if (is_fatal(ret)) {
                qm_report_error(in->path, "cannot decode the input", ret);
                return ret;
            }
            skip_frame(in, ret);
        }
    }
}

int qm_input_copy_tags(const qm_input *in, AVDictionary **tags)
{
    for (const char *const *key = qm_tag_keys; *key; key++) {
        const AVDictionaryEntry *entry = av_dict_get(in->format->metadata, *key, NULL, 0);
        int ret;

        if (!entry || !entry->value[0])
            entry = av_dict_get(in->stream->metadata, *key, NULL, 0);
        if (entry && entry->value[0] && (ret = av_dict_set(tags, *key, entry->value, 0)) < 0) {
            qm_report_error(in->path, "cannot copy the tags", ret);
            return ret;
        }
    }
    return 0;
}

void qm_input_close(qm_input *in)
{
    av_packet_free(&in->packet);
    avcodec_free_context(&in->decoder);
    avformat_close_input(&in->format);
    if (in->io) {
        av_freep(&in->io->buffer);
        avio_context_free(&in->io);
    }
    if (in->fd >= 0) {
        close(in->fd);
        in->fd = -1;
    }
}
