#define _GNU_SOURCE
#include "qm_report.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdint.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>

static const char *program = "aaccodec";

/* What is said of one file. Files converted side by side each have a lane
 * of their own; lane 0 is the process's. A thread reports into the lane it
 * was set to, else into lane 0. */
typedef struct lane {
    /* Set by the first error. From then on only errors are printed, so that
     * the last line of a failed file always says why it failed. Guarded by
     * the lock of stderr, which all threads share. */
    int error_reported;
    char last_error[2048];
    char prefix[64];             /* before each progress line */
    atomic_int library_messages;
    /* The signal handler may only read these; the path is complete before
     * the flag says so. */
    char cleanup_path[PATH_MAX];
    volatile sig_atomic_t cleanup_armed;
} lane;

static lane lanes[QM_REPORT_LANES + 1];
static _Thread_local int current_lane;
static int escape_paths;

#define HERE (&lanes[current_lane])

static void ensure_standard_descriptors(void)
{
    /* A file opened later must never land on 0, 1 or 2, where a message
     * would end up inside the output. */
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            int null_fd = open("/dev/null", O_RDWR);
            if (null_fd >= 0 && null_fd != fd) {
                dup2(null_fd, fd);
                close(null_fd);
            }
        }
    }
}

static void remove_temp_and_die(int sig)
{
    for (int i = 0; i <= QM_REPORT_LANES; i++)
        if (lanes[i].cleanup_armed)
            unlink(lanes[i].cleanup_path);
    signal(sig, SIG_DFL);
    raise(sig);
}

static void install_signal_handlers(void)
{
    static const int fatal_signals[] = { SIGTERM, SIGINT, SIGHUP };
    struct sigaction action;

    memset(&action, 0, sizeof(action));
    action.sa_handler = remove_temp_and_die;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < sizeof(fatal_signals) / sizeof(fatal_signals[0]); i++)
        sigaction(fatal_signals[i], &action, NULL);

    /* The caller may close our standard error early; a write there must fail,
     * not kill us before the output is settled. */
    signal(SIGPIPE, SIG_IGN);
}

static int has_failed(void)
{
    int failed;

    flockfile(stderr);
    failed = HERE->error_reported;
    funlockfile(stderr);
    return failed;
}

/* A damaged file can make FFmpeg complain about every frame; the first few
 * messages say what is wrong, the rest would only bury the progress. */
static const int max_library_messages = 20;

static void log_callback(void *avcl, int level, const char *format, va_list args)
{
    char line[1024];
    int print_prefix = 1;
    int count;
    size_t length;

    if (level > av_log_get_level() || has_failed())
        return;
    count = atomic_fetch_add(&HERE->library_messages, 1);
    if (count > max_library_messages)
        return;
    if (count == max_library_messages) {
        fprintf(stderr, "%s: further messages from FFmpeg are left out\n", program);
        return;
    }
    av_log_format_line2(avcl, level, format, args, line, sizeof(line), &print_prefix);
    length = strlen(line);
    if (length > 0 && line[length - 1] == '\n')
        line[length - 1] = '\0';
    fprintf(stderr, "%s: %s\n", program, line);
}

/* A size stated in a damaged or hostile file must not have a demuxer
 * allocate and clear gigabytes. What a real file needs grows with its size:
 * the largest single need is the index of a long MP4, some tens of bytes
 * for each frame of some hundreds of bytes, and the MP4 muxer's index of
 * the same frames. So no allocation may exceed the largest input, or this
 * floor, which holds the index of a day of audio. */
static const size_t allocation_floor = 256 * 1024 * 1024;
static size_t allocation_limit = allocation_floor;

void qm_program_init(const char *program_name)
{
    program = program_name;
    ensure_standard_descriptors();
    install_signal_handlers();
    av_log_set_level(AV_LOG_ERROR);
    av_log_set_callback(log_callback);
    av_max_alloc(allocation_limit);
}

void qm_allow_allocations_for(const char *input_path)
{
    struct stat st;

    if (stat(input_path, &st) == 0 && (uint64_t)st.st_size > allocation_limit && (uint64_t)st.st_size <= SIZE_MAX) {
        allocation_limit = (size_t)st.st_size;
        av_max_alloc(allocation_limit);
    }
}

const char *qm_program_name(void)
{
    return program;
}

/* Each message goes out in one write, so that lines from the reading thread
 * and progress lines never interleave. */
static void print_message(const char *path, const char *kind, const char *format, va_list args,
                          int is_error)
{
    char text[2048], escaped[1024];
    int n;

    if (escape_paths) {
        qm_escape_text(escaped, sizeof(escaped), path);
        path = escaped;
    }
    n = snprintf(text, sizeof(text), "%s: %s: %s", program, path, kind);
    if (n >= 0 && (size_t)n < sizeof(text))
        vsnprintf(text + n, sizeof(text) - (size_t)n, format, args);
    else
        n = (int)sizeof(text) - 1;
    flockfile(stderr);
    if (is_error || !HERE->error_reported)
        fprintf(stderr, "%s\n", text);
    if (is_error) {
        HERE->error_reported = 1;
        snprintf(HERE->last_error, sizeof(HERE->last_error), "%s", text + n);
    }
    funlockfile(stderr);
}

void qm_report_error(const char *path, const char *what, int averror)
{
    char reason[AV_ERROR_MAX_STRING_SIZE];

    av_strerror(averror, reason, sizeof(reason));
    qm_report_errorf(path, "%s: %s", what, reason);
}

void qm_report_errorf(const char *path, const char *format, ...)
{
    va_list args;

    va_start(args, format);
    print_message(path, "", format, args, 1);
    va_end(args);
}

void qm_report_warning(const char *path, const char *format, ...)
{
    va_list args;

    va_start(args, format);
    print_message(path, "warning: ", format, args, 0);
    va_end(args);
}

void qm_report_next_file(void)
{
    flockfile(stderr);
    HERE->error_reported = 0;
    HERE->last_error[0] = '\0';
    funlockfile(stderr);
    atomic_store(&HERE->library_messages, 0);
}

const char *qm_report_last_error(void)
{
    return HERE->last_error;
}

void qm_report_set_lane(int number)
{
    current_lane = number >= 0 && number <= QM_REPORT_LANES ? number : 0;
}

int qm_report_lane(void)
{
    return current_lane;
}

void qm_report_set_prefix(const char *prefix)
{
    flockfile(stderr);
    snprintf(HERE->prefix, sizeof(HERE->prefix), "%s", prefix ? prefix : "");
    funlockfile(stderr);
}

void qm_report_escape_paths(int on)
{
    escape_paths = on;
}

void qm_escape_text(char *out, size_t size, const char *text)
{
    static const char hex[] = "0123456789ABCDEF";
    size_t used = 0;

    if (size == 0)
        return;
    for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
        char piece[5];
        size_t length = 1;
        piece[0] = (char)*p;
        if (*p == '\\') {
            piece[1] = '\\';
            length = 2;
        } else if (*p < 0x20 || *p == 0x7F) {
            piece[0] = '\\';
            piece[1] = 'x';
            piece[2] = hex[*p >> 4];
            piece[3] = hex[*p & 0xF];
            length = 4;
        }
        if (used + length >= size)
            break;
        memcpy(out + used, piece, length);
        used += length;
    }
    out[used] = '\0';
}

void qm_cleanup_register(const char *temp_path)
{
    lane *l = HERE;

    l->cleanup_armed = 0;
    if (!temp_path || strlen(temp_path) >= sizeof(l->cleanup_path))
        return;
    memcpy(l->cleanup_path, temp_path, strlen(temp_path) + 1);
    l->cleanup_armed = 1;
}

void qm_report_progress(const char *format, ...)
{
    va_list args;

    va_start(args, format);
    flockfile(stderr);
    if (!HERE->error_reported) {
        fputs(HERE->prefix, stderr);
        vfprintf(stderr, format, args);
        fflush(stderr);
    }
    funlockfile(stderr);
    va_end(args);
}
