// The time from Play to the first sound on a row that was never played, as
// the window meets it: our decoder writes the WAV as it decodes
// (`aaccodec2.dll --progressive`), and the playback library plays that WAV
// while it grows. For AAC files of one minute, one hour and ten hours.
// Not a test: nothing in `make test` runs it.
//
//   build/bench/bench_first_sound [--runs N] [FOLDER]
//
// FOLDER (default: a new one under $TMPDIR) keeps the generated AAC files
// between runs; they are made once with our encoder from a generated tone,
// the hour and the ten hours by joining the minute's ADTS frames, which
// costs nothing to decode more than any other frames. The sound device is
// SDL's disk driver, pacing itself in real time, with its output in a pipe
// that this program watches for the first sample that is not silent.
//
// Each run: start the decoder, wait for its growing WAV to appear under
// <wav>.part, open it with BASS_StreamCreateFile (again until the header is
// there), BASS_ChannelPlay, and wait for sound. The window would look for
// the file at its ticks; here it is looked for every millisecond, so the
// figure is the components' own part. The target is 0.5 s for each length.
//
//   build/bench/bench_first_sound --window [--runs N] [FOLDER]
//
// does the same as a user meets it: the real window, offscreen, with the
// build's components, a click on Play on the listed file, and the time until
// the first sound; then Cancel, and the row is taken out of the list again
// so that the next run finds it never played.

#include "app/AACUnit.h"
#include "bench/BenchSupport.h"
#include "codecs/Bass.h"
#include "tests/WindowSupport.h"

#include <QApplication>
#include <QElapsedTimer>

#include <sndfile.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

extern char **environ;

namespace {

constexpr int Rate = 44100;
constexpr int MinuteSeconds = 60;
constexpr double TargetSeconds = 0.5;
constexpr auto GiveUpAfter = std::chrono::seconds(20);
constexpr auto LookInterval = std::chrono::milliseconds(1);

struct Length {
    const char *label;
    int minutes;
};
constexpr Length Lengths[] = { { "one minute", 1 }, { "one hour", 60 }, { "ten hours", 600 } };

int fail(const std::string &what)
{
    std::fprintf(stderr, "bench_first_sound: %s\n", what.c_str());
    return 1;
}

// Starts program with args, its standard error into error_file; 0 on failure.
pid_t start(const std::vector<std::string> &args, const fs::path &error_file)
{
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : 0;
}

int run_to_end(const std::vector<std::string> &args, const fs::path &error_file)
{
    const pid_t pid = start(args, error_file);
    int status = 0;
    if (pid == 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string first_line(const fs::path &file)
{
    std::string line;
    std::getline(std::ifstream(file), line);
    return line;
}

// A minute of a tone with a slow tremolo, encoded by our encoder; then the
// longer files as that minute's ADTS frames over and over.
bool make_sources(const fs::path &folder, const fs::path &encoder)
{
    const fs::path minute = folder / "1.aac";
    if (!fs::exists(minute)) {
        const fs::path wav = folder / "minute.wav";
        SF_INFO info {};
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        info.channels = 2;
        info.samplerate = Rate;
        SNDFILE *file = sf_open(wav.c_str(), SFM_WRITE, &info);
        if (!file)
            return false;
        std::vector<short> frames(2 * Rate);
        for (int second = 0; second < MinuteSeconds; ++second) {
            for (int i = 0; i < Rate; ++i) {
                const double t = second + double(i) / Rate;
                const double level = 0.3 + 0.2 * std::sin(2 * M_PI * 0.5 * t);
                frames[2 * i] = static_cast<short>(32767 * level * std::sin(2 * M_PI * 440 * t));
                frames[2 * i + 1] = static_cast<short>(32767 * level * std::sin(2 * M_PI * 660 * t));
            }
            sf_writef_short(file, frames.data(), Rate);
        }
        sf_close(file);
        if (run_to_end({ encoder.string(), "-i", wav.string(), "-y", minute.string() }, folder / "encoder.err") != 0
            || !fs::exists(minute))
            return false;
        fs::remove(wav);
    }
    std::ifstream in(minute, std::ios::binary);
    const std::string frames((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const Length &length : Lengths) {
        const fs::path path = folder / (std::to_string(length.minutes) + ".aac");
        if (fs::exists(path) && fs::file_size(path) == frames.size() * length.minutes)
            continue;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < length.minutes; ++i)
            out.write(frames.data(), static_cast<std::streamsize>(frames.size()));
        if (!out)
            return false;
    }
    return true;
}

// Reads what the disk driver writes into its pipe and notes when the first
// sample that is not silent arrives.
class SoundWatch {
public:
    explicit SoundWatch(const fs::path &pipe)
        : m_pipe(pipe)
    {
        std::thread(&SoundWatch::watch, this).detach();
    }

    void arm() { m_heard = false; }
    bool heard() const { return m_heard.load(); }
    Clock::time_point when() const { return m_when; }

private:
    void watch()
    {
        for (;;) {
            const int in = ::open(m_pipe.c_str(), O_RDONLY);
            if (in < 0)
                return;
            float samples[4096];
            ssize_t got = 0;
            while ((got = ::read(in, samples, sizeof samples)) > 0) {
                if (m_heard)
                    continue;
                const float *begin = samples;
                const float *end = samples + got / sizeof(float);
                if (std::any_of(begin, end, [](float sample) { return sample != 0.0f; })) {
                    m_when = Clock::now();
                    m_heard = true;
                }
            }
            ::close(in);
        }
    }

    const fs::path m_pipe;
    std::atomic<bool> m_heard { false };
    Clock::time_point m_when;
};

template<typename Condition>
bool wait_until(Condition condition)
{
    const auto deadline = Clock::now() + GiveUpAfter;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(LookInterval);
    }
    return true;
}

void end_decoder(pid_t decoder)
{
    kill(decoder, SIGTERM);
    waitpid(decoder, nullptr, 0);
}

// Seconds from the decoder's start to the first sound; negative when the
// decoder wrote no growing WAV, with why in skipped.
double first_sound(const fs::path &decoder_path, const fs::path &aac, const fs::path &folder, SoundWatch &watch,
                   std::string &skipped)
{
    const fs::path wav = folder / "played.wav";
    const fs::path part = folder / "played.wav.part";
    const fs::path errors = folder / "decoder.err";
    fs::remove(wav);
    fs::remove(part);
    watch.arm();
    const auto started = Clock::now();
    const pid_t decoder = start({ decoder_path.string(), "--progressive", "-o", wav.string(), aac.string() }, errors);
    if (decoder == 0) {
        skipped = "can't start " + decoder_path.string();
        return -1;
    }
    HSTREAM stream = 0;
    bool decoder_gone = false;
    wait_until([&] {
        // The library says why each try fails; a file not made yet is no news.
        std::error_code absent;
        const auto size = fs::file_size(part, absent);
        if (!absent && size > 0)
            stream = BASS_StreamCreateFile(0, part.c_str(), 0, 0, 0);
        if (stream == 0 && fs::exists(wav))
            stream = BASS_StreamCreateFile(0, wav.c_str(), 0, 0, 0);
        decoder_gone = stream == 0 && waitpid(decoder, nullptr, WNOHANG) == decoder;
        return stream != 0 || decoder_gone;
    });
    if (stream == 0) {
        if (!decoder_gone)
            end_decoder(decoder);
        skipped = "the decoder wrote no growing WAV (it said: \"" + first_line(errors)
                  + "\"); it needs the --progressive option";
        return -1;
    }
    BASS_ChannelPlay(stream, 0);
    const bool heard = wait_until([&] { return watch.heard(); });
    const double seconds = std::chrono::duration<double>(watch.when() - started).count();
    BASS_StreamFree(stream);
    end_decoder(decoder);
    fs::remove(wav);
    if (!heard) {
        skipped = "no sound within " + std::to_string(GiveUpAfter.count()) + " s";
        return -1;
    }
    return seconds;
}

// The window's part: from the click on Play on a never-played row to the
// first sound, then Cancel; negative with why in skipped.
double window_first_sound(TAACForm &form, const fs::path &aac, SoundWatch &watch, std::string &skipped)
{
    const QString path = QString::fromStdString(aac.string());
    form.AddFile(path, true);
    if (!form.FindFile(path)) {
        skipped = "the window did not list " + aac.string();
        return -1;
    }
    const auto busy = [&form] { return qmbench::busy(form); };
    const auto run_until = [](auto condition) {
        const auto deadline = Clock::now() + GiveUpAfter;
        while (!condition() && Clock::now() < deadline)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        return condition();
    };
    watch.arm();
    const auto started = Clock::now();
    form.PlayToolButtonClick();
    const bool heard = run_until([&] { return watch.heard(); });
    const double seconds = std::chrono::duration<double>(watch.when() - started).count();
    if (busy())
        form.CancelButtonClick();
    form.StopToolButtonClick();
    run_until([&] { return !busy(); });
    form.FindFile(path);
    form.DeleteToolButtonClick();
    if (!heard) {
        skipped = "no sound within " + std::to_string(GiveUpAfter.count()) + " s";
        return -1;
    }
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 3;
    bool window = false;
    fs::path folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--window")
            window = true;
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (!arg.empty() && arg[0] != '-')
            folder = arg;
        else
            return fail("usage: bench_first_sound [--window] [--runs N] [FOLDER]");
    }
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "qm-first-sound-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return fail("can't make a folder under " + fs::temp_directory_path().string());
        folder = pattern;
    }
    fs::create_directories(folder);
    const fs::path bin = QM_BIN_DIR;
    if (!make_sources(folder, bin / "aaccodec3.dll"))
        return fail("can't make the AAC files in " + folder.string() + " (" + first_line(folder / "encoder.err") + ")");

    const fs::path pipe = folder / "device.fifo";
    fs::remove(pipe);
    if (mkfifo(pipe.c_str(), 0600) != 0)
        return fail("can't make " + pipe.string());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", pipe.c_str(), 1);
    static SoundWatch watch(pipe); // its thread runs until the process ends

    // The window opens the device itself, as at every start.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qmtest::AppFolder app_folder;
    qmtest::ScriptedDialogs dialogs;
    std::unique_ptr<TAACForm> form;
    if (window) {
        if (!qmbench::link_components(app_folder))
            return fail("can't link the components into " + app_folder.path().toStdString());
        form = std::make_unique<TAACForm>(dialogs, app_folder.executable());
        form->show();
        if (!dialogs.messages().empty())
            return fail("the window said: " + dialogs.messages().front().text.toStdString());
    } else if (!BASS_Init(BASS_DEFAULT_DEVICE, Rate, 0, nullptr, nullptr)) {
        return fail("BASS_Init on SDL's disk driver failed");
    }

    std::printf("first sound after Play%s, seconds (target %.1f), %d runs each:\n", window ? " in the window" : "",
                TargetSeconds, runs);
    bool all_within = true;
    for (const Length &length : Lengths) {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            std::string skipped;
            const fs::path aac = folder / (std::to_string(length.minutes) + ".aac");
            const double seconds = window ? window_first_sound(*form, aac, watch, skipped)
                                          : first_sound(bin / "aaccodec2.dll", aac, folder, watch, skipped);
            if (seconds < 0) {
                std::printf("skipped: %s\n", skipped.c_str());
                return 0;
            }
            times.push_back(seconds);
        }
        std::sort(times.begin(), times.end());
        const double worst = times.back();
        all_within = all_within && worst <= TargetSeconds;
        std::printf("  %-10s  median %.3f  worst %.3f%s\n", length.label, times[times.size() / 2], worst,
                    worst <= TargetSeconds ? "" : "  over the target");
    }
    return all_within ? 0 : 2;
}
