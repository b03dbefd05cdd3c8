// Many files at once: every selected row to MP3, or several MP3 files to AAC,
// into one folder, by one run of the encoder. The batch itself (targets, the
// list the encoder reads, what it says of each file) lives in jobs/.
#include "app/AACUnit.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <QGuiApplication>

#include "app/JobEndText.h"
#include "app/Notifier.h"
#include "jobs/Batch.h"
#include "jobs/Extensions.h"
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
    BatchMP3Dialog.Title = tr("Choose the folder for the MP3 files");
    if (!Dialogs.ExecuteFolder(BatchMP3Dialog))
        return;
    runBatch(sources, BatchMP3Dialog.Folder, Mp3Extension, false);
}

void TAACForm::ConvertFilesToAAC(const QStringList &sources)
{
    BatchAACDialog.Title = tr("Choose the folder for the AAC files");
    if (!Dialogs.ExecuteFolder(BatchAACDialog))
        return;
    runBatch(sources, BatchAACDialog.Folder, AacTargetExtension(Settings.Choices().Container), true);
}

void TAACForm::runBatch(const QStringList &sources, const QString &folder, const QString &extension, bool toAac)
{
    auto batch = std::make_unique<Batch>();
    batch->SetSources(sources);
    batch->NameTargets(folder, extension, [this](const QString &a, const QString &b) { return IsSameFile(a, b); });
    if (const int existing = batch->ExistingTargets()) {
        const QString text = existing == 1
            ? tr("1 of the %n files to write exists in \"%1\" already.", "", batch->Count()).arg(folder)
            : tr("%1 of the %n files to write exist in \"%2\" already.", "", batch->Count())
                  .arg(existing)
                  .arg(folder);
        QStringList files;
        for (const Batch::Item &item : batch->Items())
            if (item.TargetExisted)
                files << ExistingTargetLine(item.Target);
        switch (Dialogs.AskOverwrite(text + tr(" Overwrite them all, skip them, or cancel?"), files)) {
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
    // The user's choices reach every file of the batch.
    QStringList options = toAac ? AacEncoderArguments(Settings.Choices().AacBitrate)
                                      : Mp3EncoderArguments(Settings.Choices().Mp3);
    options += LoudnessArguments(Settings.Choices());
    const platform::Status started = Jobs.RunBatch(std::move(batch), toAac, options);
    if (!started)
        Dialogs.ShowError(tr("Can't write the list of files to convert: %1")
                              .arg(QString::fromStdString(started.error().message())));
}

void TAACForm::notifyJobEnd(const JobSummary &summary)
{
    if (summary.ElapsedMs < NotifyAfterMs || isActiveWindow())
        return;
    const int failed = summary.Failed;
    const int files = summary.Files;
    if (!JobNotifier) {
        JobNotifier = new Notifier(QGuiApplication::desktopFileName(), IconName, QDBusConnection::sessionBus(), this);
        JobNotifier->SetActivationHandler([this] { BringToFront(); });
    }
    const JobEndNotice notice = JobEndNotification(files - failed, failed, summary.Name);
    JobNotifier->Notify(notice.Summary, notice.Body);
}
