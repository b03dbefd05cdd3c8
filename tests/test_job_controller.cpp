// The job controller on its own, without a window: its states and their
// transitions, driven by its tick as the window's timer would drive it, with
// stand-in codec programs that report progress, fail, or wait to be
// cancelled, and our real encoder for a batch.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <signal.h>
#include <vector>

#include "jobs/JobController.h"
#include "tests/QtPrinters.h"
#include "tests/standins/ChildProcess.h"

using State = JobController::State;

namespace {

// Both folder names end in a slash, so a program's name can be appended directly.
const QString BinDir = QStringLiteral(QM_BIN_DIR "/");
const QString StandinDir = QStringLiteral(QM_TEST_BIN_DIR "/standins/");
// Bounds the wait in runToIdle, so a job that hangs becomes a failed assertion instead of a test
// run that never ends.
constexpr auto Patience = std::chrono::seconds(60);

// Signal 0 delivers nothing and only asks whether the process exists. A zombie still exists, so
// true also means that the child has been reaped. Pids of 0 and below are ruled out first, because
// kill would take them for process groups.
bool processGone(pid_t pid)
{
    return pid > 0 && kill(pid, 0) == -1 && errno == ESRCH;
}

// A 16-bit mono tone of a tenth of a second, for the real encoder.
void writeToneWav(const QString &path)
{
    constexpr uint32_t Rate = 44100;
    constexpr uint32_t Samples = Rate / 10;
    QByteArray bytes;
    // Appends the low size bytes of value, lowest byte first, as WAV wants them: put(44100, 4),
    // which is 0xAC44, gives 44 AC 00 00.
    const auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(static_cast<char>(value >> (8 * i)));
    };
    bytes += "RIFF";
    // The RIFF size counts all that follows this field: 4 bytes of "WAVE", 24 of the format chunk,
    // 8 of the data chunk's header and 4410 * 2 = 8820 of samples, 8856 in all.
    put(36 + Samples * 2, 4);
    bytes += "WAVEfmt ";
    // The format chunk's body: 16 bytes long, PCM (1), one channel, then the sample rate, bytes
    // per second (88200), bytes per frame and bits per sample.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(Rate, 4);
    put(Rate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(Samples * 2, 4);
    // A sawtooth from 0 to 99 * 200 = 19800, which fits a signed 16-bit sample. It repeats every
    // 100 samples, so at 44100 Hz it sounds at 441 Hz.
    for (uint32_t i = 0; i < Samples; ++i)
        put(static_cast<uint16_t>((i % 100) * 200), 2);
    QFile file(path);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Everything the controller said, in order, as "signal: argument".
class Recorder {
public:
    // The lambdas capture this, so a recorder must stay where it was built and not be copied or
    // moved while the controller can still signal.
    explicit Recorder(JobController &jobs)
    {
        QObject::connect(&jobs, &JobController::StatusText, [this](const QString &t) { note("status", t); });
        QObject::connect(&jobs, &JobController::WavMade,
                         [this](int row, const QString &wav) { note("wav", QString::number(row) + " " + wav); });
        QObject::connect(&jobs, &JobController::DecodedToPlay,
                         [this](int row) { note("play", QString::number(row)); });
        QObject::connect(&jobs, &JobController::PlayDecodeAbandoned, [this] { note("abandoned", {}); });
        QObject::connect(&jobs, &JobController::Displaced, [this](const QString &aac) { note("displaced", aac); });
        QObject::connect(&jobs, &JobController::FileMade, [this](const QString &path) { note("made", path); });
        // The failed files come first: "ended: 1 of 2" means that one of two files failed, not
        // that one was done.
        QObject::connect(&jobs, &JobController::Ended, [this](const JobSummary &summary) {
            note("ended", QStringLiteral("%1 of %2").arg(summary.Failed).arg(summary.Files));
        });
        QObject::connect(&jobs, &JobController::Failed, [this](const QString &text, const QString &detail) {
            // The detail is kept apart, so tests can compare the events exactly and check only the
            // start or end of the program's own words.
            note("failed", text);
            details << detail;
        });
        QObject::connect(&jobs, &JobController::Finished, [this] { note("finished", {}); });
        // Only the latest wish is kept and nothing goes into events, so the expected lists need
        // not mention the timer.
        QObject::connect(&jobs, &JobController::TimerWanted, [this](bool on) { timer = on; });
        QObject::connect(&jobs, &JobController::Progress, [this](int percent, int64_t) { percents.push_back(percent); });
    }

    QStringList events;
    QStringList details;
    std::vector<int> percents;
    bool timer = false;

    // The events of one kind, without the others.
    QStringList of(const QString &kind) const { return events.filter(QRegularExpression("^" + kind + ":")); }

private:
    // An empty argument still leaves the colon and the space, hence "finished: " in the expected
    // lists. The kind given to of() is a piece of a regular expression, so "(made|ended)" picks
    // both kinds and keeps their order.
    void note(const QString &kind, const QString &argument) { events << kind + ": " + argument; }
};

class JobControllerTest : public ::testing::Test {
protected:
    QTemporaryDir appDir;
    QTemporaryDir work;
    JobController jobs;
    // Must be declared after jobs, since members are built in that order and the recorder connects
    // to it at once.
    Recorder said {jobs};
    std::vector<State> states;

    // The codec programs: the named stand-ins, or our real ones.
    void components(const QString &decoder, const QString &encoder)
    {
        // The links carry the names under which the controller looks for its codec programs. An
        // existing link is not replaced, so call this once per test.
        for (const auto &[target, name] : {std::pair{decoder, "aaccodec2.dll"}, std::pair{encoder, "aaccodec3.dll"}})
            ASSERT_TRUE(QFile::link(target, appDir.path() + "/" + name));
        jobs.SetAppDir(appDir.path() + "/");
    }
    void standins() { components(StandinDir + "progress_decoder/aaccodec2.dll", StandinDir + "progress_encoder/aaccodec3.dll"); }

    // Outputs go to a folder apart from the program links, so a test can list it and find only
    // what the jobs left.
    QString path(const QString &name) const { return work.path() + "/" + name; }

    void SetUp() override
    {
        // The state in which each program is started.
        QObject::connect(&jobs, &JobController::TimerWanted, [this](bool running) {
            // Stops are left out, so states holds one entry for each start and its size shows
            // whether anything was chained.
            if (running)
                states.push_back(jobs.CurrentState());
        });
    }

    // Ticks as the window's timer does while the controller wants it, until
    // the job is over.
    bool runToIdle()
    {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!jobs.IsIdle()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Ticking by hand would hide a controller that forgot to ask for the timer; in the
            // window such a job would stand still.
            EXPECT_TRUE(said.timer) << "a job runs only while the timer does";
            jobs.TimerTimer();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }
};

TEST_F(JobControllerTest, ADecodeToConvertChainsTheMp3EncodeAndEndsIdle)
{
    standins();
    qmtest::ScopedEnv duration("QM_PROGRESS_DURATION", "00:00:10.00");
    qmtest::ScopedEnv times("QM_PROGRESS_TIMES", "5,10");
    const QString wav = path("song.wav");
    const QString mp3 = path("song.mp3");

    jobs.DecodeToConvert(3, path("song.aac"), wav, mp3, {"-q:a", "2"});
    // Checked before the first tick: the call itself sets the state and the running job. The move
    // on to the MP3 encode needs the ticks of runToIdle.
    EXPECT_EQ(jobs.CurrentState(), State::DecodingToConvert);
    EXPECT_EQ(jobs.RunningJob().Kind(), jkDecode);
    EXPECT_EQ(jobs.RunningJob().Index(), 3);
    ASSERT_TRUE(runToIdle());

    EXPECT_EQ(states, (std::vector<State>{State::DecodingToConvert, State::EncodingMp3}));
    // 44 bytes is the length of a plain WAV header, so a larger file holds samples too.
    EXPECT_TRUE(QFileInfo(wav).size() > 44 && QFileInfo(mp3).size() > 0);
    // The chained decode and encode count as one file with a single "ended", and the WAV is
    // announced although it is only a step on the way.
    EXPECT_EQ(said.events.filter(QRegularExpression("^(wav|ended|finished|failed|play|made):")),
              (QStringList{"wav: 3 " + wav, "ended: 0 of 1", "finished: "}));
    EXPECT_TRUE(said.events.contains("status: Decoding audio ..."));
    EXPECT_TRUE(said.events.contains("status: Starting to encode audio ..."));
    EXPECT_FALSE(said.timer);
    // One bar across both: the decode's share, then on to the full bar.
    ASSERT_FALSE(said.percents.empty());
    EXPECT_EQ(said.percents.back(), 100);
    // Negative values at the front are skipped; from the first value of 0 or more, none may fall.
    // So -1, 0, 50, 100 passes and -1, 50, 20 does not.
    EXPECT_TRUE(std::is_sorted(std::find_if(said.percents.begin(), said.percents.end(), [](int p) { return p >= 0; }),
                               said.percents.end()));
    // The job record is reset at the end, so no row number or output path lingers from the last
    // job.
    EXPECT_EQ(jobs.RunningJob().Index(), -1);
    EXPECT_TRUE(jobs.RunningJob().OutputFile().isEmpty());
}

TEST_F(JobControllerTest, DecodeToPlayAndEncodeAacSayWhatTheyMade)
{
    standins();
    const QString wav = path("a.wav");
    jobs.DecodeToPlay(0, path("a.aac"), wav);
    ASSERT_TRUE(runToIdle());
    EXPECT_EQ(said.of("(wav|play|made|ended|finished)"),
              (QStringList{"wav: 0 " + wav, "play: 0", "ended: 0 of 1", "finished: "}));

    // The same controller takes a second job; clearing the events keeps the first job's out of the
    // comparison.
    said.events.clear();
    const QString aac = path("b.aac");
    jobs.EncodeAac(path("b.mp3"), aac, {});
    EXPECT_EQ(jobs.CurrentState(), State::EncodingAac);
    ASSERT_TRUE(runToIdle());
    EXPECT_EQ(said.of("(wav|play|made|ended|finished)"), (QStringList{"made: " + aac, "ended: 0 of 1", "finished: "}));
}

TEST_F(JobControllerTest, FailuresAreReportedWithTheProgramsWordsAndStartNothingMore)
{
    standins();
    qmtest::ScopedEnv fail("QM_PROGRESS_FAIL", "disk full");
    const QString mp3 = path("out.mp3");
    const struct {
        const char *name;
        std::function<void()> start;
        QString text;
    } cases[] = {
        {"decode before the MP3 encode", [&] { jobs.DecodeToConvert(0, path("in.aac"), path("in.wav"), mp3, {}); },
         "Can't decode file."},
        {"MP3 encode", [&] { jobs.EncodeMp3(path("in.wav"), mp3, {}); }, "Can't encode file."},
    };
    // Each case starts from empty records, since all of them run on the one controller and
    // recorder.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        said.events.clear();
        said.details.clear();
        states.clear();
        c.start();
        ASSERT_TRUE(runToIdle());
        // When a program ran and failed, "failed" comes between "ended" and "finished".
        EXPECT_EQ(said.of("(failed|ended|finished|wav|made)"),
                  (QStringList{"ended: 1 of 1", "failed: " + c.text, "finished: "}));
        ASSERT_EQ(said.details.size(), 1);
        EXPECT_TRUE(said.details.front().endsWith("disk full")) << said.details.front().toStdString();
        EXPECT_EQ(states.size(), 1u) << "nothing is chained to a failure";
        EXPECT_FALSE(QFileInfo::exists(mp3));
    }

    // A program that cannot be started: the window is idle again before it
    // hears why.
    said.events.clear();
    // The folder does not exist, so the start fails within EncodeAac itself and no ticks are
    // needed. As no program ran, there is no "ended", and "finished" comes before "failed".
    jobs.SetAppDir(work.path() + "/nowhere/");
    jobs.EncodeAac(path("in.mp3"), path("out.aac"), {});
    EXPECT_TRUE(jobs.IsIdle());
    EXPECT_FALSE(said.timer);
    EXPECT_EQ(said.of("(failed|ended|finished)"), (QStringList{"finished: ", "failed: Can't start decode process."}));
}

TEST_F(JobControllerTest, CancelEndsTheProgramAndLeavesNothing)
{
    standins();
    // The stand-ins wait at their first progress line for a gate that never
    // opens, with a partial output written.
    qmtest::ScopedEnv gate("QM_PROGRESS_GATE", (work.path() + "/closed").toUtf8().constData());
    qmtest::ScopedEnv times("QM_PROGRESS_TIMES", "1");
    qmtest::ScopedEnv partial("QM_PROGRESS_PARTIAL", "1");
    const QString wav = path("long.wav");

    jobs.DecodeToPlay(2, path("long.aac"), wav);
    // Read while the job runs, for use after the controller has dropped it.
    const pid_t decoder = jobs.RunningJob().ProcessInfo().pid;
    ASSERT_TRUE(said.timer);
    QFile(wav + ".part").open(QIODevice::WriteOnly);   // as a progressive decode leaves it
    // Rows before it go; its index follows them.
    jobs.RowRemoved(0);
    // The decode began at row 2. Removing row 0 moves it to 1; removing row 3, which lies behind
    // it, leaves it at 1.
    EXPECT_EQ(jobs.RunningJob().Index(), 1);
    jobs.RowRemoved(3);
    EXPECT_EQ(jobs.RunningJob().Index(), 1);
    jobs.RowRemoved(1);   // its own row: the decode ends

    EXPECT_TRUE(jobs.IsIdle());
    EXPECT_FALSE(said.timer);
    EXPECT_TRUE(processGone(decoder)) << "no child left, not even a zombie";
    // The gate file is never created, so the work folder must be quite empty, hidden files
    // included.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no WAV, whole or part";
    EXPECT_EQ(said.of("(abandoned|ended|failed|finished)"), (QStringList{"abandoned: ", "finished: "}))
        << "a cancel is not a failure";

    // A target that was there before is left as it was.
    const QString target = path("kept.aac");
    QFile(target).open(QIODevice::WriteOnly);
    jobs.EncodeAac(path("in.mp3"), target, {});
    const pid_t encoder = jobs.RunningJob().ProcessInfo().pid;
    jobs.TimerTimer();
    jobs.Cancel();
    // Checked with no wait, so Cancel must have ended and reaped the program by the time it
    // returns.
    EXPECT_TRUE(processGone(encoder));
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(JobControllerTest, ACancelWhileTheStatusTextIsDrawnStartsNothing)
{
    standins();
    // The window draws the text at once, and events run meanwhile: a click on
    // Cancel among them.
    bool cancelled = false;
    // The lambda runs inside EncodeAac, while the signal is being emitted. The exchange lets only
    // the first text cancel, so a text sent by Cancel itself could not call it again.
    QObject::connect(&jobs, &JobController::StatusText, [&] {
        if (!std::exchange(cancelled, true))
            jobs.Cancel();
    });
    jobs.EncodeAac(path("in.mp3"), path("out.aac"), {});
    EXPECT_TRUE(jobs.IsIdle());
    EXPECT_FALSE(said.timer);
    EXPECT_EQ(jobs.RunningJob().ProcessInfo().pid, 0) << "no program was started";
    EXPECT_FALSE(said.events.contains("failed: Can't start decode process."));
    EXPECT_FALSE(QFileInfo::exists(path("out.aac")));
}

TEST_F(JobControllerTest, AJobTheUserAsksForDisplacesADecodeForPlaying)
{
    standins();
    // The closed gate holds the decode at its first progress line, so it is surely still running
    // when the encode asks for its place.
    qmtest::ScopedEnv gate("QM_PROGRESS_GATE", (work.path() + "/closed").toUtf8().constData());
    qmtest::ScopedEnv times("QM_PROGRESS_TIMES", "1");
    const QString aac = path("book.aac");
    jobs.DecodeToPlay(0, aac, path("book.wav"));
    const pid_t decoder = jobs.RunningJob().ProcessInfo().pid;

    jobs.EncodeAac(path("in.mp3"), path("out.aac"), {});
    EXPECT_EQ(jobs.CurrentState(), State::EncodingAac);
    EXPECT_TRUE(processGone(decoder));
    // The playing side first hears that its decode is gone, then which file was displaced.
    EXPECT_EQ(said.of("(abandoned|displaced)"), (QStringList{"abandoned: ", "displaced: " + aac}));
    // The encoder waits at the same closed gate and would not end by itself.
    jobs.Cancel();
}

TEST_F(JobControllerTest, ABatchWithAFailureListsWhatItMadeAndSaysWhatFailed)
{
    // The batch needs the real encoder, which can tell a tone from a file that is no audio; the
    // decoder is only there to complete the pair.
    components(StandinDir + "progress_decoder/aaccodec2.dll", BinDir + "aaccodec3.dll");
    const QString good = path("good.wav");
    writeToneWav(good);
    const QString bad = path("bad.wav");
    QFile badFile(bad);
    ASSERT_TRUE(badFile.open(QIODevice::WriteOnly));
    badFile.write("not audio at all");
    // Closing writes out the buffered bytes, so the encoder, a separate process, sees them.
    badFile.close();
    QDir().mkpath(path("out"));
    auto batch = std::make_unique<Batch>();
    batch->SetSources({good, bad});
    batch->NameTargets(path("out"), ".aac", [](const QString &a, const QString &b) { return a == b; });

    // The batch now belongs to the controller, and the local pointer is empty from here on.
    const platform::Status started = jobs.RunBatch(std::move(batch), true, {});
    ASSERT_TRUE(started) << started.error().message();
    EXPECT_EQ(jobs.CurrentState(), State::Batch);
    ASSERT_TRUE(runToIdle());

    EXPECT_EQ(said.of("(made|ended|failed|finished)"),
              (QStringList{"made: " + path("out/good.aac"), "ended: 1 of 2", "failed: Can't convert 1 of 2 files.",
                           "finished: "}));
    ASSERT_EQ(said.details.size(), 1);
    // The detail opens with the path of the source that failed, so the user can tell which of the
    // files it was.
    EXPECT_TRUE(said.details.front().startsWith(bad + ": ")) << said.details.front().toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("out/bad.aac")));
    EXPECT_TRUE(jobs.RunningBatch() == nullptr) << "its list goes with it";
}

} // namespace

// The tests need their own main, as Qt's event processing in runToIdle wants an application object
// that lives as long as they run.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
