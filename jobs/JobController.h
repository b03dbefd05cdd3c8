#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "jobs/Batch.h"
#include "jobs/Job.h"

class QSocketNotifier;

// Size of a finished job's output file; an input/output error is raised.
int64_t GetFileSizeOf(const QString &path);

// What a job came to, for a word to a user who was away: how many of its
// files failed, of how many, and how long it took.
struct JobSummary {
    int Failed = 0;
    int Files = 1;
    int64_t ElapsedMs = 0;
    // The file a one-file job was about (the AAC file of a decode, the
    // target of an encode), without its folder; empty for a batch.
    QString Name;
};

// The one codec job at a time, from its start to its end: the child process
// and its exit watch, the decode that is followed by the MP3 encode, the
// batches, and Cancel. It knows nothing of the window: it is driven by
// the window's commands and its 500 ms tick, and tells what happened through
// its signals. Its states and their transitions are all in JobController.cpp.
class JobController final : public QObject {
    Q_OBJECT

public:
    enum class State {
        Idle,
        DecodingToPlay,      // a row's WAV, which the player follows as it grows
        DecodingToConvert,   // a row's WAV, for the MP3 encode that follows
        EncodingMp3,
        EncodingAac,
        Batch,               // many files by one run of the encoder
    };
    // Percent and seconds left of a job whose progress cannot be known.
    static constexpr int Unknown = -1;

    explicit JobController(QObject *parent = nullptr);
    ~JobController() override;

    // Where the codec programs lie, ending in the path separator.
    void SetAppDir(const QString &appDir) { AppDirPath = appDir; }
    const QString &AppDir() const { return AppDirPath; }

    State CurrentState() const { return Current; }
    bool IsIdle() const { return Current == State::Idle; }
    // The run under way, or the last one.
    const Job &RunningJob() const { return Run; }
    const Batch *RunningBatch() const { return BatchRun.get(); }

    // The commands' jobs. Each starts from idle, or from a decode for
    // playing, which it cancels first (see Displaced). A program that cannot
    // be started is reported with "Can't start decode process.".
    // startMs above 0 decodes the file from that place on: such a WAV is
    // the player's alone, never the row's (no WavMade), as it is not the
    // whole file.
    void DecodeToPlay(int row, const QString &aacPath, const QString &wav, int64_t startMs = 0);
    // The MP3 encode into mp3Target, with the encoder's mp3Options, follows
    // a decode that succeeds.
    void DecodeToConvert(int row, const QString &aacPath, const QString &wav, const QString &mp3Target,
                         const QStringList &mp3Options);
    // aacSource, the file the WAV was decoded from, gives the MP3 its tags,
    // pictures and chapters; without it they come from the WAV.
    void EncodeMp3(const QString &wav, const QString &target, const QStringList &options,
                   const QString &aacSource = {});
    void EncodeAac(const QString &source, const QString &target, const QStringList &options);
    // The batch's planned items go to the encoder in one run; false, with
    // why in error, when its list of files cannot be written.
    platform::Status RunBatch(std::unique_ptr<Batch> batch, bool toAac, const QStringList &options);
    // The batch's items are chapters of book, each written into its target
    // by one run of the encoder that decodes the book once; entry gives each
    // one's line of the encoder's list (ChapterSplit.h). An error when the
    // list cannot be written.
    platform::Status RunChapterSplit(std::unique_ptr<Batch> batch, const QString &book, const Batch::ListEntry &entry,
                                     const QStringList &options);

    // One look at the running job: what the window's timer calls.
    void TimerTimer();
    // Ends the running job and all that is chained to it, and returns to
    // idle without a message. Files a batch finished stay.
    void Cancel();
    // A row of the list is gone: a decode of it ends, and a later row's
    // index follows.
    void RowRemoved(int row);
    // The window is closing: a running child is cancelled, so that no
    // half-made file or temporary WAV outlives the program.
    void Shutdown();

signals:
    // The text of the overlay; the window processes pending events to draw it.
    void StatusText(const QString &text);
    // A child is about to run, or has written something: the window shows
    // that it is busy, if it does not already.
    void Working();
    // The timer is needed while a child runs, and only then.
    void TimerWanted(bool running);
    // How far the job has got, and the seconds left; Unknown when nothing
    // tells.
    void Progress(int percent, int64_t secondsLeft);
    // A row's WAV is complete.
    void WavMade(int row, const QString &wav);
    // A decode for playing has finished: its row plays.
    void DecodedToPlay(int row);
    // A decode for playing ended without its WAV: the sound that followed it
    // stops before anything else is said.
    void PlayDecodeAbandoned();
    // A decode for playing was cancelled so that the job the user asked for
    // could start.
    void Displaced(const QString &aacPath);
    // An AAC file made by an MP3-to-AAC conversion or a batch.
    void FileMade(const QString &path);
    // The job has ended, well or not (not when cancelled).
    void Ended(const JobSummary &summary);
    // A batch was cancelled: how many of its planned files were finished,
    // and stay.
    void BatchCancelled(int done, int planned);
    // The job failed: the text to show, and the program's own words.
    void Failed(const QString &text, const QString &detail);
    // The window is idle again.
    void Finished();

private:
    class StepScope;

    void begin(State state);
    void startBatch(std::unique_ptr<Batch> batch, bool toAac, const QString &commandLine);
    void RunJob(const QString &commandLine, int32_t kind);
    void settle();
    void settleBatch();
    void chainMp3Encode();
    void finish();
    void cancelNow();
    void reportProgress();
    JobSummary summary(int failed) const;
    void listBatchResults();
    void removeProgressiveWav(const QString &wav);
    void watchJobExit();
    void stopWatchingJobExit();
    void lookAtEndedJob(int looksLeft);

    State Current = State::Idle;
    Job Run;
    std::unique_ptr<Batch> BatchRun;
    QString AppDirPath;
    QString AacSource;   // of a decode
    int64_t PlayStart = 0;   // of a decode for playing
    bool BatchToAac = false;
    QString ShownText;   // the status text last sent
    // Where the MP3 encode that follows a decode goes, and how.
    QString Mp3Target;
    QStringList Mp3Options;
    QSocketNotifier *ExitWatch = nullptr;
    bool TimerRunning = false;
    // The one guard against re-entrance: a start or a tick is under way.
    // Steps that let events run (the status text is drawn at once) look at
    // Generation afterwards; a cancel meanwhile has moved it on, and the
    // step stops there.
    bool InStep = false;
    uint64_t Generation = 0;
};
