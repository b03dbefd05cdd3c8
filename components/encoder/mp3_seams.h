/* Joining MP3 frames from several encoder instances into one valid stream.
 *
 * A layer III frame keeps its audio data ("main data") in a byte stream that
 * runs across frames: main_data_begin in the side information says how many
 * bytes before the frame's own payload the data starts, so a frame may borrow
 * room left over by earlier frames (the bit reservoir). Frames cut from
 * separately encoded chunks cannot simply be pasted together: the first kept
 * frame of a chunk may point into a frame that was dropped with the chunk's
 * pre-roll.
 *
 * So every chunk's frames are first unpacked, each into its header, side
 * information and its own main data bytes, and the packer then lays the main
 * data out afresh, frame by frame, into one stream. The main data bytes stay
 * exactly as the chunk's encoder wrote them, so the decoded samples are those
 * of the chunk encoders; only main_data_begin, and where a frame's data does
 * not fit, its bitrate index, change. */
#ifndef MP3_SEAMS_H
#define MP3_SEAMS_H

#ifdef __cplusplus
extern "C" {
#endif

#include <stdint.h>

#include <libavcodec/packet.h>

/* The longest a reservoir reaches back in any MPEG version. */
#define MP3_MAX_BACKSTEP 511

/* Follows one encoder's frames and remembers the bytes that later frames may
 * borrow from. Zeroed it is ready for an encoder's first frame. */
typedef struct mp3_unpacker {
    uint8_t reservoir[MP3_MAX_BACKSTEP];
    int reservoir_size;
} mp3_unpacker;

/* Reads the next frame of the encoder's stream. With out, also gives the frame
 * unpacked: its header, CRC if any and side information, then its main data,
 * with in's timestamps and side data. Returns 0 or AVERROR_INVALIDDATA. */
int mp3_unpack(mp3_unpacker *u, const AVPacket *in, AVPacket *out);

typedef int (*mp3_write_fn)(void *opaque, AVPacket *packet);

typedef struct mp3_packer mp3_packer;

int mp3_packer_alloc(mp3_packer **packer, mp3_write_fn write, void *opaque);

/* Takes an unpacked frame (its data is taken over) and hands every frame
 * whose bytes are settled to write. Returns 0 or an error code. */
int mp3_packer_add(mp3_packer *packer, AVPacket *unpacked);

/* Writes the frames still held back. */
int mp3_packer_flush(mp3_packer *packer);

void mp3_packer_free(mp3_packer **packer);

#ifdef __cplusplus
}
#endif

#endif
