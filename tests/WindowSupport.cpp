/*
 * Supplies the window tests with an application, windows, tone files, event loop waits and a
 * record of the sound played. At the start, main diverts SDL's disk output through a pipe, from
 * which a background thread appends to one growing file. Tests note an offset in that file, make
 * the window do something, and then read what arrived after the offset. The window helpers find
 * widgets by object name, and the waits turn the event loop so that the window's timer can run.
 */
#include "tests/WindowSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTreeView>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <thread>

#include "app/AACUnit.h"
#include "platform/NativePath.h"
#include "codecs/CommandLines.h"

namespace qmtest {

namespace {

// Compared for equality together with kind and detail, so it must match the window's message to
// the letter.
const QString InitError = QStringLiteral("Can't init \"aaccodec1.dll\".");

// The file that holds everything the device has been given, in this process.
QString DeviceCopy;

// SDL's disk driver starts its file afresh each time the device opens, and
// the playback library opens it for every play. The driver is given a pipe
// instead, and a thread appends each session to one file that only grows.
void TapTheDevice()
{
    // Without the disk driver and a file for it there is nothing to tap, and the environment stays
    // as it was.
    if (qEnvironmentVariable("SDL_AUDIODRIVER") != QLatin1String("disk") || qEnvironmentVariableIsEmpty("SDL_DISKAUDIOFILE"))
        return;
    DeviceCopy = qEnvironmentVariable("SDL_DISKAUDIOFILE");
    const std::string copy = NativePath(DeviceCopy);
    // A pipe left by an earlier run would make mkfifo fail, so the name is cleared first.
    const std::string pipe = copy + ".fifo";
    ::unlink(pipe.c_str());
    if (::mkfifo(pipe.c_str(), 0600) != 0) {
        std::perror("mkfifo");
        return;
    }
    // Truncated once per process, so offsets count from this run's first byte. After that the file
    // only grows.
    const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    // Must be in place before SDL opens the device, and is set before the thread starts because
    // changing the environment isn't thread safe.
    qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(pipe));
    // The thread blocks in open() between sessions and ends with the process.
    std::thread([pipe, out] {
        for (;;) {
            const int in = ::open(pipe.c_str(), O_RDONLY | O_CLOEXEC);
            if (in < 0)
                return;
            char buffer[65536];
            ssize_t got = 0;
            // read returns 0 once the writer has closed the pipe, which ends a session. The outer
            // loop then opens the pipe again for the next one.
            while ((got = ::read(in, buffer, sizeof buffer)) > 0) {
                if (::write(out, buffer, static_cast<size_t>(got)) != got)
                    std::perror("copying the device's output");
            }
            ::close(in);
        }
    }).detach();
}

// Writes the lowest byte first, whatever the host's byte order: 44100 is 0xAC44, so four bytes
// come out as 44 AC 00 00.
void writeLE(std::ofstream &out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

} // namespace

// A file that can't be opened gives the same empty array as an empty file.
QByteArray ReadBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

std::unique_ptr<TAACForm> NewWindow(ScriptedDialogs &dialogs, const QString &executable)
{
    static bool deviceOpen = false;
    auto form = std::make_unique<TAACForm>(dialogs, executable);
    // The search covers everything in the script's record, so an init error left there by an
    // earlier window would be taken for this one's. Only the first match is erased.
    const auto reported = std::find(dialogs.shown.begin(), dialogs.shown.end(), ShownDialog{"error", InitError});
    if (reported == dialogs.shown.end())
        deviceOpen = true;
    else if (deviceOpen)
        dialogs.shown.erase(reported);
    else
        ADD_FAILURE() << "the playback library could not open the device";
    return form;
}

QString BinDir()
{
    // The literals are joined at compile time, so QM_BIN_DIR must itself be a string literal. The
    // final slash lets callers append a file name directly.
    return QStringLiteral(QM_BIN_DIR "/");
}

bool LinkComponents(const AppFolder &folder)
{
    for (const QString name : {"aaccodec1.dll", "aaccodec2.dll", "aaccodec3.dll"}) {
        // QFile::link won't replace an existing name, so removing it first lets the same folder be
        // linked again.
        QFile::remove(folder.path() + name);
        if (!QFile::link(BinDir() + name, folder.path() + name))
            return false;
    }
    return true;
}

void WriteToneWav(const QString &path, double seconds)
{
    constexpr int Rate = 44100, Channels = 2;
    // Fractions of a frame are cut off. 1.5 seconds give 66150 frames and, at 4 bytes each, 264600
    // data bytes.
    const uint32_t frames = static_cast<uint32_t>(seconds * Rate);
    const uint32_t dataBytes = frames * Channels * 2;
    std::ofstream out(NativePath(path), std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count: 264636
    // for 1.5 seconds.
    writeLE(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    writeLE(out, 16, 4);
    writeLE(out, 1, 2);
    writeLE(out, Channels, 2);
    writeLE(out, Rate, 4);
    writeLE(out, Rate * Channels * 2, 4);
    writeLE(out, Channels * 2, 2);
    writeLE(out, 16, 2);
    out.write("data", 4);
    writeLE(out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        // The channels differ in pitch, 440 Hz left and 660 Hz right, so they can be told apart. A
        // peak of 8000 stays far from the 16-bit limit. Frame 0 is zero in both channels and so
        // counts as silence in AudibleWavFrames.
        const auto left = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / Rate));
        const auto right = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 660 * i / Rate));
        writeLE(out, static_cast<uint16_t>(left), 2);
        writeLE(out, static_cast<uint16_t>(right), 2);
    }
}

bool RunCodec(const QString &commandLine)
{
    auto process = platform::CreateProcess(NativePath(commandLine), -1, -1, -1);
    if (!process)
        return false;
    // Polls with no time limit, so a program that hangs holds up the test. The exit code is read
    // only after the process has ended.
    while (platform::GetExitCodeProcess(process.value()) == platform::STILL_ACTIVE)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return process.value().exitCode == 0;
}

const ToneFiles &Tones(double seconds)
{
    static std::map<double, ToneFiles> made;
    // The entry is built in place, and a map's entries don't move, so the returned reference stays
    // good while other lengths are added. A failed attempt is kept too: later calls get the same
    // entry with ok false, so callers must check it.
    const auto [at, isNew] = made.try_emplace(seconds);
    ToneFiles &tones = at->second;
    if (isNew) {
        const QString wav = tones.dir.path() + "/tone.wav";
        WriteToneWav(wav, seconds);
        tones.aac = tones.dir.path() + "/tone.aac";
        tones.mp3 = tones.dir.path() + "/tone.mp3";
        tones.ok = RunCodec(EncoderCommandLine(BinDir(), wav, tones.aac))
            && RunCodec(EncoderCommandLine(BinDir(), wav, tones.mp3));
    }
    return tones;
}

QTreeView *ListView(const TAACForm &form)
{
    return Part<QTreeView>(form, QStringLiteral("ListView"));
}

QModelIndex ListCell(const TAACForm &form, int viewRow, int column)
{
    return ListView(form)->model()->index(viewRow, column);
}

// Compares the text of column 0 exactly, case included. With duplicates, the topmost row wins.
int ShownRowOf(const TAACForm &form, const QString &path)
{
    const QAbstractItemModel *rows = ListView(form)->model();
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->index(row, 0).data().toString() == path)
            return row;
    return -1;
}

QStringList ShownPaths(const TAACForm &form)
{
    QStringList paths;
    const QAbstractItemModel *rows = ListView(form)->model();
    for (int row = 0; row < rows->rowCount(); ++row)
        paths << rows->index(row, 0).data().toString();
    return paths;
}

BusyOverlay *LogPanel(const TAACForm &form)
{
    return Part<BusyOverlay>(form, QStringLiteral("LogPanel"));
}

QStatusBar *StatusBar(const TAACForm &form)
{
    return Part<QStatusBar>(form, QStringLiteral("StatusBar"));
}

QLabel *StatusPanel(const TAACForm &form, int index)
{
    return Part<QLabel>(form, QStringLiteral("StatusPanel%1").arg(index));
}

QTimer *Timer(const TAACForm &form)
{
    return Part<QTimer>(form, QStringLiteral("Timer"));
}

QToolButton *Button(const TAACForm &form, const QString &name)
{
    return Part<QToolButton>(form, name);
}

QLabel *Label(const TAACForm &form, const QString &name)
{
    return Part<QLabel>(form, name);
}

// The job counts as running until both have stopped. The form must have both parts, as they are
// used at once.
bool Busy(const TAACForm &form)
{
    return LogPanel(form)->isVisible() || Timer(form)->isActive();
}

bool RunUntil(const std::function<bool()> &done, const std::function<void()> &eachTurn)
{
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    // The condition is tested before the deadline and before any event runs, so one that already
    // holds returns true without a pass of the loop.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (eachTurn)
            eachTurn();
        // processEvents returns at once when nothing is pending; the pause keeps the loop from
        // spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void NoteOverlayText(const TAACForm &form, std::set<QString> &overlayTexts)
{
    if (LogPanel(form)->isVisible())
        overlayTexts.insert(LogPanel(form)->text());
}

// Start the job first: an idle form returns true at once. A text that comes and goes within a
// single pass of the loop isn't noted.
bool RunUntilIdle(TAACForm &form, std::set<QString> *overlayTexts)
{
    return RunUntil([&form] { return !Busy(form); },
                    [&form, overlayTexts] {
                        if (overlayTexts)
                            NoteOverlayText(form, *overlayTexts);
                    });
}

// The file is opened anew on each call, so the result includes whatever the tap thread has
// appended by then.
QByteArray DeviceOutput(qsizetype from)
{
    QFile device(DeviceCopy);
    if (!device.open(QIODevice::ReadOnly) || !device.seek(from))
        return {};
    return device.readAll();
}

// Counts what the tap thread has copied, which can trail what SDL has put into the pipe. A fresh
// QFileInfo avoids a cached size.
qsizetype DeviceBytesWritten()
{
    return QFileInfo(DeviceCopy).size();
}

namespace {

constexpr int DeviceChannels = 2;
// Brings 16-bit samples to the range of the device's floats: -32768 becomes -1.0 and 16384 becomes
// 0.5. Dividing by a power of two is exact.
constexpr float SampleScale = 32768.0f;

// A frame is kept whole if either channel is non-zero, so left and right stay paired in the flat
// list.
void appendAudible(std::vector<float> &frames, const float *frame)
{
    if (frame[0] != 0.0f || frame[1] != 0.0f)
        frames.insert(frames.end(), frame, frame + DeviceChannels);
}

} // namespace

std::vector<float> AudibleDeviceFrames(qsizetype from)
{
    constexpr qsizetype FrameBytes = DeviceChannels * sizeof(float);
    // Rounded down to a frame's start, or the floats would be read from shifted bytes: with 8-byte
    // frames, 1003 becomes 1000.
    const QByteArray bytes = DeviceOutput(from - from % FrameBytes);
    std::vector<float> frames;
    // A last frame that is only partly written is left out.
    for (qsizetype at = 0; at + FrameBytes <= bytes.size(); at += FrameBytes) {
        float frame[DeviceChannels];
        std::memcpy(frame, bytes.constData() + at, FrameBytes);
        appendAudible(frames, frame);
    }
    return frames;
}

std::vector<float> AudibleWavFrames(const QString &wav)
{
    const QByteArray bytes = ReadBytes(wav);
    std::vector<float> frames;
    // The chunks up to the samples; a WAV still being written gives them no
    // size, so they run to the end of the file.
    qsizetype at = 12;
    // Offset 12 lies past "RIFF", its size and "WAVE". In a file from WriteToneWav, the format
    // chunk at 12 has size 16, which leads to "data" at 36 and samples at 44.
    while (at + 8 <= bytes.size() && bytes.mid(at, 4) != "data") {
        uint32_t size = 0;
        std::memcpy(&size, bytes.constData() + at + 4, sizeof size);
        // Chunks are padded to an even length, so one of size 5 takes 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    // Without a data chunk this starts past the end, and the result is empty.
    for (at += 8; at + 4 <= bytes.size(); at += 4) {
        int16_t samples[DeviceChannels];
        std::memcpy(samples, bytes.constData() + at, sizeof samples);
        const float frame[DeviceChannels] = {samples[0] / SampleScale, samples[1] / SampleScale};
        appendAudible(frames, frame);
    }
    return frames;
}

namespace {

// Watches what the device is given after `from`, for at most `patience` or
// until `enough` bytes more have come; true as soon as one is not silence.
bool soundArrives(qsizetype from, std::chrono::steady_clock::duration patience, qsizetype enough)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (qsizetype seen = from; std::chrono::steady_clock::now() < deadline && seen - from < enough;) {
        const QByteArray bytes = DeviceOutput(seen);
        // A float zero is four zero bytes, so testing single bytes works even when the offset
        // falls inside a frame.
        if (std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; }))
            return true;
        // Moves past what was read, so each byte is examined once and the distance from the start
        // measures how much came.
        seen += bytes.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

bool SoundReachesTheDeviceAfter(qsizetype from)
{
    // With no practical byte limit, only sound or the end of Patience stops the wait.
    return soundArrives(from, Patience, std::numeric_limits<qsizetype>::max());
}

bool DeviceStaysSilentAfter(qsizetype from)
{
    constexpr qsizetype InFlight = 64 * 1024;   // a few device buffers
    constexpr qsizetype Watched = 256 * 1024;   // about 0.7 s of sound
    // The start may lie beyond the present end of the file; reads then come back empty until the
    // device catches up. If it has stopped taking data, the five seconds run out and that counts
    // as silence.
    return !soundArrives(from + InFlight, std::chrono::seconds(5), Watched);
}

} // namespace qmtest

// Every window test runs inside one application object, offscreen.
int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is built, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qmtest::TapTheDevice();
    // Built after the tap and before the tests, since widgets need an application object, and it
    // lives until all of them have run.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quavermill"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

