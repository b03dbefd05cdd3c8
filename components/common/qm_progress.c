/*
 * Turns byte and sample counts into text lines for qm_report_progress, at a limited rate.
 * qm_progress_start has to come first, as both the interval and the speed are measured from the
 * times it stores. qm_progress_print leaves last_ns alone, so a line printed directly does not put
 * off the next one due.
 */
#include "qm_progress.h"

#include <stdio.h>
#include <time.h>

#include <libavutil/avutil.h>

#include "qm_report.h"

/* At most two progress lines a second, as the window polls every 500 ms. */
static const int64_t progress_interval_ns = 500 * 1000 * 1000;

/* Monotonic, so that setting the system clock neither stalls the lines nor distorts the speed. */
static int64_t now_ns(void)
{
    struct timespec ts;

    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

void qm_format_centis(char *text, size_t size, int64_t centis)
{
    if (centis < 0)
        centis = 0;
    /* 55245 gives 00:09:12.45. Hours are not wrapped and grow past two digits from 100 on. */
    snprintf(text, size, "%02lld:%02d:%02d.%02d", (long long)(centis / 360000),
             (int)(centis / 6000 % 60), (int)(centis / 100 % 60), (int)(centis % 100));
}

void qm_progress_print_duration(int64_t duration_us)
{
    char text[32];

    if (duration_us == AV_NOPTS_VALUE || duration_us < 0)
        return;
    /* Rounds to the nearest hundredth: 12345678 us becomes 1235, or 00:00:12.35. */
    qm_format_centis(text, sizeof(text), (duration_us + 5000) / 10000);
    qm_report_progress("Duration: %s\n", text);
}

void qm_progress_start(qm_progress *p)
{
    p->start_ns = p->last_ns = now_ns();
}

int qm_progress_due(qm_progress *p)
{
    int64_t now = now_ns();

    if (now - p->last_ns < progress_interval_ns)
        return 0;
    /* Counted from now, so a late call is not followed by a burst of lines. */
    p->last_ns = now;
    return 1;
}

void qm_progress_print(const qm_progress *p, uint64_t bytes, int64_t samples, int rate)
{
    double seconds = rate > 0 ? (double)samples / rate : 0.0;
    double elapsed = (double)(now_ns() - p->start_ns) / 1e9;
    char position[32], bitrate[32], speed[32];

    /* Whole hundredths, counted exactly: the last line of a file of n
     * seconds says n, not a hair less. */
    qm_format_centis(position, sizeof(position), rate > 0 ? samples * 100 / rate : 0);
    if (seconds > 0.0) {
        /* Averaged over the position reached, not the time spent: 30000 bytes for 10 seconds of
           samples give 24.0kbits/s. */
        snprintf(bitrate, sizeof(bitrate), "%6.1fkbits/s", (double)bytes * 8.0 / seconds / 1000.0);
        snprintf(speed, sizeof(speed), "%.3gx", elapsed > 0.0 ? seconds / elapsed : 0.0);
    } else {
        snprintf(bitrate, sizeof(bitrate), "N/A");
        snprintf(speed, sizeof(speed), "N/A");
    }
    qm_report_progress("size=%8llukB time=%s bitrate=%s speed=%s\n",
                       (unsigned long long)(bytes / 1024), position, bitrate, speed);
}

void qm_progress_update(qm_progress *p, uint64_t bytes, int64_t samples, int rate)
{
    if (qm_progress_due(p))
        qm_progress_print(p, bytes, samples, rate);
}
