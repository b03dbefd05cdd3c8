// The playback library: one output device, any number of WAV streams, and an
// SDL audio callback that mixes the playing ones.
//
// The device is open only while a stream plays. SDL's audio thread wakes for
// every buffer even when the device is paused, so an idle library closes the
// device instead and reopens it on the next play; BASS_Init opens it once to
// prove that there is one.
//
// Thread model: the callback runs on SDL's audio thread with the device lock
// held, so every change to the stream table or to a stream's state is made
// under SDL_LockAudioDevice while the device is open. A mutex serialises the
// six functions among themselves and with the closer, a thread of ours that
// sleeps until the last stream stops and then closes the device; the audio
// thread cannot close its own device. Asking for a stream's position or
// state leaves the device alone, so that a caller that polls never cuts the
// silence that lets the end of a stream be heard. Files are opened and closed outside the
// device lock, so a slow disk delays the caller and not the sound.
#include "codecs/Bass.h"
#include "components/playback/wav_stream.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

#ifdef AACCODEC1_WRONG_VERSION
// A stand-in for an outdated library, so the program's start-up checks can be
// tested: another version, and a device that never opens.
constexpr DWORD VersionHigh = 0x0203;
constexpr bool NeverInitialise = true;
#else
constexpr DWORD VersionHigh = BASS_VERSION_EXPECTED;
constexpr bool NeverInitialise = false;
#endif
constexpr DWORD VersionLow = 0x0100;

// About 46 ms at 44.1 kHz: short enough for Stop to be prompt, long enough
// that reading from disk in the callback does not starve the device.
constexpr Uint16 DeviceBufferFrames = 2048;
constexpr Uint8 DeviceChannels = 2;
constexpr DWORD MaxOutputRate = 384000;
// Silent buffers that follow the natural end of the last stream before the
// device closes, so that its final frames, still on their way through the
// sound system, are heard in full.
constexpr int ClosingSilenceBuffers = 8;
// Far beyond any recording (some 3000 years) and well inside a QWORD of bytes
// at any rate and frame size.
constexpr double MaxSeconds = 1e11;

void report(const char *what, const std::string &why)
{
    std::fprintf(stderr, "aaccodec1.dll: %s: %s\n", what, why.c_str());
}

// Holds the device lock while the device is open; with the device closed
// there is no audio thread to keep out.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device)
        : m_device(device)
    {
        if (m_device)
            SDL_LockAudioDevice(m_device);
    }
    ~DeviceLock()
    {
        if (m_device)
            SDL_UnlockAudioDevice(m_device);
    }

    DeviceLock(const DeviceLock &) = delete;
    DeviceLock &operator=(const DeviceLock &) = delete;

private:
    SDL_AudioDeviceID m_device;
};

class Player {
public:
    ~Player() { shut_down(); }

    bool init(int device_index, DWORD freq);
    HSTREAM create(const char *path);
    bool play(HSTREAM handle, bool restart);
    bool stop(HSTREAM handle);
    bool free(HSTREAM handle);
    QWORD length(HSTREAM handle);
    QWORD position(HSTREAM handle);
    bool set_position(HSTREAM handle, QWORD bytes);
    DWORD state(HSTREAM handle);
    double seconds(HSTREAM handle, QWORD bytes);
    QWORD bytes(HSTREAM handle, double seconds);
    bool set_attribute(HSTREAM handle, DWORD attribute, float value);
    bool get_attribute(HSTREAM handle, DWORD attribute, float *value);

private:
    static void SDLCALL audio_callback(void *userdata, Uint8 *out, int len);
    void mix(float *out, int frames);
    HSTREAM take_handle();
    // Runs action on the stream's table entry under the device lock, then
    // lets the device go if nothing plays any more; false if the handle is
    // unknown. Runs with m_mutex held.
    template<typename Action>
    bool with_entry(HSTREAM handle, Action action);
    // Runs look on the stream under the device lock and returns its result,
    // or fallback if the handle is unknown; changes nothing else. Takes
    // m_mutex.
    template<typename Result, typename Look>
    Result inspect(HSTREAM handle, Result fallback, Look look);
    bool any_playing() const;
    // These three run with m_mutex held.
    bool open_device(const SDL_AudioSpec &wanted);
    void close_device();
    void close_device_if_idle();
    // Wakes the closer; safe on the audio thread.
    void request_close();
    void run_closer();
    void shut_down();

    std::mutex m_mutex;
    bool m_initialised = false;
    SDL_AudioDeviceID m_device = 0;
    SDL_AudioSpec m_spec {};
    HSTREAM m_last_handle = BASS_MIN_STREAM_HANDLE - 1;
    // Buffers mixed since the last stream stopped; under the device lock.
    int m_silent_buffers = 0;
    // Guarded by the device lock while the device is open: the audio
    // callback walks it.
    std::map<HSTREAM, std::unique_ptr<WavStream>> m_streams;

    std::thread m_closer;
    std::mutex m_closer_mutex;
    std::condition_variable m_closer_wake;
    bool m_close_requested = false;
    bool m_quitting = false;
};

bool Player::init(int device_index, DWORD freq)
{
    std::lock_guard guard(m_mutex);
    if (NeverInitialise) {
        report("init", "this build never opens a device");
        return false;
    }
    // A second call would have to reopen the device under the streams that
    // play on it; it fails instead and leaves everything as it is.
    if (m_initialised) {
        report("init", "already initialised");
        return false;
    }
    if (device_index != BASS_DEFAULT_DEVICE) {
        report("init", "only the default output device (-1) is supported");
        return false;
    }
    if (freq == 0 || freq > MaxOutputRate) {
        report("init", "unsupported output rate " + std::to_string(freq));
        return false;
    }
    // SDL would otherwise catch SIGINT and SIGTERM for the whole process,
    // and a host without handlers of its own would no longer end on them.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report("init", std::string("no audio output: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted {};
    wanted.freq = static_cast<int>(freq);
    wanted.format = AUDIO_F32SYS;
    wanted.channels = DeviceChannels;
    wanted.samples = DeviceBufferFrames;
    wanted.callback = audio_callback;
    wanted.userdata = this;
    if (!open_device(wanted)) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    close_device();
    m_initialised = true;
    m_closer = std::thread(&Player::run_closer, this);
    return true;
}

bool Player::open_device(const SDL_AudioSpec &wanted)
{
    // No changes allowed: SDL converts our format to whatever the hardware
    // takes, so every stream made for m_spec fits every later opening.
    SDL_AudioSpec obtained {};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!m_device) {
        report("device", std::string("can't open the default output device: ") + SDL_GetError());
        return false;
    }
    m_spec = obtained;
    return true;
}

void Player::close_device()
{
    // Closing waits for the audio thread to finish its buffer, so this
    // must not hold the device lock.
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
}

HSTREAM Player::create(const char *path)
{
    std::lock_guard guard(m_mutex);
    if (!m_initialised) {
        report("open", "the library is not initialised");
        return 0;
    }
    std::string error;
    std::unique_ptr<WavStream> stream = WavStream::open(path, m_spec, error);
    if (!stream) {
        report(path, error);
        return 0;
    }
    const HSTREAM handle = take_handle();
    DeviceLock lock(m_device);
    m_streams.emplace(handle, std::move(stream));
    return handle;
}

HSTREAM Player::take_handle()
{
    // Handles count up and are not reused until the count wraps, so a stale
    // handle of a freed stream does not reach a newer one.
    do {
        m_last_handle = m_last_handle == UINT32_MAX ? BASS_MIN_STREAM_HANDLE : m_last_handle + 1;
    } while (m_streams.count(m_last_handle));
    return m_last_handle;
}

template<typename Action>
bool Player::with_entry(HSTREAM handle, Action action)
{
    if (!m_initialised)
        return false;
    DeviceLock lock(m_device);
    const auto found = m_streams.find(handle);
    if (found == m_streams.end())
        return false;
    action(found);
    if (m_device && !any_playing()) {
        // Silent at once; the closer lets the device go soon after.
        SDL_PauseAudioDevice(m_device, 1);
        request_close();
    }
    return true;
}

template<typename Result, typename Look>
Result Player::inspect(HSTREAM handle, Result fallback, Look look)
{
    std::lock_guard guard(m_mutex);
    if (!m_initialised)
        return fallback;
    DeviceLock lock(m_device);
    const auto found = m_streams.find(handle);
    return found == m_streams.end() ? fallback : look(*found->second);
}

bool Player::any_playing() const
{
    return std::any_of(m_streams.begin(), m_streams.end(), [](const auto &entry) { return entry.second->playing; });
}

bool Player::play(HSTREAM handle, bool restart)
{
    std::lock_guard guard(m_mutex);
    if (!m_initialised || !m_streams.count(handle))
        return false;
    if (!m_device) {
        SDL_AudioSpec wanted = m_spec;
        wanted.callback = audio_callback;
        wanted.userdata = this;
        if (!open_device(wanted))
            return false;
    }
    with_entry(handle, [this, restart](auto found) {
        WavStream &stream = *found->second;
        if (restart || stream.ended)
            stream.rewind();
        stream.playing = true;
        stream.paused = false;
        stream.stalled = false;
        m_silent_buffers = 0;
    });
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

bool Player::stop(HSTREAM handle)
{
    std::lock_guard guard(m_mutex);
    return with_entry(handle, [](auto found) {
        WavStream &stream = *found->second;
        stream.paused = stream.playing || stream.paused;
        stream.playing = false;
        stream.stalled = false;
    });
}

bool Player::free(HSTREAM handle)
{
    // Declared first so that the file is closed last, after the locks are
    // let go and the callback can no longer see the stream.
    std::unique_ptr<WavStream> released;
    std::lock_guard guard(m_mutex);
    return with_entry(handle, [&](auto found) {
        released = std::move(found->second);
        m_streams.erase(found);
    });
}

QWORD Player::length(HSTREAM handle)
{
    return inspect(handle, BASS_NO_POSITION,
                   [](const WavStream &stream) { return QWORD(stream.length_frames()) * stream.frame_bytes(); });
}

QWORD Player::position(HSTREAM handle)
{
    return inspect(handle, BASS_NO_POSITION,
                   [](const WavStream &stream) { return QWORD(stream.position_frame()) * stream.frame_bytes(); });
}

bool Player::set_position(HSTREAM handle, QWORD bytes)
{
    return inspect(handle, false, [bytes](WavStream &stream) {
        const QWORD frame = bytes / stream.frame_bytes();
        stream.seek(static_cast<int64_t>(std::min<QWORD>(frame, INT64_MAX)));
        // Moved while it does not play, it goes on from here on the next
        // Play rather than from the start.
        stream.paused = !stream.playing;
        return true;
    });
}

DWORD Player::state(HSTREAM handle)
{
    return inspect(handle, DWORD { BASS_ACTIVE_STOPPED }, [](const WavStream &stream) -> DWORD {
        if (stream.playing)
            return stream.stalled ? BASS_ACTIVE_STALLED : BASS_ACTIVE_PLAYING;
        return stream.paused ? BASS_ACTIVE_PAUSED : BASS_ACTIVE_STOPPED;
    });
}

double Player::seconds(HSTREAM handle, QWORD bytes)
{
    return inspect(handle, -1.0, [bytes](const WavStream &stream) {
        return bytes == BASS_NO_POSITION ? -1.0 : double(bytes) / stream.frame_bytes() / stream.rate();
    });
}

QWORD Player::bytes(HSTREAM handle, double seconds)
{
    if (!(seconds >= 0 && seconds <= MaxSeconds)) {
        char text[64];
        std::snprintf(text, sizeof text, "no such time in a stream: %g s", seconds);
        report("position", text);
        return BASS_NO_POSITION;
    }
    return inspect(handle, BASS_NO_POSITION, [seconds](const WavStream &stream) {
        return QWORD(std::llround(seconds * stream.rate())) * stream.frame_bytes();
    });
}

bool Player::set_attribute(HSTREAM handle, DWORD attribute, float value)
{
    switch (attribute) {
    case BASS_ATTRIB_VOL:
        // Above 1 the mix would clip, and NaN would fail every comparison.
        if (!(value >= 0.0f && value <= 1.0f)) {
            report("attribute", "no such level: " + std::to_string(value) + " (0 to 1 expected)");
            return false;
        }
        return inspect(handle, false, [value](WavStream &stream) {
            stream.volume = value;
            return true;
        });
    case BASS_ATTRIB_TEMPO:
        if (!(value >= BASS_MIN_TEMPO && value <= BASS_MAX_TEMPO)) {
            report("attribute", "no such tempo: " + std::to_string(value) + " (0.5 to 2 expected)");
            return false;
        }
        return inspect(handle, false, [value](WavStream &stream) {
            stream.set_tempo(value);
            return true;
        });
    default:
        report("attribute", "unknown attribute " + std::to_string(attribute));
        return false;
    }
}

bool Player::get_attribute(HSTREAM handle, DWORD attribute, float *value)
{
    if ((attribute != BASS_ATTRIB_VOL && attribute != BASS_ATTRIB_TEMPO) || !value)
        return false;
    return inspect(handle, false, [attribute, value](const WavStream &stream) {
        *value = attribute == BASS_ATTRIB_VOL ? stream.volume : static_cast<float>(stream.tempo());
        return true;
    });
}

void SDLCALL Player::audio_callback(void *userdata, Uint8 *out, int len)
{
    auto *player = static_cast<Player *>(userdata);
    const int frames = len / static_cast<int>(sizeof(float) * player->m_spec.channels);
    player->mix(reinterpret_cast<float *>(out), frames);
}

void Player::mix(float *out, int frames)
{
    const int samples = frames * m_spec.channels;
    std::fill_n(out, samples, 0.0f);
    bool playing = false;
    for (auto &[handle, stream] : m_streams) {
        if (stream->playing)
            stream->mix_into(out, frames);
        playing = playing || stream->playing;
    }
    for (int i = 0; i < samples; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    if (playing)
        m_silent_buffers = 0;
    else if (++m_silent_buffers >= ClosingSilenceBuffers)
        request_close();
}

void Player::request_close()
{
    {
        std::lock_guard lock(m_closer_mutex);
        m_close_requested = true;
    }
    m_closer_wake.notify_one();
}

void Player::run_closer()
{
    std::unique_lock lock(m_closer_mutex);
    for (;;) {
        m_closer_wake.wait(lock, [this] { return m_close_requested || m_quitting; });
        if (m_quitting)
            return;
        m_close_requested = false;
        lock.unlock();
        {
            std::lock_guard guard(m_mutex);
            close_device_if_idle();
        }
        lock.lock();
    }
}

void Player::close_device_if_idle()
{
    // A play may have come between the request and now.
    if (!m_device)
        return;
    {
        DeviceLock lock(m_device);
        if (any_playing())
            return;
    }
    close_device();
}

void Player::shut_down()
{
    if (m_closer.joinable()) {
        {
            std::lock_guard lock(m_closer_mutex);
            m_quitting = true;
        }
        m_closer_wake.notify_one();
        m_closer.join();
    }
    std::lock_guard guard(m_mutex);
    if (!m_initialised)
        return;
    // Closing waits for the audio thread, so the streams can go afterwards.
    if (m_device)
        close_device();
    m_streams.clear();
    m_initialised = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Destroyed at process exit (or when the library is unloaded), which closes
// the device before any stream it still plays.
Player player;

} // namespace

extern "C" {

DWORD BASS_GetVersion(void)
{
    return (VersionHigh << 16) | VersionLow;
}

BOOL BASS_Init(int device, DWORD freq, DWORD flags, void *win, const void *clsid)
{
    (void)flags;
    (void)win;
    (void)clsid;
    return player.init(device, freq);
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const void *file, QWORD offset, QWORD length, DWORD flags)
{
    (void)flags;
    if (mem) {
        report("open", "streams from memory are not supported");
        return 0;
    }
    if (!file) {
        report("open", "no file name");
        return 0;
    }
    if (offset != 0 || length != 0) {
        report(static_cast<const char *>(file), "only whole files can be played (offset and length must be 0)");
        return 0;
    }
    return player.create(static_cast<const char *>(file));
}

BOOL BASS_ChannelPlay(DWORD handle, BOOL restart)
{
    return player.play(handle, restart != 0);
}

BOOL BASS_ChannelStop(DWORD handle)
{
    return player.stop(handle);
}

BOOL BASS_StreamFree(HSTREAM handle)
{
    return player.free(handle);
}

QWORD BASS_ChannelGetLength(DWORD handle)
{
    return player.length(handle);
}

QWORD BASS_ChannelGetPosition(DWORD handle)
{
    return player.position(handle);
}

BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos)
{
    return player.set_position(handle, pos);
}

DWORD BASS_ChannelIsActive(DWORD handle)
{
    return player.state(handle);
}

double BASS_ChannelBytes2Seconds(DWORD handle, QWORD pos)
{
    return player.seconds(handle, pos);
}

QWORD BASS_ChannelSeconds2Bytes(DWORD handle, double pos)
{
    return player.bytes(handle, pos);
}

BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value)
{
    return player.set_attribute(handle, attrib, value);
}

BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float *value)
{
    return player.get_attribute(handle, attrib, value);
}

} // extern "C"
