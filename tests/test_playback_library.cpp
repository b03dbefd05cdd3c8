// The playback library "aaccodec1.dll", through the real shared library.
//
// The library's device is opened on SDL's disk driver, which writes every
// buffer it is given, as 32-bit float stereo at 44.1 kHz, to a file. The
// library opens the device only while something plays, and the driver starts
// its file afresh each time, so the tests give it a named pipe instead and
// copy what comes through into one file that only grows. The tests read that
// file back and compare the frames that sound with the frames of WAV fixtures
// they write themselves. Silence is left out of the comparison, so no test
// depends on when a buffer reaches the device.
#include "codecs/Bass.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr DWORD OutputRate = 44100;
// The fastest output the library offers, where a file's rate is furthest
// from the device's.
constexpr DWORD HighestOutputRate = 384000;
constexpr int OutputChannels = 2;
// The disk driver sleeps this long per buffer: several times faster than
// real time, and the device file still grows at a moderate pace.
constexpr const char *DiskWriteDelayMs = "4";
constexpr auto WaitTimeout = std::chrono::seconds(30);
constexpr auto PollInterval = std::chrono::milliseconds(2);
// A fixture long enough that a test can act in the middle of it.
constexpr long LongFixtureFrames = 10 * OutputRate;
// The resampler rounds at both ends of a stream; a few frames either way.
constexpr long ResampledLengthTolerance = 32;

// Where a death test's child finds the folder of the process that started it.
constexpr const char *ScratchEnv = "QM_PLAYBACK_SCRATCH";

// A directory of this process's own, removed at exit. A death test's child
// (this program run again) makes its own inside its parent's, since a child
// that a signal ends cannot remove anything: the parent's removal takes it.
class ScratchDir {
public:
    ScratchDir()
    {
        const char *parent = std::getenv(ScratchEnv);
        const bool child = parent != nullptr && *parent != '\0';
        std::string pattern = ((child ? fs::path(parent) : fs::temp_directory_path()) / "qm-playback-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
            if (!child)
                setenv(ScratchEnv, pattern.c_str(), 1);
        }
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        if (!m_path.empty())
            fs::remove_all(m_path, ignored);
    }
    const fs::path &path() const { return m_path; }

private:
    fs::path m_path;
};

const fs::path &scratch()
{
    static ScratchDir dir;
    return dir.path();
}

// Made at start-up, before any death test starts a child that must find it.
const bool ScratchMade = !scratch().empty();

// Everything the device has been given, one session after another.
fs::path device_file()
{
    return scratch() / "device.raw";
}

// Copies what the disk driver writes into its named pipe to device_file().
// The copy of a session is complete once the driver has closed the pipe.
bool audio_thread_running();

class DeviceTap {
public:
    static DeviceTap &instance()
    {
        static DeviceTap *tap = new DeviceTap; // the copying thread outlives every test
        return *tap;
    }

    const fs::path &pipe() const { return m_pipe; }
    // True while no session is open and everything it wrote is in the file.
    bool idle() const { return m_opened.load() == m_closed.load(); }
    // True once the device is closed and all it wrote is in the file: no
    // audio thread, nothing left in the pipe, and the copy done with it.
    bool settled() const
    {
        if (audio_thread_running())
            return false;
        const int pipe = ::open(m_pipe.c_str(), O_RDONLY | O_NONBLOCK);
        int unread = 0;
        const bool empty = pipe >= 0 && ::ioctl(pipe, FIONREAD, &unread) == 0 && unread == 0;
        if (pipe >= 0)
            ::close(pipe);
        return empty && idle();
    }
    // The times the device has been opened.
    long sessions() const { return m_opened.load(); }

private:
    // The thread keeps copies of the paths: it runs on while the statics
    // that hold them are destroyed at exit.
    DeviceTap()
        : m_pipe(scratch() / "device.fifo")
        , m_copy(device_file())
    {
        EXPECT_EQ(mkfifo(m_pipe.c_str(), 0600), 0);
        std::thread(&DeviceTap::copy, this).detach();
    }

    void copy()
    {
        const int out = ::open(m_copy.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        for (;;) {
            // Blocks until the driver opens the device; fails once the
            // scratch folder is gone at exit.
            const int in = ::open(m_pipe.c_str(), O_RDONLY);
            if (in < 0)
                return;
            ++m_opened;
            char buffer[65536];
            ssize_t got = 0;
            while ((got = ::read(in, buffer, sizeof buffer)) > 0) {
                if (::write(out, buffer, got) != got)
                    std::fprintf(stderr, "can't copy the device's output\n");
            }
            ::close(in);
            ++m_closed;
        }
    }

    const fs::path m_pipe;
    const fs::path m_copy;
    std::atomic<long> m_opened { 0 };
    std::atomic<long> m_closed { 0 };
};

// Whether SDL's audio thread, which runs while the device is open, exists.
bool audio_thread_running()
{
    for (const auto &task : fs::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name.rfind("SDLAudio", 0) == 0)
            return true;
    }
    return false;
}

bool wait_for(const std::function<bool()> &condition)
{
    const auto deadline = std::chrono::steady_clock::now() + WaitTimeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(PollInterval);
    }
    return true;
}

// Opens the library's device once per process, on the disk driver.
bool init_library(DWORD rate = OutputRate)
{
    static const bool initialised = [rate] {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", DeviceTap::instance().pipe().c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", DiskWriteDelayMs, 1);
        return BASS_Init(BASS_DEFAULT_DEVICE, rate, 0, nullptr, nullptr) != 0;
    }();
    return initialised;
}

// Fixture samples are multiples of 256 so that every encoding, 8-bit
// included, holds them exactly; they are never zero, so every frame of a
// fixture sounds, and they differ between channels.
short fixture_sample(long frame, int channel)
{
    return static_cast<short>(((frame * 7 + channel * 13) % 120 + 1) * 256);
}

using SampleFunction = std::function<short(long frame, int channel)>;

fs::path write_wav(const std::string &name, int format, int channels, int rate, long frames,
                   const SampleFunction &sample = fixture_sample)
{
    const fs::path path = scratch() / name;
    SF_INFO info {};
    info.format = format;
    info.channels = channels;
    info.samplerate = rate;
    SNDFILE *file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << name << ": " << sf_strerror(nullptr);
    if (!file)
        return path;
    // Float files get the samples scaled to -1..1, as integer files hold them.
    sf_command(file, SFC_SET_SCALE_INT_FLOAT_WRITE, nullptr, SF_TRUE);
    std::vector<short> frame(channels);
    for (long f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c)
            frame[c] = sample(f, c);
        sf_writef_short(file, frame.data(), 1);
    }
    sf_close(file);
    return path;
}

// What the device should receive for a fixture played at the output rate:
// stereo as it is, mono on both channels.
std::vector<float> device_samples(long frames, int channels, const SampleFunction &sample = fixture_sample)
{
    std::vector<float> samples;
    samples.reserve(frames * OutputChannels);
    for (long f = 0; f < frames; ++f) {
        for (int c = 0; c < OutputChannels; ++c)
            samples.push_back(sample(f, channels == 1 ? 0 : c) / 32768.0f);
    }
    return samples;
}

std::vector<float> repeated(const std::vector<float> &samples, int times)
{
    std::vector<float> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), samples.begin(), samples.end());
    return all;
}

void expect_same_samples(const std::vector<float> &got, const std::vector<float> &want)
{
    EXPECT_EQ(got.size() / OutputChannels, want.size() / OutputChannels) << "frames that sounded";
    const size_t common = std::min(got.size(), want.size());
    for (size_t i = 0; i < common; ++i) {
        if (got[i] != want[i]) {
            ADD_FAILURE() << "first difference at frame " << i / OutputChannels << " channel " << i % OutputChannels
                          << ": got " << got[i] * 32768 << ", want " << want[i] * 32768;
            return;
        }
    }
}

// Reads what the device writes from the moment it is made on.
class DeviceCapture {
public:
    DeviceCapture()
    {
        std::error_code error;
        const auto size = fs::file_size(device_file(), error);
        m_offset = error ? 0 : size - size % FrameBytes;
    }

    // Reads on until done(*this) holds; false when that takes too long.
    bool wait_until(const std::function<bool(const DeviceCapture &)> &done)
    {
        const auto deadline = std::chrono::steady_clock::now() + WaitTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            read_more();
            if (done(*this))
                return true;
            std::this_thread::sleep_for(PollInterval);
        }
        return false;
    }

    bool wait_audible(long frames)
    {
        return wait_until([frames](const DeviceCapture &capture) { return capture.audible_frames() >= frames; });
    }

    // Until the device has closed and all it was given is read.
    bool wait_idle()
    {
        return wait_until([](const DeviceCapture &capture) { return capture.idle(); });
    }

    // Until the given number of frames has sounded and the device has closed.
    bool wait_played_out(long frames)
    {
        return wait_until(
            [frames](const DeviceCapture &capture) { return capture.idle() && capture.audible_frames() >= frames; });
    }

    // The frames in which any channel sounds, in order, silence left out.
    const std::vector<float> &audible() const { return m_audible; }
    long audible_frames() const { return static_cast<long>(m_audible.size() / OutputChannels); }
    // The device was closed when the last read began, so that read was
    // complete.
    bool idle() const { return m_idle; }

private:
    static constexpr size_t FrameBytes = OutputChannels * sizeof(float);

    void read_more()
    {
        m_idle = DeviceTap::instance().idle();
        std::ifstream in(device_file(), std::ios::binary);
        in.seekg(static_cast<std::streamoff>(m_offset));
        float frame[OutputChannels];
        while (in.read(reinterpret_cast<char *>(frame), FrameBytes)) {
            m_offset += FrameBytes;
            if (frame[0] == 0.0f && frame[1] == 0.0f)
                continue;
            m_audible.insert(m_audible.end(), frame, frame + OutputChannels);
        }
    }

    std::uintmax_t m_offset = 0;
    std::vector<float> m_audible;
    bool m_idle = false;
};

class PlaybackLibrary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(init_library()) << "BASS_Init on SDL's disk driver failed";
        s_long_fixture = write_wav("long.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, OutputRate, LongFixtureFrames);
    }
    void SetUp() override { ASSERT_TRUE(init_library()); }
    // What a test played is in the device's file before the next test's
    // capture takes its offset there: on a loaded machine the copy from the
    // pipe can lag behind the device closing.
    void TearDown() override
    {
        EXPECT_TRUE(wait_for([] { return DeviceTap::instance().settled(); }))
            << "the device stayed open after the test";
    }

    static HSTREAM open(const fs::path &path) { return BASS_StreamCreateFile(0, path.c_str(), 0, 0, 0); }

    // Opens the long fixture and plays it until frames of it have sounded.
    static void play_long_fixture(HSTREAM &stream, DeviceCapture &capture, long frames)
    {
        stream = open(s_long_fixture);
        ASSERT_GE(stream, DWORD { BASS_MIN_STREAM_HANDLE });
        ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
        ASSERT_TRUE(capture.wait_audible(frames));
    }

    static fs::path s_long_fixture;
};

fs::path PlaybackLibrary::s_long_fixture;

TEST(PlaybackLibraryVersion, ReportsTheExpectedVersionAndTheStandInAnother)
{
    EXPECT_EQ(BASS_GetVersion() >> 16, DWORD { BASS_VERSION_EXPECTED });

    const std::string stand_in = QM_TEST_BIN_DIR "/wrongversion/aaccodec1.dll";
    void *library = dlopen(stand_in.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto get_version = reinterpret_cast<DWORD (*)()>(dlsym(library, "BASS_GetVersion"));
    auto init = reinterpret_cast<BOOL (*)(int, DWORD, DWORD, void *, const void *)>(dlsym(library, "BASS_Init"));
    ASSERT_NE(get_version, nullptr);
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(get_version() >> 16, 0x0203u);
    EXPECT_EQ(init(BASS_DEFAULT_DEVICE, OutputRate, 0, nullptr, nullptr), 0);
    dlclose(library);
}

// These run in a fresh child process each, where the library starts
// uninitialised whatever the other tests did.
TEST(PlaybackLibraryStartup, NothingOpensBeforeInitOrWithoutADevice)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const fs::path wav = write_wav("before-init.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, OutputRate, 100);
            int failures = 0;
            if (BASS_StreamCreateFile(0, wav.c_str(), 0, 0, 0) != 0)
                failures |= 1;
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            if (BASS_Init(BASS_DEFAULT_DEVICE, OutputRate, 0, nullptr, nullptr) != 0)
                failures |= 2;
            if (BASS_StreamCreateFile(0, wav.c_str(), 0, 0, 0) != 0)
                failures |= 4;
            if (BASS_ChannelPlay(BASS_MIN_STREAM_HANDLE, 0) != 0 || BASS_StreamFree(BASS_MIN_STREAM_HANDLE) != 0)
                failures |= 8;
            std::exit(failures);
        },
        testing::ExitedWithCode(0), "");
}

TEST(PlaybackLibraryStartup, ExitWhileStreamsPlayIsClean)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!init_library())
                std::exit(1);
            const fs::path wav = write_wav("at-exit.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, OutputRate, OutputRate);
            const HSTREAM playing = BASS_StreamCreateFile(0, wav.c_str(), 0, 0, 0);
            const HSTREAM idle = BASS_StreamCreateFile(0, wav.c_str(), 0, 0, 0);
            if (playing < BASS_MIN_STREAM_HANDLE || idle < BASS_MIN_STREAM_HANDLE || !BASS_ChannelPlay(playing, 0))
                std::exit(2);
            DeviceCapture capture;
            std::exit(capture.wait_audible(1) ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

void note_signal(int) { }

// A host that lets SIGTERM end it and catches SIGINT itself: exits with a
// code that says what went wrong unless SIGTERM ends it after BASS_Init.
[[noreturn]] void host_ended_by_sigterm()
{
    struct sigaction own {};
    own.sa_handler = note_signal;
    sigaction(SIGINT, &own, nullptr);
    const int signals[] = { SIGTERM, SIGINT, SIGHUP, SIGQUIT };
    struct sigaction before[std::size(signals)] {};
    for (size_t i = 0; i < std::size(signals); ++i)
        sigaction(signals[i], nullptr, &before[i]);
    if (!init_library())
        std::exit(1);
    for (size_t i = 0; i < std::size(signals); ++i) {
        struct sigaction after {};
        sigaction(signals[i], nullptr, &after);
        if (after.sa_handler != before[i].sa_handler || after.sa_flags != before[i].sa_flags)
            std::exit(10 + signals[i]);
    }
    raise(SIGTERM);
    std::exit(2);
}

TEST(PlaybackLibraryStartup, LeavesTheHostsSignalHandlingAsItWas)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(host_ended_by_sigterm(), testing::KilledBySignal(SIGTERM), "");
}

// At the fastest output, opens files at rates no real audio has and one at
// the lowest rate the library takes, which is resampled by a factor of 384
// with buffers of bounded size. Exits 0 when the first are refused and the
// last plays in full.
[[noreturn]] void play_odd_rates_at_the_highest_output_rate()
{
    if (!init_library(HighestOutputRate))
        std::exit(1);
    for (int rate : { 1, 2, 3, 999 }) {
        const fs::path odd = write_wav("odd.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, rate, 100);
        if (BASS_StreamCreateFile(0, odd.c_str(), 0, 0, 0) != 0)
            std::exit(2);
    }
    const long frames = 250;
    const fs::path low = write_wav("low-rate.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 1000, frames);
    const HSTREAM stream = BASS_StreamCreateFile(0, low.c_str(), 0, 0, 0);
    DeviceCapture capture;
    if (stream < BASS_MIN_STREAM_HANDLE || !BASS_ChannelPlay(stream, 0) || !capture.wait_played_out(1))
        std::exit(3);
    // Two file frames either way, for the resampler's rounding at both ends.
    const long ratio = HighestOutputRate / 1000;
    std::exit(std::labs(capture.audible_frames() - frames * ratio) <= 2 * ratio ? 0 : 4);
}

TEST(PlaybackLibraryStartup, AtTheHighestOutputRateOddFileRatesAreRefusedAndTheLowestPlays)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(play_odd_rates_at_the_highest_output_rate(), testing::ExitedWithCode(0), "");
}

// While nothing plays the device is closed: no audio thread wakes for
// buffers of silence. Play opens it at once; the end of the last stream,
// Stop and Free close it again.
TEST_F(PlaybackLibrary, TheDeviceIsOpenOnlyWhileAStreamPlays)
{
    const DeviceTap &tap = DeviceTap::instance();
    const auto closed = [&tap] { return tap.idle() && !audio_thread_running(); };
    ASSERT_TRUE(wait_for(closed)) << "idle after BASS_Init";

    const long frames = 4410;
    const HSTREAM short_stream = open(write_wav("short.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, OutputRate, frames));
    ASSERT_GE(short_stream, DWORD { BASS_MIN_STREAM_HANDLE });
    EXPECT_TRUE(closed()) << "opening a stream opens no device";
    DeviceCapture capture;
    long sessions = tap.sessions();
    ASSERT_TRUE(BASS_ChannelPlay(short_stream, 0));
    EXPECT_TRUE(wait_for([&] { return tap.sessions() > sessions; })) << "Play opens the device";
    ASSERT_TRUE(capture.wait_played_out(frames));
    EXPECT_TRUE(wait_for(closed)) << "after the end of the stream";
    expect_same_samples(capture.audible(), device_samples(frames, 2));

    HSTREAM long_stream = 0;
    ASSERT_NO_FATAL_FAILURE(play_long_fixture(long_stream, capture, frames + 1));
    ASSERT_TRUE(BASS_ChannelStop(long_stream));
    EXPECT_TRUE(wait_for(closed)) << "after Stop";
    sessions = tap.sessions();
    ASSERT_TRUE(BASS_ChannelPlay(long_stream, 0));
    EXPECT_TRUE(wait_for([&] { return tap.sessions() > sessions; })) << "Play after Stop opens the device";
    // Another stream's Free leaves the playing one sounding.
    EXPECT_TRUE(BASS_StreamFree(short_stream));
    ASSERT_TRUE(capture.wait_audible(capture.audible_frames() + OutputRate / 10));
    EXPECT_EQ(tap.sessions(), sessions + 1);
    EXPECT_TRUE(BASS_StreamFree(long_stream));
    EXPECT_TRUE(wait_for(closed)) << "after Free";
}

TEST_F(PlaybackLibrary, SecondInitFailsAndLeavesTheDeviceWorking)
{
    EXPECT_EQ(BASS_Init(BASS_DEFAULT_DEVICE, OutputRate, 0, nullptr, nullptr), 0);

    const HSTREAM stream = open(write_wav("after-second-init.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, OutputRate, 4410));
    ASSERT_GE(stream, DWORD { BASS_MIN_STREAM_HANDLE });
    DeviceCapture capture;
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    ASSERT_TRUE(capture.wait_played_out(4410));
    expect_same_samples(capture.audible(), device_samples(4410, 2));
    BASS_StreamFree(stream);
}

struct WavCase {
    const char *name;
    int format;
    int channels;
    int rate;
};

void PrintTo(const WavCase &wav, std::ostream *out)
{
    *out << wav.name;
}

class PlaybackLibraryFormats : public PlaybackLibrary, public testing::WithParamInterface<WavCase> { };

// Every supported file opens with a valid handle and sounds in full. At the
// output rate in mono or stereo the device gets the file's samples exactly;
// otherwise SDL converts and the length must match the file's duration.
TEST_P(PlaybackLibraryFormats, OpensAndPlaysTheWholeFile)
{
    const WavCase &wav = GetParam();
    const long frames = wav.rate / 4;
    const HSTREAM stream = open(write_wav(wav.name, wav.format, wav.channels, wav.rate, frames));
    ASSERT_GE(stream, DWORD { BASS_MIN_STREAM_HANDLE });

    DeviceCapture capture;
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    const bool converted = wav.rate != static_cast<int>(OutputRate) || wav.channels > 2;
    const long expected_frames = frames * static_cast<long>(OutputRate) / wav.rate;
    // Plus two file frames, as a low rate's frame spans many of the device's.
    const long tolerance = ResampledLengthTolerance + 2 * static_cast<long>(OutputRate) / wav.rate;
    ASSERT_TRUE(capture.wait_played_out(converted ? 1 : expected_frames))
        << "sounded " << capture.audible_frames() << " frames";
    if (converted) {
        EXPECT_NEAR(capture.audible_frames(), expected_frames, tolerance);
    } else {
        expect_same_samples(capture.audible(), device_samples(frames, wav.channels));
    }
    EXPECT_TRUE(BASS_StreamFree(stream));
}

INSTANTIATE_TEST_SUITE_P(
    Wav, PlaybackLibraryFormats,
    testing::Values(WavCase { "pcm8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 44100 },
                    WavCase { "pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100 },
                    WavCase { "pcm16-mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100 },
                    WavCase { "pcm24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 44100 },
                    WavCase { "pcm32.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 44100 },
                    WavCase { "float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100 },
                    WavCase { "rf64.wav", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 2, 44100 },
                    WavCase { "wavex.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 2, 44100 },
                    WavCase { "rate22050.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050 },
                    WavCase { "rate48000-mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000 },
                    WavCase { "rate8000.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 8000 },
                    WavCase { "rate1000-mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 1000 },
                    WavCase { "rate768000.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 768000 },
                    WavCase { "channels3.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 44100 },
                    WavCase { "channels4.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4, 44100 },
                    WavCase { "channels5.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 5, 44100 },
                    WavCase { "channels6-48000.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 6, 48000 },
                    WavCase { "channels7.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 7, 44100 },
                    WavCase { "channels8.wav", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 8, 44100 },
                    WavCase { "with blanks .wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100 },
                    WavCase { "quote\"d 'name'.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100 },
                    WavCase { "-leading-dash.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100 },
                    WavCase { "Grüße 日本 ñ.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100 }),
    [](const testing::TestParamInfo<WavCase> &info) { return "case" + std::to_string(info.index); });

fs::path write_text(const std::string &name, const std::string &text)
{
    const fs::path path = scratch() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Keeps the first bytes of a file and drops the rest.
fs::path cut_to(const fs::path &path, std::uintmax_t bytes)
{
    fs::resize_file(path, bytes);
    return path;
}

TEST_F(PlaybackLibrary, RefusesWhatIsNotAPlayableWav)
{
    const auto pcm16 = [](const std::string &name) {
        return write_wav(name, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, OutputRate, 1000);
    };
    struct Refused {
        const char *label;
        std::function<fs::path()> make;
    };
    const std::vector<Refused> cases = {
        { "missing file", [] { return scratch() / "no such file.wav"; } },
        { "empty file", [] { return write_text("empty.wav", ""); } },
        { "text file", [] { return write_text("notes.wav", "RIFF? No, just some text that is long enough.\n"); } },
        { "directory", [] { return scratch(); } },
        { "named pipe", [] {
             const fs::path fifo = scratch() / "pipe.wav";
             EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
             return fifo;
         } },
        { "AIFF", [] { return write_wav("aiff.wav", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, OutputRate, 1000); } },
        { "FLAC", [] { return write_wav("flac.wav", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, OutputRate, 1000); } },
        { "mu-law WAV", [] { return write_wav("ulaw.wav", SF_FORMAT_WAV | SF_FORMAT_ULAW, 2, OutputRate, 1000); } },
        { "ADPCM WAV", [] { return write_wav("adpcm.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2, OutputRate, 1000); } },
        { "64-bit float WAV", [] { return write_wav("double.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 2, OutputRate, 1000); } },
        { "9 channels", [] { return write_wav("nine.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 9, OutputRate, 1000); } },
        { "header cut off", [&] { return cut_to(pcm16("cut-header.wav"), 30); } },
    };
    for (const Refused &refused : cases) {
        SCOPED_TRACE(refused.label);
        const fs::path path = refused.make();
        EXPECT_EQ(open(path), 0u);
    }

    const fs::path good = pcm16("good.wav");
    EXPECT_EQ(BASS_StreamCreateFile(1, good.c_str(), 0, 0, 0), 0u) << "from memory";
    EXPECT_EQ(BASS_StreamCreateFile(0, good.c_str(), 44, 0, 0), 0u) << "with an offset";
    EXPECT_EQ(BASS_StreamCreateFile(0, good.c_str(), 0, 100, 0), 0u) << "with a length";
    EXPECT_EQ(BASS_StreamCreateFile(0, nullptr, 0, 0, 0), 0u) << "without a name";
    EXPECT_EQ(BASS_StreamCreateFile(0, "", 0, 0, 0), 0u) << "with an empty name";
}

// The fields of a plain 44-byte WAV header, ordinary 16-bit stereo unless a
// case says otherwise; block align and byte rate follow the others when 0.
struct RawHeader {
    const char *label;
    uint32_t rate = OutputRate;
    uint16_t channels = 2;
    uint16_t bits = 16;
    uint16_t block_align = 0;
    uint16_t format_tag = 1;
};

fs::path write_raw_wav(const std::string &name, const RawHeader &h)
{
    const uint32_t data_bytes = 4096;
    const uint16_t block_align = h.block_align ? h.block_align : static_cast<uint16_t>(h.channels * h.bits / 8);
    std::string bytes;
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>(value >> (8 * i));
    };
    bytes += "RIFF";
    put(36 + data_bytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(h.format_tag, 2);
    put(h.channels, 2);
    put(h.rate, 4);
    put(static_cast<uint32_t>(uint64_t { h.rate } * block_align), 4);
    put(block_align, 2);
    put(h.bits, 2);
    bytes += "data";
    put(data_bytes, 4);
    for (uint32_t i = 0; i < data_bytes; ++i)
        bytes += static_cast<char>(i * 37 + 1);
    return write_text(name, bytes);
}

// Headers that no real audio has are refused when the stream is made, so
// nothing of them reaches the device's thread.
TEST_F(PlaybackLibrary, RefusesHeadersThatNoRealAudioHas)
{
    const std::vector<RawHeader> cases = {
        { .label = "rate 0", .rate = 0 },
        { .label = "rate 1", .rate = 1 },
        { .label = "rate 2", .rate = 2 },
        { .label = "rate 3", .rate = 3 },
        { .label = "rate 999", .rate = 999 },
        { .label = "rate 768001", .rate = 768001 },
        { .label = "rate 16759680", .rate = 16759680 },
        { .label = "rate 2^31-1", .rate = 0x7fffffff },
        { .label = "rate 2^32-1", .rate = 0xffffffff },
        { .label = "no channels", .channels = 0 },
        { .label = "9 channels", .channels = 9 },
        { .label = "65535 channels", .channels = 65535 },
        { .label = "0 bits", .bits = 0, .block_align = 4 },
        { .label = "block align 0 with 0 bits", .bits = 0 },
        { .label = "unknown format tag", .format_tag = 0x1234 },
    };
    for (const RawHeader &header : cases) {
        SCOPED_TRACE(header.label);
        EXPECT_EQ(open(write_raw_wav("header.wav", header)), 0u);
    }
    // The same header with ordinary fields opens.
    const HSTREAM ordinary = open(write_raw_wav("header.wav", { .label = "ordinary" }));
    EXPECT_GE(ordinary, DWORD { BASS_MIN_STREAM_HANDLE });
    BASS_StreamFree(ordinary);
}

// A WAV whose data stops before its header says: what is there plays, then
// the stream ends like any other.
TEST_F(PlaybackLibrary, PlaysACutShortFileUpToWhereItStops)
{
    const long frames = 8820;
    const fs::path path = write_wav("cut-data.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, OutputRate, frames);
    const long kept_frames = frames / 2;
    cut_to(path, fs::file_size(path) - (frames - kept_frames) * 4);
    const HSTREAM stream = open(path);
    ASSERT_GE(stream, DWORD { BASS_MIN_STREAM_HANDLE });

    DeviceCapture capture;
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    ASSERT_TRUE(capture.wait_played_out(kept_frames));
    expect_same_samples(capture.audible(), device_samples(kept_frames, 2));
    BASS_StreamFree(stream);
}

TEST_F(PlaybackLibrary, HandlesAreDistinctAndAtLeastTheMinimum)
{
    const HSTREAM first = open(s_long_fixture);
    const HSTREAM second = open(s_long_fixture);
    EXPECT_GE(first, DWORD { BASS_MIN_STREAM_HANDLE });
    EXPECT_GE(second, DWORD { BASS_MIN_STREAM_HANDLE });
    EXPECT_NE(first, second);
    EXPECT_TRUE(BASS_StreamFree(first));
    const HSTREAM third = open(s_long_fixture);
    EXPECT_NE(third, first) << "a freed handle came back at once";
    EXPECT_TRUE(BASS_StreamFree(second));
    EXPECT_TRUE(BASS_StreamFree(third));
}

TEST_F(PlaybackLibrary, StopSilencesAndPlayGoesOnFromThere)
{
    HSTREAM stream = 0;
    DeviceCapture capture;
    ASSERT_NO_FATAL_FAILURE(play_long_fixture(stream, capture, OutputRate / 2));
    ASSERT_TRUE(BASS_ChannelStop(stream));
    ASSERT_TRUE(capture.wait_idle());
    const long before_stop = capture.audible_frames();
    EXPECT_LT(before_stop, LongFixtureFrames) << "the stream ended before it was stopped";

    // A second Stop changes nothing; Play continues where the first one left.
    EXPECT_TRUE(BASS_ChannelStop(stream));
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    ASSERT_TRUE(capture.wait_played_out(LongFixtureFrames));
    expect_same_samples(capture.audible(), device_samples(LongFixtureFrames, 2));
    BASS_StreamFree(stream);
}

// Length, position and seek on a complete file, in bytes of its 16-bit
// stereo data: the position follows what reaches the device, a seek moves
// what sounds next, and the end leaves the stream stopped at its length.
TEST_F(PlaybackLibrary, SeeksAndTellsThePositionAndTheLength)
{
    constexpr QWORD FrameBytes = 4;
    const QWORD length = LongFixtureFrames * FrameBytes;
    const long middle = LongFixtureFrames / 2;
    const HSTREAM stream = open(s_long_fixture);
    ASSERT_GE(stream, DWORD { BASS_MIN_STREAM_HANDLE });
    EXPECT_EQ(BASS_ChannelGetLength(stream), length);
    EXPECT_EQ(BASS_ChannelGetPosition(stream), 0u);
    EXPECT_EQ(BASS_ChannelIsActive(stream), DWORD { BASS_ACTIVE_STOPPED });
    EXPECT_DOUBLE_EQ(BASS_ChannelBytes2Seconds(stream, length), double(LongFixtureFrames) / OutputRate);
    EXPECT_EQ(BASS_ChannelSeconds2Bytes(stream, 5.0), 5 * OutputRate * FrameBytes);
    EXPECT_EQ(BASS_ChannelSeconds2Bytes(stream, 1.0 / OutputRate / 3), 0u) << "to the nearest frame";

    // Moved before it plays, it plays from there; a position inside a frame
    // goes to the frame's start.
    ASSERT_TRUE(BASS_ChannelSetPosition(stream, middle * FrameBytes + 3));
    EXPECT_EQ(BASS_ChannelGetPosition(stream), middle * FrameBytes);
    EXPECT_EQ(BASS_ChannelIsActive(stream), DWORD { BASS_ACTIVE_PAUSED });
    const std::vector<float> whole = device_samples(LongFixtureFrames, 2);
    const auto from = [&whole](long frame) {
        return std::vector<float>(whole.begin() + frame * OutputChannels, whole.end());
    };
    {
        DeviceCapture capture;
        ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
        EXPECT_EQ(BASS_ChannelIsActive(stream), DWORD { BASS_ACTIVE_PLAYING });
        ASSERT_TRUE(capture.wait_audible(OutputRate / 2));
        ASSERT_TRUE(BASS_ChannelStop(stream));
        ASSERT_TRUE(capture.wait_idle());
        EXPECT_EQ(BASS_ChannelIsActive(stream), DWORD { BASS_ACTIVE_PAUSED });
        EXPECT_EQ(BASS_ChannelGetPosition(stream), (middle + capture.audible_frames()) * FrameBytes)
            << "the position is what reached the device";
        ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
        ASSERT_TRUE(capture.wait_played_out(LongFixtureFrames - middle));
        expect_same_samples(capture.audible(), from(middle));
    }
    ASSERT_TRUE(wait_for([&] { return BASS_ChannelIsActive(stream) == BASS_ACTIVE_STOPPED; })) << "after the end";
    EXPECT_EQ(BASS_ChannelGetPosition(stream), length);

    // Moved while it plays: what sounded first, then the rest from the
    // middle. Past the end it goes to the end.
    DeviceCapture capture;
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    ASSERT_TRUE(capture.wait_audible(OutputRate / 10));
    ASSERT_TRUE(BASS_ChannelSetPosition(stream, middle * FrameBytes));
    EXPECT_EQ(BASS_ChannelIsActive(stream), DWORD { BASS_ACTIVE_PLAYING });
    ASSERT_TRUE(capture.wait_played_out(LongFixtureFrames - middle + 1));
    const std::vector<float> &got = capture.audible();
    const size_t first_part = got.size() - (LongFixtureFrames - middle) * OutputChannels;
    ASSERT_LT(first_part, size_t(middle * OutputChannels)) << "the seek came after the middle";
    expect_same_samples(std::vector<float>(got.begin(), got.begin() + first_part),
                        std::vector<float>(whole.begin(), whole.begin() + first_part));
    expect_same_samples(std::vector<float>(got.begin() + first_part, got.end()), from(middle));

    EXPECT_TRUE(BASS_ChannelSetPosition(stream, length * 3));
    EXPECT_EQ(BASS_ChannelGetPosition(stream), length);
    EXPECT_TRUE(BASS_StreamFree(stream));
}

TEST_F(PlaybackLibrary, PositionFunctionsRefuseUnknownStreamsAndTimes)
{
    const HSTREAM stream = open(s_long_fixture);
    ASSERT_GE(stream, DWORD { BASS_MIN_STREAM_HANDLE });
    for (const double bad : { -1.0, -0.0001, std::nan(""), 1e300, HUGE_VAL })
        EXPECT_EQ(BASS_ChannelSeconds2Bytes(stream, bad), BASS_NO_POSITION) << bad;
    EXPECT_LT(BASS_ChannelBytes2Seconds(stream, BASS_NO_POSITION), 0.0);
    EXPECT_TRUE(BASS_StreamFree(stream));

    for (const DWORD unknown : { DWORD { 0 }, stream, DWORD { 0x7fffffff } }) {
        EXPECT_EQ(BASS_ChannelGetLength(unknown), BASS_NO_POSITION);
        EXPECT_EQ(BASS_ChannelGetPosition(unknown), BASS_NO_POSITION);
        EXPECT_FALSE(BASS_ChannelSetPosition(unknown, 0));
        EXPECT_EQ(BASS_ChannelIsActive(unknown), DWORD { BASS_ACTIVE_STOPPED });
        EXPECT_LT(BASS_ChannelBytes2Seconds(unknown, 0), 0.0);
        EXPECT_EQ(BASS_ChannelSeconds2Bytes(unknown, 1.0), BASS_NO_POSITION);
    }
}

TEST_F(PlaybackLibrary, PlayAfterTheEndStartsFromTheBeginning)
{
    const long frames = 8820;
    const HSTREAM stream = open(write_wav("again.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, OutputRate, frames));
    ASSERT_GE(stream, DWORD { BASS_MIN_STREAM_HANDLE });
    DeviceCapture capture;

    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    ASSERT_TRUE(capture.wait_played_out(frames));
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    ASSERT_TRUE(capture.wait_played_out(2 * frames));
    expect_same_samples(capture.audible(), repeated(device_samples(frames, 2), 2));
    BASS_StreamFree(stream);
}

TEST_F(PlaybackLibrary, PlayWithRestartStartsFromTheBeginning)
{
    HSTREAM stream = 0;
    DeviceCapture capture;
    ASSERT_NO_FATAL_FAILURE(play_long_fixture(stream, capture, OutputRate / 2));
    ASSERT_TRUE(BASS_ChannelPlay(stream, 1));
    ASSERT_TRUE(capture.wait_played_out(LongFixtureFrames + 1));

    // The part played first, then the whole file from its first frame.
    const std::vector<float> whole = device_samples(LongFixtureFrames, 2);
    const std::vector<float> &got = capture.audible();
    const size_t first_part = got.size() - whole.size();
    ASSERT_LT(first_part, whole.size()) << "the stream ended before the restart";
    expect_same_samples(std::vector<float>(got.begin(), got.begin() + first_part),
                        std::vector<float>(whole.begin(), whole.begin() + first_part));
    expect_same_samples(std::vector<float>(got.begin() + first_part, got.end()), whole);
    BASS_StreamFree(stream);
}

TEST_F(PlaybackLibrary, FreeSilencesAndForgetsTheHandle)
{
    HSTREAM stream = 0;
    DeviceCapture capture;
    ASSERT_NO_FATAL_FAILURE(play_long_fixture(stream, capture, 1));
    EXPECT_TRUE(BASS_StreamFree(stream));
    ASSERT_TRUE(capture.wait_idle());
    EXPECT_LT(capture.audible_frames(), LongFixtureFrames);

    EXPECT_FALSE(BASS_ChannelPlay(stream, 0));
    EXPECT_FALSE(BASS_ChannelStop(stream));
    EXPECT_FALSE(BASS_StreamFree(stream));
    EXPECT_FALSE(BASS_StreamFree(0));
    EXPECT_FALSE(BASS_ChannelPlay(0, 0));
    EXPECT_FALSE(BASS_ChannelStop(0x7fffffff));

    // Nothing plays on: the device stays closed after these calls.
    EXPECT_TRUE(DeviceTap::instance().idle());
    EXPECT_FALSE(audio_thread_running());
}

// Two streams that play at once are added together on the device.
TEST_F(PlaybackLibrary, MixesStreamsThatPlayAtOnce)
{
    constexpr short Low = 3000;
    constexpr short High = 5000;
    const long frames = OutputRate;
    const HSTREAM low = open(write_wav("low.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, OutputRate, frames,
                                       [](long, int) { return Low; }));
    const HSTREAM high = open(write_wav("high.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, OutputRate, frames,
                                        [](long, int) { return High; }));
    ASSERT_GE(low, DWORD { BASS_MIN_STREAM_HANDLE });
    ASSERT_GE(high, DWORD { BASS_MIN_STREAM_HANDLE });
    DeviceCapture capture;

    ASSERT_TRUE(BASS_ChannelPlay(low, 0));
    ASSERT_TRUE(BASS_ChannelPlay(high, 0));
    const double expected_total = double(frames) * OutputChannels * (Low + High);
    const auto total = [](const DeviceCapture &c) {
        double sum = 0;
        for (float sample : c.audible())
            sum += sample * 32768.0;
        return sum;
    };
    ASSERT_TRUE(capture.wait_until([&](const DeviceCapture &c) {
        return total(c) >= expected_total && c.idle();
    })) << "sum of samples " << total(capture) << " of " << expected_total;
    EXPECT_EQ(total(capture), expected_total);

    long both = 0;
    for (float sample : capture.audible()) {
        const float value = sample * 32768.0f;
        ASSERT_TRUE(value == Low || value == High || value == Low + High) << value;
        both += value == Low + High;
    }
    EXPECT_GT(both, 0) << "the streams never sounded together";
    BASS_StreamFree(low);
    BASS_StreamFree(high);
}

// A stream's level scales what it sounds from then on; a level out of range,
// an unknown attribute and an unknown stream are refused and change nothing.
TEST_F(PlaybackLibrary, TheLevelOfAStreamScalesItsSound)
{
    const long frames = OutputRate / 2;
    const HSTREAM stream = open(write_wav("level.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, OutputRate, frames));
    ASSERT_GE(stream, DWORD { BASS_MIN_STREAM_HANDLE });
    float level = -1.0f;
    ASSERT_TRUE(BASS_ChannelGetAttribute(stream, BASS_ATTRIB_VOL, &level));
    EXPECT_EQ(level, 1.0f) << "a new stream sounds as recorded";

    for (const float wrong : { -0.25f, 1.5f, NAN })
        EXPECT_FALSE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, wrong)) << wrong;
    EXPECT_FALSE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL + 1, 0.5f)) << "an unknown attribute";
    EXPECT_FALSE(BASS_ChannelGetAttribute(stream, BASS_ATTRIB_VOL + 1, &level));
    EXPECT_FALSE(BASS_ChannelSetAttribute(stream + 1000, BASS_ATTRIB_VOL, 0.5f)) << "an unknown stream";
    ASSERT_TRUE(BASS_ChannelGetAttribute(stream, BASS_ATTRIB_VOL, &level));
    EXPECT_EQ(level, 1.0f) << "nothing refused changed it";

    ASSERT_TRUE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, 0.5f));
    ASSERT_TRUE(BASS_ChannelGetAttribute(stream, BASS_ATTRIB_VOL, &level));
    EXPECT_EQ(level, 0.5f);
    DeviceCapture capture;
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    ASSERT_TRUE(capture.wait_played_out(frames));
    // Halving a multiple of 256 is exact in every format on the way.
    expect_same_samples(capture.audible(), device_samples(frames, 2, [](long frame, int channel) {
                            return static_cast<short>(fixture_sample(frame, channel) / 2);
                        }));
    EXPECT_TRUE(BASS_StreamFree(stream));
}

// A sine of SineHz on both channels, a quarter turn apart so that no frame is
// silent on both.
constexpr double SineHz = 1000.0;

short sine_sample(long frame, int channel)
{
    constexpr double Amplitude = 16000.0;
    return static_cast<short>(std::lround(Amplitude * std::sin(2 * M_PI * SineHz * frame / OutputRate + channel * M_PI / 2)));
}

// The frequency of channel 0 of what sounded, from the rising zero crossings
// of its middle half (the stretcher fades in and out at the ends).
double measured_hz(const std::vector<float> &samples)
{
    const size_t frames = samples.size() / OutputChannels;
    const size_t from = frames / 4;
    const size_t to = frames * 3 / 4;
    long rising = 0;
    for (size_t f = from + 1; f < to; ++f)
        rising += samples[(f - 1) * OutputChannels] < 0.0f && samples[f * OutputChannels] >= 0.0f;
    return double(rising) * OutputRate / double(to - from);
}

// A tempo plays the file's time faster or slower at the same pitch: the
// device hears length / tempo frames, and a sine keeps its frequency, while
// the position goes on in the file's frames.
TEST_F(PlaybackLibrary, ATempoChangesTheSpeedAndKeepsThePitch)
{
    constexpr long Frames = 6 * OutputRate;
    constexpr QWORD FrameBytes = 4;
    const fs::path sine = write_wav("sine.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, OutputRate, Frames, sine_sample);
    for (const float tempo : { 0.75f, 1.5f, 2.0f }) {
        SCOPED_TRACE(tempo);
        const HSTREAM stream = open(sine);
        ASSERT_GE(stream, DWORD { BASS_MIN_STREAM_HANDLE });
        ASSERT_TRUE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_TEMPO, tempo));
        DeviceCapture capture;
        ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
        ASSERT_TRUE(capture.wait_audible(OutputRate));
        ASSERT_TRUE(BASS_ChannelStop(stream));
        ASSERT_TRUE(capture.wait_idle());
        // Stopped on the way: the file's time heard so far is tempo times
        // the frames that sounded, give or take what the stretcher held.
        const double heard_so_far = capture.audible_frames();
        const double position = double(BASS_ChannelGetPosition(stream) / FrameBytes);
        EXPECT_NEAR(position / heard_so_far, tempo, 0.05 * tempo);

        ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
        ASSERT_TRUE(wait_for([&] { return BASS_ChannelIsActive(stream) == BASS_ACTIVE_STOPPED; }));
        ASSERT_TRUE(capture.wait_idle());
        EXPECT_EQ(BASS_ChannelGetPosition(stream), Frames * FrameBytes) << "the end is the file's length";
        EXPECT_NEAR(capture.audible_frames(), Frames / tempo, 0.02 * Frames / tempo) << "the frames that sounded";
        EXPECT_NEAR(measured_hz(capture.audible()), SineHz, 0.02 * SineHz) << "the pitch";
        EXPECT_TRUE(BASS_StreamFree(stream));
    }
}

// As recorded, a tempo of 1 sounds every frame exactly; a tempo set while the
// stream waits keeps its place; tempos out of range are refused.
TEST_F(PlaybackLibrary, ATempoIsSetWithinItsRangeAndKeepsThePlace)
{
    constexpr QWORD FrameBytes = 4;
    const HSTREAM stream = open(s_long_fixture);
    ASSERT_GE(stream, DWORD { BASS_MIN_STREAM_HANDLE });
    float tempo = 0.0f;
    ASSERT_TRUE(BASS_ChannelGetAttribute(stream, BASS_ATTRIB_TEMPO, &tempo));
    EXPECT_EQ(tempo, 1.0f) << "a new stream plays as recorded";
    for (const float wrong : { 0.0f, 0.25f, 2.5f, -1.0f, NAN })
        EXPECT_FALSE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_TEMPO, wrong)) << wrong;
    EXPECT_FALSE(BASS_ChannelSetAttribute(stream + 1000, BASS_ATTRIB_TEMPO, 1.5f)) << "an unknown stream";
    ASSERT_TRUE(BASS_ChannelGetAttribute(stream, BASS_ATTRIB_TEMPO, &tempo));
    EXPECT_EQ(tempo, 1.0f) << "nothing refused changed it";

    const long middle = LongFixtureFrames / 2;
    ASSERT_TRUE(BASS_ChannelSetPosition(stream, middle * FrameBytes));
    ASSERT_TRUE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_TEMPO, 1.75f));
    ASSERT_TRUE(BASS_ChannelGetAttribute(stream, BASS_ATTRIB_TEMPO, &tempo));
    EXPECT_EQ(tempo, 1.75f);
    EXPECT_EQ(BASS_ChannelGetPosition(stream), middle * FrameBytes);
    EXPECT_EQ(BASS_ChannelIsActive(stream), DWORD { BASS_ACTIVE_PAUSED });

    // Back to 1: from the same place, the file's own frames, exactly.
    ASSERT_TRUE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_TEMPO, 1.0f));
    EXPECT_EQ(BASS_ChannelGetPosition(stream), middle * FrameBytes);
    DeviceCapture capture;
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    ASSERT_TRUE(capture.wait_played_out(LongFixtureFrames - middle));
    const std::vector<float> whole = device_samples(LongFixtureFrames, 2);
    expect_same_samples(capture.audible(), std::vector<float>(whole.begin() + middle * OutputChannels, whole.end()));
    EXPECT_TRUE(BASS_StreamFree(stream));
}

// Writes a WAV as the decoder does while it decodes: under <name>.part, a
// 16-bit stereo header whose sizes say "still growing" with a JUNK chunk
// where a ds64 chunk can go and, with tag_bytes, a LIST chunk of tags before
// the data, then the fixture's samples in whatever pieces the test asks for,
// then the real header and the rename.
class GrowingWav {
public:
    static constexpr size_t PlainHeaderBytes = 80;
    static constexpr size_t FrameBytes = 4;

    GrowingWav(const std::string &name, long frames, size_t tag_bytes = 0)
        : m_path(scratch() / name)
        , m_part(m_path.string() + ".part")
        , m_tag_bytes(tag_bytes)
    {
        for (long f = 0; f < frames; ++f) {
            for (int c = 0; c < 2; ++c) {
                const short value = fixture_sample(f, c);
                m_pcm += static_cast<char>(value & 0xff);
                m_pcm += static_cast<char>((value >> 8) & 0xff);
            }
        }
        m_fd = ::open(m_part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        EXPECT_GE(m_fd, 0) << m_part;
        const std::string header = make_header(Growing);
        EXPECT_EQ(::write(m_fd, header.data(), header.size()), ssize_t(header.size()));
    }
    ~GrowingWav()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    enum Header { Growing, Plain, Rf64 };

    const fs::path &part() const { return m_part; }
    size_t header_bytes() const { return PlainHeaderBytes + (m_tag_bytes ? ListHeaderBytes + m_tag_bytes : 0); }
    const fs::path &path() const { return m_path; }
    size_t written() const { return m_written; }
    size_t total() const { return m_pcm.size(); }

    // Appends the next bytes of the samples, whole frames or not.
    void append(size_t bytes)
    {
        bytes = std::min(bytes, m_pcm.size() - m_written);
        EXPECT_EQ(::write(m_fd, m_pcm.data() + m_written, bytes), ssize_t(bytes));
        m_written += bytes;
    }

    // Puts in the real sizes and gives the file its final name.
    void finish(Header header)
    {
        const std::string bytes = make_header(header);
        EXPECT_EQ(::pwrite(m_fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
        EXPECT_EQ(::fsync(m_fd), 0);
        EXPECT_EQ(::rename(m_part.c_str(), m_path.c_str()), 0);
    }

private:
    // "LIST", its size, "INFO", then "ICMT" and the comment's size.
    static constexpr size_t ListHeaderBytes = 20;

    std::string make_header(Header kind) const
    {
        std::string bytes;
        const auto put = [&bytes](uint64_t value, int size) {
            for (int i = 0; i < size; ++i)
                bytes += static_cast<char>(value >> (8 * i));
        };
        const uint64_t data = m_written;
        const uint32_t growing = 0xFFFFFFFF;
        bytes += kind == Rf64 ? "RF64" : "RIFF";
        put(kind == Plain ? header_bytes() - 8 + data : growing, 4);
        bytes += "WAVE";
        bytes += kind == Rf64 ? "ds64" : "JUNK";
        put(28, 4);
        put(kind == Rf64 ? header_bytes() - 8 + data : 0, 8);
        put(kind == Rf64 ? data : 0, 8);
        put(kind == Rf64 ? data / FrameBytes : 0, 8);
        put(0, 4);
        bytes += "fmt ";
        put(16, 4);
        put(1, 2);
        put(2, 2);
        put(OutputRate, 4);
        put(OutputRate * FrameBytes, 4);
        put(FrameBytes, 2);
        put(16, 2);
        if (m_tag_bytes) {
            // Lyrics in a comment, as long as the test asks; a text of
            // even length needs no pad byte.
            bytes += "LIST";
            put(ListHeaderBytes - 8 + m_tag_bytes, 4);
            bytes += "INFOICMT";
            put(m_tag_bytes, 4);
            for (size_t i = 0; i + 1 < m_tag_bytes; ++i)
                bytes += static_cast<char>(i % 64 == 63 ? '\n' : 'a' + i % 26);
            bytes += '\0';
        }
        bytes += "data";
        put(kind == Plain ? data : growing, 4);
        EXPECT_EQ(bytes.size(), header_bytes());
        return bytes;
    }

    fs::path m_path;
    fs::path m_part;
    size_t m_tag_bytes;
    std::string m_pcm;
    size_t m_written = 0;
    int m_fd = -1;
};

struct GrowingCase {
    const char *label;
    // Samples written before the stream is made.
    size_t bytes_before_create;
    GrowingWav::Header finished_as;
    // The size of the tags before the data; 0 for none.
    size_t tag_bytes = 0;
};

void PrintTo(const GrowingCase &growing, std::ostream *out)
{
    *out << growing.label;
}

class PlaybackLibraryGrowing : public PlaybackLibrary, public testing::WithParamInterface<GrowingCase> {
protected:
    // Until the stream waits at the end of what is written, without having
    // moved past it.
    static bool waits_at(HSTREAM stream, size_t written)
    {
        const QWORD whole_frames = written - written % GrowingWav::FrameBytes;
        return wait_for([&] {
            return BASS_ChannelIsActive(stream) == BASS_ACTIVE_STALLED && BASS_ChannelGetPosition(stream) == whole_frames;
        });
    }
};

// A file that is written while it plays sounds exactly once from its first
// frame to its last: the stream waits at the end of what is written and goes
// on when more comes, including across the writer's last header and rename,
// and only then ends.
TEST_P(PlaybackLibraryGrowing, PlaysAFileWhileItIsWrittenAndEndsWhenItIsComplete)
{
    const GrowingCase &growing = GetParam();
    const long frames = 2 * OutputRate;
    GrowingWav wav(std::string("growing-") + growing.label + ".wav", frames, growing.tag_bytes);
    wav.append(growing.bytes_before_create);
    const HSTREAM stream = open(wav.part());
    ASSERT_GE(stream, DWORD { BASS_MIN_STREAM_HANDLE });
    EXPECT_EQ(BASS_ChannelGetLength(stream), wav.written() - wav.written() % GrowingWav::FrameBytes);
    DeviceCapture capture;
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));

    // The first pieces end inside a frame, and the stream is seen to wait
    // for each; the rest comes as a decoder's would, with short pauses.
    for (const size_t piece : { size_t { 4410 * 4 + 2 }, size_t { 2 }, size_t { 1001 }, size_t { 8820 * 4 + 3 } }) {
        ASSERT_TRUE(waits_at(stream, wav.written())) << "after " << wav.written() << " bytes";
        wav.append(piece);
        EXPECT_EQ(BASS_ChannelGetLength(stream), wav.written() - wav.written() % GrowingWav::FrameBytes);
    }
    const size_t last_piece = OutputRate / 2 * GrowingWav::FrameBytes;
    while (wav.written() < wav.total() - last_piece) {
        wav.append(std::min(OutputRate / 10 * GrowingWav::FrameBytes, wav.total() - last_piece - wav.written()));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(waits_at(stream, wav.written())) << "the header does not say that the writer has finished";

    // The writer finishes while the stream does not read, so that the last
    // samples are there only in the finished file.
    ASSERT_TRUE(BASS_ChannelStop(stream));
    wav.append(last_piece);
    wav.finish(growing.finished_as);
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    ASSERT_TRUE(capture.wait_played_out(frames));
    expect_same_samples(capture.audible(), device_samples(frames, 2));
    EXPECT_TRUE(wait_for([&] { return BASS_ChannelIsActive(stream) == BASS_ACTIVE_STOPPED; })) << "after the end";
    EXPECT_EQ(BASS_ChannelGetLength(stream), wav.total());
    EXPECT_EQ(BASS_ChannelGetPosition(stream), wav.total());
    EXPECT_TRUE(BASS_StreamFree(stream));
}

INSTANTIATE_TEST_SUITE_P(
    Writer, PlaybackLibraryGrowing,
    testing::Values(GrowingCase { "header-only-then-plain", 0, GrowingWav::Plain },
                    GrowingCase { "some-data-then-plain", 4096 * 4 + 1, GrowingWav::Plain },
                    GrowingCase { "header-only-then-rf64", 0, GrowingWav::Rf64 },
                    // Tags that push the data far from the start of the file.
                    GrowingCase { "long-tags-then-plain", 0, GrowingWav::Plain, 6000 },
                    GrowingCase { "longer-tags-some-data-then-rf64", 4096 * 4 + 1, GrowingWav::Rf64, 70000 }),
    [](const testing::TestParamInfo<GrowingCase> &info) { return "case" + std::to_string(info.index); });

// A growing file whose writer is still in the middle of its header, after
// long tags, is no finished file without samples: opening it fails until the
// header is whole, and then the stream waits for the samples.
TEST_F(PlaybackLibrary, AGrowingFileIsNotOpenedBeforeItsDataChunk)
{
    GrowingWav wav("torn-tags.wav", OutputRate, 6000);
    const std::string whole = [&] {
        std::ifstream in(wav.part(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_EQ(whole.size(), wav.header_bytes());
    for (const size_t cut : { size_t { 100 }, size_t { 4200 }, wav.header_bytes() - 6 }) {
        const fs::path part = scratch() / ("torn-at-" + std::to_string(cut) + ".wav.part");
        std::ofstream(part, std::ios::binary).write(whole.data(), static_cast<std::streamsize>(cut));
        EXPECT_EQ(open(part), 0u) << "cut at " << cut;
    }

    const HSTREAM stream = open(wav.part());
    ASSERT_GE(stream, DWORD { BASS_MIN_STREAM_HANDLE });
    EXPECT_EQ(BASS_ChannelGetLength(stream), 0u);
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    EXPECT_TRUE(wait_for([&] { return BASS_ChannelIsActive(stream) == BASS_ACTIVE_STALLED; }))
        << "it waits for the samples rather than end";
    wav.append(wav.total());
    EXPECT_TRUE(wait_for([&] { return BASS_ChannelGetPosition(stream) > 0; })) << "and plays them as they come";
    EXPECT_TRUE(BASS_StreamFree(stream));
}

// Seeking a growing file goes no further than what is written, and the
// stream does not end there; a cancelled writer unlinks the file under the
// playing stream, which waits on until it is freed, and Free lets the device
// go as always.
TEST_F(PlaybackLibrary, AGrowingFileSeeksWithinWhatIsWrittenAndFreesWhenUnlinked)
{
    GrowingWav wav("cancelled.wav", OutputRate);
    wav.append(wav.total() / 2);
    const HSTREAM stream = open(wav.part());
    ASSERT_GE(stream, DWORD { BASS_MIN_STREAM_HANDLE });
    EXPECT_TRUE(BASS_ChannelSetPosition(stream, wav.total()));
    EXPECT_EQ(BASS_ChannelGetPosition(stream), wav.written());

    ASSERT_TRUE(BASS_ChannelSetPosition(stream, wav.written() / 2));
    DeviceCapture capture;
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    ASSERT_TRUE(capture.wait_audible(1));
    ASSERT_EQ(::unlink(wav.part().c_str()), 0);
    wav.append(GrowingWav::FrameBytes * 100);
    EXPECT_TRUE(wait_for([&] {
        return BASS_ChannelIsActive(stream) == BASS_ACTIVE_STALLED && BASS_ChannelGetPosition(stream) == wav.written();
    })) << "the unlinked file still plays to where it was written";

    EXPECT_TRUE(BASS_StreamFree(stream));
    ASSERT_TRUE(capture.wait_idle());
    EXPECT_TRUE(wait_for([] { return !audio_thread_running(); }));
    const long half = OutputRate / 2;
    const std::vector<float> whole = device_samples(half + 100, 2);
    expect_same_samples(capture.audible(), std::vector<float>(whole.begin() + half / 2 * OutputChannels, whole.end()));
}

} // namespace
