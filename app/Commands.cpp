// The commands that start codec jobs: decoding a listed file, AAC to MP3 and
// MP3 to AAC.
#include "app/AACUnit.h"

#include <QFileInfo>

#include <filesystem>

#include "platform/NativePath.h"
#include "codecs/CommandLines.h"
#include "jobs/Extensions.h"
#include "filelist/WavCache.h"
#include "jobs/TempNames.h"

namespace {

// What people keep their music in besides MP3, which the encoder also takes
// for AAC: FLAC, WAV, Ogg Vorbis, Opus and Apple Lossless (in .m4a).
const QString OtherSourcesPatterns = QStringLiteral("*.flac;*.wav;*.ogg;*.oga;*.opus;*.m4a");
const QString AACDefaultExt = QStringLiteral("aac");
const QString M4ADefaultExt = QStringLiteral("m4a");

// The encoder writes the format its output's name ends in, so the command,
// not the typed name, decides the ending: a name without one of the
// command's endings (in any case) gets the first of them appended.
QString WithTargetExtension(const QString &path, const QStringList &extensions)
{
    for (const QString &extension : extensions)
        if (path.endsWith(extension, Qt::CaseInsensitive))
            return path;
    return path + extensions.constFirst();
}

// The folder a dialog was last used in: that of the file it returned last,
// else the one remembered from an earlier run.
QString LastUsedFolder(const FileDialogState &dialog)
{
    return dialog.FileName.isEmpty() ? dialog.Folder : QFileInfo(dialog.FileName).absolutePath();
}

} // namespace

bool TAACForm::CheckCodecs()
{
    for (const char *name : {PlaybackLibraryName, DecoderProgramName, EncoderProgramName}) {
        if (!platform::FileExists(NativePath(AppDirPath + QLatin1String(name)))) {
            Dialogs.ShowError(tr("Codec is error, please re-install."));
            return false;
        }
    }
    return true;
}

bool TAACForm::reportIfMissing(const QString &path)
{
    if (platform::FileExists(NativePath(path)))
        return false;
    Dialogs.ShowError(tr("Not exists \"%1\"").arg(path));
    return true;
}

bool TAACForm::overwriteDeclined(const QString &kind, const QString &target)
{
    return platform::FileExists(NativePath(target))
        && !Dialogs.Confirm(tr("The %1 file \"%2\" exists, do you want to overwrite it?").arg(kind, target));
}

bool TAACForm::reportIfUnwritable(const QString &target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (platform::IsWritableFolder(NativePath(folder)))
        return false;
    Dialogs.ShowError(tr("Can't write to \"%1\".").arg(folder));
    return true;
}

bool TAACForm::IsSameFile(const QString &a, const QString &b) const
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(std::filesystem::path(NativePath(a)),
                                                  std::filesystem::path(NativePath(b)), error);
    return !error && same;
}

void TAACForm::DecodeFile(const QString &aacPath, bool convertAfter, int row, int64_t startMs)
{
    if (!CheckCodecs())
        return;
    if (reportIfMissing(aacPath))
        return;
    // A decode that cannot fit would fill the disk (or, where the temporary
    // folder is in memory, the memory) before it failed.
    const QString folder = GetTempDir();
    if (const auto problem = NoRoomForWav(folder, QFileInfo(aacPath).size(), FreeBytesIn(folder).value_or(INT64_MAX))) {
        Dialogs.ShowError(*problem);
        return;
    }
    const QString wav = GetUniqueFileName(folder + TempWavName(aacPath));
    // The MP3 target chosen for AAC to MP3 is where the encode that follows
    // the decode goes.
    if (convertAfter)
        Jobs.DecodeToConvert(row, aacPath, wav, SaveDialog.FileName, mp3Options());
    else
        Jobs.DecodeToPlay(row, aacPath, wav, startMs);
}

bool TAACForm::conversionRefused(const QString &kind, const QString &source, const QString &target)
{
    // Encoding a file onto itself would destroy it before it is read.
    if (IsSameFile(source, target)) {
        Dialogs.ShowError(tr("Can't convert \"%1\" into itself.").arg(source));
        return true;
    }
    return overwriteDeclined(kind, target) || reportIfMissing(source) || reportIfUnwritable(target);
}

void TAACForm::ConvertToMP3(const QString &targetExt, const QString &targetFilter)
{
    const int selected = SelectedIndex();
    if (selected < 0) {
        Dialogs.ShowPlain(tr("Please select one AAC file."));
        return;
    }
    const QString source = RowPath(selected);
    if (splitIntoChapters(source))
        return;
    SaveDialog.DefaultExt = targetExt;
    SaveDialog.Filter = targetFilter;
    SaveDialog.ProposedName = proposedTarget(SaveDialog, source, Mp3Extension);
    SaveDialog.FileName.clear();
    if (!Dialogs.ExecuteSave(SaveDialog))
        return;
    SaveDialog.FileName = WithTargetExtension(SaveDialog.FileName, {Mp3Extension});
    if (conversionRefused(QStringLiteral("MP3"), source, SaveDialog.FileName))
        return;
    const QString wav = existingWav(selected);
    if (wav.isEmpty()) {
        DecodeFile(source, true, selected);
        return;
    }
    if (!CheckCodecs())
        return;
    // The MP3's tags, cover and chapters come from the listed file, not
    // from the WAV, which holds only a few of them.
    Jobs.EncodeMp3(wav, SaveDialog.FileName, mp3Options(), source);
}

void TAACForm::ConvertToAAC(const QString &sourceExt, const QString &sourceFilter)
{
    OpenDialog1.DefaultExt = sourceExt;
    OpenDialog1.Filter = sourceFilter;
    if (!Dialogs.ExecuteOpen(OpenDialog1))
        return;
    if (OpenDialog1.FileNames.size() > 1) {
        ConvertFilesToAAC(OpenDialog1.FileNames);
        return;
    }
    // The container chosen for new AAC files decides the ending proposed and
    // appended; a name typed with the other ending keeps it.
    const bool mp4 = Settings.Choices().Container == AacContainer::Mp4;
    SaveDialog1.DefaultExt = mp4 ? M4ADefaultExt : AACDefaultExt;
    SaveDialog1.Filter = mp4 ? tr("AAC Files (*.m4a)|*.m4a") : tr("AAC Files (*.aac)|*.aac");
    const QString targetExt = AacTargetExtension(Settings.Choices().Container);
    SaveDialog1.ProposedName = proposedTarget(SaveDialog1, OpenDialog1.FileName, targetExt);
    SaveDialog1.FileName.clear();
    if (!Dialogs.ExecuteSave(SaveDialog1))
        return;
    SaveDialog1.FileName = WithTargetExtension(SaveDialog1.FileName, {targetExt, mp4 ? AdtsExtension : Mp4Extension});
    const QString source = OpenDialog1.FileName;
    const QString target = SaveDialog1.FileName;
    if (conversionRefused(QStringLiteral("AAC"), source, target))
        return;
    if (!CheckCodecs())
        return;
    Jobs.EncodeAac(source, target,
                   AacEncoderArguments(Settings.Choices().AacBitrate) + LoudnessArguments(Settings.Choices()));
}

void TAACForm::AACtoMP3ToolButtonClick()
{
    if (const QList<int> rows = SelectedRows(); rows.size() > 1) {
        ConvertRowsToMP3(rows);
        return;
    }
    ConvertToMP3(Mp3Extension, tr("MP3 Files (*.mp3)|*.mp3"));
}

void TAACForm::MP3toAACToolButtonClick()
{
    const QString otherSources = tr("Other audio files (%1)").arg(QString(OtherSourcesPatterns).replace(u';', u' '));
    ConvertToAAC(Mp3Extension, tr("MP3 Files (*.mp3)|*.mp3") + u'|' + otherSources + u'|' + OtherSourcesPatterns);
}

QStringList TAACForm::mp3Options() const
{
    return Mp3EncoderArguments(Settings.Choices().Mp3) + LoudnessArguments(Settings.Choices());
}

QString TAACForm::proposedTarget(const FileDialogState &dialog, const QString &source, const QString &extension) const
{
    return ProposedSavePath(Settings.Choices().OutputFolder, LastUsedFolder(dialog), source, extension);
}

std::vector<NamedDialogState> TAACForm::dialogStates()
{
    return {{QStringLiteral("OpenDialog"), &OpenDialog},
            {QStringLiteral("SaveDialog1"), &SaveDialog1},
            {QStringLiteral("OpenDialog1"), &OpenDialog1},
            {QStringLiteral("SaveDialog"), &SaveDialog},
            {QStringLiteral("BatchMP3Folder"), &BatchMP3Dialog},
            {QStringLiteral("BatchAACFolder"), &BatchAACDialog}};
}

const FileDialogState &TAACForm::DialogState(const QString &name) const
{
    for (const NamedDialogState &dialog : const_cast<TAACForm *>(this)->dialogStates())
        if (dialog.Name == name)
            return *dialog.State;
    return OpenDialog;
}

void TAACForm::loadDialogFolders()
{
    for (const NamedDialogState &dialog : dialogStates()) {
        const QString folder = Settings.DialogFolder(dialog.Name);
        if (!folder.isEmpty())
            dialog.State->Folder = folder;
    }
}

void TAACForm::noteDialogFolders()
{
    for (const NamedDialogState &dialog : dialogStates())
        Settings.SetDialogFolder(dialog.Name, LastUsedFolder(*dialog.State));
}
