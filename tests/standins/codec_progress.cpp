// A decoder (aaccodec2.dll -o <wav> <input>) or encoder (aaccodec3.dll -i <in>
// -y <out>) that reports its progress the way ours do, step by step as a test
// allows it:
//   QM_PROGRESS_DURATION  "HH:MM:SS.cc" printed as the Duration line first;
//                         unset: no Duration line
//   QM_PROGRESS_TIMES     whole seconds, comma-separated: one progress line each
//   QM_PROGRESS_GATE      a folder: progress line k waits for the file
//                         "<decode|encode>-<k>" there
//   QM_PROGRESS_PARTIAL   "1": writes a partial output at once, in place
//   QM_PROGRESS_FAIL      ends with "<program>: <output>: ...: <this>" and no output
//   QM_PROGRESS_IGNORE_TERM "1": SIGTERM does not end it
// The output is a short silent WAV for the decoder, a few bytes for the encoder.

#include "StandinArgs.h"

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto GatePoll = std::chrono::milliseconds(10);
constexpr auto GateGuard = std::chrono::seconds(120);

std::string Env(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool WaitForGate(const std::string &gate, const std::string &name)
{
    if (gate.empty())
        return true;
    const std::string path = gate + "/" + name;
    const auto deadline = std::chrono::steady_clock::now() + GateGuard;
    struct stat info {};
    while (stat(path.c_str(), &info) != 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(GatePoll);
    }
    return true;
}

std::string SilentWav()
{
    constexpr uint32_t DataBytes = 4410 * 2;  // 0.1 s of 16-bit mono at 44100 Hz
    std::string bytes = "RIFF";
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>(value >> (8 * i)));
    };
    put(36 + DataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(44100, 4);
    put(44100 * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(DataBytes, 4);
    bytes.append(DataBytes, '\0');
    return bytes;
}

bool WriteFile(const std::string &path, const std::string &bytes)
{
    FILE *out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char **argv)
{
    const bool decoder = !OptionValue(argc, argv, "-o").empty();
    const std::string output = decoder ? OptionValue(argc, argv, "-o") : OptionValue(argc, argv, "-y");
    if (output.empty())
        return 2;
    const std::string program = decoder ? "aaccodec2.dll" : "aaccodec3.dll";
    const std::string role = decoder ? "decode" : "encode";
    if (Env("QM_PROGRESS_IGNORE_TERM") == "1")
        signal(SIGTERM, SIG_IGN);
    if (Env("QM_PROGRESS_PARTIAL") == "1" && !WriteFile(output, "partial"))
        return 1;
    if (!Env("QM_PROGRESS_DURATION").empty())
        std::fprintf(stderr, "Duration: %s\n", Env("QM_PROGRESS_DURATION").c_str());

    std::istringstream times(Env("QM_PROGRESS_TIMES"));
    std::string item;
    for (int k = 0; std::getline(times, item, ','); ++k) {
        if (!WaitForGate(Env("QM_PROGRESS_GATE"), role + "-" + std::to_string(k)))
            return 3;
        const long seconds = std::strtol(item.c_str(), nullptr, 10);
        std::fprintf(stderr, "size=%8ldkB time=%02ld:%02ld:%02ld.00 bitrate= 128.0kbits/s speed=10.0x\n",
                     (k + 1) * 100L, seconds / 3600, seconds / 60 % 60, seconds % 60);
    }
    if (!Env("QM_PROGRESS_FAIL").empty()) {
        std::remove(output.c_str());
        std::fprintf(stderr, "%s: %s: cannot create a file in the output's folder: %s\n", program.c_str(),
                     output.c_str(), Env("QM_PROGRESS_FAIL").c_str());
        return 1;
    }
    return WriteFile(output, decoder ? SilentWav() : std::string("encoded\n")) ? 0 : 1;
}
