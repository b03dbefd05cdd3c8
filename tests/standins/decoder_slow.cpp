// A decoder that takes its time: aaccodec2.dll -o <wav> <input> sleeps
// QM_STANDIN_SLEEP_MS (1500 by default), then writes half a second of a
// 440 Hz tone as a 16-bit mono PCM WAV at 44100 Hz.

#include "StandinArgs.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t SampleRate = 44100;
// Half a second: 44100 / 2 = 22050 samples.
constexpr uint32_t SampleCount = SampleRate / 2;
constexpr double ToneHz = 440.0;
// The peak is about 9830, well inside the 16-bit range, so rounding a sample cannot overflow
// int16_t.
constexpr double Amplitude = 0.3 * 32767;
constexpr long DefaultSleepMs = 1500;

// Emits the low `size` bytes, lowest first, whatever the host's byte order: 44100 (0xAC44) in 4
// bytes becomes 44 AC 00 00.
void PutLE(std::vector<uint8_t> &bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t> &bytes, const char *tag)
{
    // Takes exactly four characters and leaves out the literal's NUL, so a shorter tag needs
    // padding, as "fmt " has.
    bytes.insert(bytes.end(), tag, tag + 4);
}

std::vector<uint8_t> ToneWav()
{
    constexpr uint16_t Channels = 1;
    constexpr uint16_t BytesPerSample = 2;
    constexpr uint32_t DataSize = SampleCount * BytesPerSample * Channels;
    std::vector<uint8_t> bytes;
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 36 + 44100 = 44136 for a file of 44144
    // bytes.
    PutLE(bytes, 36 + DataSize, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLE(bytes, 16, 4);
    PutLE(bytes, 1, 2);  // PCM
    PutLE(bytes, Channels, 2);
    PutLE(bytes, SampleRate, 4);
    PutLE(bytes, SampleRate * BytesPerSample * Channels, 4);
    PutLE(bytes, BytesPerSample * Channels, 2);
    PutLE(bytes, 8 * BytesPerSample, 2);
    PutTag(bytes, "data");
    PutLE(bytes, DataSize, 4);
    for (uint32_t i = 0; i < SampleCount; ++i) {
        const double value = Amplitude * std::sin(2 * M_PI * ToneHz * i / SampleRate);
        // The casts keep the two's complement bits of negative samples: -1 becomes 0xFFFF, stored
        // as FF FF.
        PutLE(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value))), 2);
    }
    return bytes;
}

}  // namespace

int main(int argc, char **argv)
{
    const std::string wav = OptionValue(argc, argv, "-o");
    if (wav.empty())
        return 2;
    // The sleep comes before fopen, so a process ended while waiting has not touched the output
    // path.
    std::this_thread::sleep_for(std::chrono::milliseconds(EnvNumber("QM_STANDIN_SLEEP_MS", DefaultSleepMs)));
    const std::vector<uint8_t> bytes = ToneWav();
    FILE *out = std::fopen(wav.c_str(), "wb");
    if (out == nullptr)
        return 1;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose runs first, so the file is closed even after a short write, and a failed flush also
    // gives exit code 1.
    return std::fclose(out) == 0 && written ? 0 : 1;
}
