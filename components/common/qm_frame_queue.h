/* A bounded queue of decoded frames between a reading thread and a writing
 * thread, so that decoding overlaps encoding while memory stays flat. */
#ifndef QM_FRAME_QUEUE_H
#define QM_FRAME_QUEUE_H

/* FFmpeg's headers have no C++ guards of their own. */
#ifdef __cplusplus
extern "C" {
#endif

#include <libavutil/frame.h>

typedef struct qm_frame_queue qm_frame_queue;

int qm_frame_queue_alloc(qm_frame_queue **queue, int capacity);

/* Takes over the frame's data, waiting while the queue is full. Returns 0,
 * or AVERROR_EXIT once the consumer has closed the queue. */
int qm_frame_queue_put(qm_frame_queue *queue, AVFrame *frame);

/* The producer's last word: AVERROR_EOF when all went well, else its error. */
void qm_frame_queue_finish(qm_frame_queue *queue, int status);

/* Moves the next frame into frame, waiting while the queue is empty. Returns
 * 0, or the producer's last word once every frame has been taken. */
int qm_frame_queue_get(qm_frame_queue *queue, AVFrame *frame);

/* The consumer gives up; a waiting or later put returns AVERROR_EXIT. */
void qm_frame_queue_close(qm_frame_queue *queue);

void qm_frame_queue_free(qm_frame_queue **queue);

#ifdef __cplusplus
}
#endif

#endif
