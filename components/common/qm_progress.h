/* The lines that tell the window how far a job has got, on standard error:
 *
 *     Duration: 00:09:12.45
 *     size=     348kB time=00:00:12.34 bitrate= 231.0kbits/s speed=40.1x
 *
 * The duration comes once, before the first progress line, and only when the
 * input's length is known. time= is the position reached in the input, which
 * only grows and ends at (about) the duration. Each line ends in "\n". After
 * an error has been reported no further progress line is printed, so that
 * the error stays the last line. */
#ifndef QM_PROGRESS_H
#define QM_PROGRESS_H

#ifdef __cplusplus
extern "C" {
#endif

#include <stddef.h>
#include <stdint.h>

typedef struct qm_progress {
    int64_t start_ns;   /* when the work began, for the speed */
    int64_t last_ns;    /* when the last line was printed */
} qm_progress;

/* Writes "HH:MM:SS.cc" for a count of hundredths of a second. */
void qm_format_centis(char *text, size_t size, int64_t centis);

/* Prints the "Duration:" line for a length in microseconds; prints nothing
 * for an unknown (negative or AV_NOPTS_VALUE) length. */
void qm_progress_print_duration(int64_t duration_us);

/* Starts the clock of the speed and of the interval between lines. */
void qm_progress_start(qm_progress *p);

/* True, and the interval starts anew, when half a second has passed since
 * the last line. */
int qm_progress_due(qm_progress *p);

/* Prints a progress line: bytes written so far and the position reached,
 * samples at rate. */
void qm_progress_print(const qm_progress *p, uint64_t bytes, int64_t samples, int rate);

/* Prints a line if one is due. */
void qm_progress_update(qm_progress *p, uint64_t bytes, int64_t samples, int rate);

#ifdef __cplusplus
}
#endif

#endif
