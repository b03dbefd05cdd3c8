// Books in the player: chapters read from the listed file (both kinds of MP4
// chapters, ID3v2 CHAP in MP3, none), moving by chapter and by row, the speed
// and the level the player keeps, the places of long books across a restart,
// and all of it through the desktop's media controls on a private bus.
//
// The fixtures are made here: AAC in MP4 and MP3 through FFmpeg's libraries
// with the chapters their muxers write, and WAV files through libsndfile.

#include "codecs/Bass.h"
#include "playback/Chapters.h"
#include "playback/Mpris.h"
#include "playback/Player.h"
#include "playback/ResumePlaces.h"
#include "tests/DBusSupport.h"
#include "tests/MprisClient.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <sndfile.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using qmtest::WaitUntil;
using Status = MediaControl::PlaybackStatus;

namespace {

constexpr int FixtureRate = 44100;
constexpr int64_t FixtureLengthMs = 12000;
// A long book for the places: past ResumePlaces::LongFileMs, at a low rate
// so that the file stays small.
constexpr int LongRate = 2000;
constexpr int64_t LongLengthMs = 11 * 60 * 1000;

const ChapterList FixtureChapters = {
    {QStringLiteral("Opening"), 0, 5000},
    {QStringLiteral("Middle – é ☃"), 5000, 9000},
    {QStringLiteral("End"), 9000, FixtureLengthMs},
};

enum class ChapterKind { QuickTime, Nero, Id3, None };

void PrintTo(ChapterKind kind, std::ostream *out)
{
    const char *names[] = {"QuickTime", "Nero", "Id3", "None"};
    *out << names[static_cast<int>(kind)];
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes FixtureLengthMs of a quiet tone, encoded with the codec that the
// muxer takes, with chapters unless kind is None. An MP4 gets both kinds of
// chapters from FFmpeg's muxer unless told otherwise; for Nero chapters
// alone, the track reference that names the QuickTime chapter track is
// turned into free space, so the demuxer no longer sees that track.
void writeBook(const QString &path, ChapterKind kind)
{
    const bool mp3 = kind == ChapterKind::Id3;
    AVFormatContext *output = nullptr;
    ASSERT_GE(avformat_alloc_output_context2(&output, nullptr, mp3 ? "mp3" : "ipod", QFile::encodeName(path).constData()), 0);
    const AVCodec *codec = avcodec_find_encoder(mp3 ? AV_CODEC_ID_MP3 : AV_CODEC_ID_AAC);
    ASSERT_NE(codec, nullptr);
    AVCodecContext *encoder = avcodec_alloc_context3(codec);
    encoder->sample_rate = FixtureRate;
    av_channel_layout_default(&encoder->ch_layout, 1);
    encoder->sample_fmt = codec->sample_fmts[0];
    encoder->bit_rate = 64000;
    encoder->time_base = {1, FixtureRate};
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ASSERT_GE(avcodec_open2(encoder, codec, nullptr), 0);
    AVStream *stream = avformat_new_stream(output, nullptr);
    avcodec_parameters_from_context(stream->codecpar, encoder);
    stream->time_base = encoder->time_base;

    if (kind != ChapterKind::None) {
        output->nb_chapters = FixtureChapters.size();
        output->chapters = static_cast<AVChapter **>(av_calloc(output->nb_chapters, sizeof(AVChapter *)));
        for (unsigned i = 0; i < output->nb_chapters; ++i) {
            AVChapter *chapter = static_cast<AVChapter *>(av_mallocz(sizeof(AVChapter)));
            chapter->id = i + 1;
            chapter->time_base = {1, 1000};
            chapter->start = FixtureChapters[i].StartMs;
            chapter->end = FixtureChapters[i].EndMs;
            av_dict_set(&chapter->metadata, "title", FixtureChapters[i].Title.toUtf8().constData(), 0);
            output->chapters[i] = chapter;
        }
    }
    ASSERT_GE(avio_open(&output->pb, QFile::encodeName(path).constData(), AVIO_FLAG_WRITE), 0);
    AVDictionary *options = nullptr;
    if (kind == ChapterKind::QuickTime)
        av_dict_set(&options, "movflags", "disable_chpl", 0);
    ASSERT_GE(avformat_write_header(output, &options), 0);
    av_dict_free(&options);

    AVFrame *frame = av_frame_alloc();
    frame->nb_samples = encoder->frame_size;
    frame->format = encoder->sample_fmt;
    av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
    ASSERT_GE(av_frame_get_buffer(frame, 0), 0);
    AVPacket *packet = av_packet_alloc();
    const auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) == 0) {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = 0;
            av_interleaved_write_frame(output, packet);
        }
    };
    const int64_t samples = FixtureLengthMs * FixtureRate / 1000;
    for (int64_t at = 0; at < samples; at += frame->nb_samples) {
        av_frame_make_writable(frame);
        for (int i = 0; i < frame->nb_samples; ++i) {
            const float value = 0.1f * std::sin(2 * M_PI * 440.0 * double(at + i) / FixtureRate);
            if (frame->format == AV_SAMPLE_FMT_S16P || frame->format == AV_SAMPLE_FMT_S16)
                reinterpret_cast<int16_t *>(frame->data[0])[i] = static_cast<int16_t>(value * 32767);
            else
                reinterpret_cast<float *>(frame->data[0])[i] = value;
        }
        frame->pts = at;
        avcodec_send_frame(encoder, frame);
        drain();
    }
    avcodec_send_frame(encoder, nullptr);
    drain();
    ASSERT_GE(av_write_trailer(output), 0);
    avio_closep(&output->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(output);

    QByteArray bytes = readAll(path);
    switch (kind) {
    case ChapterKind::QuickTime:
        ASSERT_FALSE(bytes.contains("chpl"));
        ASSERT_TRUE(bytes.contains("chap"));
        break;
    case ChapterKind::Nero: {
        // A "tref" box holding one "chap" reference.
        qsizetype reference = bytes.indexOf("tref");
        while (reference >= 0 && bytes.mid(reference + 8, 4) != "chap")
            reference = bytes.indexOf("tref", reference + 1);
        ASSERT_TRUE(bytes.contains("chpl"));
        ASSERT_GE(reference, 0) << "the muxer wrote no QuickTime chapter track to take away";
        bytes.replace(reference, 4, "free");
        ASSERT_TRUE(writeAll(path, bytes));
        break;
    }
    case ChapterKind::Id3:
        ASSERT_TRUE(bytes.contains("CHAP"));
        break;
    case ChapterKind::None:
        ASSERT_FALSE(bytes.contains("chpl"));
        break;
    }
}

// A 16-bit mono WAV of a quiet tone, lengthMs long at rate.
void writeWav(const QString &path, int rate, int64_t lengthMs)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<short> samples(static_cast<size_t>(lengthMs * rate / 1000));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(1000 * std::sin(2 * M_PI * 100.0 * double(i) / rate));
    sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
}

// The header of a WAV that its decoder is still writing: both sizes say so.
QByteArray growingWavHeader(int rate)
{
    QByteArray header;
    const auto u32 = [&header](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            header.append(char((value >> (8 * i)) & 0xff));
    };
    const auto u16 = [&header](uint16_t value) {
        header.append(char(value & 0xff));
        header.append(char(value >> 8));
    };
    header.append("RIFF");
    u32(0xFFFFFFFF);
    header.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    header.append("data");
    u32(0xFFFFFFFF);
    return header;
}

QByteArray pcm(int rate, int64_t fromMs, int64_t toMs)
{
    QByteArray bytes;
    for (int64_t i = fromMs * rate / 1000; i < toMs * rate / 1000; ++i) {
        const int16_t sample = static_cast<int16_t>(1000 * std::sin(2 * M_PI * 100.0 * double(i) / rate));
        bytes.append(char(sample & 0xff));
        bytes.append(char((sample >> 8) & 0xff));
    }
    return bytes;
}

bool appendTo(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// A folder of the test's own, with the books in it under awkward names.
class Books : public testing::Test {
protected:
    QString path(const QString &name) const { return Dir.filePath(name); }
    QString placesFile() const { return Dir.filePath(QStringLiteral("state/quavermill/places.json")); }

    // A book with chapters of kind, and a short WAV to sound in its place.
    QString book(ChapterKind kind)
    {
        const QString name = kind == ChapterKind::Id3 ? QStringLiteral("-book 'one' \"é\".mp3")
                                                      : QStringLiteral("-book 'one' \"é\" %1.m4b").arg(int(kind));
        const QString file = path(name);
        writeBook(file, kind);
        return file;
    }
    QByteArray shortWav()
    {
        const QString file = path(QStringLiteral("short.wav"));
        if (!QFile::exists(file))
            writeWav(file, FixtureRate, FixtureLengthMs);
        return QFile::encodeName(file);
    }
    QString longWav()
    {
        const QString file = path(QStringLiteral("long book.wav"));
        if (!QFile::exists(file))
            writeWav(file, LongRate, LongLengthMs);
        return file;
    }

    QTemporaryDir Dir;
};

// Every kind of chapter a book may have, read alike; a file without any has
// none.
class ChapterFiles : public Books, public testing::WithParamInterface<ChapterKind> {};

TEST_P(ChapterFiles, AreReadWithTitlesAndTimes)
{
    const QString file = book(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    const ChapterList chapters = ReadChapters(file);
    if (GetParam() == ChapterKind::None) {
        EXPECT_TRUE(chapters.isEmpty());
        return;
    }
    ASSERT_EQ(chapters.size(), FixtureChapters.size());
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chapters[i].Title, FixtureChapters[i].Title);
        EXPECT_NEAR(chapters[i].StartMs, FixtureChapters[i].StartMs, 1);
        if (i + 1 < chapters.size()) {
            EXPECT_EQ(chapters[i].EndMs, chapters[i + 1].StartMs);
        }
    }
    // The last ends with the file, whose encoder may pad it a little.
    EXPECT_NEAR(chapters.last().EndMs, FixtureLengthMs, 200);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChapterFiles,
                         testing::Values(ChapterKind::QuickTime, ChapterKind::Nero, ChapterKind::Id3,
                                         ChapterKind::None));

TEST_F(Books, ChaptersOfWhatIsNoBookAreNone)
{
    const QString garbage = path(QStringLiteral("garbage.m4b"));
    ASSERT_TRUE(writeAll(garbage, QByteArray(4096, 'x')));
    const QString empty = path(QStringLiteral("empty.mp3"));
    ASSERT_TRUE(writeAll(empty, {}));
    QByteArray cut = readAll(book(ChapterKind::Nero));
    const QString truncated = path(QStringLiteral("cut.m4b"));
    ASSERT_TRUE(writeAll(truncated, cut.left(cut.size() / 2)));
    for (const QString &file : {garbage, empty, path(QStringLiteral("missing.m4b")), Dir.path()})
        EXPECT_TRUE(ReadChapters(file).isEmpty()) << file.toStdString();
    // A cut file may or may not still show its chapters; it must not crash.
    ReadChapters(truncated);
}

TEST(ChapterIndex, IsTheLastChapterStartingAtOrBeforeThePosition)
{
    const struct {
        int64_t positionMs;
        int index;
    } cases[] = {{0, 0}, {4999, 0}, {5000, 1}, {8999, 1}, {9000, 2}, {FixtureLengthMs, 2}, {FixtureLengthMs * 9, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(ChapterIndexAt(FixtureChapters, c.positionMs), c.index) << c.positionMs;
    const ChapterList late = {{QStringLiteral("late"), 2000, 3000}};
    EXPECT_EQ(ChapterIndexAt(late, 1999), -1) << "before the first";
    EXPECT_EQ(ChapterIndexAt({}, 0), -1);
}

// The chapters, the next and previous chapter and row, and the chapter
// marked as the position moves.
TEST_F(Books, ThePlayerMovesByChapterThenByRow)
{
    const QString source = book(ChapterKind::QuickTime);
    Player player(nullptr, placesFile());
    QSignalSpy known(&player, &Player::ChaptersChanged);
    QSignalSpy marked(&player, &Player::ChapterChanged);
    int nextRows = 0;
    int previousRows = 0;
    bool rowsThere = false;
    player.SetNextCommand([&] { return rowsThere; }, [&] { ++nextRows; });
    player.SetPreviousCommand([&] { return rowsThere; }, [&] { ++previousRows; });

    ASSERT_TRUE(player.Load(shortWav(), {}, source));
    ASSERT_TRUE(WaitUntil([&] { return !known.isEmpty(); }));
    ASSERT_EQ(player.Chapters().size(), FixtureChapters.size());
    EXPECT_EQ(player.CurrentChapter(), 0);
    EXPECT_TRUE(player.CurrentCapabilities().CanGoNext);
    EXPECT_TRUE(player.CurrentCapabilities().CanGoPrevious);

    EXPECT_TRUE(player.NextChapter());
    EXPECT_EQ(player.PositionMs(), 5000);
    EXPECT_EQ(player.CurrentChapter(), 1);
    EXPECT_EQ(marked.last().at(0).toInt(), 1);
    player.Next();
    EXPECT_EQ(player.PositionMs(), 9000);
    EXPECT_FALSE(player.CurrentCapabilities().CanGoNext) << "the last chapter, and no rows";
    EXPECT_FALSE(player.NextChapter());
    EXPECT_EQ(player.PositionMs(), 9000);

    // Near a chapter's start, Previous goes to the one before; further in,
    // to the start of this one.
    player.SeekToMs(6000);
    EXPECT_TRUE(player.PreviousChapter());
    EXPECT_EQ(player.PositionMs(), 0);
    player.SeekToMs(8500);
    player.Previous();
    EXPECT_EQ(player.PositionMs(), 5000);

    // Beyond the first and the last chapter, the rows take over.
    rowsThere = true;
    player.PlayCommandChanged();
    player.SeekToMs(1000);
    player.Previous();
    EXPECT_EQ(previousRows, 1);
    player.SeekToMs(10000);
    EXPECT_TRUE(player.CurrentCapabilities().CanGoNext);
    player.Next();
    EXPECT_EQ(nextRows, 1);
    EXPECT_EQ(player.PositionMs(), 10000);

    // A file without chapters goes by row alone.
    ASSERT_TRUE(player.Load(shortWav(), {}, book(ChapterKind::None)));
    EXPECT_TRUE(player.Chapters().isEmpty());
    EXPECT_EQ(player.CurrentChapter(), -1);
    player.Next();
    player.Previous();
    EXPECT_EQ(nextRows, 2);
    EXPECT_EQ(previousRows, 2);
    rowsThere = false;
    EXPECT_FALSE(player.CurrentCapabilities().CanGoNext);
    EXPECT_FALSE(player.CurrentCapabilities().CanGoPrevious);
    player.Free();
}

// While the decode of a book has not even begun its WAV, its chapters are
// known already.
TEST_F(Books, ChaptersAreKnownBeforeTheDecodeHasWrittenAnything)
{
    Player player(nullptr, placesFile());
    QSignalSpy known(&player, &Player::ChaptersChanged);
    player.FollowDecode(QFile::encodeName(path(QStringLiteral("never.wav"))), {}, book(ChapterKind::Nero));
    ASSERT_TRUE(WaitUntil([&] { return !known.isEmpty(); }));
    EXPECT_EQ(player.Chapters().size(), FixtureChapters.size());
    EXPECT_EQ(Stream, 0u) << "no sound yet";
    player.AbandonDecode();
    EXPECT_TRUE(player.Chapters().isEmpty()) << "gone with the track";
}

// A late read of a file that is no longer loaded is not taken for the one
// that is.
TEST_F(Books, ChaptersOfAFileLoadedBeforeDoNotStay)
{
    const QString first = book(ChapterKind::Id3);
    const QString second = book(ChapterKind::None);
    Player player(nullptr, placesFile());
    ASSERT_TRUE(player.Load(shortWav(), {}, first));
    ASSERT_TRUE(player.Load(shortWav(), {}, second));
    QList<qsizetype> seen;
    QObject::connect(&player, &Player::ChaptersChanged, [&] { seen << player.Chapters().size(); });
    ASSERT_TRUE(WaitUntil([&] { return !seen.isEmpty(); }));
    // Time for the read of the first file to come in too, if it would.
    QEventLoop wait;
    QTimer::singleShot(100, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_EQ(seen, QList<qsizetype>{0});
    EXPECT_TRUE(player.Chapters().isEmpty());
    player.Free();
}

// The speed belongs to the book: a stream gets it, another file starts at
// its own (here, as recorded). The level holds for every file.
TEST_F(Books, SpeedIsTheBooksAndTheLevelThePlayers)
{
    Player player(nullptr, placesFile());
    QSignalSpy speeds(&player, &Player::SpeedChanged);
    QSignalSpy levels(&player, &Player::VolumeChanged);
    ASSERT_TRUE(player.Load(shortWav(), {}, QString()));
    const struct {
        double set;
        double speed;
    } cases[] = {{1.5, 1.5}, {5.0, 2.0}, {0.1, 0.75}, {std::nan(""), 0.75}, {1.25, 1.25}};
    for (const auto &c : cases) {
        player.SetSpeed(c.set);
        EXPECT_EQ(player.Speed(), c.speed) << c.set;
        float tempo = 0;
        ASSERT_TRUE(BASS_ChannelGetAttribute(Stream, BASS_ATTRIB_TEMPO, &tempo));
        EXPECT_EQ(tempo, float(c.speed)) << c.set;
    }
    EXPECT_EQ(speeds.size(), 4);

    player.SetVolume(0.3);
    EXPECT_EQ(levels.size(), 1);
    ASSERT_TRUE(player.Load(shortWav(), {}, QString()));
    EXPECT_EQ(player.Speed(), Player::NormalSpeed);
    float tempo = 0;
    float level = 0;
    ASSERT_TRUE(BASS_ChannelGetAttribute(Stream, BASS_ATTRIB_TEMPO, &tempo));
    ASSERT_TRUE(BASS_ChannelGetAttribute(Stream, BASS_ATTRIB_VOL, &level));
    EXPECT_EQ(tempo, 1.0f);
    EXPECT_EQ(level, 0.3f);
    player.Free();
}

TEST_F(Books, PlacesLastAcrossARestartAndGoWhenTheFileChanges)
{
    const QString file = longWav();
    const QString other = path(QStringLiteral("other.bin"));
    ASSERT_TRUE(writeAll(other, "12345"));
    {
        ResumePlaces places(placesFile());
        EXPECT_FALSE(places.Find(file));
        ASSERT_TRUE(places.Keep(file, {123456, 1.5}));
        ASSERT_TRUE(places.Keep(other, {42, 1.0}));
        EXPECT_FALSE(places.Keep(path(QStringLiteral("missing")), {1, 1.0}));
    }
    ResumePlaces restarted(placesFile());
    EXPECT_EQ(restarted.Find(file), (ResumePlaces::Place{123456, 1.5}));
    EXPECT_EQ(restarted.Find(other), (ResumePlaces::Place{42, 1.0}));

    // Another size, or another modification time: another recording.
    ASSERT_TRUE(appendTo(other, "6"));
    EXPECT_FALSE(ResumePlaces(placesFile()).Find(other));
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    touched.close();
    EXPECT_FALSE(ResumePlaces(placesFile()).Find(file));

    restarted.Forget(file);
    EXPECT_FALSE(ResumePlaces(placesFile()).Find(file));
}

// A damaged or foreign places file loses the places and nothing else: the
// next place kept writes a good one.
TEST_F(Books, ADamagedPlacesFileLosesOnlyThePlaces)
{
    const QString file = longWav();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(placesFile()).path()));
    for (const QByteArray &damaged : {QByteArray("{\"version\":1,\"places\":[{\"path\":"), QByteArray("\x00\xff garbage", 10),
                                      QByteArray("[1,2,3]"), QByteArray("{\"version\":99,\"places\":[]}")}) {
        ASSERT_TRUE(writeAll(placesFile(), damaged));
        ResumePlaces places(placesFile());
        EXPECT_FALSE(places.Find(file));
        ASSERT_TRUE(places.Keep(file, {1000, 1.0}));
        QJsonParseError error{};
        QJsonDocument::fromJson(readAll(placesFile()), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError);
        EXPECT_EQ(ResumePlaces(placesFile()).Find(file), (ResumePlaces::Place{1000, 1.0}));
    }
}

TEST(PlacesFile, LivesInTheUsersStateFolder)
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    const struct {
        const char *value;
        QString expected;
    } cases[] = {{"/somewhere/state", QStringLiteral("/somewhere/state/quavermill/places.json")},
                 {"", QDir::homePath() + QStringLiteral("/.local/state/quavermill/places.json")},
                 {"relative/state", QDir::homePath() + QStringLiteral("/.local/state/quavermill/places.json")}};
    for (const auto &c : cases) {
        qputenv("XDG_STATE_HOME", c.value);
        EXPECT_EQ(ResumePlaces::DefaultFile(), c.expected) << c.value;
    }
    qputenv("XDG_STATE_HOME", saved);
}

// A long book keeps its place and speed when it stops, by Stop, by another
// Play or by the window closing, and the next player, as after a restart,
// starts there. A short file keeps nothing; the end forgets the place.
TEST_F(Books, ALongBookGoesOnWhereItStopped)
{
    const QString book = longWav();
    const QByteArray wav = QFile::encodeName(book);
    const QString shortSource = path(QStringLiteral("short.wav"));
    const std::function<void(Player &)> stops[] = {
        [](Player &player) { player.Stop(); },
        [&](Player &player) { player.Load(shortWav(), {}, shortSource); },
        [](Player &player) { player.Free(); },
    };
    int64_t place = 60000;
    for (const auto &stop : stops) {
        place += 60000;
        {
            Player player(nullptr, placesFile());
            ASSERT_TRUE(player.Load(wav, {}, book));
            player.SeekToMs(place);
            player.SetSpeed(1.75);
            stop(player);
            player.Free();
        }
        Player restarted(nullptr, placesFile());
        EXPECT_EQ(restarted.KeptPlaceMs(book), place) << "for the slider, before the sound";
        QSignalSpy speeds(&restarted, &Player::SpeedChanged);
        QSignalSpy positions(&restarted, &Player::PositionChanged);
        ASSERT_TRUE(restarted.Load(wav, {}, book));
        EXPECT_EQ(restarted.PositionMs(), place);
        EXPECT_EQ(positions.last().at(0).toLongLong(), place);
        EXPECT_EQ(restarted.Speed(), 1.75);
        EXPECT_EQ(speeds.size(), 1);
        restarted.Play();
        ASSERT_TRUE(WaitUntil([&] { return restarted.PositionMs() > place; }));
        restarted.Pause();
        restarted.Free();
    }

    // Short files start afresh.
    {
        Player player(nullptr, placesFile());
        ASSERT_TRUE(player.Load(shortWav(), {}, shortSource));
        player.SeekToMs(3000);
        player.Stop();
        player.Free();
        EXPECT_EQ(player.KeptPlaceMs(shortSource), 0);
    }

    // Played to its end, the book starts from the beginning next time.
    Player player(nullptr, placesFile());
    ASSERT_TRUE(player.Load(wav, {}, book));
    QSignalSpy ended(&player, &Player::TrackEnded);
    player.SeekToMs(LongLengthMs - 300);
    player.Play();
    ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }));
    player.Free();
    EXPECT_EQ(Player(nullptr, placesFile()).KeptPlaceMs(book), 0);
}

// After a restart the WAV is gone and the book is decoded again: the sound
// waits until the decode has written the kept place, and starts there.
TEST_F(Books, ADecodedBookStartsAtItsPlaceOnceTheDecodeHasReachedIt)
{
    const QString book = longWav();
    constexpr int64_t Place = 5 * 60 * 1000;
    ASSERT_TRUE(ResumePlaces(placesFile()).Keep(book, {Place, 1.25}));

    const QString wav = path(QStringLiteral("decoded.wav"));
    const QString growing = wav + QLatin1String(Player::GrowingSuffix);
    Player player(nullptr, placesFile());
    player.FollowDecode(QFile::encodeName(wav), {}, book);
    player.SetDecodeLengthMs(LongLengthMs);
    EXPECT_EQ(player.PositionMs(), Place) << "the slider shows the place at once";
    EXPECT_EQ(player.Speed(), 1.25);

    ASSERT_TRUE(writeAll(growing, growingWavHeader(LongRate) + pcm(LongRate, 0, 60000)));
    ASSERT_TRUE(WaitUntil([&] { return Stream != 0; }));
    // Several looks at the growing file later, it still waits.
    QEventLoop wait;
    QTimer::singleShot(10 * Player::GrowingWavLookMs, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_NE(player.Status(), Status::Playing);
    EXPECT_EQ(player.PositionMs(), Place);

    ASSERT_TRUE(appendTo(growing, pcm(LongRate, 60000, Place + 60000)));
    ASSERT_TRUE(WaitUntil([&] { return player.Status() == Status::Playing; }));
    EXPECT_GE(player.PositionMs(), Place);
    EXPECT_LT(player.PositionMs(), Place + 10000);
    float tempo = 0;
    ASSERT_TRUE(BASS_ChannelGetAttribute(Stream, BASS_ATTRIB_TEMPO, &tempo));
    EXPECT_EQ(tempo, 1.25f);

    // Given up, the decode leaves the place where the sound was.
    player.AbandonDecode();
    EXPECT_GE(Player(nullptr, placesFile()).KeptPlaceMs(book), Place);
}

// The desktop's media controls: Next and Previous by chapter, whether they
// can, the rate as the speed, and the position in the book's time.
TEST_F(Books, TheMediaControlsMoveByChapterAtTheBooksSpeed)
{
    const QString source = book(ChapterKind::Id3);
    Player player(nullptr, placesFile());
    MprisService service(player, QStringLiteral("org.example.Quavermill"), {});
    ASSERT_TRUE(service.Register());
    qmtest::MprisClient client;
    EXPECT_FALSE(client.Get(QStringLiteral("CanGoNext")).toBool());

    QSignalSpy known(&player, &Player::ChaptersChanged);
    ASSERT_TRUE(player.Load(shortWav(), {}, source));
    ASSERT_TRUE(WaitUntil([&] { return !known.isEmpty(); }));
    EXPECT_TRUE(client.Get(QStringLiteral("CanGoNext")).toBool());
    EXPECT_TRUE(client.Get(QStringLiteral("CanGoPrevious")).toBool());

    ASSERT_TRUE(client.Set(QStringLiteral("Rate"), 1.5));
    EXPECT_EQ(player.Speed(), 1.5);
    float tempo = 0;
    ASSERT_TRUE(BASS_ChannelGetAttribute(Stream, BASS_ATTRIB_TEMPO, &tempo));
    EXPECT_EQ(tempo, 1.5f);
    EXPECT_EQ(client.Get(QStringLiteral("Rate")).toDouble(), 1.5);
    EXPECT_EQ(client.Get(QStringLiteral("MaximumRate")).toDouble(), 2.0);

    client.Call(client.PlayerInterface, QStringLiteral("Next"));
    client.Call(client.PlayerInterface, QStringLiteral("Next"));
    EXPECT_EQ(client.Get(QStringLiteral("Position")).toLongLong(), 9000 * 1000);
    ASSERT_TRUE(WaitUntil([&] { return !client.Get(QStringLiteral("CanGoNext")).toBool(); }));
    ASSERT_TRUE(WaitUntil([&] {
        return std::any_of(client.Changes.begin(), client.Changes.end(),
                           [](const QVariantMap &change) { return change.value("CanGoNext") == false; });
    })) << "clients are told";
    client.Call(client.PlayerInterface, QStringLiteral("Previous"));
    EXPECT_EQ(player.PositionMs(), 5000);
    EXPECT_EQ(player.CurrentChapter(), 1);
    player.Free();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The fixtures' encoders and the damaged files would fill the log.
    av_log_set_level(AV_LOG_FATAL);
    if (!BASS_Init(BASS_DEFAULT_DEVICE, FixtureRate, 0, nullptr, nullptr)) {
        std::fprintf(stderr, "BASS_Init failed\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
