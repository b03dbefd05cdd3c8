// The commands that start codec jobs: decoding a listed file, AAC to MP3 and
// MP3 to AAC.
#include "app/AACUnit.h"

#include <QFileInfo>

#include <filesystem>

#include "app/NativePath.h"
#include "codecs/CommandLines.h"
#include "jobs/TempNames.h"

namespace {

const QString MP3Ext = QStringLiteral(".mp3");
const QString MP3Filter = QStringLiteral("MP3 Files (*.mp3)|*.mp3");


} // namespace

// Stops at the first missing file, so the user gets one message however many are gone. Callers
// must give up on false, before they change any job field.
bool TAACForm::CheckCodecs()
{
    for (const char *name : {PlaybackLibraryName, DecoderProgramName, EncoderProgramName}) {
        if (!platform::FileExists(NativePath(AppDir + QLatin1String(name)))) {
            Dialogs.ShowError(QStringLiteral("Codec is error, please re-install."));
            return false;
        }
    }
    return true;
}

// Returns true when the file is missing and the user has been told, so that a caller can join it
// to other refusals with || and simply return.
bool TAACForm::reportIfMissing(const QString &path)
{
    if (platform::FileExists(NativePath(path)))
        return false;
    Dialogs.ShowError(QStringLiteral("Not exists \"%1\"").arg(path));
    return true;
}

// True only when the target exists and the user says no; a target that isn't there yet raises no
// question.
bool TAACForm::overwriteDeclined(const QString &kind, const QString &target)
{
    // Both values go in through one arg call, so a "%1" within the file name is left as it is.
    return platform::FileExists(NativePath(target))
        && !Dialogs.Confirm(QStringLiteral("The %1 file \"%2\" exists, do you want to overwrite it?").arg(kind, target));
}

// Compares the files themselves, not the spelling of their paths, so a link to the source counts
// as the same file. A target that doesn't exist yet can't be compared and gives false.
bool TAACForm::IsSameFile(const QString &a, const QString &b) const
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(std::filesystem::path(NativePath(a)),
                                                  std::filesystem::path(NativePath(b)), error);
    return !error && same;
}

// The row comes from the current selection, not from aacPath, so the two must agree when this is
// called.
void TAACForm::DecodeFile(const QString &aacPath, bool convertAfter)
{
    if (!CheckCodecs())
        return;
    if (reportIfMissing(aacPath))
        return;
    ConvertAfterDecode = convertAfter;
    AacToMp3Job = false;
    Mp3ToAacJob = false;
    JobIndex = SelectedIndex();
    // Only the last ending is dropped: "part.1.aac" becomes "part.1.wav".
    const QString wav = GetUniqueFileName(GetTempDir() + QFileInfo(aacPath).completeBaseName() + QStringLiteral(".wav"));
    OutputFile = wav;
    RunJob(DecoderCommandLine(AppDir, wav, aacPath), jkDecode);
}

void TAACForm::ConvertToMP3(const QString &targetExt, const QString &targetFilter)
{
    const int selected = SelectedIndex();
    if (selected < 0) {
        Dialogs.ShowPlain(QStringLiteral("Please select one AAC file."));
        return;
    }
    const QString source = RowPath(selected);
    SaveDialog.DefaultExt = targetExt;
    SaveDialog.Filter = targetFilter;
    SaveDialog.FileName.clear();
    if (!Dialogs.ExecuteSave(SaveDialog))
        return;
    const QString target = SaveDialog.FileName;
    if (overwriteDeclined(QStringLiteral("MP3"), target) || reportIfMissing(source))
        return;
    // Without a WAV the row is decoded first. DecodeFile isn't given the target, which stays in
    // SaveDialog.FileName, and it checks the codecs itself.
    if (RowSubItem(selected, WavSubItem).isEmpty()) {
        DecodeFile(source, true);
        return;
    }
    if (!CheckCodecs())
        return;
    AacToMp3Job = true;
    Mp3ToAacJob = false;
    // This encode is tied to no row, unlike a decode, which keeps its row's index.
    JobIndex = -1;
    OutputFile = SaveDialog.FileName;
    RunJob(EncoderCommandLine(AppDir, RowSubItem(selected, WavSubItem), OutputFile), jkEncode);
}

// Works on a file picked in the dialog, so no row need be selected, and hands it to the encoder
// without a decode first.
void TAACForm::ConvertToAAC(const QString &sourceExt, const QString &sourceFilter)
{
    OpenDialog1.DefaultExt = sourceExt;
    OpenDialog1.Filter = sourceFilter;
    if (!Dialogs.ExecuteOpen(OpenDialog1))
        return;
    SaveDialog1.FileName.clear();
    if (!Dialogs.ExecuteSave(SaveDialog1))
        return;
    const QString source = OpenDialog1.FileName;
    const QString target = SaveDialog1.FileName;
    // Encoding a file onto itself would destroy it before it is read.
    if (IsSameFile(source, target)) {
        Dialogs.ShowError(QStringLiteral("Can't convert \"%1\" into itself.").arg(source));
        return;
    }
    if (overwriteDeclined(QStringLiteral("AAC"), target) || reportIfMissing(source))
        return;
    if (!CheckCodecs())
        return;
    AacToMp3Job = false;
    Mp3ToAacJob = true;
    JobIndex = -1;
    OutputFile = target;
    RunJob(EncoderCommandLine(AppDir, source, target), jkEncode);
}

void TAACForm::AACtoMP3ToolButtonClick()
{
    ConvertToMP3(MP3Ext, MP3Filter);
}

void TAACForm::MP3toAACToolButtonClick()
{
    ConvertToAAC(MP3Ext, MP3Filter);
}
