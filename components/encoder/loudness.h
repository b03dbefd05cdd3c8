/* The loudness of what is encoded, measured as it passes (EBU R128 with
 * libebur128), for the ReplayGain 2.0 track tags. */
#ifndef LOUDNESS_H
#define LOUDNESS_H

#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>

#include "carry_tags.h"

typedef struct qm_meter qm_meter;

/* A meter for frames of this layout, rate and format. Reports its own
 * errors against path. */
int qm_meter_open(qm_meter **meter, int channels, int sample_rate, enum AVSampleFormat format,
                  const char *path);

int qm_meter_add(qm_meter *meter, const AVFrame *frame);

/* The track's gain (to -18 LUFS) and sample peak. Returns 0, or 1 when
 * there is nothing to tell: audio too short or too quiet to measure. */
int qm_meter_result(qm_meter *meter, qm_loudness *loudness);

void qm_meter_free(qm_meter **meter);

#endif
