/* Carrying a source's tags, pictures and chapters into a finished output,
 * with TagLib: an MP3 gets an ID3v2.3 tag, an MP4 its iTunes items. */
#ifndef CARRY_TAGS_H
#define CARRY_TAGS_H

#ifdef __cplusplus
extern "C" {
#endif

#include <stdint.h>

#include <libavutil/dict.h>

typedef struct qm_chapter {
    int64_t start_ms;
    int64_t end_ms;
    const char *title;      /* UTF-8; empty when the chapter has none */
} qm_chapter;

/* ReplayGain 2.0 track values measured on the encoded samples. */
typedef struct qm_loudness {
    double gain_db;
    double peak;            /* linear, 1.0 is full scale */
} qm_loudness;

typedef struct qm_tag_source {
    int fd;                 /* the source, open for reading; not closed here */
    const char *path;       /* for messages */
    const char *demuxer;    /* FFmpeg's name of its format: "mov", "mp3", "wav", ... */
    int opus;               /* an Ogg file that holds Opus rather than Vorbis */
    /* The text tags as FFmpeg read them (qm_input_copy_tags), for those that
     * TagLib does not read, such as a WAV's ITRK. */
    const AVDictionary *demuxer_tags;
    const qm_chapter *chapters;   /* written only into an MP3: FFmpeg writes an MP4's */
    int nb_chapters;
    const qm_loudness *loudness;  /* NULL: none measured */
    const char *itunes_gapless;   /* an MP4's iTunSMPB; NULL for none */
    /* A chapter written as a file of its own: its title (UTF-8) replaces the
     * source's, which becomes the album where the source has none, and it is
     * track number track of nb_tracks. NULL for a whole file. */
    const char *title;
    int track;
    int nb_tracks;
} qm_tag_source;

/* Reads the source's tags and pictures and writes them, with the chapters,
 * into the finished output open at output_fd (for reading and writing; not
 * closed here), an MP4 when mp4 is set, else an MP3. A picture that is not
 * JPEG or PNG, or larger than 16 MiB, is left out with a warning, and so are
 * tags that the output cannot hold, all named in one warning line. A source
 * whose tags cannot be read gives a warning and an output without them.
 * Returns 0, or an error code, reported, when the output cannot be written. */
int qm_carry_tags(const qm_tag_source *source, int output_fd, const char *output_path, int mp4);

#ifdef __cplusplus
}
#endif

#endif
