#pragma once

// What the tests of the window need: dialogs that answer from a script and
// record every text, and a folder that stands in for the executable's.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <vector>

#include "app/Dialogs.h"

#include <ostream>

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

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
    std::deque<QString> fileAnswers;   // the chosen path; an empty one cancels
    std::deque<bool> confirmAnswers;   // No when the script runs out
    QStringList openedUrls;
    std::vector<FileDialogState> fileDialogStates;   // as each file dialog was opened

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

    // The messages shown, without the file dialogs.
    std::vector<ShownDialog> messages() const
    {
        std::vector<ShownDialog> result;
        for (const ShownDialog &d : shown)
            if (d.kind != "open" && d.kind != "save")
                result.push_back(d);
        return result;
    }
    void clear() { shown.clear(); }

private:
    bool answerFile(const char *kind, FileDialogState &state)
    {
        shown.push_back({kind, state.Filter});
        fileDialogStates.push_back(state);
        if (fileAnswers.empty())
            return false;
        const QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        if (answer.isEmpty())
            return false;
        state.FileName = answer;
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

} // namespace qmtest
