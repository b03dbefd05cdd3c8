#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

#include "jobs/Batch.h"
#include "jobs/Progress.h"
#include "platform/Platform.h"

// Kinds of the one job that can run at a time.
enum JobKindValue : int32_t { jkNone = 0, jkDecode = 2, jkEncode = 3 };

// The one codec job: its child process and pipes, what it makes and for
// which row, the flags that chain a decode into the MP3 encode, and what the
// child has said about its progress. The window's commands and its monitor
// decide what happens; this class only keeps the state and does the work on
// the process, so that nothing else holds a pipe or a process id.
class TJob {
public:
    static constexpr uint32_t DefaultReadBufferSize = 1024;
    // How long an ended job's child may take to clean up before it is killed.
    static constexpr int CancelGraceMs = 500;

    TJob() = default;
    ~TJob();
    TJob(const TJob &) = delete;
    TJob &operator=(const TJob &) = delete;

    // What the commands set before a job starts.
    int32_t Kind() const { return JobKind; }
    void SetKind(int32_t kind) { JobKind = kind; }
    int32_t Index() const { return JobIndex; }
    void SetIndex(int32_t index) { JobIndex = index; }
    const QString &OutputFile() const { return Output; }
    void SetOutputFile(const QString &path)
    {
        Output = path;
        OutputIsNew = false;   // until a child starts writing it
    }
    bool ConvertAfterDecode() const { return ConvertAfter; }
    void SetConvertAfterDecode(bool convertAfter) { ConvertAfter = convertAfter; }
    bool AacToMp3Job() const { return AacToMp3; }
    bool Mp3ToAacJob() const { return Mp3ToAac; }
    void SetConversion(bool aacToMp3, bool mp3ToAac);
    // The job is over: no conversion, no output, no row, no batch.
    void Clear();
    // A job that converts many files in one run of the encoder; what the
    // encoder says goes to it as it arrives. nullptr for a one-file job.
    void SetBatch(std::unique_ptr<TBatch> batch) { BatchRun = std::move(batch); }
    TBatch *Batch() const { return BatchRun.get(); }
    uint32_t ReadBufferSize() const { return BufferSize; }

    // The child process.
    // Starts commandLine with its output and error piped back; every start
    // makes fresh pipes and closes what the previous child left.
    bool Start(const QString &commandLine);
    const platform::ProcessInformation &ProcessInfo() const { return Process; }
    int StdOutRead() const { return OutRead; }
    // A child was started and has ended since.
    bool HasEnded();
    bool IsRunning();
    // Kills a child that has not been reaped yet, ignoring any error.
    void Terminate();
    void CloseHandles();
    // What the child wrote since the last call, as the window reads it (the
    // last chunk only); the whole of it goes to the log.
    QString ReadOutput(int pipe);

    // Progress of the whole conversion that this job belongs to: a decode
    // followed by its MP3 encode counts as one. nullopt while it cannot be
    // known (no duration reported).
    std::optional<int> Percent();
    // Seconds left at the pace so far; nullopt while too little is known.
    std::optional<int64_t> SecondsLeft();
    // The whole conversion has ended well.
    void Completed() { Done = true; }
    // Since the conversion began (its decode, for AAC to MP3).
    int64_t ElapsedMs() const { return Elapsed.isValid() ? Elapsed.elapsed() : 0; }
    // What the child said last that was not progress: why it failed.
    QString LastMessage();
    // How long the child said its input lasts, in hundredths of a second;
    // nullopt until it has said.
    std::optional<int64_t> InputDuration() const { return Log.Duration(); }

    // The monitor's guard against a tick that runs inside another.
    bool EnterTick();
    void LeaveTick() { TimerBusy = false; }
    bool InTick() const { return TimerBusy; }

    // Cancelling: asked for by the user, honoured where it is safe.
    void RequestCancel() { CancelRequested = true; }
    bool CancelIsRequested() const { return CancelRequested; }
    void ForgetCancel() { CancelRequested = false; }
    // Ends the child (asked first, then killed), reaps it, and removes what
    // this job has written so far unless that file was there before it began.
    void Cancel();

private:
    double stageFraction();

    int32_t JobKind = jkNone;
    int32_t JobIndex = -1;
    QString Output;
    bool ConvertAfter = false;
    bool AacToMp3 = false;
    bool Mp3ToAac = false;
    bool TimerBusy = false;
    bool CancelRequested = false;
    uint32_t BufferSize = DefaultReadBufferSize;
    int OutRead = -1;
    int OutWrite = -1;
    int InRead = -1;
    int InWrite = -1;
    platform::ProcessInformation Process;

    // The output file was not there when the child started, so whatever is
    // there now is this job's. A file that was there is never removed on
    // cancel: the codec programs replace a file only once they are done.
    bool OutputIsNew = false;
    TJobLog Log;
    // A conversion runs in one or two stages (decode, then encode).
    int Stages = 1;
    int Stage = 0;
    bool Done = false;
    int ShownPercent = 0;
    QElapsedTimer Elapsed;
    std::unique_ptr<TBatch> BatchRun;
};
