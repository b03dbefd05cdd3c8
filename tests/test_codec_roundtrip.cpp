// Through our encoder and back through our decoder: the sample rate, the
// channels, the length and the content (tone, level, which channel is which)
// survive for every output format; so do the tags.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/codec_fixtures.h"

using namespace codec_test;

namespace {

constexpr uint32_t surround_mask = 0x3F;  // front left, right, centre, LFE, back left, right

// The name becomes part of the generated test's name, so it may hold only letters, digits and
// underscores, and must differ from the other fixtures' names.
struct Fixture {
    const char* name;
    WavSpec spec;
};

// Each sounding channel has a tone of its own within its fixture, so a swapped or leaking channel
// shows up as a wrong frequency. A frequency of 0 marks a channel that must come back silent. The
// order of the channels follows the mask's bits, which puts the 50 Hz tone on the LFE.
const Fixture fixtures[] = {
    { "Stereo44k", { .sample_rate = 44100, .channels = { { 440, 0.5 }, { 1000, 0.25 } } } },
    { "Mono48k24bit", { .sample_rate = 48000, .channels = { { 1000, 0.4 } }, .type = SampleType::s24 } },
    { "Stereo96kFloatRf64",
      { .sample_rate = 96000, .channels = { { 600, 0.3 }, { 1500, 0.3 } }, .type = SampleType::f32, .rf64 = true } },
    { "Mono22k", { .sample_rate = 22050, .channels = { { 300, 0.5 } } } },
    { "Silence", { .sample_rate = 44100, .channels = { { 0, 0 }, { 0, 0 } } } },
    { "Surround51",
      { .sample_rate = 48000,
        .channels = { { 400, 0.3 }, { 500, 0.3 }, { 630, 0.3 }, { 50, 0.3 }, { 800, 0.3 }, { 1000, 0.3 } },
        .channel_mask = surround_mask } },
};

struct Format {
    const char* extension;
    // Must be ascending: expected_rate() takes the first one that is high enough.
    std::vector<int> rates;   // what the codec takes; others are resampled
    int max_channels;
    // Counted at the output's rate, so 2257 frames for MP3 are about 47 ms at 48 kHz.
    double tolerance;         // frames: one codec frame plus the codec's delay
};

const Format formats[] = {
    { ".mp3", { 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000 }, 2, 1152 + 1105 },
    { ".aac", { 7350, 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 64000, 88200, 96000 }, 8,
      1024 + 1024 },
    { ".m4a", { 7350, 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 64000, 88200, 96000 }, 8,
      1024 + 1024 },
};

// The lowest supported rate that loses no bandwidth, or the highest one if the input is above them
// all: 22050 stays 22050 everywhere, while 96000 becomes 48000 for MP3 and stays 96000 for AAC.
int expected_rate(const Format& f, int rate)
{
    for (int r : f.rates)
        if (r >= rate)
            return r;
    return f.rates.back();
}

struct Case {
    Fixture fixture;
    Format format;
};

// The full cross product, six fixtures by three formats, so a new row in either table is tested
// without further changes.
std::vector<Case> all_cases()
{
    std::vector<Case> cases;
    for (const Fixture& fixture : fixtures)
        for (const Format& format : formats)
            cases.push_back({ fixture, format });
    return cases;
}

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the
// parameter as raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.fixture.name << " " << c.format.extension;
}

class RoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(RoundTrip, KeepsRateChannelsLengthAndContent)
{
    const WavSpec& spec = GetParam().fixture.spec;
    const Format& format = GetParam().format;
    TempDir dir;
    const std::string coded = dir / (std::string("coded") + format.extension);
    write_wav(dir / "in.wav", spec);

    RunResult r = run({ encoder_path(), "-i", dir / "in.wav", "-y", coded });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    r = run({ decoder_path(), "-o", dir / "back.wav", coded });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The exact listing also proves that neither program leaves a temporary file behind.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{ "back.wav", "coded" + std::string(format.extension), "in.wav" }));

    const Pcm pcm = read_wav(dir / "back.wav");
    const int rate = expected_rate(format, spec.sample_rate);
    // Surround51 into MP3 gives min(6, 2) = 2; it is the one case that is mixed down.
    const int channels = std::min<int>(int(spec.channels.size()), format.max_channels);
    // Fatal, as the checks below index channels and scale lengths by these values.
    ASSERT_EQ(pcm.sample_rate, rate);
    ASSERT_EQ(pcm.channels, channels);
    EXPECT_NEAR(double(pcm.frames()), spec.seconds * rate, format.tolerance);
    if (channels != int(spec.channels.size()))
        return;  // mixed down: the channels are no longer the input's
    if (channels > 2) {
        EXPECT_EQ(pcm.channel_mask, surround_mask);
    }

    const size_t margin = size_t(rate / 10);
    for (int c = 0; c < channels; c++) {
        const Tone& tone = spec.channels[c];
        // Has to come before the level check, which would otherwise divide by an amplitude of 0.
        if (tone.frequency == 0) {
            EXPECT_LT(rms(pcm, c, margin), 0.001) << "channel " << c << " stays silent";
            continue;
        }
        // Within 1 dB of the input's level, and nearly all of the channel's energy.
        const double amplitude = tone_amplitude(pcm, c, tone.frequency, margin);
        // 1 dB either way is a factor of about 0.89 to 1.12: a tone of 0.5 may come back between
        // 0.446 and 0.561.
        EXPECT_NEAR(20 * std::log10(amplitude / tone.amplitude), 0.0, 1.0) << "channel " << c;
        // A pure sine's RMS is its amplitude over the square root of 2, so 0.5 should give 0.354,
        // give or take 0.05. Added noise or distortion raises this even where the tone's own level
        // is right.
        EXPECT_NEAR(rms(pcm, c, margin), tone.amplitude / std::sqrt(2.0), tone.amplitude * 0.1)
            << "channel " << c;
        for (int other = 0; other < channels; other++) {
            // A tone that both channels share would be found here rightly, and is no leak.
            if (other == c || spec.channels[other].frequency == tone.frequency)
                continue;
            // 3% is about 30 dB down: beside a tone of 0.25, the other channel's must stay below
            // 0.0075.
            EXPECT_LT(tone_amplitude(pcm, c, spec.channels[other].frequency, margin), tone.amplitude * 0.03)
                << "channel " << other << "'s tone leaks into channel " << c;
        }
    }
}

// The + 1 skips the extension's dot, which GoogleTest does not allow in a test name:
// "Stereo44k_mp3".
INSTANTIATE_TEST_SUITE_P(Table, RoundTrip, ::testing::ValuesIn(all_cases()), [](const auto& info) {
    return std::string(info.param.fixture.name) + "_" + (info.param.format.extension + 1);
});

class Tags : public ::testing::TestWithParam<const char*> {};

// Tags go from a WAV's LIST INFO into each format, and from there through our
// decoder's WAV into an MP3, as the window's AAC to MP3 conversion does.
TEST_P(Tags, AreCarriedWhereTheFormatHoldsThem)
{
    const std::string extension = GetParam();
    TempDir dir;
    // The title goes beyond ASCII, so that a wrong text encoding anywhere on the way changes it.
    write_wav(dir / "in.wav", WavSpec{ .seconds = 1,
                                       .tags = { { "INAM", "Tïtle ♪" }, { "IART", "The Artist" },
                                                 { "IPRD", "The Album" }, { "ICRD", "1999" },
                                                 { "ITRK", "4" }, { "IGNR", "Jazz" },
                                                 { "ICMT", "Recorded live" } } });
    const std::string coded = dir / ("coded" + extension);
    ASSERT_EQ(run({ encoder_path(), "-i", dir / "in.wav", "-y", coded }).exit_code, 0);
    ASSERT_EQ(run({ decoder_path(), "-o", dir / "back.wav", coded }).exit_code, 0);
    // Made from the decoded WAV, not from in.wav, so a tag that the decoder drops is missing here.
    ASSERT_EQ(run({ encoder_path(), "-i", dir / "back.wav", "-y", dir / "final.mp3" }).exit_code, 0);

    // A tag wrong in the coded file points to the first encode; one wrong only in final.mp3 points
    // to the decoder's WAV or the second encode.
    for (const std::string& file : { coded, dir / "final.mp3" }) {
        MediaInfo info = probe_with_ffmpeg(file);
        EXPECT_EQ(info.tags["title"], "Tïtle ♪") << file;
        EXPECT_EQ(info.tags["artist"], "The Artist") << file;
        EXPECT_EQ(info.tags["album"], "The Album") << file;
        EXPECT_EQ(info.tags["date"], "1999") << file;
        EXPECT_EQ(info.tags["track"], "4") << file;
        EXPECT_EQ(info.tags["genre"], "Jazz") << file;
        EXPECT_EQ(info.tags["comment"], "Recorded live") << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Tags, ::testing::Values(".mp3", ".aac", ".m4a"),
                         [](const auto& info) { return std::string(info.param + 1); });

}  // namespace
