#pragma once

// What the tests of the window need: dialogs that answer from a script and
// record every text, a folder that stands in for the executable's, windows
// whose playback library is checked, and real sound: a tone made by our own
// encoder, decoded and played through the window, heard on SDL's disk driver.

#include <QDialog>
#include <QDir>
#include <QObject>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "app/Dialogs.h"
#include "tests/QtPrinters.h"

class BusyOverlay;
class QLabel;
class QStatusBar;
class QTimer;
class QToolButton;
class QTreeView;
class QModelIndex;
class TAACForm;

namespace qmtest {

struct ShownDialog {
    QString kind;   // "error", "information", "confirm", "plain", "system", "open", "save"
    QString text;   // the message, or the filter of a file dialog
    QString detail {};   // what a failed program said, beneath an error
    bool operator==(const ShownDialog &) const = default;
};

inline void PrintTo(const ShownDialog &dialog, std::ostream *os)
{
    *os << dialog.kind.toStdString() << ": " << dialog.text.toStdString();
    if (!dialog.detail.isEmpty())
        *os << " [" << dialog.detail.toStdString() << "]";
}

class ScriptedDialogs final : public DialogInterface {
public:
    std::vector<ShownDialog> shown;
    // The chosen path; an empty one cancels. For an open dialog that takes
    // several files, the paths are separated by NUL characters, which no
    // path holds.
    std::deque<QString> fileAnswers;
    std::deque<QString> folderAnswers;   // the chosen folder; empty or none cancels
    std::deque<OverwriteAnswer> overwriteAnswers;   // Cancel when the script runs out
    std::deque<bool> confirmAnswers;   // No when the script runs out
    std::deque<int> choiceAnswers;   // the first choice when the script runs out
    QStringList openedUrls;
    std::vector<FileDialogState> fileDialogStates;   // as each file dialog was opened
    // Runs while a file dialog is open, before it answers: what the user or
    // another start could do meanwhile.
    std::function<void()> whileFileDialogOpen;

    void ShowError(const QString &text) override { shown.push_back({"error", text}); }
    void ShowErrorDetail(const QString &text, const QString &detail) override
    {
        shown.push_back({"error", text, detail});
    }
    void ShowInformation(const QString &text) override { shown.push_back({"information", text}); }
    bool Confirm(const QString &text) override
    {
        shown.push_back({"confirm", text});
        if (confirmAnswers.empty())
            return false;
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    void ShowPlain(const QString &text) override { shown.push_back({"plain", text}); }
    void ShowSystemError(const QString &text) override { shown.push_back({"system", text}); }
    bool ExecuteOpen(FileDialogState &state) override { return answerFile("open", state); }
    bool ExecuteSave(FileDialogState &state) override { return answerFile("save", state); }
    void OpenUrl(const QString &address) override { openedUrls << address; }
    bool ExecuteFolder(FileDialogState &state) override
    {
        shown.push_back({"folder", state.Title});
        fileDialogStates.push_back(state);
        if (folderAnswers.empty() || folderAnswers.front().isEmpty()) {
            if (!folderAnswers.empty())
                folderAnswers.pop_front();
            return false;
        }
        state.Folder = folderAnswers.front();
        folderAnswers.pop_front();
        return true;
    }
    // The files named beneath the question go to its detail, a line each.
    OverwriteAnswer AskOverwrite(const QString &text, const QStringList &files) override
    {
        shown.push_back({"overwrite", text, files.join(QLatin1Char('\n'))});
        if (overwriteAnswers.empty())
            return OverwriteAnswer::Cancel;
        const OverwriteAnswer answer = overwriteAnswers.front();
        overwriteAnswers.pop_front();
        return answer;
    }

    // The window's own dialogs (where a batch's files go), by object name,
    // as each was opened. They are kept apart from `shown`, which lists the
    // messages and the file and folder dialogs.
    QStringList ownDialogs;
    // Runs while one of them is open: it may set the dialog's controls as
    // the user would and then accept or reject it. Without it, the dialog
    // is accepted as it came, as a user who takes the defaults does.
    std::function<void(QDialog &)> whileOwnDialogOpen;
    bool ExecuteDialog(QDialog &dialog) override
    {
        ownDialogs << dialog.objectName();
        if (!whileOwnDialogOpen)
            return true;
        dialog.setResult(QDialog::Rejected);
        whileOwnDialogOpen(dialog);
        return dialog.result() == QDialog::Accepted;
    }
    // The choices go to the detail, a line each.
    int Choose(const QString &text, const QStringList &choices) override
    {
        shown.push_back({"choose", text, choices.join(QLatin1Char('\n'))});
        if (choiceAnswers.empty())
            return 0;
        const int answer = choiceAnswers.front();
        choiceAnswers.pop_front();
        return answer;
    }

    // The messages shown, without the file dialogs.
    std::vector<ShownDialog> messages() const
    {
        std::vector<ShownDialog> result;
        for (const ShownDialog &d : shown)
            if (d.kind != "open" && d.kind != "save" && d.kind != "folder")
                result.push_back(d);
        return result;
    }
    void clear() { shown.clear(); }

private:
    bool answerFile(const char *kind, FileDialogState &state)
    {
        shown.push_back({kind, state.Filter});
        fileDialogStates.push_back(state);
        if (whileFileDialogOpen)
            whileFileDialogOpen();
        if (fileAnswers.empty())
            return false;
        const QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        if (answer.isEmpty())
            return false;
        state.FileNames = state.MultiSelect ? answer.split(QChar(u'\0')) : QStringList{answer};
        state.FileName = state.FileNames.constLast();
        return true;
    }
};

// A temporary folder standing in for the executable's: the window looks for
// its list file and the codec components there.
class AppFolder {
public:
    AppFolder() { dir.setAutoRemove(true); }
    QString path() const { return dir.path() + QLatin1Char('/'); }
    QString executable() const { return path() + QStringLiteral("quavermill"); }
    QString listFile() const { return path() + QStringLiteral("quavermill.ini"); }
    // Creates a file of `size` bytes and returns its full path.
    QString makeFile(const QString &name, qint64 size = 100) const
    {
        const QString file = path() + name;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(size, 'x'));
        return file;
    }

private:
    QTemporaryDir dir;
};

QByteArray ReadBytes(const QString &file);
void WriteBytes(const QString &file, const QByteArray &bytes);

// Builds the window for the executable. The playback library opens the
// device once per process, so every window after the first reports "Can't
// init": that is expected and taken out of the dialogs. From the first
// window, or before any window opened the device, it fails the test.
std::unique_ptr<TAACForm> NewWindow(ScriptedDialogs &dialogs, const QString &executable);

// Our codec programs and the playback library, as the build lays them out.
QString BinDir();
// Links the three codec components of the build into the folder.
bool LinkComponents(const AppFolder &folder);

// A 16-bit stereo tone at 44100 Hz.
void WriteToneWav(const QString &path, double seconds);
// Runs one of our codec programs to its end, as the window would start it;
// true when it exits 0.
bool RunCodec(const QString &commandLine);

// An AAC and an MP3 file of a tone, made once per process and length by our
// own encoder.
struct ToneFiles {
    QTemporaryDir dir;
    QString aac, mp3;
    bool ok = false;
};
const ToneFiles &Tones(double seconds = 1.5);

// Time allowed for a job, or for a sound, to come.
inline constexpr auto Patience = std::chrono::seconds(60);

// One of the window's widgets, timers or actions, by the object name it
// bears; the test fails where the window has none of that name and type.
template <class T, class Window>
T *Part(const Window &window, const QString &name)
{
    T *part = window.template findChild<T *>(name);
    if (!part)
        ADD_FAILURE() << "the window has no " << name.toStdString();
    return part;
}
// The ones the tests look at most.
QTreeView *ListView(const TAACForm &form);
// A cell of the list as the window shows it, by the row on show (the sort
// and the filter applied) and the column.
QModelIndex ListCell(const TAACForm &form, int viewRow, int column = 0);
// The row on show that holds the path, -1 for none; and the paths on show,
// top to bottom.
int ShownRowOf(const TAACForm &form, const QString &path);
QStringList ShownPaths(const TAACForm &form);
BusyOverlay *LogPanel(const TAACForm &form);
QStatusBar *StatusBar(const TAACForm &form);
QLabel *StatusPanel(const TAACForm &form, int index);
QTimer *Timer(const TAACForm &form);
QToolButton *Button(const TAACForm &form, const QString &name);
QLabel *Label(const TAACForm &form, const QString &name);

// While a job runs: the overlay is shown or the timer ticks.
bool Busy(const TAACForm &form);
// Runs the event loop, and so the window's timer, until done() holds,
// calling eachTurn after every pass; false when it outlasts Patience.
bool RunUntil(const std::function<bool()> &done, const std::function<void()> &eachTurn = {});
// Notes the text the overlay shows, if it is shown.
void NoteOverlayText(const TAACForm &form, std::set<QString> &overlayTexts);
// Lets the window's timer drive its job to the end, noting each text the
// overlay shows; false when the job outlasts Patience.
bool RunUntilIdle(TAACForm &form, std::set<QString> *overlayTexts = nullptr);

// The bytes that SDL's disk driver has written for the device, from `from`.
QByteArray DeviceOutput(qsizetype from = 0);
// How many bytes the device has been given so far.
qsizetype DeviceBytesWritten();
// The frames the device was given after `from`, as 32-bit float stereo,
// leaving out those in which nothing sounds (between plays, or while a
// stream waits for its file to grow).
std::vector<float> AudibleDeviceFrames(qsizetype from);
// The frames of a 16-bit stereo WAV in which something sounds, as the
// device is given them.
std::vector<float> AudibleWavFrames(const QString &wav);
// Waits until the device receives something other than silence after `from`.
bool SoundReachesTheDeviceAfter(qsizetype from);
// True when the device receives only silence after `from`, but for one
// buffer that may have been mixed before: watched until it has been given
// most of a second more, or for a few seconds if it stops taking any.
bool DeviceStaysSilentAfter(qsizetype from);

} // namespace qmtest
