// Watching the running job every tick, and settling it when it has ended.
#include "app/AACUnit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include <stdexcept>

#include "platform/NativePath.h"
#include "codecs/CommandLines.h"
#include "filelist/FileSize.h"
#include "jobs/Progress.h"

namespace {

// Leaves the monitor's guard on every way out of a tick, errors included.
class TickScope {
public:
    explicit TickScope(TJob &job) : Job(job) {}
    ~TickScope() { Job.LeaveTick(); }
    TickScope(const TickScope &) = delete;
    TickScope &operator=(const TickScope &) = delete;

private:
    TJob &Job;
};

} // namespace

int64_t GetFileSizeOf(const QString &path)
{
    auto size = platform::FileSizeOf(NativePath(path));
    if (!size)
        throw std::runtime_error(size.error().message());
    return size.value();
}

void TAACForm::TimerTimer()
{
    if (!Job.EnterTick())
        return;
    const TickScope tick(Job);
    QCoreApplication::processEvents();
    if (Destroyed)
        return;
    if (Job.CancelIsRequested() && LogPanel->isVisible()) {
        cancelJob();
        return;
    }

    const QString output = ReadJobOutput(Job.StdOutRead());
    if (output.isEmpty() && Job.HasEnded()) {
        if (settleJob())
            return;
    }
    if (output.isEmpty())
        return;
    if (LogPanel->isHidden()) {
        SetControlsEnabled(false);
        QCoreApplication::processEvents();
    }
    if (LogPanel->isVisible() && Job.Batch()) {
        // A batch names the file under way instead of the size written.
        if (const QString text = Job.Batch()->StatusText(); !text.isEmpty() && text != LogPanel->text())
            SetStatusText(text);
    } else if (LogPanel->isVisible() && Job.Kind() == jkEncode) {
        if (const std::optional<QString> progress = EncoderProgressText(output))
            SetStatusText(QStringLiteral("Encoding audio ") + *progress);
    }
    if (LogPanel->isVisible())
        showJobProgress();
}

bool TAACForm::settleJob()
{
    Timer->stop();
    if (Job.Batch() && LogPanel->isVisible()) {
        settleBatch();
        return true;
    }
    Job.Terminate();
    Job.CloseHandles();
    if (LogPanel->isVisible() && Job.OutputFile().isEmpty()) {
        SetControlsEnabled(true);
        return true;
    }
    if (LogPanel->isHidden())
        return false;

    const QString outputFile = Job.OutputFile();
    const std::string output = NativePath(outputFile);
    if (platform::FileExists(output)) {
        int64_t size = 0;
        try {
            size = GetFileSizeOf(outputFile);
        } catch (const std::exception &error) {
            // The output is there but unreadable: report why and leave the
            // window usable instead of busy for good.
            LogPanel->hide();
            Dialogs.ShowError(QStringLiteral("Can't read \"%1\": %2").arg(outputFile, QString::fromUtf8(error.what())));
            finishJob();
            return true;
        }
        if (size == 0)
            platform::DeleteFile(output);
    }
    if (!platform::FileExists(output)) {
        // Silent before the message: what was heard of it will not go on.
        if (Job.Kind() == jkDecode)
            dropGrowingWav(outputFile);
        if (LogPanel->isVisible())
            LogPanel->hide();
        // The program's own last words follow the message, as its detail.
        const QString reason = Job.LastMessage();
        notifyJobEnd(1, 1);
        if (Job.Kind() == jkDecode)
            Dialogs.ShowErrorDetail(QStringLiteral("Can't decode file."), reason);
        if (Job.Kind() == jkEncode)
            Dialogs.ShowErrorDetail(QStringLiteral("Can't encode file."), reason);
        Job.SetOutputFile(QString());
        Job.SetIndex(-1);
    }

    const int index = Job.Index();
    const bool rowDecoded = Job.Kind() == jkDecode && !Job.AacToMp3Job() && !Job.Mp3ToAacJob()
        && !Job.OutputFile().isEmpty() && platform::FileExists(output) && index >= 0 && index < RowCount();
    if (rowDecoded && !Job.ConvertAfterDecode()) {
        SetRowSubItem(index, WavSubItem, Job.OutputFile());
        Job.Completed();
        showJobProgress();
        PlayToolButtonClick();
    }
    if (rowDecoded && Job.ConvertAfterDecode()) {
        // The WAV just made, whichever row is selected by now.
        const QString wav = Job.OutputFile();
        SetRowSubItem(index, WavSubItem, wav);
        Job.SetConversion(true, false);
        Job.SetIndex(-1);
        Job.SetOutputFile(SaveDialog.FileName);
        RunJob(Mp3EncoderCommandLine(wav, Job.OutputFile()), jkEncode);
        return true;
    }
    if (Job.Kind() == jkEncode && !Job.OutputFile().isEmpty() && platform::FileExists(output)) {
        Job.Completed();
        showJobProgress();
    }
    if (Job.Kind() == jkEncode && Job.Mp3ToAacJob() && !Job.OutputFile().isEmpty() && platform::FileExists(output)) {
        if (FindFile(Job.OutputFile()))
            refreshRow(SelectedIndex());
        else
            AddFile(Job.OutputFile(), true);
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

void TAACForm::finishJob()
{
    if (!Job.Batch() && !Job.OutputFile().isEmpty())
        notifyJobEnd(0, 1);
    Job.Clear();
    SetControlsEnabled(true);
}
