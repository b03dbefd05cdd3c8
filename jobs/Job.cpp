#include "jobs/Job.h"

#include <algorithm>
#include <cmath>

#include "platform/NativePath.h"
#include "jobs/JobOutput.h"

namespace {

// The decode of AAC to MP3 takes about this share of the whole conversion;
// the MP3 encode the rest.
constexpr double DecodeShare = 0.15;
constexpr int FullPercent = 100;
// Below these the pace so far says little about the time left.
constexpr double MinFractionForEstimate = 0.02;
constexpr qint64 MinElapsedForEstimateMs = 1000;
constexpr double MsPerSecond = 1000.0;

}  // namespace

TJob::~TJob()
{
    CloseHandles();
}

void TJob::SetConversion(bool aacToMp3, bool mp3ToAac)
{
    AacToMp3 = aacToMp3;
    Mp3ToAac = mp3ToAac;
}

void TJob::Clear()
{
    AacToMp3 = false;
    Mp3ToAac = false;
    Output.clear();
    JobIndex = -1;
    CancelRequested = false;
    OutputIsNew = false;
    Stages = 1;
    Stage = 0;
    BatchRun.reset();
}

bool TJob::Start(const QString &commandLine)
{
    // A decode that feeds the MP3 encode is the first of two stages; the
    // encode that follows it is the second, and the pace carries on.
    if (JobKind == jkEncode && AacToMp3 && Stages == 2 && Stage == 0) {
        Stage = 1;
    } else {
        Stages = JobKind == jkDecode && ConvertAfter && !AacToMp3 && !Mp3ToAac ? 2 : 1;
        Stage = 0;
        ShownPercent = 0;
        Elapsed.start();
    }
    Done = false;
    Log.Clear();
    OutputIsNew = !Output.isEmpty() && !platform::FindFileSize(NativePath(Output)).has_value();

    CloseHandles();
    auto output = platform::CreatePipe();
    auto input = platform::CreatePipe();
    if (output) {
        OutRead = output.value().read;
        OutWrite = output.value().write;
    }
    if (input) {
        InRead = input.value().read;
        InWrite = input.value().write;
    }
    bool started = false;
    if (output && input) {
        auto process = platform::CreateProcess(NativePath(commandLine), InRead, OutWrite, OutWrite);
        if (process) {
            Process = process.value();
            started = true;
        }
        // The child holds its own copies now. Without ours the output pipe
        // reports its end once the child has gone; the write end of the
        // input pipe stays open, so the child's input never ends early.
        platform::CloseHandle(OutWrite);
        platform::CloseHandle(InRead);
    }
    if (!started)
        CloseHandles();
    return started;
}

bool TJob::HasEnded()
{
    return Process.pid != 0 && platform::GetExitCodeProcess(Process) != platform::STILL_ACTIVE;
}

bool TJob::IsRunning()
{
    return Process.pid != 0 && platform::GetExitCodeProcess(Process) == platform::STILL_ACTIVE;
}

void TJob::Terminate()
{
    platform::TerminateProcess(Process, 0);
}

void TJob::CloseHandles()
{
    for (int *fd : {&OutRead, &OutWrite, &InRead, &InWrite})
        platform::CloseHandle(*fd);
}

QString TJob::ReadOutput(int pipe)
{
    std::string drained;
    const std::string last = ReadJobOutput(pipe, BufferSize, &drained);
    Log.Append(drained);
    if (BatchRun)
        BatchRun->Append(drained);
    return QString::fromUtf8(last);
}

double TJob::stageFraction()
{
    const std::optional<int64_t> duration = Log.Duration();
    if (!duration || *duration <= 0)
        return -1;
    const double position = static_cast<double>(Log.Position().value_or(0));
    return std::clamp(position / static_cast<double>(*duration), 0.0, 1.0);
}

std::optional<int> TJob::Percent()
{
    if (Done)
        return FullPercent;
    if (BatchRun)
        return BatchRun->Percent();
    const double fraction = stageFraction();
    if (fraction < 0) {
        // Until the encode reports its length the bar stays where the
        // decode left it; an encode that never does runs without one.
        if (Stage > 0 && !Log.Position())
            return ShownPercent;
        return std::nullopt;
    }
    const double base = Stage == 0 ? 0.0 : DecodeShare;
    const double share = Stages == 1 ? 1.0 : (Stage == 0 ? DecodeShare : 1.0 - DecodeShare);
    const int percent = static_cast<int>(std::floor((base + share * fraction) * FullPercent));
    ShownPercent = std::clamp(percent, ShownPercent, FullPercent);
    return ShownPercent;
}

std::optional<int64_t> TJob::SecondsLeft()
{
    const std::optional<int> percent = Percent();
    if (!percent || Done)
        return std::nullopt;
    if (BatchRun)
        return BatchRun->SecondsLeft(Elapsed.elapsed());
    const double fraction = static_cast<double>(*percent) / FullPercent;
    const qint64 elapsed = Elapsed.elapsed();
    if (fraction < MinFractionForEstimate || elapsed < MinElapsedForEstimateMs)
        return std::nullopt;
    return std::llround(static_cast<double>(elapsed) * (1.0 - fraction) / fraction / MsPerSecond);
}

QString TJob::LastMessage()
{
    Log.Finish();
    return Log.LastMessage();
}

bool TJob::EnterTick()
{
    if (TimerBusy)
        return false;
    TimerBusy = true;
    return true;
}

void TJob::Cancel()
{
    platform::EndProcess(Process, CancelGraceMs);
    // The files a batch finished before the end stay; its last lines say
    // which they are.
    if (BatchRun && OutRead >= 0)
        ReadOutput(OutRead);
    CloseHandles();
    if (OutputIsNew && platform::FindFileSize(NativePath(Output)).has_value())
        platform::DeleteFile(NativePath(Output));
    OutputIsNew = false;
}
