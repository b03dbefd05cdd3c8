// The file list: rows, the Add and Delete commands, the file count and the
// list file.
#include "app/AACUnit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStandardPaths>

#include "platform/NativePath.h"
#include "i18n/LocaleText.h"
#include "filelist/ListFile.h"

namespace {

// The list of an installed copy: $XDG_CONFIG_HOME/quavermill/.
QString UserListFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/quavermill/");
}

} // namespace

int TAACForm::RowCount() const
{
    return Rows.Count();
}

int TAACForm::SelectedIndex() const
{
    return Rows.Selected();
}

QString TAACForm::RowPath(int row) const
{
    return Rows.Path(row);
}

QString TAACForm::RowSubItem(int row, int subItem) const
{
    return Rows.SubItem(row, subItem);
}

void TAACForm::SetRowSubItem(int row, int subItem, const QString &text)
{
    Rows.SetSubItem(row, subItem, text);
    if (subItem == WavSubItem && !text.isEmpty())
        useWav(text);
}

void TAACForm::useWav(const QString &wav)
{
    Wavs.SetFolder(QFileInfo(wav).absolutePath());
    Wavs.Use(wav);
    Wavs.Trim({wav, QFile::decodeName(Player.PlayingFile()), Jobs.RunningJob().OutputFile()});
}

int TAACForm::playingRow() const
{
    return Rows.RowOf(Player.PlayingRow());
}

bool TAACForm::FindFile(const QString &path)
{
    return Rows.Select(path);
}

void TAACForm::AddFile(const QString &path, bool select)
{
    if (path.isEmpty()) {
        UpdateFileCount();
        return;
    }
    if (FindFile(path))
        return;
    // The list file keeps one path a line, so it could not keep this one.
    if (HoldsLineBreak(path)) {
        Dialogs.ShowError(tr("Can't list \"%1\": its name holds a line break.").arg(path));
        UpdateFileCount();
        return;
    }
    // Only files that hold data of their own are listed: a device, a FIFO
    // or a file of /proc would be read without end, or read the kernel.
    if (const std::optional<int64_t> size = platform::RegularFileSize(NativePath(path))) {
        Rows.Append(path, SizeText(*size), *size, select);
        requestTags(path);
        Rows.SetChanged(true);
    }
    UpdateFileCount();
}

void TAACForm::UpdateFileCount()
{
    if (CountWaits)
        return;
    const int count = RowCount();
    // "0 file" is how the count has always read; other languages take the
    // plural forms of their own from either text.
    StatusPanels[2]->setText(count <= 1 ? tr(" %n file", "", count) : tr(" %n files", "", count));
    UpdateShownCount();
}

void TAACForm::AddToolButtonClick()
{
    // Several files can be chosen at once; FileName holds the last of them.
    if (Dialogs.ExecuteOpen(OpenDialog))
        AddFiles(OpenDialog.FileNames.isEmpty() ? QStringList{OpenDialog.FileName} : OpenDialog.FileNames);
}

void TAACForm::DeleteToolButtonClick()
{
    const int index = SelectedIndex();
    if (index < 0) {
        Dialogs.ShowInformation(tr("Please select one AAC file."));
        return;
    }
    // Every selected row goes, each as a row of its own would; from the
    // last, so that the rows still to go keep their numbers.
    QList<int> rows = SelectedRows();
    if (rows.size() <= 1)
        rows = {index};
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        deleteRow(*row);
    UpdateFileCount();
}

void TAACForm::deleteRow(int index)
{
    if (RowCount() > 0 && index >= 0 && index < RowCount()) {
        Jobs.RowRemoved(index);
        // The WAV goes with its row, played or not: nothing else would ever
        // remove it before the window closes.
        const QString wav = RowSubItem(index, WavSubItem);
        unloadPlayerRow(index);
        if (!wav.isEmpty() && platform::FileExists(NativePath(wav)))
            platform::DeleteFile(NativePath(wav));
        Rows.Remove(index);
        Rows.SetChanged(true);
    }
}

QList<int> TAACForm::SelectedRows() const
{
    return Rows.SelectedRows();
}

QString TAACForm::ListFileName() const
{
    // The executable's path with its extension replaced by ".ini", where that
    // folder is writable. An installed copy keeps the list in the user's
    // configuration folder instead. Decided once, at start-up.
    if (ListFilePath.isEmpty()) {
        const QString name = QFileInfo(ExecutablePath).completeBaseName() + QStringLiteral(".ini");
        ListFilePath = platform::IsWritableFolder(NativePath(AppDirPath)) ? AppDirPath + name
                                                                      : UserListFolder() + name;
    }
    return ListFilePath;
}

void TAACForm::loadListFile()
{
    // A list of many files, nearly all on one file system: its kind is
    // looked up once, and the rows and the count reach the window once, at
    // the end.
    const platform::FileSystemKinds kinds;
    const QScopedValueRollback<bool> counting(CountWaits, true);
    Rows.HoldInserts(true);
    const auto shown = qScopeGuard([this] { Rows.HoldInserts(false); });
    for (const QString &path : LoadAudioList(ListFileName())) {
        if (!path.isEmpty() && platform::FileExists(NativePath(path)))
            AddFile(path, false);
    }
}

void TAACForm::saveListFile()
{
    QStringList paths;
    for (int row = 0; row < RowCount(); ++row)
        paths << RowPath(row);
    QString error;
    QDir().mkpath(QFileInfo(ListFileName()).absolutePath());
    if (!SaveAudioList(ListFileName(), paths, &error)) {
        if (Terminating)
            qWarning("Can't save the file list to \"%s\": %s", qPrintable(ListFileName()), qPrintable(error));
        else
            Dialogs.ShowError(tr("Can't save the file list to \"%1\": %2").arg(ListFileName(), error));
    }
}
