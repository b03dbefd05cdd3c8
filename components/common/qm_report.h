/* Messages and process set-up shared by the decoder and the encoder. */
#ifndef QM_REPORT_H
#define QM_REPORT_H

#ifdef __cplusplus
extern "C" {
#endif

/* Makes the process safe to run as a child with pipes: standard descriptors
 * always open, no death by SIGPIPE, temporary output removed on SIGTERM,
 * SIGINT and SIGHUP, and FFmpeg's own messages limited to errors. */
void qm_program_init(const char *program_name);

/* The program name that prefixes every message. */
const char *qm_program_name(void);

/* Prints "<program>: <path>: <what>: <reason>" where the reason is
 * av_strerror's text for an FFmpeg or negated errno code. */
void qm_report_error(const char *path, const char *what, int averror);

/* Prints "<program>: <path>: <formatted text>". */
void qm_report_errorf(const char *path, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

/* Prints "<program>: <path>: warning: <formatted text>". */
void qm_report_warning(const char *path, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

/* Prints a line of progress (the caller ends it with "\n") unless an error
 * has been reported, which must stay the last line. */
void qm_report_progress(const char *format, ...) __attribute__((format(printf, 1, 2)));

/* Remembers the one temporary file that a signal must remove; NULL forgets it. */
void qm_cleanup_register(const char *temp_path);

#ifdef __cplusplus
}
#endif

#endif
