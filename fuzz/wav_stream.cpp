// The playback library's WAV reader over any bytes: open, play a few device
// buffers, go back to the start, play again, close. The first byte picks the
// device's rate and channels, so that large resampling factors both ways are
// tried; the rest is the file. Properties: no crash, no read or write out of
// bounds, every sample handed to the device is a number, and positions stay
// within the stream.
//
// With bit 0x40 of the first byte, the file changes under the stream as a
// writer's growing WAV does: the next two bytes (little-endian) give the
// length of the file as first opened, the rest is written over its start
// after a few buffers and a seek, and playing goes on.
#include "components/playback/wav_stream.h"
#include "fuzz/fuzz_check.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int DeviceRates[] = { 44100, 48000, 8000, 96000, 192000, 384000, 22050, 11025 };
constexpr Uint16 DeviceBufferFrames = 2048;
constexpr int BuffersPlayed = 16;

// Plays up to BuffersPlayed buffers; the mix only adds, so a silent start
// shows what the stream gave.
void play_some(WavStream &stream, const SDL_AudioSpec &device)
{
    std::vector<float> mix(static_cast<size_t>(device.samples) * device.channels);
    stream.playing = true;
    for (int i = 0; i < BuffersPlayed && !stream.ended; ++i) {
        const int64_t position = stream.position_frame();
        FUZZ_CHECK(position >= 0, "a position before the start");
        FUZZ_CHECK(stream.growing() || position <= stream.length_frames(), "a position after the end");
        std::fill(mix.begin(), mix.end(), 0.0f);
        stream.mix_into(mix.data(), device.samples);
        for (const float sample : mix)
            FUZZ_CHECK(std::isfinite(sample), "a sample that is not a number reached the device");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    SDL_AudioSpec device {};
    device.freq = DeviceRates[data[0] % std::size(DeviceRates)];
    device.channels = (data[0] & 0x80) ? 1 : 2;
    device.format = AUDIO_F32SYS;
    device.samples = DeviceBufferFrames;

    // An unnamed file in memory, opened by its /proc name as the library
    // opens a path.
    const bool changes = (data[0] & 0x40) && size >= 3;
    const uint8_t *file = data + (changes ? 3 : 1);
    const size_t file_size = size - (changes ? 3 : 1);
    const size_t first_size = changes ? std::min<size_t>(file_size, data[1] | data[2] << 8) : file_size;

    const int fd = memfd_create("fuzz.wav", 0);
    FUZZ_CHECK(fd >= 0, "memfd_create failed");
    FUZZ_CHECK(write(fd, file, first_size) == static_cast<ssize_t>(first_size), "can't write the input");
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    std::string error;
    if (std::unique_ptr<WavStream> stream = WavStream::open(path.c_str(), device, error)) {
        play_some(*stream, device);
        if (changes) {
            const size_t rest = file_size - first_size;
            FUZZ_CHECK(pwrite(fd, file + first_size, rest, 0) == static_cast<ssize_t>(rest), "can't change the input");
            const int64_t sought = stream->seek(stream->length_frames() / 2);
            FUZZ_CHECK(sought >= 0 && sought <= stream->length_frames(), "a seek outside the stream");
            play_some(*stream, device);
        }
        stream->rewind();
        play_some(*stream, device);
    }
    close(fd);
    return 0;
}
