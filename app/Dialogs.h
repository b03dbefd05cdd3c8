#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QDialog;
class QWidget;

// What a file dialog remembers between uses: default extension, filter and
// the file name it last returned (its initial name next time).
struct FileDialogState {
    QString DefaultExt;
    QString Filter;   // description|pattern pairs separated by '|'
    QString FileName;
    // An open dialog with MultiSelect takes several files: FileNames holds
    // them all in the order chosen, and FileName the last one.
    bool MultiSelect = false;
    QStringList FileNames;
    // What the real dialog shows around the state above.
    QString Title {};
    // The initial name when FileName is empty: a full path, proposed by the
    // command that opens the dialog.
    QString ProposedName {};
    // The folder of the last file chosen; the dialog opens there when it has
    // neither a file name nor a proposal.
    QString Folder {};
};

// A dialog's state with the name it is kept under in the settings file.
struct NamedDialogState {
    QString Name;
    FileDialogState *State = nullptr;
};

// The answer to the one question about a batch's targets that exist already.
enum class OverwriteAnswer { OverwriteAll, Skip, Cancel };

// Every message, question and file dialog the window shows, and the shell's
// "open" of a web address, go through this interface so that tests can
// answer them and record their texts.
class DialogInterface {
public:
    virtual ~DialogInterface() = default;

    virtual void ShowError(const QString &text) = 0;        // error icon, OK
    // An error with what the failing program said about it beneath the text.
    virtual void ShowErrorDetail(const QString &text, const QString &detail)
    {
        (void)detail;
        ShowError(text);
    }
    virtual void ShowInformation(const QString &text) = 0;  // information icon, OK
    virtual bool Confirm(const QString &text) = 0;          // Yes and No; true for Yes
    virtual void ShowPlain(const QString &text) = 0;        // no icon, application title as caption
    virtual void ShowSystemError(const QString &text) = 0;  // no owner, default caption, error icon
    // File dialogs return false when cancelled; on acceptance they store the
    // chosen path in state.FileName.
    virtual bool ExecuteOpen(FileDialogState &state) = 0;
    virtual bool ExecuteSave(FileDialogState &state) = 0;
    virtual void OpenUrl(const QString &address) = 0;
    // Asks for a folder, opening in state.Folder; on acceptance the chosen
    // folder goes to state.Folder. False when cancelled.
    virtual bool ExecuteFolder(FileDialogState &state)
    {
        (void)state;
        return false;
    }
    // Overwrite all, skip them, or cancel. files names each existing
    // target, one line each (see ExistingTargetLine), shown beneath the text.
    virtual OverwriteAnswer AskOverwrite(const QString &text, const QStringList &files)
    {
        (void)text;
        (void)files;
        return OverwriteAnswer::Cancel;
    }
    // One of the window's own dialogs (where a batch's files go), run to
    // its end; true when it was accepted. Without a dialog to show, it is
    // accepted as it comes.
    virtual bool ExecuteDialog(QDialog &dialog)
    {
        (void)dialog;
        return true;
    }
    // A question answered by one of choices, each a button, or by Cancel:
    // the index of the choice, or -1 for Cancel.
    virtual int Choose(const QString &text, const QStringList &choices)
    {
        (void)text;
        (void)choices;
        return 0;
    }
};

// The real dialogs: QMessageBox, QFileDialog and the desktop's URL handler.
class QtDialogs final : public DialogInterface {
public:
    explicit QtDialogs(QWidget *owner = nullptr) : Owner(owner) {}
    void SetOwner(QWidget *owner) { Owner = owner; }

    void ShowError(const QString &text) override;
    void ShowErrorDetail(const QString &text, const QString &detail) override;
    void ShowInformation(const QString &text) override;
    bool Confirm(const QString &text) override;
    void ShowPlain(const QString &text) override;
    void ShowSystemError(const QString &text) override;
    bool ExecuteOpen(FileDialogState &state) override;
    bool ExecuteSave(FileDialogState &state) override;
    void OpenUrl(const QString &address) override;
    bool ExecuteFolder(FileDialogState &state) override;
    OverwriteAnswer AskOverwrite(const QString &text, const QStringList &files) override;
    bool ExecuteDialog(QDialog &dialog) override;
    int Choose(const QString &text, const QStringList &choices) override;

private:
    bool ExecuteFileDialog(FileDialogState &state, bool save);

    QWidget *Owner = nullptr;
};

// Passes every dialog on to another interface and knows whether one is
// open: while it is, the window waits with what could change the rows the
// dialog's command is about.
class TrackedDialogs final : public DialogInterface {
public:
    explicit TrackedDialogs(DialogInterface &dialogs) : Dialogs(dialogs) {}
    bool IsOpen() const { return Depth > 0; }

    void ShowError(const QString &text) override;
    void ShowErrorDetail(const QString &text, const QString &detail) override;
    void ShowInformation(const QString &text) override;
    bool Confirm(const QString &text) override;
    void ShowPlain(const QString &text) override;
    void ShowSystemError(const QString &text) override;
    bool ExecuteOpen(FileDialogState &state) override;
    bool ExecuteSave(FileDialogState &state) override;
    void OpenUrl(const QString &address) override;
    bool ExecuteFolder(FileDialogState &state) override;
    OverwriteAnswer AskOverwrite(const QString &text, const QStringList &files) override;
    bool ExecuteDialog(QDialog &dialog) override;
    int Choose(const QString &text, const QStringList &choices) override;

private:
    template <typename Show>
    auto whileOpen(Show show);

    DialogInterface &Dialogs;
    int Depth = 0;
};

// How an existing target is named in the overwrite question: its name, and
// for a symbolic link also where the link leads, so that overwriting it is
// not mistaken for writing into the chosen folder:
// "song.mp3 → /elsewhere/x.mp3 (a link)".
QString ExistingTargetLine(const QString &target);

// Turns "AAC Files (*.aac)|*.aac|All Files (*.*)|*.*" into Qt's filter list.
QStringList FilterToNameFilters(const QString &filter);
