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
const QString AACExt = QStringLiteral(".aac");
const QString M4AExt = QStringLiteral(".m4a");
const QString DialogSettingsSuffix = QStringLiteral("-dialogs.ini");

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

// The source's name with another ending, in folder.
QString ProposedTarget(const QString &folder, const QString &source, const QString &extension)
{
    return folder + QLatin1Char(platform::PathDelim) + QFileInfo(source).completeBaseName() + extension;
}

} // namespace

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

bool TAACForm::reportIfMissing(const QString &path)
{
    if (platform::FileExists(NativePath(path)))
        return false;
    Dialogs.ShowError(QStringLiteral("Not exists \"%1\"").arg(path));
    return true;
}

bool TAACForm::overwriteDeclined(const QString &kind, const QString &target)
{
    return platform::FileExists(NativePath(target))
        && !Dialogs.Confirm(QStringLiteral("The %1 file \"%2\" exists, do you want to overwrite it?").arg(kind, target));
}

bool TAACForm::reportIfUnwritable(const QString &target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (platform::IsWritableFolder(NativePath(folder)))
        return false;
    Dialogs.ShowError(QStringLiteral("Can't write to \"%1\".").arg(folder));
    return true;
}

bool TAACForm::IsSameFile(const QString &a, const QString &b) const
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(std::filesystem::path(NativePath(a)),
                                                  std::filesystem::path(NativePath(b)), error);
    return !error && same;
}

void TAACForm::DecodeFile(const QString &aacPath, bool convertAfter, int row)
{
    if (!CheckCodecs())
        return;
    if (reportIfMissing(aacPath))
        return;
    Job.SetConvertAfterDecode(convertAfter);
    Job.SetConversion(false, false);
    Job.SetIndex(row);
    const QString wav = GetUniqueFileName(GetTempDir() + QFileInfo(aacPath).completeBaseName() + QStringLiteral(".wav"));
    Job.SetOutputFile(wav);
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
    SaveDialog.ProposedName = ProposedTarget(QFileInfo(source).absolutePath(), source, MP3Ext);
    if (!Dialogs.ExecuteSave(SaveDialog))
        return;
    SaveDialog.FileName = WithTargetExtension(SaveDialog.FileName, {MP3Ext});
    const QString target = SaveDialog.FileName;
    // Encoding a file onto itself would destroy it before it is read.
    if (IsSameFile(source, target)) {
        Dialogs.ShowError(QStringLiteral("Can't convert \"%1\" into itself.").arg(source));
        return;
    }
    if (overwriteDeclined(QStringLiteral("MP3"), target) || reportIfMissing(source) || reportIfUnwritable(target))
        return;
    const QString wav = existingWav(selected);
    if (wav.isEmpty()) {
        DecodeFile(source, true, selected);
        return;
    }
    if (!CheckCodecs())
        return;
    Job.SetConversion(true, false);
    Job.SetIndex(-1);
    Job.SetOutputFile(SaveDialog.FileName);
    RunJob(EncoderCommandLine(AppDir, wav, Job.OutputFile()), jkEncode);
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
    SaveDialog1.FileName.clear();
    SaveDialog1.ProposedName = ProposedTarget(QFileInfo(OpenDialog1.FileName).absolutePath(), OpenDialog1.FileName, AACExt);
    if (!Dialogs.ExecuteSave(SaveDialog1))
        return;
    SaveDialog1.FileName = WithTargetExtension(SaveDialog1.FileName, {AACExt, M4AExt});
    const QString source = OpenDialog1.FileName;
    const QString target = SaveDialog1.FileName;
    if (IsSameFile(source, target)) {
        Dialogs.ShowError(QStringLiteral("Can't convert \"%1\" into itself.").arg(source));
        return;
    }
    if (overwriteDeclined(QStringLiteral("AAC"), target) || reportIfMissing(source) || reportIfUnwritable(target))
        return;
    if (!CheckCodecs())
        return;
    Job.SetConversion(false, true);
    Job.SetIndex(-1);
    Job.SetOutputFile(target);
    RunJob(EncoderCommandLine(AppDir, source, target), jkEncode);
}

void TAACForm::AACtoMP3ToolButtonClick()
{
    if (const QList<int> rows = SelectedRows(); rows.size() > 1) {
        ConvertRowsToMP3(rows);
        return;
    }
    ConvertToMP3(MP3Ext, MP3Filter);
}

void TAACForm::MP3toAACToolButtonClick()
{
    ConvertToAAC(MP3Ext, MP3Filter);
}

QString TAACForm::DialogSettingsFileName() const
{
    // Beside the list file, never in it.
    const QFileInfo list(ListFileName());
    return list.absolutePath() + QLatin1Char(platform::PathDelim) + list.completeBaseName() + DialogSettingsSuffix;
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
