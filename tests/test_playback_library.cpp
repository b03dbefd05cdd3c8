// The playback library "aaccodec1.dll", through the real shared library.
//
// The library's device is opened on SDL's disk driver, which writes every
// buffer it is given, as 32-bit float stereo at 44.1 kHz, to a file. The tests
// read that file back and compare the frames that sound with the frames of
// WAV fixtures they write themselves. Silence between plays is left out of
// the comparison, so no test depends on when a buffer reaches the device.
#include "codecs/Bass.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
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
constexpr int OutputChannels = 2;
// The disk driver sleeps this long per buffer: several times faster than
// real time, and the device file still grows at a moderate pace.
constexpr const char *DiskWriteDelayMs = "4";
// Silence that must follow a stream's last frame before it counts as played
// out: eight device buffers, far more than one buffer's jitter.
constexpr long SettleFrames = 8 * 2048;
constexpr auto WaitTimeout = std::chrono::seconds(30);
constexpr auto PollInterval = std::chrono::milliseconds(2);
// A fixture long enough that a test can act in the middle of it.
constexpr long LongFixtureFrames = 10 * OutputRate;
// The resampler rounds at both ends of a stream; a few frames either way.
constexpr long ResampledLengthTolerance = 32;

// A directory of this process's own, removed at exit.
class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (fs::temp_directory_path() / "qm-playback-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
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

fs::path device_file()
{
    return scratch() / "device.raw";
}

// Opens the library's device once per process, writing to device_file().
bool init_library()
{
    static const bool initialised = [] {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", device_file().c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", DiskWriteDelayMs, 1);
        return BASS_Init(BASS_DEFAULT_DEVICE, OutputRate, 0, nullptr, nullptr) != 0;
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

    bool wait_silent(long frames)
    {
        return wait_until([frames](const DeviceCapture &capture) { return capture.silent_tail_frames() >= frames; });
    }

    // Until the given number of frames has sounded, followed by silence.
    bool wait_played_out(long frames)
    {
        return wait_until([frames](const DeviceCapture &capture) {
            return capture.audible_frames() >= frames && capture.silent_tail_frames() >= SettleFrames;
        });
    }

    // The frames in which any channel sounds, in order, silence left out.
    const std::vector<float> &audible() const { return m_audible; }
    long audible_frames() const { return static_cast<long>(m_audible.size() / OutputChannels); }
    long silent_tail_frames() const { return m_silent_tail; }

private:
    static constexpr size_t FrameBytes = OutputChannels * sizeof(float);

    void read_more()
    {
        std::ifstream in(device_file(), std::ios::binary);
        in.seekg(static_cast<std::streamoff>(m_offset));
        float frame[OutputChannels];
        while (in.read(reinterpret_cast<char *>(frame), FrameBytes)) {
            m_offset += FrameBytes;
            if (frame[0] == 0.0f && frame[1] == 0.0f) {
                ++m_silent_tail;
                continue;
            }
            m_silent_tail = 0;
            m_audible.insert(m_audible.end(), frame, frame + OutputChannels);
        }
    }

    std::uintmax_t m_offset = 0;
    std::vector<float> m_audible;
    long m_silent_tail = 0;
};

class PlaybackLibrary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(init_library()) << "BASS_Init on SDL's disk driver failed";
        s_long_fixture = write_wav("long.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, OutputRate, LongFixtureFrames);
    }
    void SetUp() override { ASSERT_TRUE(init_library()); }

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
    ASSERT_TRUE(capture.wait_played_out(converted ? 1 : expected_frames))
        << "sounded " << capture.audible_frames() << " frames";
    if (converted) {
        EXPECT_NEAR(capture.audible_frames(), expected_frames, ResampledLengthTolerance);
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
    ASSERT_TRUE(capture.wait_silent(SettleFrames));
    const long before_stop = capture.audible_frames();
    EXPECT_LT(before_stop, LongFixtureFrames) << "the stream ended before it was stopped";

    // A second Stop changes nothing; Play continues where the first one left.
    EXPECT_TRUE(BASS_ChannelStop(stream));
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    ASSERT_TRUE(capture.wait_played_out(LongFixtureFrames));
    expect_same_samples(capture.audible(), device_samples(LongFixtureFrames, 2));
    BASS_StreamFree(stream);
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
    ASSERT_TRUE(capture.wait_silent(SettleFrames));
    EXPECT_LT(capture.audible_frames(), LongFixtureFrames);

    EXPECT_FALSE(BASS_ChannelPlay(stream, 0));
    EXPECT_FALSE(BASS_ChannelStop(stream));
    EXPECT_FALSE(BASS_StreamFree(stream));
    EXPECT_FALSE(BASS_StreamFree(0));
    EXPECT_FALSE(BASS_ChannelPlay(0, 0));
    EXPECT_FALSE(BASS_ChannelStop(0x7fffffff));

    // Nothing plays on: the device stays silent after these calls.
    ASSERT_TRUE(capture.wait_silent(2 * SettleFrames));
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
        return total(c) >= expected_total && c.silent_tail_frames() >= SettleFrames;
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

} // namespace
