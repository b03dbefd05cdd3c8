/* The encoder's command line: the quality options and the files to convert,
 * one pair or many, from the command line or from a list file. */
#ifndef ENCODE_ARGS_H
#define ENCODE_ARGS_H

#include <stddef.h>
#include <stdint.h>

/* What the user asked of the encoders; zero means the defaults. */
typedef struct encode_settings {
    int64_t bit_rate;   /* -b:a, bits per second */
    int vbr_quality;    /* -q:a, 0 (best) to 9, when has_quality */
    int has_quality;
    const char *tags_from;  /* --tags-from: where the tags, pictures and chapters come from */
    int no_loudness;        /* --no-loudness: no ReplayGain tags measured on the way */
} encode_settings;

/* One chapter of the source to write (--chapters): its number among the
 * source's chapters, counted from 1 in the order of their starts, the title
 * it is tagged with (empty: the chapter's own) and where it goes. */
typedef struct chapter_entry {
    int number;
    const char *title;
    const char *output;
} chapter_entry;

typedef struct encode_args {
    encode_settings settings;
    const char **paths;   /* input, output, input, output, ... */
    size_t nb_pairs;
    size_t capacity;      /* of paths, in pairs */
    char **lists;         /* the contents of --batch files, which paths point into */
    size_t nb_lists;
    int batch;            /* report each file's start and end */
    const char *chapters_input;   /* --chapters: the one input, cut into them */
    chapter_entry *chapters;
    size_t nb_chapters;
} encode_args;

/* How parse_encode_args ended. */
enum { ENCODE_ARGS_RUN = 0, ENCODE_ARGS_HELP = 1, ENCODE_ARGS_REFUSED = -1 };

/* Reads the command line and any --batch lists, and checks the options
 * against every pair's output format. Reports what it refuses. */
int parse_encode_args(int argc, char **argv, encode_args *args);

void free_encode_args(encode_args *args);

void print_encode_help(void);

/* The codec that an output's name asks for ("libmp3lame" or "aac"), and the
 * muxer; NULL when the extension is not one the encoder writes. */
typedef struct output_kind {
    const char *extension;
    const char *muxer;
    const char *encoder;
} output_kind;

const output_kind *output_kind_of(const char *path);

/* Whether an MP3 at sample_rate can have frames of bit_rate bits per second. */
int mp3_rate_allows(int sample_rate, int64_t bit_rate);

#endif
