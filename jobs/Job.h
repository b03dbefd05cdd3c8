#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <optional>

#include "jobs/Progress.h"
#include "platform/Platform.h"

// Kinds of the one job that can run at a time.
enum JobKindValue : int32_t { jkNone = 0, jkDecode = 2, jkEncode = 3 };

// One run of a codec program: its child process and pipes, the file it makes
// and for which row, and what the child has said about its progress. What a
// run is for, and what follows it, is the job controller's business; this
// class does the work on the process, so that nothing else holds a pipe or a
// process id.
class Job {
public:
    // Chunk size for reading a child's output.
    static constexpr uint32_t ReadBufferSize = 1024;
    // How long an ended job's child may take to clean up before it is killed.
    static constexpr int CancelGraceMs = 500;

    Job() = default;
    ~Job();
    Job(const Job &) = delete;
    Job &operator=(const Job &) = delete;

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
    // The run is over: no output, no row.
    void Clear();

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
    // last chunk only); the whole of it goes to the log, and to drained.
    QString ReadOutput(int pipe, std::string *drained = nullptr);

    // A conversion runs in one or two stages (decode, then encode): the
    // first starts the clock, the second carries on at the pace so far.
    void BeginConversion(int stages);
    void NextStage();
    // Progress of the whole conversion that this run belongs to. nullopt
    // while it cannot be known (no duration reported).
    std::optional<int> Percent();
    // Seconds left at the pace so far; nullopt while too little is known.
    std::optional<int64_t> SecondsLeft();
    // The whole conversion has ended well.
    void Completed() { Done = true; }
    bool IsCompleted() const { return Done; }
    // Since the conversion began (its decode, for AAC to MP3).
    int64_t ElapsedMs() const { return Elapsed.isValid() ? Elapsed.elapsed() : 0; }
    // What the child said last that was not progress: why it failed.
    QString LastMessage();
    // How long the child said its input lasts, in hundredths of a second;
    // nullopt until it has said.
    std::optional<int64_t> InputDuration() const { return Log.Duration(); }

    // Ends the child (asked first, then killed), reaps it, and removes what
    // this run has written so far unless that file was there before it began.
    // What the child wrote before its end goes to lastOutput, when given.
    void Cancel(std::string *lastOutput = nullptr);

private:
    double stageFraction();

    int32_t JobKind = jkNone;
    int32_t JobIndex = -1;
    QString Output;
    int OutRead = -1;
    int OutWrite = -1;
    int InRead = -1;
    int InWrite = -1;
    platform::ProcessInformation Process;

    // The output file was not there when the child started, so whatever is
    // there now is this run's. A file that was there is never removed on
    // cancel: the codec programs replace a file only once they are done.
    bool OutputIsNew = false;
    JobLog Log;
    int Stages = 1;
    int Stage = 0;
    bool Done = false;
    int ShownPercent = 0;
    QElapsedTimer Elapsed;
};
