/*
 * Builds a WAV header in memory, collects samples behind it in one buffer and hands both to a
 * qm_output in large pieces. The header's sizes start as placeholders, because the length is known
 * only at the end, when they are overwritten in place. Opening comes first, then pairs of reserve
 * and commit, then finish and free. Two numbers tie the steps together: data_offset, fixed at
 * opening, locates the size fields, and data_bytes, raised by each commit, supplies their values
 * and decides between plain WAV and RF64.
 */
#include "qm_wav.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include <libavutil/error.h>

#include "qm_report.h"

/* Writes reach the kernel in pieces of this size. */
static const size_t write_buffer_size = 1024 * 1024;

enum {
    wave_format_pcm = 0x0001,
    wave_format_extensible = 0xFFFE,
    bits_per_sample = 16,
    bytes_per_sample = 2,
    ds64_payload_size = 28,   /* RIFF size, data size, sample count, table length */
    riff_size_offset = 4,
    ds64_chunk_offset = 12,
};

/* WAV's speaker bits are FFmpeg's first eighteen native channels. */
static const uint64_t wav_channel_mask_bits = (1u << 18) - 1;

static const uint8_t pcm_subformat_guid[16] = {
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
    0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71,
};

/* The order here is the order of the entries in the LIST chunk. Sizing and writing both walk this
   table, so an added row is covered by both. */
static const struct { const char *key; const char *id; } info_ids[] = {
    { "title", "INAM" }, { "artist", "IART" }, { "album", "IPRD" }, { "date", "ICRD" },
    { "track", "ITRK" }, { "genre", "IGNR" }, { "comment", "ICMT" },
};

/* Each put_ helper advances the caller's pointer past what it wrote and checks no bounds; the
   caller must have made room. */
static void put_tag(uint8_t **p, const char *tag)
{
    memcpy(*p, tag, 4);
    *p += 4;
}

static void put_le16(uint8_t **p, unsigned v)
{
    (*p)[0] = (uint8_t)v;
    (*p)[1] = (uint8_t)(v >> 8);
    *p += 2;
}

static void put_le32(uint8_t **p, uint32_t v)
{
    put_le16(p, v & 0xFFFF);
    put_le16(p, v >> 16);
}

static void put_le64(uint8_t **p, uint64_t v)
{
    put_le32(p, (uint32_t)v);
    put_le32(p, (uint32_t)(v >> 32));
}

static uint32_t channel_mask(const AVChannelLayout *layout)
{
    /* The mask is read only for native order, since the union holds something else for custom
       layouts. A result of 0 leaves the channels without assigned speakers. */
    if (layout->order != AV_CHANNEL_ORDER_NATIVE || (layout->u.mask & ~wav_channel_mask_bits))
        return 0;
    return (uint32_t)layout->u.mask;
}

/* Must count exactly what put_info_chunk writes, as the header's room is reckoned from it. Returns
   0 when no listed tag has text, and then no chunk is written. */
static size_t info_chunk_size(const AVDictionary *tags)
{
    size_t size = 0;

    for (size_t i = 0; i < sizeof(info_ids) / sizeof(info_ids[0]); i++) {
        const AVDictionaryEntry *e = av_dict_get(tags, info_ids[i].key, NULL, 0);
        /* Eight bytes of id and length, then the text with its NUL, rounded up to even: "ab" takes
           3 and a pad byte, "abc" takes 4, so both add 12. */
        if (e && e->value[0])
            size += 8 + ((strlen(e->value) + 2) & ~(size_t)1);
    }
    return size ? size + 12 : 0;
}

static void put_info_chunk(uint8_t **p, const AVDictionary *tags, size_t chunk_size)
{
    if (!chunk_size)
        return;
    put_tag(p, "LIST");
    put_le32(p, (uint32_t)(chunk_size - 8));
    put_tag(p, "INFO");
    for (size_t i = 0; i < sizeof(info_ids) / sizeof(info_ids[0]); i++) {
        const AVDictionaryEntry *e = av_dict_get(tags, info_ids[i].key, NULL, 0);
        size_t length;
        if (!e || !e->value[0])
            continue;
        length = strlen(e->value) + 1;
        put_tag(p, info_ids[i].id);
        /* The length counts the NUL but not the pad byte, which a reader skips by itself. */
        put_le32(p, (uint32_t)length);
        memcpy(*p, e->value, length);
        *p += length;
        if (length & 1)
            *(*p)++ = 0;
    }
}

static void put_format_chunk(uint8_t **p, int sample_rate, int channels, uint32_t mask)
{
    /* More than two channels need the extensible format to say which is which. */
    int extensible = channels > 2;
    unsigned block_align = (unsigned)channels * bytes_per_sample;

    put_tag(p, "fmt ");
    put_le32(p, extensible ? 40 : 16);
    put_le16(p, extensible ? wave_format_extensible : wave_format_pcm);
    put_le16(p, (unsigned)channels);
    put_le32(p, (uint32_t)sample_rate);
    /* Bytes per second: 48000 Hz in stereo gives 48000 * 4 = 192000. */
    put_le32(p, (uint32_t)sample_rate * block_align);
    put_le16(p, block_align);
    put_le16(p, bits_per_sample);
    if (extensible) {
        /* The bytes that follow in this chunk: 2 for the valid bits, 4 for the mask and 16 for the
           GUID. */
        put_le16(p, 22);
        put_le16(p, bits_per_sample);
        put_le32(p, mask);
        memcpy(*p, pcm_subformat_guid, sizeof(pcm_subformat_guid));
        *p += sizeof(pcm_subformat_guid);
    }
}

int qm_wav_open(qm_wav_writer *w, qm_output *out, int sample_rate,
                const AVChannelLayout *layout, const AVDictionary *tags,
                uint64_t plain_limit)
{
    size_t info_size = info_chunk_size(tags);
    /* An upper bound that assumes the 40-byte format chunk. Mono and stereo use 16, so without
       tags their samples begin at 80 rather than 104. */
    size_t header_size = 12 + 8 + ds64_payload_size + 8 + 40 + info_size + 8;
    uint8_t *p;

    /* Clears the buffer pointer too, so qm_wav_free can be called after a failed opening. */
    memset(w, 0, sizeof(*w));
    w->out = out;
    w->channels = layout->nb_channels;
    w->sample_rate = sample_rate;
    w->plain_limit = plain_limit;
    w->capacity = write_buffer_size > header_size ? write_buffer_size : header_size;
    if (!(w->buffer = malloc(w->capacity))) {
        qm_report_error(out->path, "cannot allocate the write buffer", AVERROR(ENOMEM));
        return AVERROR(ENOMEM);
    }

    p = w->buffer;
    put_tag(&p, "RIFF");
    put_le32(&p, 0);
    put_tag(&p, "WAVE");
    /* Room for the ds64 chunk, should the file become RF64. */
    put_tag(&p, "JUNK");
    put_le32(&p, ds64_payload_size);
    memset(p, 0, ds64_payload_size);
    p += ds64_payload_size;
    put_format_chunk(&p, sample_rate, w->channels, channel_mask(layout));
    put_info_chunk(&p, tags, info_size);
    put_tag(&p, "data");
    put_le32(&p, 0);

    w->buffered = (size_t)(p - w->buffer);
    w->data_offset = w->buffered;
    return 0;
}

int qm_wav_flush(qm_wav_writer *w)
{
    int ret = qm_output_write(w->out, w->buffer, w->buffered);

    /* Emptied even when the write failed: the bytes are not kept for another try. */
    w->buffered = 0;
    return ret;
}

/* Must directly follow qm_wav_open, while the whole header is still at the start of the buffer;
   after a flush these offsets would hit samples. */
int qm_wav_start_growing(qm_wav_writer *w)
{
    uint8_t *p = w->buffer + riff_size_offset;

    put_le32(&p, 0xFFFFFFFF);
    p = w->buffer + w->data_offset - 4;
    put_le32(&p, 0xFFFFFFFF);
    return qm_wav_flush(w);
}

/* Leaves the counters alone, so a second reserve without a commit yields the same place. The
   pointer holds only until the next reserve, which may flush or move the buffer. */
int16_t *qm_wav_reserve(qm_wav_writer *w, int nb_samples)
{
    size_t needed = (size_t)nb_samples * (size_t)w->channels * bytes_per_sample;

    if (w->buffered + needed > w->capacity) {
        if (qm_wav_flush(w) < 0)
            return NULL;
        if (needed > w->capacity) {
            uint8_t *bigger = realloc(w->buffer, needed);
            if (!bigger) {
                qm_report_error(w->out->path, "cannot allocate the write buffer", AVERROR(ENOMEM));
                return NULL;
            }
            w->buffer = bigger;
            w->capacity = needed;
        }
    }
    return (int16_t *)(void *)(w->buffer + w->buffered);
}

/* nb_samples may be less than was reserved, as when a resampler gives fewer samples than its
   maximum. */
int qm_wav_commit(qm_wav_writer *w, int nb_samples)
{
    size_t bytes = (size_t)nb_samples * (size_t)w->channels * bytes_per_sample;

    w->buffered += bytes;
    w->data_bytes += bytes;
    return 0;
}

static int patch_plain_sizes(qm_wav_writer *w, uint64_t riff_size)
{
    uint8_t field[4], *p = field;
    int ret;

    put_le32(&p, (uint32_t)riff_size);
    if ((ret = qm_output_write_at(w->out, field, 4, riff_size_offset)) < 0)
        return ret;
    p = field;
    put_le32(&p, (uint32_t)w->data_bytes);
    return qm_output_write_at(w->out, field, 4, w->data_offset - 4);
}

/* The ds64 chunk covers the JUNK chunk exactly, 8 + 28 bytes from offset 12, so no sample has to
   move. */
static int patch_rf64_sizes(qm_wav_writer *w, uint64_t riff_size)
{
    uint8_t head[8], ds64[8 + ds64_payload_size], size_field[4], *p;
    int ret;

    p = head;
    put_tag(&p, "RF64");
    put_le32(&p, 0xFFFFFFFF);
    p = ds64;
    put_tag(&p, "ds64");
    put_le32(&p, ds64_payload_size);
    put_le64(&p, riff_size);
    put_le64(&p, w->data_bytes);
    put_le64(&p, w->data_bytes / ((uint64_t)w->channels * bytes_per_sample));
    put_le32(&p, 0);
    p = size_field;
    put_le32(&p, 0xFFFFFFFF);

    /* "RF64" last: a reader of a growing file takes it for the end. */
    if ((ret = qm_output_write_at(w->out, ds64, sizeof(ds64), ds64_chunk_offset)) < 0 ||
        (ret = qm_output_write_at(w->out, size_field, sizeof(size_field), w->data_offset - 4)) < 0)
        return ret;
    return qm_output_write_at(w->out, head, sizeof(head), 0);
}

int qm_wav_finish(qm_wav_writer *w)
{
    uint64_t riff_size = w->data_offset + w->data_bytes - 8;
    int ret;

    /* The header itself may still be in the buffer, so it must reach the file before its fields
       are patched. */
    if ((ret = qm_wav_flush(w)) < 0)
        return ret;
    /* With samples at 80, the RIFF size is the data plus 72. Under a limit of 4294967295,
       4294967220 bytes of stereo stay plain; one more sample per channel makes 4294967296 and so
       RF64. */
    if (riff_size > w->plain_limit || w->data_bytes > w->plain_limit)
        return patch_rf64_sizes(w, riff_size);
    return patch_plain_sizes(w, riff_size);
}

/* Frees the buffer only, without flushing; the output stays with the caller. Clearing the pointer
   makes a repeated call harmless. */
void qm_wav_free(qm_wav_writer *w)
{
    free(w->buffer);
    w->buffer = NULL;
}
