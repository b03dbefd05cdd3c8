// Books in the player: how soon a ten-hour book's 200 chapters are known,
// how soon a kept place nine hours in sounds (its WAV decoded, and after a
// restart, decoded from the place by the decoder), and what playing at 1.5x
// costs against 1x. Without a window: the player, the playback library and
// the decoder.
//
//     bench_audiobook [--runs N] [FOLDER]
//
// The ten-hour .m4b (a minute of AAC over and over, with 200 chapters of
// both MP4 kinds), the ten-hour MP3 (a minute of LAME's frames over and
// over, 288 MB) and the ten-hour WAV (sparse: silence that takes no disk)
// are made once and kept in FOLDER; without it they go with a temporary one.
#include "codecs/Bass.h"
#include "playback/Chapters.h"
#include "playback/Player.h"
#include "playback/ResumePlaces.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <sndfile.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int BookHours = 10;
constexpr int BookChapters = 200;
constexpr int SourceRate = 44100;
constexpr int64_t MsPerHour = 3600 * 1000;
constexpr int64_t KeptPlaceMs = 9 * MsPerHour;
// The sparse WAV: mono at a low rate, so that ten hours stay a plain WAV.
constexpr int WavRate = 8000;
constexpr int WavHeaderBytes = 44;
// The sound is a device buffer away once the position has moved on by this.
constexpr int64_t MovedOnMs = 1;
constexpr int CpuSeconds = 10;
constexpr int CpuFixtureSeconds = 60;
constexpr double Target = 0.5;
constexpr double CpuTargetShare = 0.10;
constexpr int GiveUpMs = 20000;

int fail(const char *what)
{
    std::fprintf(stderr, "bench_audiobook: %s\n", what);
    return 1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template<typename Condition>
bool runUntil(Condition done)
{
    // Waits for events rather than spinning, so that the bench takes no core
    // from what it measures; the tick only bounds the wait.
    QTimer tick;
    tick.start(1);
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > GiveUpMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A minute of AAC, then that minute's packets over and over for ten hours,
// with evenly spread chapters; the muxer writes both MP4 kinds of chapters.
// Encodes a minute of tone (the sample of channel c at sample at) once and
// writes its packets over and over into output, whose header is written,
// for the book's ten hours; then the trailer. Frees the encoder and output.
template<typename Tone>
bool writeMinuteOver(AVFormatContext *output, AVCodecContext *encoder, AVStream *stream, Tone tone)
{
    std::vector<AVPacket *> minute;
    AVFrame *frame = av_frame_alloc();
    frame->nb_samples = encoder->frame_size;
    frame->format = encoder->sample_fmt;
    av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
    av_frame_get_buffer(frame, 0);
    AVPacket *packet = av_packet_alloc();
    const auto collect = [&] {
        while (avcodec_receive_packet(encoder, packet) == 0) {
            minute.push_back(av_packet_clone(packet));
            av_packet_unref(packet);
        }
    };
    for (int64_t at = 0; at < 60LL * SourceRate; at += frame->nb_samples) {
        av_frame_make_writable(frame);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < frame->nb_samples; ++i)
                reinterpret_cast<float *>(frame->data[c])[i] = tone(c, at + i);
        frame->pts = at;
        avcodec_send_frame(encoder, frame);
        collect();
    }
    const int64_t minuteSamples = int64_t(minute.size()) * encoder->frame_size;
    for (int64_t copy = 0; copy * minuteSamples < BookHours * MsPerHour * SourceRate / 1000; ++copy) {
        for (size_t i = 0; i < minute.size(); ++i) {
            AVPacket *out = av_packet_clone(minute[i]);
            out->pts = out->dts = copy * minuteSamples + int64_t(i) * encoder->frame_size;
            out->duration = encoder->frame_size;
            out->stream_index = 0;
            av_packet_rescale_ts(out, encoder->time_base, stream->time_base);
            av_interleaved_write_frame(output, out);
            av_packet_free(&out);
        }
    }
    const bool written = av_write_trailer(output) >= 0;
    avio_closep(&output->pb);
    for (AVPacket *kept : minute)
        av_packet_free(&kept);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(output);
    return written;
}

bool makeBook(const QString &path)
{
    if (QFile::exists(path))
        return true;
    AVFormatContext *output = nullptr;
    if (avformat_alloc_output_context2(&output, nullptr, "ipod", QFile::encodeName(path).constData()) < 0)
        return false;
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    AVCodecContext *encoder = avcodec_alloc_context3(codec);
    encoder->sample_rate = SourceRate;
    av_channel_layout_default(&encoder->ch_layout, 2);
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->bit_rate = 64000;
    encoder->time_base = {1, SourceRate};
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(encoder, codec, nullptr) < 0)
        return false;
    AVStream *stream = avformat_new_stream(output, nullptr);
    avcodec_parameters_from_context(stream->codecpar, encoder);
    stream->time_base = encoder->time_base;

    const int64_t lengthMs = BookHours * MsPerHour;
    output->nb_chapters = BookChapters;
    output->chapters = static_cast<AVChapter **>(av_calloc(BookChapters, sizeof(AVChapter *)));
    for (int i = 0; i < BookChapters; ++i) {
        AVChapter *chapter = static_cast<AVChapter **>(output->chapters)[i] =
            static_cast<AVChapter *>(av_mallocz(sizeof(AVChapter)));
        chapter->id = i + 1;
        chapter->time_base = {1, 1000};
        chapter->start = lengthMs * i / BookChapters;
        chapter->end = lengthMs * (i + 1) / BookChapters;
        av_dict_set(&chapter->metadata, "title", QStringLiteral("Chapter %1").arg(i + 1).toUtf8().constData(), 0);
    }
    if (avio_open(&output->pb, QFile::encodeName(path).constData(), AVIO_FLAG_WRITE) < 0
        || avformat_write_header(output, nullptr) < 0)
        return false;

    return writeMinuteOver(output, encoder, stream, [](int c, int64_t at) {
        return 0.2f * float(std::sin(2 * M_PI * (220.0 + 110 * c) * double(at) / SourceRate));
    });
}

// Ten hours of MP3 as an audiobook comes: LAME at 64 kbit/s, stereo, with
// the LAME header that tells its frames and its delay and padding; a minute
// of a moving tone, encoded once and its frames written over and over.
bool makeMp3(const QString &path)
{
    if (QFile::exists(path))
        return true;
    const QString part = path + QStringLiteral(".part");
    AVFormatContext *output = nullptr;
    if (avformat_alloc_output_context2(&output, nullptr, "mp3", QFile::encodeName(part).constData()) < 0)
        return false;
    const AVCodec *codec = avcodec_find_encoder_by_name("libmp3lame");
    AVCodecContext *encoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!encoder)
        return false;
    encoder->sample_rate = SourceRate;
    av_channel_layout_default(&encoder->ch_layout, 2);
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->bit_rate = 64000;
    encoder->time_base = {1, SourceRate};
    if (avcodec_open2(encoder, codec, nullptr) < 0)
        return false;
    AVStream *stream = avformat_new_stream(output, nullptr);
    avcodec_parameters_from_context(stream->codecpar, encoder);
    stream->time_base = encoder->time_base;
    if (avio_open(&output->pb, QFile::encodeName(part).constData(), AVIO_FLAG_WRITE) < 0
        || avformat_write_header(output, nullptr) < 0)
        return false;

    const bool written = writeMinuteOver(output, encoder, stream, [](int c, int64_t at) {
        const double t = double(at) / SourceRate;
        return 0.2f * float(std::sin(2 * M_PI * (220.0 + 110 * c + 50 * std::sin(t)) * t));
    });
    return written && QFile::rename(part, path);
}

// Ten hours of mono 16-bit WAV as a sparse file: the header, then silence
// that the file system does not store, with a tone where the place is.
bool makeWav(const QString &path)
{
    const int64_t frames = BookHours * MsPerHour * WavRate / 1000;
    if (QFile::exists(path) && QFile(path).size() == WavHeaderBytes + frames * 2)
        return true;
    SF_INFO info{};
    info.samplerate = WavRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<short> tone(WavRate * 10);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = short(8000 * std::sin(2 * M_PI * 300.0 * double(i) / WavRate));
    // An empty WAV's header; the samples come as a hole grown onto it.
    sf_close(file);
    QFile raw(path);
    if (!raw.open(QIODevice::ReadWrite) || raw.size() != WavHeaderBytes)
        return false;
    if (!raw.resize(WavHeaderBytes + frames * 2))
        return false;
    raw.seek(WavHeaderBytes + KeptPlaceMs * WavRate / 1000 * 2);
    raw.write(reinterpret_cast<const char *>(tone.data()), qint64(tone.size() * sizeof(short)));
    // The sizes in the header, as a finished writer leaves them.
    const auto put32 = [&raw](qint64 at, uint32_t value) {
        raw.seek(at);
        char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
        raw.write(bytes, 4);
    };
    put32(4, uint32_t(36 + frames * 2));
    put32(40, uint32_t(frames * 2));
    return true;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The share of one core that CpuSeconds of playing at speed take.
double playingCost(Player &player, const QByteArray &wav, double speed)
{
    player.Load(wav, {}, QString());
    player.SetSpeed(speed);
    player.Play();
    QElapsedTimer wall;
    wall.start();
    const double before = cpuSeconds();
    spin(CpuSeconds * 1000);
    const double cost = (cpuSeconds() - before) / (wall.elapsed() / 1000.0);
    player.Pause();
    return cost;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("SDL_AUDIODRIVER", qgetenv("SDL_AUDIODRIVER").isEmpty() ? "dummy" : qgetenv("SDL_AUDIODRIVER"));
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 5;
    if (args.size() >= 2 && args[0] == QLatin1String("--runs")) {
        runs = std::max(1, args[1].toInt());
        args = args.mid(2);
    }
    QTemporaryDir scratch;
    const QString folder = args.isEmpty() ? scratch.path() : args[0];
    av_log_set_level(AV_LOG_ERROR);
    if (!BASS_Init(BASS_DEFAULT_DEVICE, SourceRate, 0, nullptr, nullptr))
        return fail("no output device");

    const QString book = folder + QStringLiteral("/ten hours.m4b");
    const QString wav = folder + QStringLiteral("/ten hours.wav");
    const QString mp3 = folder + QStringLiteral("/ten hours.mp3");
    std::printf("making the ten-hour book, MP3 and WAV in %s (once) ...\n", qPrintable(folder));
    std::fflush(stdout);
    if (!makeBook(book) || !makeMp3(mp3) || !makeWav(wav))
        return fail("can't make the fixtures");

    // 1. The chapter list: read alone, and in the player from the start of
    // a decode until the chapters are there.
    std::vector<double> read, known;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const ChapterList chapters = ReadChapters(book);
        read.push_back(timer.nsecsElapsed() / 1e9);
        if (chapters.size() != BookChapters)
            return fail("the book's chapters were not all read");

        Player player(nullptr, scratch.filePath(QStringLiteral("places.json")));
        bool there = false;
        QObject::connect(&player, &Player::ChaptersChanged, [&] { there = !player.Chapters().isEmpty(); });
        timer.restart();
        player.FollowDecode(QFile::encodeName(scratch.filePath(QStringLiteral("never.wav"))), {}, book);
        if (!runUntil([&] { return there; }))
            return fail("the player never had the chapters");
        known.push_back(timer.nsecsElapsed() / 1e9);
        player.AbandonDecode();
    }
    std::printf("chapters of a %d-hour book with %d chapters, seconds (median / worst of %d):\n", BookHours,
                BookChapters, runs);
    std::printf("  read                   %.4f / %.4f\n", median(read), *std::max_element(read.begin(), read.end()));
    std::printf("  known to the player    %.4f / %.4f   target %.1f\n", median(known),
                *std::max_element(known.begin(), known.end()), Target);

    // 2. Resuming nine hours in: from the Play to the position moving on
    // from the kept place, the complete WAV there already.
    std::vector<double> resumed;
    const QString places = scratch.filePath(QStringLiteral("resume.json"));
    for (int run = 0; run < runs; ++run) {
        ResumePlaces(places).Keep(wav, {KeptPlaceMs, 1.0});
        Player player(nullptr, places);
        QElapsedTimer timer;
        timer.start();
        player.Load(QFile::encodeName(wav), {}, wav);
        player.PlayLoaded();
        if (!runUntil([&] { return player.PositionMs() >= KeptPlaceMs + MovedOnMs; }))
            return fail("the kept place never sounded");
        resumed.push_back(timer.nsecsElapsed() / 1e9);
        player.Pause();
        player.Free();
    }
    std::printf("resume at %lld h of %d h, seconds to the sound (median / worst of %d):\n",
                static_cast<long long>(KeptPlaceMs / MsPerHour), BookHours, runs);
    std::printf("  decoded WAV there      %.4f / %.4f   target %.1f\n", median(resumed),
                *std::max_element(resumed.begin(), resumed.end()), Target);

    // 2b. The same after a restart, no WAV there: from starting the decoder
    // at the kept place (as the window's Play does) and following its WAV,
    // to the position moving on from the place; for the book, and for an MP3
    // of the same length, whose frames the decoder reads up to the place.
    const QString partWav = scratch.filePath(QStringLiteral("from the place.wav"));
    const auto restart = [&](const QString &input, std::vector<double> &times) {
        for (int run = 0; run < runs; ++run) {
            ResumePlaces(places).Keep(input, {KeptPlaceMs, 1.0});
            Player player(nullptr, places);
            QProcess decoder;
            QElapsedTimer timer;
            timer.start();
            decoder.start(QStringLiteral(QM_BIN_DIR "/aaccodec2.dll"),
                          {QStringLiteral("--progressive"), QStringLiteral("--start-ms"),
                           QString::number(KeptPlaceMs), QStringLiteral("-o"), partWav, input});
            player.FollowDecode(QFile::encodeName(partWav), {}, input, KeptPlaceMs);
            if (!runUntil([&] {
                    return player.Status() == MediaControl::PlaybackStatus::Playing
                        && player.PositionMs() >= KeptPlaceMs + MovedOnMs;
                })) {
                fail("the kept place never sounded from its decode");
                return false;
            }
            times.push_back(timer.nsecsElapsed() / 1e9);
            if (player.PositionMs() > KeptPlaceMs + 1000) {
                fail("the sound did not start at the kept place");
                return false;
            }
            player.AbandonDecode();
            decoder.kill();
            decoder.waitForFinished();
            QFile::remove(partWav);
            QFile::remove(partWav + QLatin1String(Player::GrowingSuffix));
        }
        return true;
    };
    std::vector<double> restarted, restartedMp3;
    if (!restart(book, restarted))
        return 1;
    std::printf("  no WAV (a restart)     %.4f / %.4f   target %.1f\n", median(restarted),
                *std::max_element(restarted.begin(), restarted.end()), Target);
    if (!restart(mp3, restartedMp3))
        return 1;
    std::printf("  no WAV, MP3 64 kbit/s  %.4f / %.4f   target %.1f\n", median(restartedMp3),
                *std::max_element(restartedMp3.begin(), restartedMp3.end()), Target);

    // 3. What 1.5x costs against 1x, in turns.
    const QString tone = scratch.filePath(QStringLiteral("tone.wav"));
    {
        SF_INFO info{};
        info.samplerate = SourceRate;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE *file = sf_open(QFile::encodeName(tone).constData(), SFM_WRITE, &info);
        if (!file)
            return fail("can't write the tone");
        std::vector<short> frames(size_t(SourceRate) * 2);
        for (int second = 0; second < CpuFixtureSeconds; ++second) {
            for (int i = 0; i < SourceRate; ++i)
                frames[2 * i] = frames[2 * i + 1] =
                    short(8000 * std::sin(2 * M_PI * 440.0 * (double(second) * SourceRate + i) / SourceRate));
            sf_writef_short(file, frames.data(), SourceRate);
        }
        sf_close(file);
    }
    std::vector<double> normal, faster;
    Player player(nullptr, places);
    const int turns = std::max(1, runs / 2);
    for (int turn = 0; turn < turns; ++turn) {
        normal.push_back(playingCost(player, QFile::encodeName(tone), 1.0));
        faster.push_back(playingCost(player, QFile::encodeName(tone), 1.5));
    }
    player.Free();
    std::printf("playing, share of one core (median of %d x %d s):\n", turns, CpuSeconds);
    std::printf("  1x %.4f   1.5x %.4f   more: %.4f   target at most %.2f\n", median(normal), median(faster),
                median(faster) - median(normal), CpuTargetShare);
    const bool met = std::max({median(known), median(resumed), median(restarted), median(restartedMp3)}) <= Target
        && median(faster) - median(normal) <= CpuTargetShare;
    return met ? 0 : 2;
}
