#define _GNU_SOURCE
#include "qm_input.h"

#include "qm_file_window.h"

#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <string.h>
#include <unistd.h>

#include <libavutil/avstring.h>
#include <libavutil/error.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/mem.h>

#include "qm_progress.h"
#include "qm_report.h"

static const int avio_buffer_size = 128 * 1024;

/* Beyond this many, skipped frames are only counted, not each reported. */
static const int64_t max_skip_warnings = 10;

const char *const qm_tag_keys[] = {
    "title", "artist", "album", "date", "track", "genre", "comment", NULL
};

/* The demuxer sees the file from start to end: junk before the audio and a
 * tail that is not part of it stay out of its sight. */
static int read_packet(void *opaque, uint8_t *buf, int buf_size)
{
    qm_input *in = opaque;
    int64_t left = in->end - in->start - in->position;
    ssize_t got;

    if (left <= 0)
        return AVERROR_EOF;
    if (buf_size > left)
        buf_size = (int)left;
    do {
        got = read(in->fd, buf, (size_t)buf_size);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        in->read_errno = errno;
        return AVERROR(errno);
    }
    /* The file was cut short while it was read, by a sync tool or a share
     * that went away: its end is not the end of the audio. */
    if (got == 0) {
        struct stat now;
        in->shrank = 1;
        in->shrunk_size = fstat(in->fd, &now) == 0 ? now.st_size : in->start + in->position;
        return AVERROR(EIO);
    }
    /* A WAV's chunk sizes that cannot be believed are read as what they
     * should have said (check_wav). */
    for (int p = 0; p < in->nb_patches; p++)
        for (int i = 0; i < 4; i++) {
            int64_t at = in->patches[p].at + i;
            if (at >= in->start + in->position && at < in->start + in->position + got)
                buf[at - in->start - in->position] = in->patches[p].bytes[i];
        }
    in->position += got;
    return (int)got;
}

static int64_t seek_input(void *opaque, int64_t offset, int whence)
{
    qm_input *in = opaque;
    int64_t size = in->end - in->start;

    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += in->position;
        break;
    case SEEK_END:
        offset += size;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (offset < 0)
        return AVERROR(EINVAL);
    if (lseek(in->fd, (off_t)(in->start + offset), SEEK_SET) < 0)
        return AVERROR(errno);
    in->position = offset;
    return offset;
}

static int read_failed(const qm_input *in)
{
    return in->read_errno || in->shrank;
}

static int report_read_failure(const qm_input *in)
{
    if (in->shrank) {
        qm_report_errorf(in->path, "cannot read the input: it shrank from %lld to %lld bytes while it was read",
                         (long long)in->st.st_size, (long long)in->shrunk_size);
        return AVERROR(EIO);
    }
    qm_report_error(in->path, "cannot read the input", AVERROR(in->read_errno));
    return AVERROR(in->read_errno);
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
        qm_report_errorf(in->path, "cannot open the input: it is not a regular file");
        return AVERROR(EINVAL);
    }
    if (in->st.st_size == 0) {
        qm_report_errorf(in->path, "cannot open the input: it is empty");
        return AVERROR_INVALIDDATA;
    }
    in->end = in->st.st_size;
    fcntl(in->fd, F_SETFL, fcntl(in->fd, F_GETFL) & ~O_NONBLOCK);
    posix_fadvise(in->fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return 0;
}

static int adts_sync_frame(const uint8_t *h, int *length, uint32_t *kind)
{
    int rate;

    if (!qm_adts_frame(h, length, &rate))
        return 0;
    *kind = (uint32_t)(h[1] & 0x08) << 8 | (h[2] & 0xFC);   /* MPEG version, profile, rate */
    return *length;
}

/* LATM in its LOAS AudioSyncStream: an 11-bit sync word and a 13-bit length. */
static int loas_frame(const uint8_t *h, int *length, uint32_t *kind)
{
    if (h[0] != 0x56 || (h[1] & 0xE0) != 0xE0)
        return 0;
    *length = ((h[1] & 0x1F) << 8 | h[2]) + 3;
    *kind = 0;
    return *length;
}

/* The formats made of frames that each begin with a sync word, and the
 * extensions that name them. MPEG audio comes in three layers, and a name
 * may say which. */
typedef struct sync_format {
    const char *demuxer;
    const char *extensions;
    size_t header_size;
    int (*frame)(const uint8_t *h, int *length, uint32_t *kind);
    int layer;               /* MPEG audio: the layer the name implies, or 0 for any */
    int past_junk;           /* looked for behind junk when the name implies no format */
} sync_format;

static const sync_format sync_formats[] = {
    { "aac", "aac,adts", 7, adts_sync_frame, 0, 1 },
    { "mp3", "mp3", 4, qm_mpa_frame, 3, 1 },
    { "mp3", "mp2", 4, qm_mpa_frame, 2, 0 },
    { "mp3", "mpga,mpa", 4, qm_mpa_frame, 0, 0 },
    { "loas", "latm,loas", 3, loas_frame, 0, 1 },
};
enum { sync_format_count = sizeof(sync_formats) / sizeof(sync_formats[0]) };

/* Frames are looked for this far into a file that does not begin with them. */
static const int64_t max_junk_bytes = 1 << 20;

/* Behind junk, frames are found by looking for them, and a few headers that
 * chain by chance are met in any large file: a program, or noise. So this
 * many must chain there, or all there are up to the end of a short file; at
 * a quarter of a second to a second of audio, no real file is too short. */
static const int junk_frames_wanted = 32;

/* Whether `wanted` frames of one kind follow each other from pos, or fewer
 * that end with the file (or with an ID3v1 tag at its end): a file of two
 * frames is as good as a long one. */
static int frames_chain(qm_file_window *w, int64_t pos, int64_t size, const sync_format *f, int wanted)
{
    uint32_t first_kind = 0, kind;
    int length;

    for (int n = 0; n < wanted; n++) {
        const uint8_t *h;

        if (n > 0 && (pos == size || (pos + 128 == size && (h = qm_window_peek(w, pos, 3)) &&
                                      !memcmp(h, "TAG", 3))))
            return 1;
        if (!(h = qm_window_peek(w, pos, f->header_size)) || !f->frame(h, &length, &kind))
            return 0;
        if (n == 0 && f->layer && 4 - ((h[1] >> 1) & 3) != f->layer)
            return 0;
        if (n == 0)
            first_kind = kind;
        else if (kind != first_kind)
            return 0;
        pos += length;
    }
    return 1;
}

/* An MPEG transport stream, as DVB radio is recorded, has no magic of its
 * own: it is told by its packets of 188 bytes, each beginning with the sync
 * byte 0x47, several in a row, or all that a short file holds. */
enum { ts_packet_size = 188, ts_packets_wanted = 8, ts_packets_least = 3 };

static int is_transport_stream(qm_file_window *w)
{
    int packets = 0;
    const uint8_t *h;

    while (packets < ts_packets_wanted && (h = qm_window_peek(w, (int64_t)packets * ts_packet_size, 1))) {
        if (h[0] != 0x47)
            return 0;
        packets++;
    }
    return packets >= ts_packets_least;
}

/* The container formats, told by the magic at their very start, or by the
 * rhythm of a transport stream's packets. */
static const char *container_format(qm_file_window *w)
{
    static const uint8_t w64_riff[16] = { 'r', 'i', 'f', 'f', 0x2E, 0x91, 0xCF, 0x11,
                                          0xA5, 0xD6, 0x28, 0xDB, 0x04, 0xC1, 0x00, 0x00 };
    static const char *const mp4_boxes[] = { "ftyp", "moov", "mdat", "free", "skip", "wide" };
    const uint8_t *h = qm_window_peek(w, 0, sizeof(w64_riff));

    if (h && !memcmp(h, w64_riff, sizeof(w64_riff)))
        return "w64";
    if (!(h = qm_window_peek(w, 0, 12)))
        return NULL;
    if ((!memcmp(h, "RIFF", 4) || !memcmp(h, "RF64", 4) || !memcmp(h, "BW64", 4)) &&
        !memcmp(h + 8, "WAVE", 4))
        return "wav";
    for (size_t i = 0; i < sizeof(mp4_boxes) / sizeof(mp4_boxes[0]); i++)
        if (!memcmp(h + 4, mp4_boxes[i], 4))
            return "mov";
    /* Ogg holds Vorbis, Opus or FLAC; the demuxer tells which. */
    if (!memcmp(h, "OggS", 4))
        return "ogg";
    if (!memcmp(h, "fLaC", 4))
        return "flac";
    return is_transport_stream(w) ? "mpegts" : NULL;
}

typedef struct sniffed {
    const char *demuxer;     /* NULL: none of ours */
    int64_t start;           /* where its audio begins */
} sniffed;

/* Whether the file's name implies one of the formats made of frames. */
static int name_implies_sync_format(const char *path)
{
    for (int f = 0; f < sync_format_count; f++)
        if (av_match_ext(path, sync_formats[f].extensions))
            return 1;
    return 0;
}

/* Where behind junk a long run of frames of the format begins, or -1. */
static int64_t find_frames_past_junk(qm_file_window *w, int64_t begin, int64_t size, const sync_format *f)
{
    for (int64_t pos = begin + 1; pos < begin + max_junk_bytes && pos < size; pos++) {
        const uint8_t *h = qm_window_peek(w, pos, 2);
        if (h && (h[0] == 0xFF || h[0] == 0x56) && frames_chain(w, pos, size, f, junk_frames_wanted))
            return pos;
    }
    return -1;
}

/* Which of the formats we accept the file is in. Containers are told by
 * their magic. Frames are looked for first where the audio should begin,
 * then, should junk come before them, further on: there only of the format
 * (and the layer) that the file's name implies, or where it implies none,
 * of AAC or MP3, and the earliest found. */
static sniffed sniff_format(const qm_input *in)
{
    qm_file_window *w = av_mallocz(sizeof(*w));
    sniffed found = { NULL, 0 };
    const uint8_t *h;
    int64_t begin;
    int named;

    if (!w)
        return found;
    w->fd = in->fd;
    if ((found.demuxer = container_format(w)))
        goto done;
    begin = qm_skip_id3v2(w, 0);
    if (begin > 0 && (h = qm_window_peek(w, begin, 4)) && !memcmp(h, "fLaC", 4)) {
        found.demuxer = "flac";
        goto done;
    }
    for (int f = 0; f < sync_format_count; f++)
        if (frames_chain(w, begin, in->st.st_size, &sync_formats[f], 3)) {
            found.demuxer = sync_formats[f].demuxer;
            goto done;
        }
    named = name_implies_sync_format(in->path);
    for (int f = 0; f < sync_format_count; f++) {
        int64_t at;

        if (named ? !av_match_ext(in->path, sync_formats[f].extensions) : !sync_formats[f].past_junk)
            continue;
        at = find_frames_past_junk(w, begin, in->st.st_size, &sync_formats[f]);
        if (at >= 0 && (!found.demuxer || at < found.start)) {
            found.demuxer = sync_formats[f].demuxer;
            found.start = at;
        }
    }
done:
    av_free(w);
    return found;
}

/* The demuxers of the formats we accept, as FFmpeg names them; "mov" is the
 * one for MP4 and M4A (AAC or Apple Lossless), "mpegts" the one for a
 * transport stream, "ogg" the one for Vorbis and Opus. */
static const char accepted_demuxers[] = "aac,flac,loas,mov,mp3,mpegts,ogg,wav,w64";

static void add_patch(qm_input *in, int64_t at, uint32_t value)
{
    if (in->nb_patches < (int)(sizeof(in->patches) / sizeof(in->patches[0]))) {
        in->patches[in->nb_patches].at = at;
        AV_WL32(in->patches[in->nb_patches].bytes, value);
        in->nb_patches++;
    }
}

/* A plain WAV of more than 4 GiB, as a writer with 32-bit sizes leaves it:
 * its data chunk states its size modulo 4 GiB, so a reader that believes it
 * stops after a fraction of the audio. Where the data runs a whole number of
 * 4 GiB past the stated size to the file's end, or to a chunk after it, it
 * ends there; if no such end can be found the file is refused rather than
 * read in part. Returns 0, with in->end and in->wrapped_data set when the
 * sizes wrapped, or an error that has been reported. */
static int check_wrapped_wav(qm_input *in)
{
    const int64_t wrap = INT64_C(1) << 32, size = in->st.st_size;
    qm_file_window *w;
    const uint8_t *h;
    int64_t pos = 12, data = -1, stated = 0, real = -1;
    int ret = 0;

    if (size <= wrap || !(w = av_mallocz(sizeof(*w))))
        return 0;
    w->fd = in->fd;
    if ((h = qm_window_peek(w, 0, 12)) && !memcmp(h, "RIFF", 4)) {
        while ((h = qm_window_peek(w, pos, 8))) {
            int64_t chunk = AV_RL32(h + 4);
            if (!memcmp(h, "data", 4)) {
                data = pos + 8;
                stated = chunk;
                break;
            }
            pos += 8 + chunk + (chunk & 1);
        }
    }
    /* 0 and 0xFFFFFFFF are read to the end of the file already. */
    if (data < 0 || stated == 0 || stated == 0xFFFFFFFF || size - data - stated < wrap)
        goto done;
    for (int64_t end = data + stated + wrap; end <= size; end += wrap) {
        int is_end = end == size || (end + 1 == size && (stated & 1));
        int is_chunk = 0;
        if (!is_end && (h = qm_window_peek(w, end, 8))) {
            is_chunk = end + 8 + (int64_t)AV_RL32(h + 4) <= size;
            for (int i = 0; i < 4; i++)
                is_chunk &= (h[i] >= 'A' && h[i] <= 'Z') || (h[i] >= 'a' && h[i] <= 'z') ||
                             (h[i] >= '0' && h[i] <= '9') || h[i] == ' ' || h[i] == '_';
        }
        if (is_end || is_chunk)
            real = end - data;
    }
    if (real < 0) {
        qm_report_errorf(in->path, "cannot convert the input: its data runs past the %lld bytes "
                         "its header states, and where it ends cannot be told",
                         (long long)stated);
        ret = AVERROR_INVALIDDATA;
        goto done;
    }
    qm_report_warning(in->path, "the header states %lld bytes of audio, but the data runs on "
                      "to %lld bytes (its sizes wrapped at 4 GiB); reading all of it",
                      (long long)stated, (long long)real);
    in->end = data + real;
    in->wrapped_data = real;
    /* The wrapped size reads as "unknown", which has the demuxer read on to
     * the end and not look for chunks inside the audio. */
    add_patch(in, data - 4, 0xFFFFFFFF);
done:
    av_free(w);
    return ret;
}

/* A chunk that states more bytes than the file holds after it comes from a
 * damaged or hostile file; believed, it has the demuxer allocate and clear
 * what it states, gigabytes for a LIST of a few bytes. Every chunk but the
 * audio's (which a file cut short, or a writer that streams, may leave too
 * long, and which the demuxer reads only as far as it goes) is read as
 * ending with the file; the entries inside a LIST are kept within it by the
 * demuxer itself. */
static void bound_wav_chunks(qm_input *in)
{
    qm_file_window *w = av_mallocz(sizeof(*w));
    const uint8_t *h;
    int64_t pos = 12, ds64_data = -1;

    if (!w)
        return;
    w->fd = in->fd;
    if ((h = qm_window_peek(w, 0, 12)) && memcmp(h, "RIFF", 4) && (h = qm_window_peek(w, 12, 36)) &&
        !memcmp(h, "ds64", 4))
        ds64_data = (int64_t)AV_RL64(h + 16);
    while (pos + 8 <= in->end && (h = qm_window_peek(w, pos, 8))) {
        int64_t size = AV_RL32(h + 4);

        if (!memcmp(h, "data", 4)) {
            if (in->wrapped_data)
                size = in->wrapped_data;
            else if (size == 0xFFFFFFFF && ds64_data >= 0)
                size = ds64_data;
        } else if (size > in->end - pos - 8) {
            char id[5] = { 0 };
            for (int i = 0; i < 4; i++)
                id[i] = h[i] >= ' ' && h[i] < 0x7F ? (char)h[i] : '?';
            qm_report_warning(in->path, "its %s chunk states %lld bytes, more than the file holds; "
                              "reading what is there", id, (long long)size);
            add_patch(in, pos + 4, (uint32_t)(in->end - pos - 8));
            break;
        }
        pos += 8 + size + (size & 1);
    }
    av_free(w);
}

static int check_wav(qm_input *in)
{
    int ret = check_wrapped_wav(in);

    if (ret == 0)
        bound_wav_chunks(in);
    return ret;
}

/* Tells the demuxer the format instead of letting FFmpeg's probe pick among
 * all it knows: the probe takes an MP3 behind junk for AMR and misses an
 * ADTS file of two frames. Where our own look finds nothing, the probe may
 * still know one of our formats in an odd shape, but nothing else. */
static int choose_format(qm_input *in, const AVInputFormat **format)
{
    sniffed found = sniff_format(in);
    int ret;

    if (found.demuxer) {
        *format = av_find_input_format(found.demuxer);
        if (found.start > 0) {
            qm_report_warning(in->path, "skipped %lld bytes that are not audio at the start",
                              (long long)found.start);
            in->start = found.start;
            if (lseek(in->fd, (off_t)in->start, SEEK_SET) < 0) {
                ret = AVERROR(errno);
                qm_report_error(in->path, "cannot read the input", ret);
                return ret;
            }
        }
    } else if ((ret = av_probe_input_buffer2(in->io, format, in->path, NULL, 0, 0)) < 0 ||
               !av_match_list((*format)->name, accepted_demuxers, ',')) {
        if (read_failed(in))
            return report_read_failure(in);
        if (ret >= 0)
            qm_report_errorf(in->path, "cannot decode the input: it is not a supported audio file "
                             "(AAC, MP3, MP4, WAV, FLAC, Ogg Vorbis or Opus) but looks like %s", (*format)->long_name
                                 ? (*format)->long_name : (*format)->name);
        else
            qm_report_errorf(in->path, "cannot decode the input: it is not a supported audio file "
                             "(AAC, MP3, MP4, WAV, FLAC, Ogg Vorbis or Opus)");
        return AVERROR_INVALIDDATA;
    }
    if (!*format) {
        qm_report_errorf(in->path, "cannot decode the input: this build has no %s reader",
                         found.demuxer);
        return AVERROR_DEMUXER_NOT_FOUND;
    }
    return strcmp((*format)->name, "wav") ? 0 : check_wav(in);
}

static int open_container(qm_input *in)
{
    const AVInputFormat *format = NULL;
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
    /* The context is ours to free, also when the format is refused before
     * avformat_open_input would have marked it so. */
    in->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    in->format->io_open = refuse_nested_open;

    if ((ret = choose_format(in, &format)) < 0)
        return ret;
    /* With our own I/O context the name is never parsed as a URL or an option. */
    if ((ret = avformat_open_input(&in->format, in->path, format, NULL)) < 0) {
        if (read_failed(in))
            return report_read_failure(in);
        qm_report_error(in->path, "cannot recognise the input as audio", ret);
        return ret;
    }
    if ((ret = avformat_find_stream_info(in->format, NULL)) < 0) {
        qm_report_error(in->path, "cannot find the streams of the input", ret);
        return ret;
    }
    return 0;
}

/* A rate or a channel count that no real audio has comes from a damaged or
 * hostile header; converting it would give an empty or useless file. */
static int check_audio_format(const qm_input *in, int rate, int channels)
{
    if (rate < QM_MIN_SAMPLE_RATE || rate > QM_MAX_SAMPLE_RATE) {
        qm_report_errorf(in->path, "cannot convert the input: its sample rate of %d Hz is out "
                         "of range (%d to %d Hz)", rate, QM_MIN_SAMPLE_RATE, QM_MAX_SAMPLE_RATE);
        return AVERROR_INVALIDDATA;
    }
    if (channels < 1 || channels > QM_MAX_CHANNELS) {
        qm_report_errorf(in->path, "cannot convert the input: its %d channels are out of "
                         "range (1 to %d)", channels, QM_MAX_CHANNELS);
        return AVERROR_INVALIDDATA;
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
                                      ? "cannot find a decoder for the input's audio"
                                      : "cannot find audio in the input", index);
        return index;
    }
    for (unsigned i = 0; i < in->format->nb_streams; i++)
        if ((int)i != index)
            in->format->streams[i]->discard = AVDISCARD_ALL;
    in->stream = in->format->streams[index];
    /* What the header claims, checked before any work is done; the decoded
     * frames are checked again, as they may differ. */
    if (in->stream->codecpar->sample_rate > 0 &&
        (ret = check_audio_format(in, in->stream->codecpar->sample_rate,
                                  in->stream->codecpar->ch_layout.nb_channels > 0
                                      ? in->stream->codecpar->ch_layout.nb_channels
                                      : 1)) < 0)
        return ret;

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

static void format_position(const qm_input *in, int64_t samples, char *text, size_t size)
{
    int rate = in->decoder->sample_rate > 0 ? in->decoder->sample_rate : 1;

    qm_format_centis(text, size, samples * 100 / rate);
}

static void clip_warning(qm_input *in, int64_t sample)
{
    char position[32];

    if (in->samples_clipped++)
        return;
    format_position(in, sample, position, sizeof(position));
    qm_report_warning(in->path, "samples beyond %+.0f dBFS are clipped, the first at %s",
                      20.0 * log10(QM_MAX_FLOAT_SAMPLE), position);
}

static int non_finite_error(const qm_input *in, int64_t sample)
{
    char position[32];

    format_position(in, sample, position, sizeof(position));
    qm_report_errorf(in->path, "cannot convert the input: a sample at %s is not a number "
                     "(NaN or infinity)", position);
    return AVERROR_INVALIDDATA;
}

/* Floating-point samples must be numbers of a sane size: encoders stop at
 * NaN or infinity, and the MP3 encoder aborts on huge values. Non-finite
 * samples make the input unusable; finite ones beyond the limit, far
 * louder than any real recording, are clipped. */
#define DEFINE_CHECK_SAMPLES(name, type, fabs_fn, isfinite_fn)                                 \
    static int name(qm_input *in, AVFrame *frame, int planes, int count, int channels)          \
    {                                                                                          \
        const type limit = (type)QM_MAX_FLOAT_SAMPLE;                                          \
        for (int p = 0; p < planes; p++) {                                                     \
            const type *x = (const type *)frame->extended_data[p];                             \
            int bad = 0;                                                                       \
            for (int i = 0; i < count; i++)                                                    \
                bad |= !(fabs_fn(x[i]) <= limit);                                              \
            if (!bad)                                                                          \
                continue;                                                                      \
            if (av_frame_make_writable(frame) < 0)                                             \
                return AVERROR(ENOMEM);                                                        \
            for (int i = 0; i < count; i++) {                                                  \
                type *v = (type *)frame->extended_data[p] + i;                                 \
                int64_t sample = in->samples_decoded + (planes > 1 ? i : i / channels);        \
                if (!isfinite_fn(*v))                                                          \
                    return non_finite_error(in, sample);                                       \
                if (fabs_fn(*v) > limit) {                                                     \
                    clip_warning(in, sample);                                                  \
                    *v = *v > 0 ? limit : -limit;                                              \
                }                                                                              \
            }                                                                                  \
        }                                                                                      \
        return 0;                                                                              \
    }

DEFINE_CHECK_SAMPLES(check_float_samples, float, fabsf, isfinite)
DEFINE_CHECK_SAMPLES(check_double_samples, double, fabs, isfinite)

static int check_samples(qm_input *in, AVFrame *frame)
{
    enum AVSampleFormat format = frame->format;
    int channels = frame->ch_layout.nb_channels;
    int planar = av_sample_fmt_is_planar(format);
    int planes = planar ? channels : 1;
    int count = planar ? frame->nb_samples : frame->nb_samples * channels;
    int ret = 0;

    if (format == AV_SAMPLE_FMT_FLT || format == AV_SAMPLE_FMT_FLTP)
        ret = check_float_samples(in, frame, planes, count, channels);
    else if (format == AV_SAMPLE_FMT_DBL || format == AV_SAMPLE_FMT_DBLP)
        ret = check_double_samples(in, frame, planes, count, channels);
    if (ret == AVERROR(ENOMEM))
        qm_report_error(in->path, "cannot decode the input", ret);
    return ret;
}

static void skip_frame(qm_input *in, int averror)
{
    char position[32], reason[AV_ERROR_MAX_STRING_SIZE];

    if (in->frames_skipped++ >= max_skip_warnings)
        return;
    format_position(in, in->samples_decoded, position, sizeof(position));
    av_strerror(averror, reason, sizeof(reason));
    qm_report_warning(in->path, "skipped a corrupt frame at %s: %s", position, reason);
}

int qm_input_report_skipped(const qm_input *in)
{
    const int64_t all = in->frames_decoded + in->frames_skipped;

    if (in->frames_skipped > max_skip_warnings)
        qm_report_warning(in->path, "skipped %lld corrupt frames in all",
                          (long long)in->frames_skipped);
    /* A corrupt frame is skipped as a player would skip it, but what is left
     * of an input whose frames are mostly corrupt is noise: it is damaged
     * beyond use, or no audio at all. Behind junk, where the audio was found
     * by looking for it, few may be corrupt. */
    if (in->frames_decoded > 0 &&
        (in->frames_skipped * 2 > all || (in->start > 0 && in->frames_skipped * 10 > all))) {
        qm_report_errorf(in->path, "cannot decode the input: %lld of its %lld frames are corrupt; "
                         "it is damaged, or not audio", (long long)in->frames_skipped, (long long)all);
        return AVERROR_INVALIDDATA;
    }
    return 0;
}

/* Gives the next packet of the audio stream, or AVERROR_EOF. A damaged tail
 * ends the input as it would end playback; only a failing read is an error. */
static int read_audio_packet(qm_input *in)
{
    for (;;) {
        int ret = av_read_frame(in->format, in->packet);

        if (ret == AVERROR(EAGAIN))
            continue;
        if (read_failed(in))
            return report_read_failure(in);
        if (ret == AVERROR_EOF)
            return ret;
        if (ret < 0) {
            char position[32], reason[AV_ERROR_MAX_STRING_SIZE];
            format_position(in, in->samples_decoded, position, sizeof(position));
            av_strerror(ret, reason, sizeof(reason));
            qm_report_warning(in->path, "the input ends early at %s: %s", position, reason);
            return AVERROR_EOF;
        }
        if (in->packet->stream_index == in->stream->index)
            return 0;
        av_packet_unref(in->packet);
    }
}

int qm_input_read_packet(qm_input *in)
{
    return read_audio_packet(in);
}

static int is_fatal(int averror)
{
    return averror == AVERROR(ENOMEM) || averror == AVERROR(EINVAL) || averror == AVERROR_BUG;
}

int64_t qm_input_position(const qm_input *in)
{
    return in->segment_start +
           (in->segment_rate > 0 ? in->segment_samples * AV_TIME_BASE / in->segment_rate : 0);
}

static void count_time(qm_input *in, const AVFrame *frame)
{
    if (frame->sample_rate != in->segment_rate) {
        in->segment_start = qm_input_position(in);
        in->segment_rate = frame->sample_rate;
        in->segment_samples = 0;
    }
    in->segment_samples += frame->nb_samples;
}

int qm_input_read_frame(qm_input *in, AVFrame *frame)
{
    for (;;) {
        int ret = avcodec_receive_frame(in->decoder, frame);

        if (ret == 0) {
            if ((ret = check_audio_format(in, frame->sample_rate, frame->ch_layout.nb_channels)) < 0 ||
                (ret = check_samples(in, frame)) < 0) {
                av_frame_unref(frame);
                return ret;
            }
            in->frames_decoded++;
            in->samples_decoded += frame->nb_samples;
            count_time(in, frame);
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

static int is_adts(const qm_input *in)
{
    return !strcmp(in->format->iformat->name, "aac");
}

/* ADTS has no length of its own, and the estimate from the first frames'
 * bit rate can be far off. Counting the frames' headers is exact and, as
 * only the headers are read, cheap even for long files. Damage is stepped
 * over as the decoder steps over it: from the next pair of headers on. */
static int64_t adts_duration(const qm_input *in)
{
    qm_file_window *r = av_mallocz(sizeof(*r));
    const uint8_t *h;
    double seconds = 0.0;
    int64_t pos;
    int length, rate, next_length, next_rate, samples;

    if (!r)
        return AV_NOPTS_VALUE;
    r->fd = in->fd;
    pos = qm_skip_id3v2(r, in->start);
    while ((h = qm_window_peek(r, pos, 7))) {
        if ((samples = qm_adts_frame(h, &length, &rate)) > 0) {
            const uint8_t *next = qm_window_peek(r, pos + length, 7);
            /* A frame counts when the next header follows it, or the file ends. */
            if (!next || qm_adts_frame(next, &next_length, &next_rate) > 0) {
                seconds += (double)samples / rate;
                pos += length;
                continue;
            }
        }
        pos++;
    }
    av_free(r);
    return seconds > 0.0 ? (int64_t)(seconds * AV_TIME_BASE + 0.5) : AV_NOPTS_VALUE;
}

static int64_t length_of(const qm_input *in, int64_t adts_length)
{
    const AVStream *st = in->stream;

    /* The demuxer's length comes from the wrapped size. */
    if (in->wrapped_data && st->codecpar->block_align > 0 && st->codecpar->sample_rate > 0)
        return av_rescale(in->wrapped_data / st->codecpar->block_align, AV_TIME_BASE,
                          st->codecpar->sample_rate);

    if (is_adts(in) && adts_length != AV_NOPTS_VALUE)
        return adts_length;

    if (in->format->duration > 0 && in->format->duration != AV_NOPTS_VALUE) {
        /* An MP3's length counts the encoder's delay, which the decoder
         * drops and which the demuxer gives as the start time. */
        if (!strcmp(in->format->iformat->name, "mp3") && in->format->start_time > 0 &&
            in->format->start_time != AV_NOPTS_VALUE && in->format->start_time < in->format->duration)
            return in->format->duration - in->format->start_time;
        return in->format->duration;
    }
    if (st->duration > 0 && st->duration != AV_NOPTS_VALUE)
        return av_rescale_q(st->duration, st->time_base, AV_TIME_BASE_Q);
    return AV_NOPTS_VALUE;
}

int64_t qm_input_duration(const qm_input *in)
{
    return length_of(in, is_adts(in) ? adts_duration(in) : AV_NOPTS_VALUE);
}

static void *measure(void *opaque)
{
    qm_input *in = opaque;

    in->adts_length = adts_duration(in);
    __atomic_store_n(&in->measured, 1, __ATOMIC_RELEASE);
    return NULL;
}

void qm_input_measure(qm_input *in)
{
    in->adts_length = AV_NOPTS_VALUE;
    if (!is_adts(in))
        return;
    if (pthread_create(&in->measurer, NULL, measure, in) == 0)
        in->measuring = 1;
    else
        measure(in);
}

int qm_input_length_known(const qm_input *in)
{
    return !in->measuring || __atomic_load_n(&in->measured, __ATOMIC_ACQUIRE);
}

static void stop_measuring(qm_input *in)
{
    if (in->measuring) {
        pthread_join(in->measurer, NULL);
        in->measuring = 0;
    }
}

int64_t qm_input_measured(qm_input *in)
{
    stop_measuring(in);
    return length_of(in, in->adts_length);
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
    stop_measuring(in);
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
