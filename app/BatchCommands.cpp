// Many files at once: every selected row to MP3, or several MP3 files to AAC,
// into one folder, beside their sources or into a mirror of their folders,
// by one run of the encoder. The batch itself (targets, the
// list the encoder reads, what it says of each file) lives in jobs/.
#include "app/AACUnit.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QSet>
#include <QTimer>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "app/BatchPlacementDialog.h"
#include "app/JobEndText.h"
#include "app/Notifier.h"
#include "jobs/Batch.h"
#include "jobs/Extensions.h"
#include "jobs/NameTags.h"
#include "platform/NativePath.h"
#include "settings/Settings.h"

namespace {

const QString IconName = QStringLiteral("quavermill");
// A job shorter than this ends while the user still watches it.
constexpr int64_t NotifyAfterMs = 10000;

// The wait cursor while the window reads, as one matched pair.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Up to this many files have their tags read while the window waits; it
// takes a moment. More are read away from the window's thread.
constexpr int WaitForTagsOf = 200;
constexpr int TagProgressMs = 100;

// The tags of every source, read on a thread of their own while a progress
// dialog keeps the window from other commands and lets the user give up;
// nullopt when they did.
std::optional<NameTagSource> readTagsOf(const QStringList &sources, QWidget *parent)
{
    struct Reading {
        QStringList Sources;
        std::vector<NameTags> Tags;
        std::atomic<int> Done {0};
        std::atomic<bool> Stop {false};
    };
    Reading reading;
    reading.Sources = sources;
    reading.Tags.resize(static_cast<size_t>(sources.size()));
    const int count = static_cast<int>(sources.size());

    QProgressDialog progress(parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setLabelText(TAACForm::tr("Reading the tags of %n files...", "", count));
    progress.setRange(0, count);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QEventLoop loop;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &progress, [&] { progress.setValue(reading.Done); });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        reading.Stop = true;
        loop.quit();
    });
    std::thread worker([&reading, &loop] {
        for (qsizetype i = 0; i < reading.Sources.size() && !reading.Stop; ++i) {
            reading.Tags[static_cast<size_t>(i)] = ReadNameTags(reading.Sources.at(i));
            ++reading.Done;
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    progress.show();
    ticker.start(TagProgressMs);
    loop.exec();
    reading.Stop = reading.Stop || reading.Done < count;
    worker.join();
    if (reading.Stop)
        return std::nullopt;
    QHash<QString, NameTags> known;
    for (qsizetype i = 0; i < sources.size(); ++i)
        known.insert(sources.at(i), reading.Tags[static_cast<size_t>(i)]);
    return KnownNameTags(std::move(known));
}

// The folder of a target as the overwrite question names it: nothing when
// it is the folder the question names, the path below it in a mirror or
// below a pattern's folders, the whole folder beside the sources.
QString existingLine(const Batch::Item &item, const OutputRule &rule)
{
    const QString line = ExistingTargetLine(item.Target);
    const QString folder = QFileInfo(item.Target).absolutePath();
    const QString base = QDir::cleanPath(rule.Folder);
    if (rule.Destination == Destination::BesideSource)
        return folder + QLatin1Char('/') + line;
    if (folder == base)
        return line;
    return QDir(base).relativeFilePath(folder) + QLatin1Char('/') + line;
}

// How many of the batch's files exist, and where.
QString existingText(const OutputRule &rule, int existing, int count)
{
    switch (rule.Destination) {
    case Destination::BesideSource:
        return existing == 1
            ? TAACForm::tr("1 of the %n files to write exists beside its source already.", "", count)
            : TAACForm::tr("%1 of the %n files to write exist beside their sources already.", "", count).arg(existing);
    case Destination::Mirrored:
        return existing == 1
            ? TAACForm::tr("1 of the %n files to write exists under \"%1\" already.", "", count).arg(rule.Folder)
            : TAACForm::tr("%1 of the %n files to write exist under \"%2\" already.", "", count)
                  .arg(existing)
                  .arg(rule.Folder);
    case Destination::OneFolder:
        break;
    }
    return existing == 1
        ? TAACForm::tr("1 of the %n files to write exists in \"%1\" already.", "", count).arg(rule.Folder)
        : TAACForm::tr("%1 of the %n files to write exist in \"%2\" already.", "", count)
              .arg(existing)
              .arg(rule.Folder);
}

// Skip, when every file exists already.
QString allSkippedText(const OutputRule &rule, int count)
{
    switch (rule.Destination) {
    case Destination::BesideSource:
        return count == 1 ? TAACForm::tr("The file exists beside its source already and was kept as it is: nothing "
                                         "was converted.")
                          : TAACForm::tr("All %n files exist beside their sources already and were kept as they are: "
                                         "nothing was converted.",
                                         "", count);
    case Destination::Mirrored:
        return count == 1 ? TAACForm::tr("The file exists under \"%1\" already and was kept as it is: nothing was "
                                         "converted.")
                                .arg(rule.Folder)
                          : TAACForm::tr("All %n files exist under \"%1\" already and were kept as they are: nothing "
                                         "was converted.",
                                         "", count)
                                .arg(rule.Folder);
    case Destination::OneFolder:
        break;
    }
    return AllTargetsSkippedText(count, rule.Folder);
}

} // namespace

void TAACForm::ConvertRowsToMP3(const QList<int> &rows)
{
    QStringList sources;
    for (const int row : rows)
        sources << RowPath(row);
    BatchMP3Dialog.Title = tr("Choose the folder for the MP3 files");
    convertBatch(sources, BatchMP3Dialog, Mp3Extension, false);
}

void TAACForm::ConvertFilesToAAC(const QStringList &sources)
{
    BatchAACDialog.Title = tr("Choose the folder for the AAC files");
    convertBatch(sources, BatchAACDialog, AacTargetExtension(Settings.Choices().Container), true);
}

void TAACForm::convertBatch(const QStringList &sources, FileDialogState &folderDialog, const QString &extension,
                            bool toAac)
{
    // Each file's tags are read once, for the preview and for the batch.
    const NameTagSource tags = CachedNameTags();
    BatchPlacement placement = Settings.Placement();
    const QString outputFolder = Settings.Choices().OutputFolder;
    {
        BatchPlacementDialog dialog(sources, extension, placement,
                                    BatchFolderStart(placement, outputFolder, folderDialog.Folder), tags, this);
        if (!Dialogs.ExecuteDialog(dialog))
            return;
        placement = dialog.Chosen();
    }
    if (placement != Settings.Placement())
        Settings.SetPlacement(placement);
    OutputRule rule {placement.Destination, QString(), placement.NamePattern, extension, QString()};
    if (placement.Destination != Destination::BesideSource) {
        // The mirror keeps its folder apart from the one folder's.
        FileDialogState mirrorDialog = folderDialog;
        FileDialogState &shown = placement.Destination == Destination::Mirrored ? mirrorDialog : folderDialog;
        const QString before = shown.Folder;
        shown.Folder = BatchFolderStart(placement, outputFolder, folderDialog.Folder);
        if (!Dialogs.ExecuteFolder(shown)) {
            shown.Folder = before;
            return;
        }
        rule.Folder = shown.Folder;
        if (placement.Destination == Destination::Mirrored) {
            placement.MirrorFolder = rule.Folder;
            Settings.SetPlacement(placement);
        }
    }
    runBatch(sources, rule, toAac, tags);
}

void TAACForm::runBatch(const QStringList &sources, const QString &folder, const QString &extension, bool toAac)
{
    runBatch(sources, OutputRule {Destination::OneFolder, folder, QString(), extension, QString()}, toAac, NameTagSource());
}

bool TAACForm::keepsExistingTargets(Batch &batch, const OutputRule &rule)
{
    const int existing = batch.ExistingTargets();
    if (existing == 0)
        return true;
    QStringList files;
    for (const Batch::Item &item : batch.Items())
        if (item.TargetExisted)
            files << existingLine(item, rule);
    const QString text = existingText(rule, existing, batch.Count());
    switch (Dialogs.AskOverwrite(text + tr(" Overwrite them all, skip them, or cancel?"), files)) {
    case OverwriteAnswer::Cancel:
        return false;
    case OverwriteAnswer::Skip:
        batch.SkipExisting();
        break;
    case OverwriteAnswer::OverwriteAll:
        break;
    }
    if (batch.Planned() > 0)
        return true;
    Dialogs.ShowInformation(allSkippedText(rule, batch.Count()));
    return false;
}

void TAACForm::runBatch(const QStringList &sources, const OutputRule &rule, bool toAac, const NameTagSource &tags)
{
    auto batch = std::make_unique<Batch>();
    batch->SetSources(sources);
    const auto sameFile = [this](const QString &a, const QString &b) { return IsSameFile(a, b); };
    if (!PatternUsesTags(rule.Pattern)) {
        batch->NameTargets(rule, sameFile, tags);
    } else if (sources.size() <= WaitForTagsOf) {
        const WaitCursor wait;
        batch->NameTargets(rule, sameFile, tags);
    } else {
        const std::optional<NameTagSource> read = readTagsOf(sources, this);
        if (!read)
            return;
        batch->NameTargets(rule, sameFile, *read);
    }
    if (!keepsExistingTargets(*batch, rule))
        return;
    // The folders below each base are made as the batch starts; the bases
    // themselves are the user's and must take the files.
    QSet<QString> checked;
    for (const Batch::Item &item : batch->Items()) {
        if (item.ItemState == Batch::State::Skipped || checked.contains(item.Base))
            continue;
        checked.insert(item.Base);
        if (!platform::IsWritableFolder(NativePath(item.Base))) {
            Dialogs.ShowError(tr("Can't write to \"%1\".").arg(QDir::cleanPath(QFileInfo(item.Base).absoluteFilePath())));
            return;
        }
    }
    if (!CheckCodecs())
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
