// Fixtures and probes for the codec programs' tests: WAV files written from
// code, the programs run as real child processes, and the audio that comes
// back measured (length, tone, level, which channel is which).
#pragma once

#include <csignal>
#include <sys/types.h>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace codec_test {

// One channel's content: a sine tone, or silence when frequency is 0.
struct Tone {
    double frequency = 0.0;
    double amplitude = 0.0;
};

enum class SampleType { s16, s24, f32 };

struct WavSpec {
    int sample_rate = 44100;
    std::vector<Tone> channels{ Tone{ 440.0, 0.5 } };
    double seconds = 2.0;
    SampleType type = SampleType::s16;
    bool rf64 = false;
    uint32_t channel_mask = 0;  // written as WAVE_FORMAT_EXTENSIBLE when not 0
    std::map<std::string, std::string> tags{};  // LIST INFO ids, e.g. "INAM"
};

void write_wav(const std::string& path, const WavSpec& spec);

// Appends to a WAV that write_wav made a LIST INFO chunk whose one entry
// states `claimed` bytes, though only a few follow, as a damaged or hostile
// file may; the LIST states as much, and the RIFF or ds64 size with it.
void append_oversized_info(const std::string& path, uint32_t claimed);

// Overwrites one sample of a 32-bit float WAV that write_wav made.
void set_float_sample(const std::string& path, size_t index, float value);

// Decoded audio, interleaved, in [-1, 1).
struct Pcm {
    int sample_rate = 0;
    int channels = 0;
    uint32_t channel_mask = 0;
    bool rf64 = false;
    std::vector<float> samples;

    size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// Our own reader of the 16-bit WAV and RF64 files that the decoder writes,
// independent of the code that writes them. Fails the test on a bad file.
Pcm read_wav(const std::string& path);

// Any audio file, decoded in-process by FFmpeg's libraries.
Pcm decode_with_ffmpeg(const std::string& path);

// Remuxes the AAC of an ADTS file into an MPEG transport stream, as a DVB
// radio recording carries it: in ADTS, or with latm in LATM.
void write_mpegts(const std::string& adts, const std::string& ts, bool latm);

struct MediaInfo {
    std::string format;        // the demuxer's name
    std::string codec;
    int sample_rate = 0;
    int channels = 0;
    int profile = -99;
    double duration = 0.0;     // seconds
    bool duration_from_header = false;
    std::map<std::string, std::string> tags;
};
MediaInfo probe_with_ffmpeg(const std::string& path);

// Amplitude of the tone at frequency in one channel, measured with a Hann
// window over the samples between the given margins.
double tone_amplitude(const Pcm& pcm, int channel, double frequency, size_t margin);
double rms(const Pcm& pcm, int channel, size_t margin);

// Sets an environment variable for the child processes of one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }

private:
    const char* name_;
    std::string old_;
};

struct RunOptions {
    std::string cwd{};
    uint64_t file_size_limit = 0;     // RLIMIT_FSIZE: stands in for a full disk
    bool drop_dac_override = false;   // lets root meet file permissions
    int terminate_after_ms = 0;       // sends stop_signal, as a closing window may
    std::string stop_on_output{};     // sends stop_signal once standard error holds this
    int stop_signal = SIGTERM;
    std::function<void()> before_stop{};  // runs just before the signal is sent
    // With stop_on_output: holds the child still (SIGSTOP, then SIGCONT) for
    // this long instead of sending stop_signal, as a busy machine may.
    int pause_ms = 0;
    // With stop_on_output: holds the child still, runs this with its process
    // id, and lets it go on; for what must happen while it is at work.
    std::function<void(pid_t)> while_held{};
    int timeout_seconds = 60;
};

struct RunResult {
    int exit_code = -1;
    bool timed_out = false;
    std::string out;
    std::string err;
    double seconds = 0.0;
    long max_rss_kb = 0;   // the child's peak resident memory
};

// Runs a program as a child process with standard input an open pipe that
// nothing writes to, as the window starts it.
RunResult run(const std::vector<std::string>& argv, const RunOptions& options = {});

std::string decoder_path();
std::string encoder_path();

// True when this process can make a child that write permissions stop; root
// needs to drop CAP_DAC_OVERRIDE for that.
bool permissions_can_be_enforced();

// A fresh directory under $TMPDIR or /tmp, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return dir_; }
    std::string operator/(const std::string& name) const { return dir_ + "/" + name; }
    std::vector<std::string> entries(const std::string& sub = "") const;

private:
    std::string dir_;
};

std::vector<uint8_t> read_file(const std::string& path);
void write_file(const std::string& path, const std::vector<uint8_t>& bytes);
void write_text(const std::string& path, const std::string& text);
bool file_exists(const std::string& path);
std::vector<uint8_t> random_bytes(size_t size, uint32_t seed);

// The lines that tell the window how far a job has got, each checked for
// its form: "Duration: HH:MM:SS.cc" and "size= ...kB time=HH:MM:SS.cc ...".
struct Progress {
    bool has_duration = false;
    bool duration_first = false;   // before every progress line
    double duration = 0.0;         // seconds
    std::vector<double> times;     // of the progress lines, in order
    std::vector<long> kilobytes;
};
Progress parse_progress(const std::string& err);

// The last line of standard error.
std::string last_line(const std::string& text);

// A signal that ends a job midway, and whether a file stood at the target.
struct StopCase {
    int signal_number;
    bool target_exists;
};
void PrintTo(const StopCase& c, std::ostream* os);
std::vector<StopCase> all_stop_cases();   // SIGTERM, SIGINT and SIGKILL, each both ways
std::string stop_case_name(const StopCase& c);

// A ten-minute stereo WAV, written once per test program: long enough that
// any signal lands while the work is under way.
const std::string& long_wav();

// A copy of long_wav() at path that is cut short while the program that runs
// with these options reads it, as a share that goes away or a sync tool that
// rewrites the file may: once the program has announced the input's length,
// the file is cut a mebibyte past where the program has read to.
RunOptions copy_long_wav_cut_while_read(const std::string& path);

// Runs a program whose output is target, and sends the case's signal once
// its standard error holds when. Checks that the program died of it and left
// the target's folder as it was: no named partial output while it ran, none
// after, and an old target byte for byte.
void expect_stopped_cleanly(const std::vector<std::string>& program_args, const std::string& target,
                            const std::string& when, const StopCase& c);

// Checks that a program failed by an exit of its own, 1 or 2, and did not
// die of a signal, as a crash would, whatever it printed before.
void expect_own_failure_exit(const RunResult& result);

// Checks what every failure must leave: a non-zero exit, a last line that
// names the program and a path and says why, no file at the output path and no temporary file beside it,
// and the input as it was (input_before empty: the input did not exist).
void expect_clean_failure(const RunResult& result, const std::string& program,
                          const std::string& output, const std::string& input,
                          const std::vector<uint8_t>& input_before);

}  // namespace codec_test
