/*
 * Passes frames from one producer thread to one consumer thread through a ring of AVFrames
 * allocated in advance. Put and get move references between the caller's frame and a slot, so the
 * slots are reused and no samples are copied. One mutex guards the ring's position, the flags and
 * the status. The producer ends with finish, the consumer may stop early with close, and free
 * comes after both threads are done with the queue.
 */
#include "qm_frame_queue.h"

#include <errno.h>
#include <pthread.h>

#include <libavutil/error.h>
#include <libavutil/mem.h>

/* A producer that found the queue full sleeps until it is half empty, so
 * that it wakes once for many frames rather than once for each. */
struct qm_frame_queue {
    pthread_mutex_t lock;
    pthread_cond_t not_full;
    pthread_cond_t not_empty;
    AVFrame **slots;
    int capacity;
    int head;            /* next slot to take */
    int count;
    int status;          /* 0 while the producer goes on */
    int closed;
    /* Set while that side is inside its wait, so the other signals only when it is needed. */
    int producer_waiting;
    int consumer_waiting;
};

/* capacity must be at least 1, as slot numbers are taken modulo it. On failure *queue is left as
   it was. */
int qm_frame_queue_alloc(qm_frame_queue **queue, int capacity)
{
    qm_frame_queue *q = av_mallocz(sizeof(*q));

    if (!q || !(q->slots = av_calloc((size_t)capacity, sizeof(*q->slots))))
        goto no_memory;
    q->capacity = capacity;
    for (int i = 0; i < capacity; i++)
        if (!(q->slots[i] = av_frame_alloc()))
            goto no_memory;
    pthread_mutex_init(&q->lock, NULL);
    pthread_cond_init(&q->not_full, NULL);
    pthread_cond_init(&q->not_empty, NULL);
    *queue = q;
    return 0;

no_memory:
    /* The slots start out zeroed, so those not yet filled are NULL and av_frame_free passes over
       them. */
    if (q && q->slots)
        for (int i = 0; i < capacity; i++)
            av_frame_free(&q->slots[i]);
    if (q)
        av_freep(&q->slots);
    av_free(q);
    return AVERROR(ENOMEM);
}

/* When the queue is closed, the frame's data stays with the caller. */
int qm_frame_queue_put(qm_frame_queue *q, AVFrame *frame)
{
    int ret = 0;

    pthread_mutex_lock(&q->lock);
    if (q->count == q->capacity && !q->closed) {
        q->producer_waiting = 1;
        /* With a capacity of 8 the producer stops at 8 frames and goes on at 4. The loop also
           covers wakeups without a signal. */
        while (q->count > q->capacity / 2 && !q->closed)
            pthread_cond_wait(&q->not_full, &q->lock);
        q->producer_waiting = 0;
    }
    if (q->closed) {
        ret = AVERROR_EXIT;
    } else {
        /* The free slot is derived from head and count: with capacity 8, head 6 and count 3 it is
           slot 1. */
        av_frame_move_ref(q->slots[(q->head + q->count) % q->capacity], frame);
        q->count++;
        if (q->consumer_waiting)
            pthread_cond_signal(&q->not_empty);
    }
    pthread_mutex_unlock(&q->lock);
    return ret;
}

/* status must not be 0, or a consumer at an empty queue would go on waiting. */
void qm_frame_queue_finish(qm_frame_queue *q, int status)
{
    pthread_mutex_lock(&q->lock);
    q->status = status;
    pthread_cond_signal(&q->not_empty);
    pthread_mutex_unlock(&q->lock);
}

int qm_frame_queue_get(qm_frame_queue *q, AVFrame *frame)
{
    int ret = 0;

    pthread_mutex_lock(&q->lock);
    q->consumer_waiting = 1;
    while (q->count == 0 && q->status == 0)
        pthread_cond_wait(&q->not_empty, &q->lock);
    q->consumer_waiting = 0;
    /* Frames come before the status, so those queued ahead of an error are still delivered. */
    if (q->count > 0) {
        av_frame_move_ref(frame, q->slots[q->head]);
        q->head = (q->head + 1) % q->capacity;
        q->count--;
        if (q->producer_waiting && q->count <= q->capacity / 2)
            pthread_cond_signal(&q->not_full);
    } else {
        ret = q->status;
    }
    pthread_mutex_unlock(&q->lock);
    return ret;
}

/* Frames still queued are not dropped here; they are released by qm_frame_queue_free. */
void qm_frame_queue_close(qm_frame_queue *q)
{
    pthread_mutex_lock(&q->lock);
    q->closed = 1;
    pthread_cond_signal(&q->not_full);
    pthread_mutex_unlock(&q->lock);
}

void qm_frame_queue_free(qm_frame_queue **queue)
{
    qm_frame_queue *q = *queue;

    if (!q)
        return;
    for (int i = 0; i < q->capacity; i++)
        av_frame_free(&q->slots[i]);
    av_freep(&q->slots);
    pthread_cond_destroy(&q->not_full);
    pthread_cond_destroy(&q->not_empty);
    pthread_mutex_destroy(&q->lock);
    av_freep(queue);
}
