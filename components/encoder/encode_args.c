/*
 * Turns the command line into an encode_args: settings, plus either input/output pairs or the
 * chapters to cut from one input. parse_encode_args walks the options once, handing values to the
 * small parsers and list readers, and leaves what depends on several options to the end, since
 * they may come in any order. Paths and titles are not copied: they point into argv or into list
 * texts that args owns, so they last only until free_encode_args. A helper that refuses its value
 * reports why and returns ENCODE_ARGS_REFUSED, which must stay negative because callers test for
 * less than 0. The output's extension picks the format through output_kind_of, and the settings
 * are checked against it.
 */
#define _GNU_SOURCE
#include "encode_args.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

#include "qm_report.h"

/* The encoder name also tells MP3 from AAC in the checks below, which compare it as a string: a
   changed "libmp3lame" here must be changed in check_settings too. */
static const output_kind output_kinds[] = {
    { ".mp3", "mp3", "libmp3lame" },
    { ".aac", "adts", "aac" },
    { ".m4a", "ipod", "aac" },
    { ".mp4", "mp4", "aac" },
};

/* Layer III frame bit rates in kbit/s: MPEG-1 (32 kHz and up), then MPEG-2
 * and 2.5 (below). LAME moves any other rate to the nearest of these without
 * a word, so only these are accepted. */
static const int mpeg1_kbps[] = { 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 };
static const int mpeg2_kbps[] = { 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 };

/* In bit/s, and applied by parse_bit_rate before the output's format is known, so they hold for
   MP3 and AAC alike. */
static const int64_t min_bit_rate = 32000;
static const int64_t max_bit_rate = 320000;

/* Used as a format with four places for the program's name, so a line added here needs another
   argument in both print_encode_help and refuse_usage. */
static const char usage[] =
    "usage: %s [-b:a RATE | -q:a N] [--no-loudness] [--tags-from SOURCE] -i <input> -y <output>\n"
    "       %s [-b:a RATE | -q:a N] [--no-loudness] -i <input> -y <output> [-i <input> -y <output> ...]\n"
    "       %s [-b:a RATE | -q:a N] [--no-loudness] --batch <list>\n"
    "       %s [-b:a RATE | -q:a N] [--no-loudness] [--tags-from SOURCE] --chapters <list> -i <input>\n";

/* The long text is itself a printf format without arguments, so a percent sign added to it must be
   doubled. */
void print_encode_help(void)
{
    const char *name = qm_program_name();

    printf(usage, name, name, name, name);
    printf("\n"
           "Encodes audio into MP3 (.mp3) or AAC (.aac as ADTS, .m4a or .mp4), as the\n"
           "output's extension says. Tags, pictures and chapters are carried over\n"
           "as far as the output's format holds them; those it cannot hold are named\n"
           "in a warning. An output appears only when it is complete, and replaces\n"
           "an existing file.\n"
           "\n"
           "  -b:a RATE     MP3 at the constant bit rate RATE: 32k, 40k, 48k, 56k, 64k,\n"
           "                80k, 96k, 112k, 128k, 160k, 192k, 224k, 256k or 320k.\n"
           "                AAC at the average bit rate RATE for the whole stream, from\n"
           "                32k to 320k. RATE is in kbit/s with k, in bit/s without.\n"
           "  -q:a N        MP3 at the VBR quality N, from 0 (best) to 9. Not for AAC.\n"
           "  --tags-from SOURCE\n"
           "                takes the tags, pictures and chapters from the file SOURCE\n"
           "                instead of the input, as when the input is a WAV decoded\n"
           "                from SOURCE. Only with a single input.\n"
           "  --no-loudness does not measure the loudness. Without it, an MP3 or MP4\n"
           "                output whose source has no ReplayGain track tags gets them,\n"
           "                measured (EBU R128) on the samples it encodes.\n"
           "  --batch LIST  converts the pairs listed in the file LIST (- for standard\n"
           "                input): an input path and then its output path, each ended\n"
           "                by a NUL byte, for as many files as there are.\n"
           "  --chapters LIST\n"
           "                writes chapters of the one input, each into a file of its\n"
           "                own, from one decode. LIST (- for standard input) holds\n"
           "                for each chapter its number (1 for the first, in the order\n"
           "                of their starts), its title (empty: the chapter's own) and\n"
           "                its output path, each ended by a NUL byte. A chapter runs\n"
           "                from its start to the next one's (the first from the\n"
           "                beginning, the last to the end), cut at the sample the\n"
           "                start falls on at the input's rate, so that the files\n"
           "                played one after another hold the input's samples\n"
           "                exactly. Each gets the source's tags with the title and\n"
           "                the track number N/<chapters>, and no chapters of its\n"
           "                own. The outputs are of one format. Reported as a batch,\n"
           "                with the output in place of <input>.\n"
           "  --help        shows this text.\n"
           "\n"
           "Without -b:a and -q:a, MP3 is at VBR quality 2 and AAC at 96 kbit/s per\n"
           "channel.\n"
           "\n"
           "With several pairs, or with --batch, a file that fails does not stop the\n"
           "rest. With at least as many files as cores, the files are converted side\n"
           "by side, one per core, each shorter than ten minutes on one encoder\n"
           "instance; otherwise one after the other. Standard error tells where the\n"
           "batch stands, and marks each file's own lines with its place:\n"
           "  Batch: <n> files, <bytes> bytes       first: the files and their total size\n"
           "  Batch: <i>/<n> start <input>          in the list's order\n"
           "  Batch: <i>/<n> Duration: ...          file i's own lines\n"
           "  Batch: <i>/<n> size= ...\n"
           "  Batch: <i>/<n> done\n"
           "  Batch: <i>/<n> failed: <reason>\n"
           "  Batch: finished: <d> done, <f> failed\n"
           "A backslash in <input> or <reason> is written as \\\\, and a control\n"
           "character as \\xHH, so each stays on one line.\n"
           "\n"
           "Exit status: 0 when every file was converted, 1 when any failed, 2 when\n"
           "the command line or the list was refused and nothing was converted.\n");
}

/* Prints the reason with the usage and returns the refusal, so that a caller can end with "return
   refuse_usage(...)". The item, an option as a rule, goes before the reason; it is NULL when no
   single option is to blame. */
static int refuse_usage(const char *why, const char *item)
{
    if (item)
        fprintf(stderr, "%s: %s: %s\n", qm_program_name(), item, why);
    else
        fprintf(stderr, "%s: %s\n", qm_program_name(), why);
    fprintf(stderr, usage, qm_program_name(), qm_program_name(), qm_program_name(), qm_program_name());
    return ENCODE_ARGS_REFUSED;
}

/* Looks up the extension without regard to case, so "A.MP3" is an MP3. The result points into the
   static table and is not to be freed; it is NULL for an unknown or absent extension. */
const output_kind *output_kind_of(const char *path)
{
    const char *dot = strrchr(path, '.');
    const char *slash = strrchr(path, '/');

    /* A dot before the last slash belongs to a directory: "a.mp3/b" has no extension. */
    if (dot && (!slash || dot > slash))
        for (size_t i = 0; i < sizeof(output_kinds) / sizeof(output_kinds[0]); i++)
            if (!strcasecmp(dot, output_kinds[i].extension))
                return &output_kinds[i];
    return NULL;
}

static int in_list(const int *list, size_t count, int64_t kbps)
{
    for (size_t i = 0; i < count; i++)
        if (list[i] == kbps)
            return 1;
    return 0;
}

/* Tells whether Layer III has this constant bit rate at this sample rate. The two lists differ at
   the top: 320k passes at 44100 Hz but not at 22050 Hz, where 160k is the highest. */
int mp3_rate_allows(int sample_rate, int64_t bit_rate)
{
    /* Zero means that no bit rate was asked for, which suits every sample rate. */
    if (!bit_rate)
        return 1;
    /* Without this, the division below would round 128500 down to 128 and accept it. */
    if (bit_rate % 1000)
        return 0;
    if (sample_rate >= 32000)
        return in_list(mpeg1_kbps, sizeof(mpeg1_kbps) / sizeof(mpeg1_kbps[0]), bit_rate / 1000);
    return in_list(mpeg2_kbps, sizeof(mpeg2_kbps) / sizeof(mpeg2_kbps[0]), bit_rate / 1000);
}

/* "128k" is kbit/s and "128000" bit/s; nothing else is a rate. */
static int parse_bit_rate(const char *text, encode_settings *s)
{
    int64_t value = 0;
    const char *p = text;

    /* Stops once the value passes 320,000,000, long before an int64_t could overflow. The break
       leaves p on a digit, so the test below refuses the text: "3200000000" breaks at its tenth
       digit. */
    for (; *p >= '0' && *p <= '9'; p++)
        if ((value = value * 10 + (*p - '0')) > max_bit_rate * 1000)
            break;
    /* Refuses a text without leading digits ("", "k", "-5"), anything after the k ("128kb"), and
       any other character after the digits ("128.5k"). */
    if (p == text || ((*p == 'k' || *p == 'K') && p[1]) || (*p && *p != 'k' && *p != 'K')) {
        qm_report_errorf("-b:a", "\"%s\" is not a bit rate: give kbit/s as 128k or bit/s as 128000",
                         text);
        return ENCODE_ARGS_REFUSED;
    }
    if (*p == 'k' || *p == 'K')
        value *= 1000;
    /* A bare "128" means 128 bit/s and is refused here, as is "0"; a stored bit rate is therefore
       never zero, which is left to mean that none was given. */
    if (value < min_bit_rate || value > max_bit_rate) {
        qm_report_errorf("-b:a", "%s is out of range: the bit rate must be from 32k to 320k", text);
        return ENCODE_ARGS_REFUSED;
    }
    s->bit_rate = value;
    return 0;
}

/* Takes exactly one digit, so "10" and "2.5" are refused. For an empty text the first comparison
   already holds, and text[1], past its end, is not read. */
static int parse_quality(const char *text, encode_settings *s)
{
    if (text[0] < '0' || text[0] > '9' || text[1]) {
        qm_report_errorf("-q:a", "\"%s\" is not a quality: it must be a whole number from 0 (best) to 9",
                         text);
        return ENCODE_ARGS_REFUSED;
    }
    s->vbr_quality = text[0] - '0';
    /* Quality 0 is a real choice, the best one, so a flag of its own has to tell it from no -q:a
       at all. */
    s->has_quality = 1;
    return 0;
}

/* Stores the two pointers, not copies, so both strings must outlive args. */
static int add_pair(encode_args *args, const char *input, const char *output)
{
    if (args->nb_pairs == args->capacity) {
        /* The capacity counts pairs while the array holds single paths, hence the doubling below:
           16 pairs take 32 pointers, and pair i lies at 2i and 2i + 1. */
        size_t capacity = args->capacity ? args->capacity * 2 : 16;
        const char **paths = realloc(args->paths, capacity * 2 * sizeof(*paths));
        /* When realloc fails the old array stays valid and still belongs to args, where
           free_encode_args finds it. */
        if (!paths) {
            qm_report_errorf("--batch", "cannot hold the list of files: out of memory");
            return ENCODE_ARGS_REFUSED;
        }
        args->paths = paths;
        args->capacity = capacity;
    }
    args->paths[2 * args->nb_pairs] = input;
    args->paths[2 * args->nb_pairs + 1] = output;
    args->nb_pairs++;
    return 0;
}

/* The whole list, ended by an extra NUL so that the last path is ended even
 * when the file does not end it. */
static char *read_list(const char *name, size_t *size)
{
    const int from_stdin = !strcmp(name, "-");
    int fd = from_stdin ? 0 : open(name, O_RDONLY | O_CLOEXEC);
    size_t used = 0, capacity = 0;
    char *text = NULL;

    if (fd < 0) {
        qm_report_errorf(name, "cannot open the list of files: %s", strerror(errno));
        return NULL;
    }
    for (;;) {
        ssize_t n;
        /* Keeps room for at least one byte to read and for the closing NUL. With less, read would
           be asked for 0 bytes and its 0 would pass for the end of the file. The first pass always
           allocates, so an empty list still gives a text, of size 0. */
        if (capacity - used < 2) {
            char *grown;
            capacity = capacity ? capacity * 2 : 64 * 1024;
            if (!(grown = realloc(text, capacity))) {
                qm_report_errorf(name, "cannot read the list of files: out of memory");
                break;
            }
            text = grown;
        }
        n = read(fd, text + used, capacity - used - 1);
        /* A signal interrupted the read before it got any data; this is no failure, so it is tried
           again. */
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            qm_report_errorf(name, "cannot read the list of files: %s", strerror(errno));
            break;
        }
        if (n == 0) {
            if (!from_stdin)
                close(fd);
            /* The extra NUL is not counted in the size, so callers can tell where the list's own
               bytes end. */
            text[used] = '\0';
            *size = used;
            return text;
        }
        used += (size_t)n;
    }
    /* Only the failures that broke out of the loop come here. A failed realloc has left the text
       as it was, so it is still to be freed. */
    if (!from_stdin)
        close(fd);
    free(text);
    return NULL;
}

/* Reads paths in turn as input and output and adds each two as a pair. A list of no bytes passes
   here; parse_encode_args refuses it when no pairs came from elsewhere either. */
static int add_list(encode_args *args, const char *name)
{
    /* Room for the pointer is made before the list is read, so that nothing can fail between
       getting the text and handing it to args. */
    char **lists = realloc(args->lists, (args->nb_lists + 1) * sizeof(*lists));
    size_t size, start, item = 0;
    const char *input = NULL;
    char *text;

    if (!lists) {
        qm_report_errorf(name, "cannot read the list of files: out of memory");
        return ENCODE_ARGS_REFUSED;
    }
    args->lists = lists;
    if (!(text = read_list(name, &size)))
        return ENCODE_ARGS_REFUSED;
    /* From here args owns the text, even if an entry is refused below, since pairs already added
       point into it. */
    args->lists[args->nb_lists++] = text;
    for (start = 0; start < size; item++) {
        const char *path = text + start;
        size_t length = strlen(path);
        /* Two NULs in a row, or one at the very start, make an empty path. Skipping it would shift
           every later path between input and output. */
        if (length == 0) {
            qm_report_errorf(name, "path %zu of the list of files is empty", item + 1);
            return ENCODE_ARGS_REFUSED;
        }
        if (!input)
            input = path;
        else if (add_pair(args, input, path) < 0)
            return ENCODE_ARGS_REFUSED;
        else
            input = NULL;
        /* Steps over the path and its NUL. For "a.wav", NUL, "a.mp3", NUL, of size 12, start goes
           0, 6, 12 and the loop ends; without the last NUL the size is 11 and 12 ends it just the
           same. */
        start += length + 1;
    }
    if (input) {
        qm_report_errorf(name, "the list of files ends with an input that has no output");
        return ENCODE_ARGS_REFUSED;
    }
    return 0;
}

/* Reads a whole number from 1 to 100000000; leading zeros do no harm. The entry, counted from 1,
   is only for the message. */
static int parse_chapter_number(const char *list, const char *text, size_t entry, int *number)
{
    long value = 0;
    const char *p = text;

    /* The digit that passes the limit is the last one taken, so the value is at most 1000000009
       and fits even a 32-bit long. The range test below then refuses it. */
    for (; *p >= '0' && *p <= '9' && value <= 100000000; p++)
        value = value * 10 + (*p - '0');
    if (p == text || *p || value < 1 || value > 100000000) {
        qm_report_errorf(list, "entry %zu of the list of chapters: \"%s\" is not a chapter number", entry, text);
        return ENCODE_ARGS_REFUSED;
    }
    *number = (int)value;
    return 0;
}

/* Number, title and output, again and again, the numbers rising. */
static int add_chapter_list(encode_args *args, const char *name)
{
    char **lists = realloc(args->lists, (args->nb_lists + 1) * sizeof(*lists));
    /* The array's capacity need not be kept in args: parse_encode_args refuses a second
       --chapters, so the array is still empty on entry. */
    size_t size, start = 0, item = 0, capacity = 0;
    char *text;

    if (!lists) {
        qm_report_errorf(name, "cannot read the list of chapters: out of memory");
        return ENCODE_ARGS_REFUSED;
    }
    args->lists = lists;
    if (!(text = read_list(name, &size)))
        return ENCODE_ARGS_REFUSED;
    args->lists[args->nb_lists++] = text;
    while (start < size) {
        const char *fields[3];
        chapter_entry *entry;
        for (int f = 0; f < 3; f++) {
            /* Only the offset tells that the list has ended. An empty field cannot, because an
               empty title is allowed. */
            if (start >= size) {
                qm_report_errorf(name, "the list of chapters ends in the middle of entry %zu: each has a "
                                       "number, a title and an output", item + 1);
                return ENCODE_ARGS_REFUSED;
            }
            fields[f] = text + start;
            start += strlen(fields[f]) + 1;
        }
        if (args->nb_chapters == capacity) {
            chapter_entry *grown;
            capacity = capacity ? capacity * 2 : 64;
            if (!(grown = realloc(args->chapters, capacity * sizeof(*grown)))) {
                qm_report_errorf(name, "cannot hold the list of chapters: out of memory");
                return ENCODE_ARGS_REFUSED;
            }
            args->chapters = grown;
        }
        /* The entry is filled in place but counts only when nb_chapters is raised at the end of
           the loop, after its number and output have passed. */
        entry = &args->chapters[args->nb_chapters];
        item++;
        if (parse_chapter_number(name, fields[0], item, &entry->number) < 0)
            return ENCODE_ARGS_REFUSED;
        /* entry[-1] is the chapter before, which exists once one has been counted. Equal numbers
           are refused too, so no chapter is listed twice. */
        if (args->nb_chapters && entry->number <= entry[-1].number) {
            qm_report_errorf(name, "entry %zu of the list of chapters: chapter %d does not come after "
                                   "chapter %d", item, entry->number, entry[-1].number);
            return ENCODE_ARGS_REFUSED;
        }
        if (!fields[2][0]) {
            qm_report_errorf(name, "entry %zu of the list of chapters has no output", item);
            return ENCODE_ARGS_REFUSED;
        }
        entry->title = fields[1];
        entry->output = fields[2];
        args->nb_chapters++;
    }
    /* An empty list must not pass: parse_encode_args takes nb_chapters of zero to mean that
       --chapters was not given. */
    if (!args->nb_chapters) {
        qm_report_errorf(name, "the list of chapters is empty");
        return ENCODE_ARGS_REFUSED;
    }
    return 0;
}

/* The chapters' files are cut from one stream of samples, in the format of
 * the first one's encoder. */
static int check_chapter_outputs(const encode_args *args)
{
    /* Needs at least one chapter, which add_chapter_list ensures. */
    const output_kind *first = output_kind_of(args->chapters[0].output);

    for (size_t i = 1; i < args->nb_chapters; i++) {
        const output_kind *kind = output_kind_of(args->chapters[i].output);
        /* Encoders are compared, not extensions, so .aac and .m4a may be mixed while .mp3 and .m4a
           may not. Outputs of an unknown extension are passed over, here and in check_settings. */
        if (kind && first && strcmp(kind->encoder, first->encoder)) {
            qm_report_errorf("--chapters", "the chapters' outputs must all be MP3 or all be AAC: \"%s\" "
                                           "and \"%s\" are not", args->chapters[0].output, args->chapters[i].output);
            return ENCODE_ARGS_REFUSED;
        }
    }
    return 0;
}

/* An option that a pair's format cannot honour refuses the whole run: it is
 * a mistake in the command, not in a file. */
static int check_settings(const encode_args *args)
{
    const encode_settings *s = &args->settings;

    if (s->bit_rate && s->has_quality) {
        qm_report_errorf("-b:a", "cannot go with -q:a: an MP3 has either a constant bit rate "
                                 "or a VBR quality");
        return ENCODE_ARGS_REFUSED;
    }
    /* One index runs through the pairs' outputs and then the chapters': with two pairs, i = 2
       would be chapter entry 0. */
    for (size_t i = 0; i < args->nb_pairs + args->nb_chapters; i++) {
        const char *output = i < args->nb_pairs ? args->paths[2 * i + 1] : args->chapters[i - args->nb_pairs].output;
        const output_kind *kind = output_kind_of(output);
        const int mp3 = kind && !strcmp(kind->encoder, "libmp3lame");
        /* The input's sample rate is not known yet, so the rate is tried at 48 kHz, against the
           MPEG-1 list. 144k, which only the list for lower sample rates has, is refused here. */
        if (mp3 && !mp3_rate_allows(48000, s->bit_rate)) {
            qm_report_errorf("-b:a", "MP3 has no bit rate of %.15g kbit/s: it takes 32k, 40k, 48k, "
                                     "56k, 64k, 80k, 96k, 112k, 128k, 160k, 192k, 224k, 256k or 320k",
                             (double)s->bit_rate / 1000.0);
            return ENCODE_ARGS_REFUSED;
        }
        if (kind && !mp3 && s->has_quality) {
            qm_report_errorf("-q:a", "an AAC output has no VBR quality: give its bit rate with -b:a");
            return ENCODE_ARGS_REFUSED;
        }
    }
    return 0;
}

/* Returns ENCODE_ARGS_RUN, ENCODE_ARGS_HELP or ENCODE_ARGS_REFUSED. Whatever it returns, args may
   hold memory that free_encode_args has to release. */
int parse_encode_args(int argc, char **argv, encode_args *args)
{
    /* Half a pair waits here until its other half comes. At most one of the two is set at a time. */
    const char *pending_input = NULL, *pending_output = NULL;
    int has_bit_rate = 0;

    /* Must come before any return: free_encode_args relies on null pointers and zero counts for
       what was never filled in. */
    memset(args, 0, sizeof(*args));
    for (int i = 1; i < argc; i++) {
        const char *option = argv[i];
        const char *value = i + 1 < argc ? argv[i + 1] : NULL;
        int ret = 0;

        /* Help wins over whatever follows it, but a mistake before it is refused first. */
        if (!strcmp(option, "--help") || !strcmp(option, "-h"))
            return ENCODE_ARGS_HELP;
        if (!strcmp(option, "--no-loudness")) {
            args->settings.no_loudness = 1;
            continue;
        }
        /* Tested before the value is looked for, so that an unknown last option is named as
           unknown and not as lacking a value. A path without -i or -y ends here too. */
        if (strcmp(option, "-i") && strcmp(option, "-y") && strcmp(option, "--batch") &&
            strcmp(option, "-b:a") && strcmp(option, "-q:a") && strcmp(option, "--tags-from") &&
            strcmp(option, "--chapters"))
            return refuse_usage("not an option this program takes", option);
        if (!value)
            return refuse_usage("a value must follow", option);
        /* The item after an option is its value, whatever it starts with:
         * a path may begin with a dash. */
        i++;
        if (!strcmp(option, "-i") || !strcmp(option, "-y")) {
            const int is_input = option[1] == 'i';
            /* Lets -i and -y share the code in either order. For "-i a -y b", a waits in
               pending_input; at -y that is the other half, so the pair (a, b) is added and the
               slot is emptied. "-i a -i b" finds its own slot taken and is refused. */
            const char **mine = is_input ? &pending_input : &pending_output;
            const char **other = is_input ? &pending_output : &pending_input;
            if (*mine)
                return refuse_usage("each input needs its own output", option);
            if (*other) {
                ret = is_input ? add_pair(args, value, *other) : add_pair(args, *other, value);
                *other = NULL;
            } else {
                *mine = value;
            }
        } else if (!strcmp(option, "--batch")) {
            /* A list between an input and its output would split that pair, so it is refused. */
            if (pending_input || pending_output)
                return refuse_usage("each input needs its own output", pending_input ? "-i" : "-y");
            ret = add_list(args, value);
            /* Set even when the list holds a single pair. */
            args->batch = 1;
        } else if (!strcmp(option, "--chapters")) {
            if (args->nb_chapters)
                return refuse_usage("given twice", option);
            ret = add_chapter_list(args, value);
        } else if (!strcmp(option, "--tags-from")) {
            if (args->settings.tags_from)
                return refuse_usage("given twice", option);
            args->settings.tags_from = value;
        } else if (!strcmp(option, "-b:a")) {
            if (has_bit_rate)
                return refuse_usage("given twice", option);
            has_bit_rate = 1;
            ret = parse_bit_rate(value, &args->settings);
        } else {
            if (args->settings.has_quality)
                return refuse_usage("given twice", option);
            ret = parse_quality(value, &args->settings);
        }
        if (ret < 0)
            return ret;
    }
    /* This branch returns before the test of --tags-from against a batch, so that option may go
       with --chapters: all the outputs come from one source. */
    if (args->nb_chapters) {
        /* The chapters are the outputs: one input, and nothing else to do. */
        if (args->batch || args->nb_pairs || pending_output || !pending_input)
            return refuse_usage("takes one input (-i) and no other output (-y or --batch)", "--chapters");
        args->chapters_input = pending_input;
        args->batch = 1;
        /* The second check runs only if the first passes, so one mistake gives one message. */
        return check_chapter_outputs(args) < 0 || check_settings(args) < 0 ? ENCODE_ARGS_REFUSED
                                                                            : ENCODE_ARGS_RUN;
    }
    if (pending_input || pending_output)
        return refuse_usage("each input needs its own output", pending_input ? "-i" : "-y");
    if (args->nb_pairs == 0)
        return refuse_usage(args->batch ? "the list of files is empty" : "no files given", NULL);
    if (args->nb_pairs > 1)
        args->batch = 1;
    /* Each file of a batch is its own source; one source for them all would
     * give every output the same tags. */
    if (args->batch && args->settings.tags_from)
        return refuse_usage("takes a single input, not a batch", "--tags-from");
    return check_settings(args) < 0 ? ENCODE_ARGS_REFUSED : ENCODE_ARGS_RUN;
}

/* Works after a refused command line as well as a good one. The list texts go too, so paths and
   titles taken from args must not be used afterwards; strings from argv are not freed. */
void free_encode_args(encode_args *args)
{
    for (size_t i = 0; i < args->nb_lists; i++)
        free(args->lists[i]);
    free(args->lists);
    free(args->paths);
    free(args->chapters);
    /* Zeroed again, so that a second call finds nothing to free. */
    memset(args, 0, sizeof(*args));
}
