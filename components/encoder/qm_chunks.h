/* Encoding on every core: the audio is cut into chunks of a fixed number of
 * codec frames, each chunk is encoded by an encoder instance of its own on a
 * worker thread, and the kept packets are handed on in order.
 *
 * Each chunk after the first starts a few frames early (the pre-roll), so
 * that the encoder has settled and the first kept frame overlaps real audio,
 * and runs a few frames past its end (the post-roll), so that the last kept
 * frames see the audio that follows them. Since the pre-roll is a whole number
 * of frames, a chunk encoder's packets line up with those a single encoder
 * would make, and they are kept by their index. The output depends only on
 * the input, the chunk size and the number of threads. An input shorter than
 * two chunks is encoded by one instance, exactly as a single encoder would.
 *
 * Memory is bounded by a few chunk buffers, whatever the input's length. */
#ifndef QM_CHUNKS_H
#define QM_CHUNKS_H

#ifdef __cplusplus
extern "C" {
#endif

#include <libavcodec/avcodec.h>

typedef struct qm_chunks qm_chunks;

/* Hands a packet on; called on the thread that sends the samples. */
typedef int (*qm_chunks_write_fn)(void *opaque, AVPacket *packet);

/* How many encoder instances to run: QUAVERMILL_THREADS if set to a number
 * from 1 to 64, else the cores online, at most 8. */
int qm_chunks_thread_count(void);

/* Starts threads encoders set up like model, an opened encoder whose settings
 * are copied. QUAVERMILL_CHUNK_FRAMES, a knob for tests and benchmarks, sets
 * the chunk size in codec frames. Reports its own errors against path. */
int qm_chunks_open(qm_chunks **chunks, const AVCodecContext *model, int threads,
                   qm_chunks_write_fn write, void *opaque, const char *path);

/* Takes samples in the model's format, rate and layout, in any amount. May
 * write packets, and waits while every chunk buffer is busy. */
int qm_chunks_send(qm_chunks *chunks, const AVFrame *frame);

/* The input has ended: encodes what is left and writes every packet. */
int qm_chunks_finish(qm_chunks *chunks);

/* The same in two steps, so that the caller can go on with other work while
 * the last chunks are encoded: qm_chunks_end hands them to the workers
 * without waiting; then each qm_chunks_write_ready writes the chunks that are
 * done, in order, and returns 1 once every packet is written, 0 while some
 * are still being encoded, or an error code. */
void qm_chunks_end(qm_chunks *chunks);
int qm_chunks_write_ready(qm_chunks *chunks);

/* Stops the threads and frees everything; safe at any point. */
void qm_chunks_free(qm_chunks **chunks);

#ifdef __cplusplus
}
#endif

#endif
