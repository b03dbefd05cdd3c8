// Many files at once: every selected row to MP3, or several MP3 files to AAC,
// into one folder, by one run of the encoder. The batch itself (targets, the
// list the encoder reads, what it says of each file) lives in jobs/.
#include "app/AACUnit.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>

#include "platform/NativePath.h"
#include "app/JobEndText.h"
#include "app/Notifier.h"
#include "jobs/Batch.h"
#include "jobs/Extensions.h"
#include "jobs/TempNames.h"
#include "settings/Settings.h"

namespace {

const QString IconName = QStringLiteral("quavermill");
// A job shorter than this ends while the user still watches it.
constexpr int64_t NotifyAfterMs = 10000;

} // namespace

void TAACForm::ConvertRowsToMP3(const QList<int> &rows)
{
    QStringList sources;
    for (const int row : rows)
        sources << RowPath(row);
    BatchMP3Dialog.Title = QStringLiteral("Choose the folder for the MP3 files");
    if (!Dialogs.ExecuteFolder(BatchMP3Dialog))
        return;
    runBatch(sources, BatchMP3Dialog.Folder, Mp3Extension, false);
}

void TAACForm::ConvertFilesToAAC(const QStringList &sources)
{
    BatchAACDialog.Title = QStringLiteral("Choose the folder for the AAC files");
    if (!Dialogs.ExecuteFolder(BatchAACDialog))
        return;
    runBatch(sources, BatchAACDialog.Folder, AacTargetExtension(Settings.Choices().Container), true);
}

void TAACForm::runBatch(const QStringList &sources, const QString &folder, const QString &extension, bool toAac)
{
    auto batch = std::make_unique<TBatch>();
    batch->SetSources(sources);
    batch->NameTargets(folder, extension, [this](const QString &a, const QString &b) { return IsSameFile(a, b); });
    if (const int existing = batch->ExistingTargets()) {
        const QString text = existing == 1
            ? QStringLiteral("1 of the %1 files to write exists in \"%2\" already.").arg(batch->Count()).arg(folder)
            : QStringLiteral("%1 of the %2 files to write exist in \"%3\" already.")
                  .arg(existing).arg(batch->Count()).arg(folder);
        QStringList files;
        for (const TBatch::Item &item : batch->Items())
            if (item.TargetExisted)
                files << ExistingTargetLine(item.Target);
        switch (Dialogs.AskOverwrite(text + QStringLiteral(" Overwrite them all, skip them, or cancel?"), files)) {
        case OverwriteAnswer::Cancel:
            return;
        case OverwriteAnswer::Skip:
            batch->SkipExisting();
            break;
        case OverwriteAnswer::OverwriteAll:
            break;
        }
        if (batch->Planned() == 0) {
            Dialogs.ShowInformation(AllTargetsSkippedText(batch->Count(), folder));
            return;
        }
    }
    if (reportIfUnwritable(batch->Items().front().Target) || !CheckCodecs())
        return;
    QString error;
    const QString list = batch->WriteListFile(GetTempDir(), &error);
    if (list.isEmpty()) {
        Dialogs.ShowError(QStringLiteral("Can't write the list of files to convert: %1").arg(error));
        return;
    }
    Job.SetConversion(!toAac, toAac);
    Job.SetIndex(-1);
    Job.SetOutputFile(QString());
    Job.SetBatch(std::move(batch));
    // The user's choices reach every file of the batch.
    const QStringList options = toAac ? AacEncoderArguments(Settings.Choices().AacBitrate)
                                      : Mp3EncoderArguments(Settings.Choices().Mp3);
    RunJob(BatchCommandLine(AppDir, list, options), jkEncode);
    if (!Timer->isActive() && LogPanel->isHidden())
        Job.SetBatch(nullptr);   // it did not start: its list goes
}

void TAACForm::settleBatch()
{
    // The encoder's last lines may have come after the tick's read.
    ReadJobOutput(Job.StdOutRead());
    Job.Terminate();
    Job.CloseHandles();
    TBatch &batch = *Job.Batch();
    QString last = Job.LastMessage();
    // The encoder's own "Batch:" lines say how far it got, not why it ended.
    if (last.startsWith(QLatin1String("Batch: ")))
        last.clear();
    batch.Finish(last.isEmpty() ? QStringLiteral("The encoder ended before this file was done.") : last);
    addBatchResults();
    Job.Completed();
    showJobProgress();

    QStringList failures;
    for (const TBatch::Item &item : batch.Items())
        if (item.ItemState == TBatch::State::Failed)
            failures << QStringLiteral("%1: %2").arg(item.Source, item.Reason);
    notifyJobEnd(static_cast<int>(failures.size()), batch.Planned());
    if (!failures.isEmpty()) {
        LogPanel->hide();
        const QString text = failures.size() == 1
            ? QStringLiteral("Can't convert 1 of %1 files.").arg(batch.Planned())
            : QStringLiteral("Can't convert %1 of %2 files.").arg(failures.size()).arg(batch.Planned());
        Dialogs.ShowErrorDetail(text, failures.join(QLatin1Char('\n')));
    }
    finishJob();
}

void TAACForm::addBatchResults()
{
    TBatch *batch = Job.Batch();
    if (!batch || !Job.Mp3ToAacJob())
        return;
    // Each new AAC file joins the list as a single result does.
    for (const TBatch::Item &item : batch->Items()) {
        if (item.ItemState != TBatch::State::Done || !platform::FileExists(NativePath(item.Target)))
            continue;
        if (FindFile(item.Target))
            refreshRow(SelectedIndex());
        else
            AddFile(item.Target, true);
    }
}

void TAACForm::notifyJobEnd(int failed, int files)
{
    if (Job.ElapsedMs() < NotifyAfterMs || isActiveWindow())
        return;
    if (!JobNotifier) {
        JobNotifier = new Notifier(QGuiApplication::desktopFileName(), IconName, QDBusConnection::sessionBus(), this);
        JobNotifier->SetActivationHandler([this] { bringToFront(); });
    }
    // A single job names its file: the listed AAC file of a decode, the
    // target of an encode.
    QString name;
    if (files == 1) {
        const int row = Job.Index();
        name = QFileInfo(Job.Kind() == jkDecode && row >= 0 && row < RowCount() ? RowPath(row) : Job.OutputFile())
                   .fileName();
    }
    const JobEndNotice notice = JobEndNotification(files - failed, failed, name);
    JobNotifier->Notify(notice.Summary, notice.Body);
}
