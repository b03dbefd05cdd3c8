// Watching the running job every tick, and what the window does with the
// files a job has made.
#include "app/AACUnit.h"

#include "platform/NativePath.h"
#include "i18n/LocaleText.h"

void TAACForm::TimerTimer()
{
    Jobs.TimerTimer();
}

void TAACForm::listMadeFile(const QString &path)
{
    if (FindFile(path))
        refreshRow(SelectedIndex());
    else
        AddFile(path, true);
}

void TAACForm::refreshRow(int row)
{
    // The listed file has just been replaced: its size and its decoded WAV
    // describe the old content.
    if (const std::optional<int64_t> size = platform::FindFileSize(NativePath(RowPath(row))))
        Rows.SetSize(row, SizeText(*size), *size);
    requestTags(RowPath(row));
    const QString wav = RowSubItem(row, WavSubItem);
    if (wav.isEmpty())
        return;
    unloadPlayerRow(row);
    platform::DeleteFile(NativePath(wav));
    SetRowSubItem(row, WavSubItem, QString());
}
