#include "mp3_seams.h"

#include <string.h>

#include <libavutil/error.h>
#include <libavutil/common.h>
#include <libavutil/mem.h>


/* Frames held back before they are written, so that a frame whose data does
 * not fit can still get room from a few frames before it. */
static const int held_frames = 8;

static const int bitrates_mpeg1[15] = { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 };
static const int bitrates_mpeg2[15] = { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 };
static const int sample_rates_mpeg1[3] = { 44100, 48000, 32000 };
static const int max_bitrate_index = 14;

typedef struct frame_info {
    int lsf;              /* MPEG-2 or 2.5: one granule, shorter side information */
    int channels;
    int sample_rate;
    int bitrate_index;
    int padding;
    int crc_size;         /* 2 when a CRC follows the header */
    int side_size;
    int head_size;        /* header, CRC and side information */
} frame_info;

static int parse_header(const uint8_t *h, int size, frame_info *fi)
{
    int version, rate_index;

    if (size < 4 || h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return AVERROR_INVALIDDATA;
    version = (h[1] >> 3) & 3;          /* 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5 */
    rate_index = (h[2] >> 2) & 3;
    fi->bitrate_index = h[2] >> 4;
    if (version == 1 || ((h[1] >> 1) & 3) != 1 || rate_index == 3 || fi->bitrate_index == 0 ||
        fi->bitrate_index > max_bitrate_index)
        return AVERROR_INVALIDDATA;
    fi->lsf = version != 3;
    fi->sample_rate = sample_rates_mpeg1[rate_index] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    fi->padding = (h[2] >> 1) & 1;
    fi->channels = (h[3] >> 6) == 3 ? 1 : 2;
    fi->crc_size = (h[1] & 1) ? 0 : 2;
    if (fi->lsf)
        fi->side_size = fi->channels == 1 ? 9 : 17;
    else
        fi->side_size = fi->channels == 1 ? 17 : 32;
    fi->head_size = 4 + fi->crc_size + fi->side_size;
    return size < fi->head_size ? AVERROR_INVALIDDATA : 0;
}

static int frame_size(const frame_info *fi)
{
    const int kbps = (fi->lsf ? bitrates_mpeg2 : bitrates_mpeg1)[fi->bitrate_index];

    return (fi->lsf ? 72 : 144) * kbps * 1000 / fi->sample_rate + fi->padding;
}

static int max_backstep(const frame_info *fi)
{
    return fi->lsf ? 255 : MP3_MAX_BACKSTEP;
}

static unsigned read_bits(const uint8_t *buf, int pos, int count)
{
    unsigned value = 0;

    for (int i = pos; i < pos + count; i++)
        value = value << 1 | ((buf[i >> 3] >> (7 - (i & 7))) & 1);
    return value;
}

static int main_data_begin(const uint8_t *side, const frame_info *fi)
{
    return (int)read_bits(side, 0, fi->lsf ? 8 : 9);
}

static void set_main_data_begin(uint8_t *side, const frame_info *fi, int begin)
{
    if (fi->lsf) {
        side[0] = (uint8_t)begin;
    } else {
        side[0] = (uint8_t)(begin >> 1);
        side[1] = (uint8_t)((side[1] & 0x7F) | (begin & 1) << 7);
    }
}

/* The bytes of main data: the sum of part2_3_length over the granules and
 * channels, rounded up to whole bytes. The side information's layout: after
 * main_data_begin come the private bits and, in MPEG-1, the scale factor
 * selection; then per granule and channel a block of 59 bits (MPEG-1) or 63
 * bits (MPEG-2 and 2.5) that starts with the 12-bit part2_3_length. */
static int main_data_size(const uint8_t *side, const frame_info *fi)
{
    const int granules = fi->lsf ? 1 : 2;
    const int block = fi->lsf ? 63 : 59;
    int pos = fi->lsf ? (fi->channels == 1 ? 9 : 10) : (fi->channels == 1 ? 18 : 20);
    int bits = 0;

    for (int i = 0; i < granules * fi->channels; i++, pos += block)
        bits += (int)read_bits(side, pos, 12);
    return (bits + 7) / 8;
}

/* CRC-16 with polynomial 0x8005 over the header's last two bytes and the
 * side information. */
static void update_crc(uint8_t *frame, const frame_info *fi)
{
    unsigned crc = 0xFFFF;

    if (!fi->crc_size)
        return;
    for (int i = 2; i < fi->head_size; i++) {
        if (i == 4)
            i = 6;
        crc ^= (unsigned)frame[i] << 8;
        for (int bit = 0; bit < 8; bit++)
            crc = (crc & 0x8000) ? (crc << 1) ^ 0x8005 : crc << 1;
    }
    frame[4] = (uint8_t)(crc >> 8);
    frame[5] = (uint8_t)crc;
}

int mp3_unpack(mp3_unpacker *u, const AVPacket *in, AVPacket *out)
{
    frame_info fi;
    const uint8_t *payload;
    int payload_size, begin, size, borrowed, ret;

    if ((ret = parse_header(in->data, in->size, &fi)) < 0 || in->size != frame_size(&fi))
        return AVERROR_INVALIDDATA;
    payload = in->data + fi.head_size;
    payload_size = in->size - fi.head_size;
    begin = main_data_begin(in->data + 4 + fi.crc_size, &fi);
    size = main_data_size(in->data + 4 + fi.crc_size, &fi);
    if (begin > u->reservoir_size || size > begin + payload_size)
        return AVERROR_INVALIDDATA;

    if (out) {
        if ((ret = av_new_packet(out, fi.head_size + size)) < 0 ||
            (ret = av_packet_copy_props(out, in)) < 0)
            return ret;
        borrowed = FFMIN(begin, size);
        memcpy(out->data, in->data, (size_t)fi.head_size);
        memcpy(out->data + fi.head_size, u->reservoir + u->reservoir_size - begin, (size_t)borrowed);
        memcpy(out->data + fi.head_size + borrowed, payload, (size_t)(size - borrowed));
    }

    if (payload_size >= MP3_MAX_BACKSTEP) {
        memcpy(u->reservoir, payload + payload_size - MP3_MAX_BACKSTEP, MP3_MAX_BACKSTEP);
        u->reservoir_size = MP3_MAX_BACKSTEP;
    } else {
        int kept = FFMIN(u->reservoir_size, MP3_MAX_BACKSTEP - payload_size);
        memmove(u->reservoir, u->reservoir + u->reservoir_size - kept, (size_t)kept);
        memcpy(u->reservoir + kept, payload, (size_t)payload_size);
        u->reservoir_size = kept + payload_size;
    }
    return 0;
}

/* A frame waiting to be written, with its place in the joined stream: its
 * payload starts at start and its main data at begin, both counted in bytes
 * of the main data stream (the payloads one after another). */
typedef struct held_frame {
    AVPacket *unpacked;
    frame_info info;      /* bitrate index and padding as laid out */
    int data_size;
    int payload_size;
    int64_t start;
    int64_t begin;
} held_frame;

struct mp3_packer {
    mp3_write_fn write;
    void *opaque;
    held_frame *frames;
    int count;
    int capacity;
    int64_t start;        /* where the first held frame's payload starts */
    int64_t data_end;     /* where the written frames' main data ends */
};

int mp3_packer_alloc(mp3_packer **packer, mp3_write_fn write, void *opaque)
{
    mp3_packer *p = av_mallocz(sizeof(*p));

    if (!p)
        return AVERROR(ENOMEM);
    p->write = write;
    p->opaque = opaque;
    *packer = p;
    return 0;
}

/* Places the main data of frames from..count-1 as early as the reservoir
 * allows. Returns the first frame whose data does not fit into the room
 * before it plus its own payload, or -1 when all fit. */
static int lay_out(mp3_packer *p, int from)
{
    for (int i = from; i < p->count; i++) {
        held_frame *f = &p->frames[i];
        const held_frame *prev = i ? &p->frames[i - 1] : NULL;
        int64_t data_end = prev ? prev->begin + prev->data_size : p->data_end;

        f->start = prev ? prev->start + prev->payload_size : p->start;
        f->begin = FFMAX(data_end, f->start - max_backstep(&f->info));
        if (f->begin + f->data_size > f->start + f->payload_size)
            return i;
    }
    return -1;
}

/* One size up: the padding byte, then the next bitrate. */
static int grow(held_frame *f)
{
    if (!f->info.padding) {
        f->info.padding = 1;
    } else if (f->info.bitrate_index < max_bitrate_index) {
        f->info.bitrate_index++;
        f->info.padding = 0;
    } else {
        return 0;
    }
    f->payload_size = frame_size(&f->info) - f->info.head_size;
    return 1;
}

/* Nothing added later can put data into the first held frame's payload. */
static int first_is_settled(const mp3_packer *p)
{
    const held_frame *first = &p->frames[0], *last = &p->frames[p->count - 1];
    int64_t next_start = last->start + last->payload_size;
    int64_t earliest = FFMAX(last->begin + last->data_size, next_start - max_backstep(&last->info));

    return first->start + first->payload_size <= earliest;
}

static int write_first(mp3_packer *p)
{
    held_frame *f = &p->frames[0];
    const frame_info *fi = &f->info;
    const int64_t end = f->start + f->payload_size;
    AVPacket *out = av_packet_alloc();
    uint8_t *frame;
    int ret = out ? 0 : AVERROR(ENOMEM);

    if (ret < 0 || (ret = av_new_packet(out, fi->head_size + f->payload_size)) < 0 ||
        (ret = av_packet_copy_props(out, f->unpacked)) < 0) {
        av_packet_free(&out);
        return ret;
    }
    frame = out->data;
    memcpy(frame, f->unpacked->data, (size_t)fi->head_size);
    frame[2] = (uint8_t)((frame[2] & 0x0D) | fi->bitrate_index << 4 | fi->padding << 1);
    set_main_data_begin(frame + 4 + fi->crc_size, fi, (int)(f->start - f->begin));
    update_crc(frame, fi);

    /* The payload holds the tail of earlier frames' data, this frame's data,
     * and the head of later frames' data; what is left is stuffing. */
    memset(frame + fi->head_size, 0, (size_t)f->payload_size);
    for (int i = 0; i < p->count && p->frames[i].begin < end; i++) {
        const held_frame *g = &p->frames[i];
        int64_t from = FFMAX(g->begin, f->start), to = FFMIN(g->begin + g->data_size, end);
        if (from < to)
            memcpy(frame + fi->head_size + (from - f->start),
                   g->unpacked->data + g->info.head_size + (from - g->begin), (size_t)(to - from));
    }

    ret = p->write(p->opaque, out);
    av_packet_free(&out);
    p->start = end;
    p->data_end = f->begin + f->data_size;
    av_packet_free(&f->unpacked);
    p->count--;
    memmove(p->frames, p->frames + 1, sizeof(*p->frames) * (size_t)p->count);
    return ret;
}

int mp3_packer_add(mp3_packer *p, AVPacket *unpacked)
{
    held_frame *f;
    int failed, ret;

    if (p->count == p->capacity) {
        int capacity = p->capacity ? p->capacity * 2 : 2 * held_frames;
        held_frame *frames = av_realloc_array(p->frames, (size_t)capacity, sizeof(*frames));
        if (!frames)
            return AVERROR(ENOMEM);
        p->frames = frames;
        p->capacity = capacity;
    }
    f = &p->frames[p->count];
    memset(f, 0, sizeof(*f));
    if ((ret = parse_header(unpacked->data, unpacked->size, &f->info)) < 0)
        return ret;
    if (!(f->unpacked = av_packet_alloc()))
        return AVERROR(ENOMEM);
    av_packet_move_ref(f->unpacked, unpacked);
    f->data_size = f->unpacked->size - f->info.head_size;
    f->payload_size = frame_size(&f->info) - f->info.head_size;
    p->count++;

    /* A frame whose data does not fit grows; if it is already at the highest
     * bitrate, the latest held frame before it that can grow does, which
     * moves its payload, and so room, forward. */
    for (failed = lay_out(p, p->count - 1); failed >= 0; failed = lay_out(p, failed)) {
        while (failed >= 0 && !grow(&p->frames[failed]))
            failed--;
        if (failed < 0)
            return AVERROR_BUG;
    }
    while (p->count > held_frames && first_is_settled(p))
        if ((ret = write_first(p)) < 0)
            return ret;
    return 0;
}

int mp3_packer_flush(mp3_packer *p)
{
    int ret;

    while (p->count > 0)
        if ((ret = write_first(p)) < 0)
            return ret;
    return 0;
}

void mp3_packer_free(mp3_packer **packer)
{
    mp3_packer *p = *packer;

    if (!p)
        return;
    for (int i = 0; i < p->count; i++)
        av_packet_free(&p->frames[i].unpacked);
    av_freep(&p->frames);
    av_freep(packer);
}
