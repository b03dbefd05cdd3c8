/* An audio input: the file, its container and the decoder of its best audio
 * stream, read one decoded frame at a time so that memory stays flat. */
#ifndef QM_INPUT_H
#define QM_INPUT_H

/* FFmpeg's headers have no C++ guards of their own. */
#ifdef __cplusplus
extern "C" {
#endif

#include <pthread.h>
#include <stdint.h>
#include <sys/stat.h>

#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>

typedef struct qm_input {
    const char *path;
    int fd;
    struct stat st;
    int read_errno;          /* a failed read, told apart from the end of the file */
    int shrank;              /* the file ended before the size it had when opened */
    int64_t shrunk_size;     /* its size then */
    int64_t start;           /* where the audio begins: bytes before it are no audio of ours */
    int64_t end;             /* where the demuxer sees the file end: its size, or less */
    int64_t position;        /* the demuxer's position, counted from start */
    int64_t wrapped_data;    /* a plain WAV whose 32-bit sizes wrapped: its real data length */
    struct {                 /* chunk sizes that the demuxer reads as these bytes instead */
        int64_t at;
        uint8_t bytes[4];
    } patches[2];
    int nb_patches;
    AVIOContext *io;
    AVFormatContext *format;
    AVStream *stream;
    AVCodecContext *decoder;
    AVPacket *packet;
    int draining;            /* the container is exhausted, the decoder is being emptied */
    int64_t frames_decoded;
    int64_t frames_skipped;
    int64_t samples_decoded;
    int64_t samples_clipped;
    int segment_rate;        /* the rate of the frames since it last changed */
    int64_t segment_samples; /* the samples decoded at that rate */
    int64_t segment_start;   /* microseconds decoded before that */
    pthread_t measurer;      /* counts an ADTS file's frames beside the decode */
    int measuring;
    int measured;            /* set by the measuring thread, read atomically */
    int64_t adts_length;
} qm_input;

/* What can be converted. Rates outside these and more channels than
 * swresample can mix come only from damaged or hostile headers. */
#define QM_MIN_SAMPLE_RATE 4000
#define QM_MAX_SAMPLE_RATE 768000
#define QM_MAX_CHANNELS 64
/* Floating-point samples beyond this (+24 dBFS) are clipped to it. */
#define QM_MAX_FLOAT_SAMPLE 16.0

/* Opens the file (never standard input, never a protocol: the name is only a
 * file name), finds its audio and opens a decoder. Only the formats we accept
 * are considered: AAC (ADTS, LATM, MP4, MPEG transport stream), MP3, WAV
 * (with RF64 and Wave64), FLAC, Ogg Vorbis, Opus and Apple Lossless;
 * anything else is refused with a message. Reports its own errors. */
int qm_input_open(qm_input *in, const char *path);

/* Gives the next decoded frame. A corrupt frame is skipped with a warning,
 * as a player would skip it. A frame with a rate or channel count out of
 * range, or with a sample that is NaN or infinite, is an error; huge
 * floating-point samples are clipped with a warning. Returns 0, AVERROR_EOF at the end, or another
 * error code that has already been reported. */
int qm_input_read_frame(qm_input *in, AVFrame *frame);

/* Reads the audio's next packet into in->packet without decoding it, as
 * qm_input_read_frame reads them: a damaged tail ends the input with a
 * warning. Returns 0, AVERROR_EOF at the end, or an error that has been
 * reported. */
int qm_input_read_packet(qm_input *in);

/* How far the decode has got in the input, in microseconds: each stretch of
 * frames counted at its own rate, as a stream's rate may change midway. */
int64_t qm_input_position(const qm_input *in);

/* The input's length in microseconds, from its container or its audio
 * stream, or AV_NOPTS_VALUE when neither tells it. */
int64_t qm_input_duration(const qm_input *in);

/* qm_input_duration without holding up the decode. An ADTS file's length is
 * counted from all its frame headers, which on a ten-hour file takes longer
 * than a listener should wait for the first samples: qm_input_measure starts
 * that count on a thread of its own (it reads with pread, never moving the
 * decode's place); qm_input_length_known tells, without waiting, whether it
 * is over (at once for other formats), and qm_input_measured waits for it and
 * gives the length. */
void qm_input_measure(qm_input *in);
int qm_input_length_known(const qm_input *in);
int64_t qm_input_measured(qm_input *in);

/* Adds to *tags the title, artist, album, date, track, genre and comment that
 * the input carries, from its container or else from its audio stream. */
int qm_input_copy_tags(const qm_input *in, AVDictionary **tags);

/* At the end of the input: ends the warnings about skipped frames with a
 * count, if any were skipped, and fails, with a message, if so many were
 * that what was decoded cannot be taken for the input's audio. Returns 0 or
 * AVERROR_INVALIDDATA. */
int qm_input_report_skipped(const qm_input *in);

void qm_input_close(qm_input *in);

/* The tag keys that are carried from an input to an output, NULL-terminated. */
extern const char *const qm_tag_keys[];

#ifdef __cplusplus
}
#endif

#endif
