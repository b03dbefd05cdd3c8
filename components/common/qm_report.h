/* Messages and process set-up shared by the decoder and the encoder. */
#ifndef QM_REPORT_H
#define QM_REPORT_H

#ifdef __cplusplus
extern "C" {
#endif

#include <stddef.h>

/* Makes the process safe to run as a child with pipes: standard descriptors
 * always open, no death by SIGPIPE, temporary output removed on SIGTERM,
 * SIGINT and SIGHUP, and FFmpeg's own messages limited to errors. */
void qm_program_init(const char *program_name);

/* Raises the limit on a single allocation, which starts at 256 MiB, to the
 * size of this input if it is larger. Called for every input before any is
 * opened, as the limit holds for the whole process. */
void qm_allow_allocations_for(const char *input_path);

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

/* For a run that converts several files, before each next one: forgets the
 * last error, so that the file's progress and warnings are printed again,
 * and gives FFmpeg's messages a fresh allowance. */
void qm_report_next_file(void);

/* The last error's text after "<program>: <path>: ", or "" when none was
 * reported since the start or qm_report_next_file. */
const char *qm_report_last_error(void);

/* With on, the paths in messages are written as qm_escape_text writes them,
 * so that every message is one line whatever a file is called. */
void qm_report_escape_paths(int on);

/* Copies text with each backslash as "\\" and each control character as
 * "\xHH"; other bytes, UTF-8 included, are kept. Cuts it short to fit. */
void qm_escape_text(char *out, size_t size, const char *text);

/* Remembers the temporary file of this thread's lane that a signal must
 * remove; NULL forgets it. */
void qm_cleanup_register(const char *temp_path);

/* Files converted side by side are reported apart, each in a lane of its
 * own, from 1 to QM_REPORT_LANES; lane 0, where every thread starts, is the
 * process's own. A lane has its own last error (and so its own silence of
 * progress after it), its own allowance of FFmpeg's messages, its own
 * temporary file for a signal to remove, and its own prefix before each
 * progress line. The calls above act on the calling thread's lane; a thread
 * that works for a file is set to the file's lane when it starts. */
#define QM_REPORT_LANES 8
void qm_report_set_lane(int number);
int qm_report_lane(void);
void qm_report_set_prefix(const char *prefix);

#ifdef __cplusplus
}
#endif

#endif
