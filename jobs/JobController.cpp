// The job's states and every transition between them. A job starts from
// idle (begin), runs its program (RunJob), is looked at on every tick
// (TimerTimer) and ends in one of three ways: settled when its program has
// gone (settle, settleBatch), cancelled (cancelNow), or not started at all.
//
//   from                 event                            to
//   idle                 DecodeToPlay                     decoding to play
//   idle                 DecodeToConvert                  decoding to convert
//   idle                 EncodeMp3                        encoding MP3
//   idle                 EncodeAac                        encoding AAC
//   idle                 RunBatch, RunChapterSplit        batch
//   decoding to play     another job is asked for         idle, then that job
//   decoding to convert  settled with its WAV             encoding MP3
//   any                  settled, failed, cancelled,
//                        program not started              idle
#include "jobs/JobController.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

#include "codecs/CommandLines.h"
#include "jobs/Progress.h"
#include "jobs/TempNames.h"
#include "platform/NativePath.h"

namespace {

const char *const DecodingText = QT_TRANSLATE_NOOP("JobController", "Decoding audio ...");
const char *const StartingEncodeText = QT_TRANSLATE_NOOP("JobController", "Starting to encode audio ...");
const char *const EncodingText = QT_TRANSLATE_NOOP("JobController", "Encoding audio ");
const QString CantStartText = QStringLiteral("Can't start decode process.");
const QString CantDecodeText = QStringLiteral("Can't decode file.");
const QString CantEncodeText = QStringLiteral("Can't encode file.");
const QString BatchEndedEarlyText = QStringLiteral("The encoder ended before this file was done.");
// An ended program's last output is read by one look, and the next finds
// nothing more and settles it: a few looks are enough.
constexpr int LooksAtAnEndedJob = 4;

}  // namespace

int64_t GetFileSizeOf(const QString &path)
{
    auto size = platform::FileSizeOf(NativePath(path));
    if (!size)
        throw std::runtime_error(size.error().message());
    return size.value();
}

// Marks a start or a tick as under way, for the whole of it, errors
// included, and tells whether a cancel has overtaken it meanwhile.
class JobController::StepScope {
public:
    explicit StepScope(JobController &controller)
        : Controller(controller), WasInStep(controller.InStep), StartGeneration(controller.Generation)
    {
        Controller.InStep = true;
    }
    ~StepScope() { Controller.InStep = WasInStep; }
    StepScope(const StepScope &) = delete;
    StepScope &operator=(const StepScope &) = delete;

    bool Overtaken() const { return Controller.Generation != StartGeneration; }

private:
    JobController &Controller;
    bool WasInStep;
    uint64_t StartGeneration;
};

JobController::JobController(QObject *parent) : QObject(parent) {}

JobController::~JobController()
{
    stopWatchingJobExit();
}

void JobController::begin(State state)
{
    // Playing while decoding is not a job the user asked for: the one that
    // is asked for goes first.
    if (Current == State::DecodingToPlay) {
        const QString source = AacSource;
        cancelNow();
        emit Displaced(source);
    }
    Current = state;
    PlayStart = 0;
    BatchRun.reset();
    ShownText.clear();
    Run.BeginConversion(state == State::DecodingToConvert ? 2 : 1);
    emit Progress(Unknown, Unknown);
}

void JobController::DecodeToPlay(int row, const QString &aacPath, const QString &wav, int64_t startMs)
{
    begin(State::DecodingToPlay);
    AacSource = aacPath;
    PlayStart = std::max<int64_t>(0, startMs);
    Run.SetIndex(row);
    Run.SetOutputFile(wav);
    // It writes as it goes, so that the sound can start at once.
    RunJob(DecoderCommandLine(AppDirPath, wav, aacPath, true, PlayStart), jkDecode);
}

void JobController::DecodeToConvert(int row, const QString &aacPath, const QString &wav, const QString &mp3Target,
                                    const QStringList &mp3Options)
{
    begin(State::DecodingToConvert);
    AacSource = aacPath;
    Mp3Target = mp3Target;
    Mp3Options = mp3Options;
    Run.SetIndex(row);
    Run.SetOutputFile(wav);
    RunJob(DecoderCommandLine(AppDirPath, wav, aacPath), jkDecode);
}

void JobController::EncodeMp3(const QString &wav, const QString &target, const QStringList &options,
                              const QString &aacSource)
{
    begin(State::EncodingMp3);
    Run.SetIndex(-1);
    Run.SetOutputFile(target);
    RunJob(EncoderCommandLine(AppDirPath, wav, target, options, aacSource), jkEncode);
}

void JobController::EncodeAac(const QString &source, const QString &target, const QStringList &options)
{
    begin(State::EncodingAac);
    Run.SetIndex(-1);
    Run.SetOutputFile(target);
    RunJob(EncoderCommandLine(AppDirPath, source, target, options), jkEncode);
}

namespace {

// The batch's list in the temporary folder, each item written by entry, or
// as its input and output without one.
platform::Result<QString> WriteList(Batch &batch, const Batch::ListEntry &entry = {})
{
    const platform::Result<QString> folder = OpenTempDir();
    if (!folder)
        return folder;
    return entry ? batch.WriteListFile(folder.value(), entry) : batch.WriteListFile(folder.value());
}

}  // namespace

platform::Status JobController::RunBatch(std::unique_ptr<Batch> batch, bool toAac, const QStringList &options)
{
    const platform::Result<QString> list = WriteList(*batch);
    if (!list)
        return list.error();
    startBatch(std::move(batch), toAac, BatchCommandLine(AppDirPath, list.value(), options));
    return platform::Done();
}

platform::Status JobController::RunChapterSplit(std::unique_ptr<Batch> batch, const QString &book,
                                                const Batch::ListEntry &entry, const QStringList &options)
{
    const platform::Result<QString> list = WriteList(*batch, entry);
    if (!list)
        return list.error();
    startBatch(std::move(batch), false, ChapterSplitCommandLine(AppDirPath, book, list.value(), options));
    return platform::Done();
}

void JobController::startBatch(std::unique_ptr<Batch> batch, bool toAac, const QString &commandLine)
{
    begin(State::Batch);
    BatchRun = std::move(batch);
    BatchToAac = toAac;
    Run.SetIndex(-1);
    Run.SetOutputFile(QString());
    RunJob(commandLine, jkEncode);
}

void JobController::RunJob(const QString &commandLine, int32_t kind)
{
    const StepScope step(*this);
    Run.SetKind(kind);
    if (kind == jkDecode)
        emit StatusText(tr(DecodingText));
    if (Run.Kind() == jkEncode)
        emit StatusText(tr(StartingEncodeText));
    if (Run.IsRunning())
        Run.Terminate();
    if (!step.Overtaken())
        emit Working();
    // Cancelled while the window drew itself: nothing is started.
    if (step.Overtaken())
        return;

    if (Run.Start(commandLine)) {
        reportProgress();
        TimerRunning = true;
        emit TimerWanted(true);
        watchJobExit();
        return;
    }
    // The kind, the output and the row keep the values they were given.
    Current = State::Idle;
    BatchRun.reset();
    emit Finished();
    emit Failed(CantStartText, QString());
}

void JobController::TimerTimer()
{
    if (InStep)
        return;
    const StepScope step(*this);
    QCoreApplication::processEvents();
    if (step.Overtaken() || Current == State::Idle)
        return;

    std::string drained;
    const QString output = Run.ReadOutput(Run.StdOutRead(), &drained);
    if (BatchRun)
        BatchRun->Append(drained);
    if (output.isEmpty() && Run.HasEnded()) {
        settle();
        return;
    }
    if (output.isEmpty())
        return;
    emit Working();
    if (step.Overtaken())
        return;
    if (BatchRun) {
        // A batch names the file under way instead of the size written.
        if (const QString text = BatchRun->StatusText(); !text.isEmpty() && text != ShownText) {
            ShownText = text;
            emit StatusText(text);
        }
    } else if (Run.Kind() == jkEncode) {
        // The last read may hold no more than the end of a line: when it has
        // no progress, the reads before it in this look do.
        std::optional<QString> progress = EncoderProgressText(output);
        if (!progress) {
            const size_t tail = std::min<size_t>(drained.size(), 2 * Job::ReadBufferSize);
            progress = EncoderProgressText(QString::fromUtf8(drained.data() + drained.size() - tail, qsizetype(tail)));
        }
        if (progress)
            emit StatusText(tr(EncodingText) + *progress);
    }
    if (!step.Overtaken())
        reportProgress();
}

void JobController::settle()
{
    const uint64_t generation = Generation;
    TimerRunning = false;
    emit TimerWanted(false);
    stopWatchingJobExit();
    if (Current == State::Batch) {
        settleBatch();
        return;
    }
    // The program's last words may have come after the tick's read, as it
    // ended: they are the reason given if it failed.
    Run.ReadOutput(Run.StdOutRead());
    Run.Terminate();
    Run.CloseHandles();

    const QString outputFile = Run.OutputFile();
    const std::string output = NativePath(outputFile);
    const bool decode = Run.Kind() == jkDecode;
    if (platform::FileExists(output)) {
        int64_t size = 0;
        try {
            size = GetFileSizeOf(outputFile);
        } catch (const std::exception &error) {
            // The output is there but unreadable: say why, and leave the
            // window usable instead of busy for good.
            emit Ended(summary(1));
            emit Failed(QStringLiteral("Can't read \"%1\": %2").arg(outputFile, QString::fromUtf8(error.what())),
                        QString());
            if (Generation == generation)
                finish();
            return;
        }
        if (size == 0)
            platform::DeleteFile(output);
    }
    if (!platform::FileExists(output)) {
        // Silent before the message: what was heard of it will not go on.
        if (Current == State::DecodingToPlay)
            emit PlayDecodeAbandoned();
        if (decode)
            removeProgressiveWav(outputFile);
        // The program's own last words follow the message, as its detail.
        const QString reason = Run.LastMessage();
        emit Ended(summary(1));
        emit Failed(decode ? CantDecodeText : CantEncodeText, reason);
        if (Generation == generation)
            finish();
        return;
    }

    const int index = Run.Index();
    switch (Current) {
    case State::DecodingToPlay:
        if (index >= 0) {
            // A WAV from a place is not the row's whole file.
            if (PlayStart == 0)
                emit WavMade(index, outputFile);
            Run.Completed();
            reportProgress();
            emit DecodedToPlay(index);
        }
        break;
    case State::DecodingToConvert:
        if (index >= 0) {
            // The WAV just made, whichever row is selected by now.
            emit WavMade(index, outputFile);
            chainMp3Encode();
            return;
        }
        break;
    case State::EncodingAac:
    case State::EncodingMp3:
        Run.Completed();
        reportProgress();
        if (Current == State::EncodingAac)
            emit FileMade(outputFile);
        break;
    case State::Idle:
    case State::Batch:
        break;
    }
    if (Generation != generation)
        return;
    emit Ended(summary(0));
    finish();
}

void JobController::chainMp3Encode()
{
    const QString wav = Run.OutputFile();
    Current = State::EncodingMp3;
    Run.SetIndex(-1);
    Run.SetOutputFile(Mp3Target);
    Run.NextStage();
    RunJob(EncoderCommandLine(AppDirPath, wav, Mp3Target, Mp3Options, AacSource), jkEncode);
}

void JobController::settleBatch()
{
    const uint64_t generation = Generation;
    // The encoder's last lines may have come after the tick's read.
    std::string drained;
    Run.ReadOutput(Run.StdOutRead(), &drained);
    BatchRun->Append(drained);
    Run.Terminate();
    Run.CloseHandles();
    QString last = Run.LastMessage();
    // The encoder's own "Batch:" lines say how far it got, not why it ended.
    if (last.startsWith(QLatin1String("Batch: ")))
        last.clear();
    BatchRun->Finish(last.isEmpty() ? BatchEndedEarlyText : last);
    listBatchResults();
    if (Generation != generation)
        return;
    Run.Completed();
    reportProgress();

    QStringList failures;
    for (const Batch::Item &item : BatchRun->Items())
        if (item.ItemState == Batch::State::Failed)
            failures << QStringLiteral("%1: %2").arg(item.Source, item.Reason);
    const int planned = BatchRun->Planned();
    emit Ended({static_cast<int>(failures.size()), planned, Run.ElapsedMs(), QString()});
    if (!failures.isEmpty()) {
        const QString text = failures.size() == 1
            ? QStringLiteral("Can't convert 1 of %1 files.").arg(planned)
            : QStringLiteral("Can't convert %1 of %2 files.").arg(failures.size()).arg(planned);
        emit Failed(text, failures.join(QLatin1Char('\n')));
    }
    if (Generation == generation)
        finish();
}

void JobController::listBatchResults()
{
    if (!BatchRun || !BatchToAac)
        return;
    // Each new AAC file joins the list as a single result does.
    for (const Batch::Item &item : BatchRun->Items())
        if (item.ItemState == Batch::State::Done && platform::FileExists(NativePath(item.Target)))
            emit FileMade(item.Target);
}

JobSummary JobController::summary(int failed) const
{
    const QString &file = Run.Kind() == jkDecode ? AacSource : Run.OutputFile();
    return {failed, 1, Run.ElapsedMs(), QFileInfo(file).fileName()};
}

void JobController::finish()
{
    Run.Clear();
    BatchRun.reset();
    Current = State::Idle;
    emit Finished();
}

void JobController::Cancel()
{
    if (Current != State::Idle)
        cancelNow();
}

void JobController::cancelNow()
{
    // A start or a tick under way stops where it is.
    ++Generation;
    TimerRunning = false;
    emit TimerWanted(false);
    stopWatchingJobExit();
    const QString output = Run.OutputFile();
    std::string drained;
    // The files a batch finished before the end stay; its last lines say
    // which they are.
    Run.Cancel(BatchRun ? &drained : nullptr);
    if (Current == State::DecodingToPlay)
        emit PlayDecodeAbandoned();
    if (Run.Kind() == jkDecode)
        removeProgressiveWav(output);
    if (BatchRun) {
        BatchRun->Append(drained);
        BatchRun->Finish(QString());
        listBatchResults();
        const auto &items = BatchRun->Items();
        const auto done = std::count_if(items.begin(), items.end(), [](const Batch::Item &item) {
            return item.ItemState == Batch::State::Done;
        });
        emit BatchCancelled(static_cast<int>(done), BatchRun->Planned());
    }
    finish();
}

void JobController::RowRemoved(int row)
{
    if (Current != State::DecodingToPlay && Current != State::DecodingToConvert)
        return;
    if (row == Run.Index())
        cancelNow();
    else if (row < Run.Index())
        Run.SetIndex(Run.Index() - 1);
}

void JobController::Shutdown()
{
    const QSignalBlocker quiet(this);
    if (Run.IsRunning()) {
        cancelNow();
        return;
    }
    ++Generation;
    stopWatchingJobExit();
    Run.CloseHandles();
}

void JobController::removeProgressiveWav(const QString &wav)
{
    // The decoder removes its unfinished WAV itself, unless it was killed.
    if (wav.isEmpty())
        return;
    const std::string growing = NativePath(wav + QLatin1String(ProgressiveSuffix));
    if (platform::FileExists(growing))
        platform::DeleteFile(growing);
}

void JobController::reportProgress()
{
    std::optional<int> percent;
    std::optional<int64_t> left;
    if (BatchRun && !Run.IsCompleted()) {
        percent = BatchRun->Percent();
        left = BatchRun->SecondsLeft(Run.ElapsedMs());
    } else {
        percent = Run.Percent();
        left = Run.SecondsLeft();
        // A decode from a place works only from there on: the pace is that
        // of the stretch decoded so far.
        const std::optional<int64_t> duration = Run.InputDuration();
        if (PlayStart > 0 && percent && duration && !Run.IsCompleted()) {
            constexpr double MsPerHundredth = 10.0;
            const double from = std::min(static_cast<double>(PlayStart) / (*duration * MsPerHundredth), 1.0);
            left = from < 1.0 ? SecondsLeftAtPace((*percent / 100.0 - from) / (1.0 - from), Run.ElapsedMs())
                              : std::nullopt;
        }
    }
    emit Progress(percent.value_or(Unknown), left.value_or(Unknown));
}

void JobController::watchJobExit()
{
    stopWatchingJobExit();
    const int notice = platform::OpenExitNotice(Run.ProcessInfo());
    if (notice < 0)
        return;   // the ticks alone find the end
    // The end of the program is seen at once, instead of on the tick after.
    ExitWatch = new QSocketNotifier(notice, QSocketNotifier::Read, this);
    connect(ExitWatch, &QSocketNotifier::activated, this, [this] {
        stopWatchingJobExit();
        lookAtEndedJob(LooksAtAnEndedJob);
    });
}

void JobController::stopWatchingJobExit()
{
    if (!ExitWatch)
        return;
    ExitWatch->setEnabled(false);
    int notice = static_cast<int>(ExitWatch->socket());
    platform::CloseHandle(notice);
    ExitWatch->deleteLater();
    ExitWatch = nullptr;
}

void JobController::lookAtEndedJob(int looksLeft)
{
    // A job settled, cancelled or replaced by the next one of a chain has
    // its own watch, or none.
    if (looksLeft <= 0 || !TimerRunning || ExitWatch || !Run.HasEnded())
        return;
    TimerTimer();
    QTimer::singleShot(0, this, [this, looksLeft] { lookAtEndedJob(looksLeft - 1); });
}
