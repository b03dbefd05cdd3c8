#include "components/playback/wav_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

namespace {

// File frames read from disk at a time; small so that a stream never holds
// much more than one device buffer ahead.
constexpr int ReadChunkFrames = 1024;
constexpr int MaxChannels = 8;
// The range of rates that real recordings use, telephony to studio masters.
// Outside it a header is damaged or hostile, and the resampler's buffers
// would grow with the ratio between the file's rate and the device's.
constexpr int MinFileRate = 1000;
constexpr int MaxFileRate = 768000;
// Frames read beyond what the device needs, so that the resampler, which
// holds some back, still gives out a whole chunk after one read.
constexpr int ResamplerMarginFrames = 16;

bool is_wav_container(int format)
{
    const int container = format & SF_FORMAT_TYPEMASK;
    return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX || container == SF_FORMAT_RF64;
}

bool is_supported_encoding(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
        return true;
    default:
        return false;
    }
}

// Says what is wrong with an opened file's format, or returns null.
const char *format_problem(const SF_INFO &info)
{
    if (!is_wav_container(info.format))
        return "not a WAV file";
    if (!is_supported_encoding(info.format))
        return "unsupported sample encoding (PCM of 8, 16, 24 or 32 bits or 32-bit float expected)";
    if (info.channels < 1 || info.channels > MaxChannels)
        return "unsupported number of channels (1 to 8 expected)";
    if (info.samplerate < MinFileRate || info.samplerate > MaxFileRate)
        return "unsupported sample rate (1000 to 768000 Hz expected)";
    return nullptr;
}

} // namespace

std::unique_ptr<WavStream> WavStream::open(const char *path, const SDL_AudioSpec &device, std::string &error)
{
    // Opening a named pipe or a device for reading could wait forever.
    std::error_code status_error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path), status_error)) {
        error = status_error ? status_error.message() : "not a regular file";
        return nullptr;
    }
    SF_INFO info {};
    SNDFILE *file = sf_open(path, SFM_READ, &info);
    if (!file) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (const char *problem = format_problem(info)) {
        error = problem;
        sf_close(file);
        return nullptr;
    }
    SDL_AudioStream *converter = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(info.channels), info.samplerate,
                                                    AUDIO_F32SYS, device.channels, device.freq);
    if (!converter) {
        error = std::string("can't convert to the device's format: ") + SDL_GetError();
        sf_close(file);
        return nullptr;
    }
    return std::unique_ptr<WavStream>(new WavStream(file, info, converter, device));
}

WavStream::WavStream(SNDFILE *file, const SF_INFO &info, SDL_AudioStream *converter, const SDL_AudioSpec &device)
    : m_file(file)
    , m_info(info)
    , m_converter(converter)
    , m_device_channels(device.channels)
    , m_device_rate(device.freq)
    , m_resampling(info.samplerate != device.freq)
    , m_read_buffer(static_cast<size_t>(ReadChunkFrames) * info.channels)
    , m_converted(static_cast<size_t>(device.samples) * device.channels)
{
}

WavStream::~WavStream()
{
    SDL_FreeAudioStream(m_converter);
    sf_close(m_file);
}

void WavStream::rewind()
{
    sf_seek(m_file, 0, SEEK_SET);
    SDL_AudioStreamClear(m_converter);
    m_drained = false;
    ended = false;
}

int WavStream::frames_to_read(int missing_bytes) const
{
    // Only about as many file frames as the missing device frames come from,
    // so that what the converter makes of one read stays near one device
    // buffer even when it resamples by a large factor.
    const int64_t device_frame_bytes = static_cast<int64_t>(m_device_channels) * sizeof(float);
    const int64_t missing_frames = (missing_bytes + device_frame_bytes - 1) / device_frame_bytes;
    const int64_t file_frames = (missing_frames * m_info.samplerate + m_device_rate - 1) / m_device_rate;
    return static_cast<int>(std::clamp<int64_t>(file_frames + ResamplerMarginFrames, 1, ReadChunkFrames));
}

void WavStream::fill(int wanted_bytes)
{
    for (;;) {
        const int available = SDL_AudioStreamAvailable(m_converter);
        if (m_drained || available >= wanted_bytes)
            return;
        const sf_count_t frames = sf_readf_float(m_file, m_read_buffer.data(), frames_to_read(wanted_bytes - available));
        const int bytes = static_cast<int>(frames * m_info.channels * sizeof(float));
        // A read error ends the stream like the end of the file does, so a
        // damaged file plays what it holds and then falls silent.
        if (frames <= 0 || SDL_AudioStreamPut(m_converter, m_read_buffer.data(), bytes) != 0) {
            drain();
            return;
        }
    }
}

void WavStream::drain()
{
    // SDL's resampler holds back the last frames it was given, and its flush
    // lets them out only when its input staging buffer is not empty. That
    // buffer is empty whenever the file's frames fill whole packets, so one
    // silent frame goes in first; otherwise the end of the file goes missing.
    if (m_resampling) {
        const std::vector<float> silent_frame(m_info.channels, 0.0f);
        SDL_AudioStreamPut(m_converter, silent_frame.data(), static_cast<int>(silent_frame.size() * sizeof(float)));
    }
    SDL_AudioStreamFlush(m_converter);
    m_drained = true;
}

void WavStream::mix_into(float *mix, int frames)
{
    const int chunk_frames = static_cast<int>(m_converted.size()) / m_device_channels;
    while (frames > 0 && !ended) {
        const int wanted_bytes = std::min(frames, chunk_frames) * m_device_channels * static_cast<int>(sizeof(float));
        fill(wanted_bytes);
        const int got_bytes = std::max(0, SDL_AudioStreamGet(m_converter, m_converted.data(), wanted_bytes));
        const int got_samples = got_bytes / static_cast<int>(sizeof(float));
        // A float file may hold NaN or infinities; they would spread through
        // the mix and reach the sound system as noise, so they go silent.
        for (int i = 0; i < got_samples; ++i)
            mix[i] += std::isfinite(m_converted[i]) ? m_converted[i] : 0.0f;
        mix += got_samples;
        frames -= got_samples / m_device_channels;
        if (got_bytes < wanted_bytes) {
            // Short only at the end of the file, or if the converter failed;
            // either way the rest of this buffer stays silent.
            if (m_drained) {
                ended = true;
                playing = false;
            }
            break;
        }
    }
}
