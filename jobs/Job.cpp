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

}  // namespace

Job::~Job()
{
    CloseHandles();
}

void Job::Clear()
{
    Output.clear();
    JobIndex = -1;
    OutputIsNew = false;
    Stages = 1;
    Stage = 0;
}

void Job::BeginConversion(int stages)
{
    Stages = stages;
    Stage = 0;
    ShownPercent = 0;
    Done = false;
    Elapsed.start();
}

void Job::NextStage()
{
    if (Stage + 1 < Stages)
        ++Stage;
}

bool Job::Start(const QString &commandLine)
{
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

bool Job::HasEnded()
{
    return Process.pid != 0 && platform::GetExitCodeProcess(Process) != platform::STILL_ACTIVE;
}

bool Job::IsRunning()
{
    return Process.pid != 0 && platform::GetExitCodeProcess(Process) == platform::STILL_ACTIVE;
}

void Job::Terminate()
{
    platform::TerminateProcess(Process, 0);
}

void Job::CloseHandles()
{
    for (int *fd : {&OutRead, &OutWrite, &InRead, &InWrite})
        platform::CloseHandle(*fd);
}

QString Job::ReadOutput(int pipe, std::string *drained)
{
    std::string bytes;
    const std::string last = ReadJobOutput(pipe, ReadBufferSize, &bytes);
    Log.Append(bytes);
    if (drained)
        *drained = std::move(bytes);
    return QString::fromUtf8(last);
}

double Job::stageFraction()
{
    const std::optional<int64_t> duration = Log.Duration();
    if (!duration || *duration <= 0)
        return -1;
    const double position = static_cast<double>(Log.Position().value_or(0));
    return std::clamp(position / static_cast<double>(*duration), 0.0, 1.0);
}

std::optional<int> Job::Percent()
{
    if (Done)
        return FullPercent;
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

std::optional<int64_t> Job::SecondsLeft()
{
    const std::optional<int> percent = Percent();
    if (!percent || Done)
        return std::nullopt;
    return SecondsLeftAtPace(static_cast<double>(*percent) / FullPercent, Elapsed.elapsed());
}

QString Job::LastMessage()
{
    Log.Finish();
    return Log.LastMessage();
}

void Job::Cancel(std::string *lastOutput)
{
    platform::EndProcess(Process, CancelGraceMs);
    if (lastOutput && OutRead >= 0)
        ReadOutput(OutRead, lastOutput);
    CloseHandles();
    if (OutputIsNew && platform::FindFileSize(NativePath(Output)).has_value())
        platform::DeleteFile(NativePath(Output));
    OutputIsNew = false;
}
