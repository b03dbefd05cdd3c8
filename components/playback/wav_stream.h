// One WAV file that plays from disk: read a chunk at a time with libsndfile
// and converted to the output device's format by an SDL audio stream.
#pragma once

#include <SDL.h>
#include <sndfile.h>

#include <memory>
#include <string>
#include <vector>

class WavStream {
public:
    // Opens path (UTF-8) for a device of the given rate and channels. On
    // failure returns null and says why in error.
    static std::unique_ptr<WavStream> open(const char *path, const SDL_AudioSpec &device, std::string &error);
    ~WavStream();

    WavStream(const WavStream &) = delete;
    WavStream &operator=(const WavStream &) = delete;

    // Goes back to the first frame and forgets what is already converted.
    void rewind();
    // Adds the next frames of this stream to mix: 32-bit float samples with
    // the device's channels and rate. Marks the stream ended once the file
    // is exhausted.
    void mix_into(float *mix, int frames);

    bool playing = false;
    bool ended = false;

private:
    WavStream(SNDFILE *file, const SF_INFO &info, SDL_AudioStream *converter, const SDL_AudioSpec &device);
    // Reads from the file until the converter holds wanted_bytes, or flushes
    // it once the file has no more frames.
    void fill(int wanted_bytes);
    // File frames to read for missing_bytes more of the device's format.
    int frames_to_read(int missing_bytes) const;
    // Lets the converter give out all it still holds once the file is done.
    void drain();

    SNDFILE *m_file;
    SF_INFO m_info;
    SDL_AudioStream *m_converter;
    int m_device_channels;
    int m_device_rate;
    bool m_resampling;
    bool m_drained = false;
    std::vector<float> m_read_buffer;
    std::vector<float> m_converted;
};
