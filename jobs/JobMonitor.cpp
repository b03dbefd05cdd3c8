// Watching the running job every tick, and settling it when it has ended.
#include "app/AACUnit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include <stdexcept>

#include "app/NativePath.h"
#include "codecs/CommandLines.h"
#include "filelist/FileSize.h"
#include "jobs/Progress.h"

namespace {

// Clears a flag on every way out of a scope, errors included.
class FlagReset {
public:
    explicit FlagReset(bool &flag) : Flag(flag) {}
    ~FlagReset() { Flag = false; }
    FlagReset(const FlagReset &) = delete;
    FlagReset &operator=(const FlagReset &) = delete;

private:
    // A reference, so the flag itself is cleared and must outlive this object.
    bool &Flag;
};

} // namespace

// Throws std::runtime_error with the platform's message when the size cannot be read; settleJob
// catches it and shows it to the user.
int64_t GetFileSizeOf(const QString &path)
{
    auto size = platform::FileSizeOf(NativePath(path));
    if (!size)
        throw std::runtime_error(size.error().message());
    return size.value();
}

void TAACForm::TimerTimer()
{
    // processEvents below can deliver another timeout while this tick is still running; that
    // nested call ends here.
    if (TimerBusy)
        return;
    TimerBusy = true;
    const FlagReset reset(TimerBusy);
    QCoreApplication::processEvents();
    if (Destroyed)
        return;

    // The pipe is read before the exit is looked at, and a job is settled only by a tick that
    // reads nothing. If the child writes its last line and exits between two ticks, the first tick
    // shows that line and the next one settles the job.
    const QString output = ReadJobOutput(StdOutRead);
    if (output.isEmpty() && ProcessInfo.pid != 0
        && platform::GetExitCodeProcess(ProcessInfo) != platform::STILL_ACTIVE) {
        if (settleJob())
            return;
    }
    if (output.isEmpty())
        return;
    if (LogPanel->isHidden()) {
        SetControlsEnabled(false);
        QCoreApplication::processEvents();
    }
    if (LogPanel->isVisible() && JobKind == jkEncode) {
        if (const std::optional<QString> progress = EncoderProgressText(output))
            SetStatusText(QStringLiteral("Encoding audio ") + *progress);
    }
}

// Returns false only when LogPanel is hidden, leaving OutputFile, JobIndex and the conversion
// flags untouched; true means the tick must stop there.
bool TAACForm::settleJob()
{
    Timer->stop();
    platform::TerminateProcess(ProcessInfo, 0);
    closeJobHandles();
    if (LogPanel->isVisible() && OutputFile.isEmpty()) {
        SetControlsEnabled(true);
        return true;
    }
    if (LogPanel->isHidden())
        return false;

    // Kept apart from OutputFile, which the failure branch clears while this path is still needed
    // for the checks below.
    const std::string output = NativePath(OutputFile);
    if (platform::FileExists(output)) {
        int64_t size = 0;
        try {
            size = GetFileSizeOf(OutputFile);
        } catch (const std::exception &error) {
            // The output is there but unreadable: report why and leave the
            // window usable instead of busy for good.
            LogPanel->hide();
            Dialogs.ShowError(QStringLiteral("Can't read \"%1\": %2").arg(OutputFile, QString::fromUtf8(error.what())));
            finishJob();
            return true;
        }
        // An encoder or decoder that left 0 bytes has failed: deleting the file sends it down the
        // same path as one that wrote nothing.
        if (size == 0)
            platform::DeleteFile(output);
    }
    // Success is judged by the file alone; the child's exit code is not consulted.
    if (!platform::FileExists(output)) {
        if (LogPanel->isVisible())
            LogPanel->hide();
        if (JobKind == jkDecode)
            Dialogs.ShowError(QStringLiteral("Can't decode file."));
        if (JobKind == jkEncode)
            Dialogs.ShowError(QStringLiteral("Can't encode file."));
        // With no OutputFile and no row, the success branches below are all skipped and control
        // falls through to finishJob.
        OutputFile.clear();
        JobIndex = -1;
    }

    const bool rowDecoded = JobKind == jkDecode && !AacToMp3Job && !Mp3ToAacJob
        && !OutputFile.isEmpty() && platform::FileExists(output) && JobIndex >= 0 && JobIndex < RowCount();
    if (rowDecoded && !ConvertAfterDecode) {
        SetRowSubItem(JobIndex, WavSubItem, OutputFile);
        PlayToolButtonClick();
    }
    // The decode turns into the encode without passing through finishJob, so AacToMp3Job and the
    // new OutputFile last until the encode is settled in its turn.
    if (rowDecoded && ConvertAfterDecode) {
        SetRowSubItem(JobIndex, WavSubItem, OutputFile);
        AacToMp3Job = true;
        Mp3ToAacJob = false;
        JobIndex = -1;
        OutputFile = SaveDialog.FileName;
        RunJob(EncoderCommandLine(AppDir, RowSubItem(SelectedIndex(), WavSubItem), OutputFile), jkEncode);
        return true;
    }
    // A target already in the list is refreshed, not added a second time.
    if (JobKind == jkEncode && Mp3ToAacJob && !OutputFile.isEmpty() && platform::FileExists(output)) {
        if (FindFile(OutputFile))
            refreshRow(SelectedIndex());
        else
            AddFile(OutputFile, true);
    }
    finishJob();
    return true;
}

void TAACForm::refreshRow(int row)
{
    // The listed file has just been replaced: its size and its decoded WAV
    // describe the old content.
    if (const std::optional<int64_t> size = platform::FindFileSize(NativePath(RowPath(row))))
        SetRowSubItem(row, 0, FormatFileSize(*size));
    const QString wav = RowSubItem(row, WavSubItem);
    if (wav.isEmpty())
        return;
    unloadPlayerRow(row);
    platform::DeleteFile(NativePath(wav));
    SetRowSubItem(row, WavSubItem, QString());
}

// The flags must not outlive their job: a leftover Mp3ToAacJob would keep settleJob from giving
// the next decoded WAV to its row.
void TAACForm::finishJob()
{
    AacToMp3Job = false;
    Mp3ToAacJob = false;
    OutputFile.clear();
    JobIndex = -1;
    SetControlsEnabled(true);
}
