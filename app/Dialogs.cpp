/*
 * Shows the program's messages, questions and file dialogs through Qt, and counts how many are
 * open. QtDialogs builds each box or dialog modally over Owner, apart from the system error, and
 * turns the user's answer into a plain value or into changes to a FileDialogState. TrackedDialogs
 * forwards the same calls to another dialogs object and raises Depth while a dialog runs. The file
 * dialogs take their starting place from the state and write the choice back only when it is
 * accepted, so one state carries a folder from one use to the next.
 */
#include "app/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

// Lines of files beneath a message. A long list scrolls in the details
// instead of growing the box past the screen.
void setLines(QMessageBox &box, const QString &lines)
{
    constexpr int MaxInformativeLines = 12;
    // Twelve lines hold eleven line breaks and are shown whole. With a thirteenth, the first
    // twelve appear followed by "...", and the full list goes into the details.
    if (lines.count(QLatin1Char('\n')) < MaxInformativeLines) {
        box.setInformativeText(lines);
    } else {
        box.setInformativeText(lines.section(QLatin1Char('\n'), 0, MaxInformativeLines - 1) + QStringLiteral("\n..."));
        box.setDetailedText(lines);
    }
}

} // namespace

void QtDialogs::ShowError(const QString &text)
{
    QMessageBox::critical(Owner, QApplication::applicationName(), text);
}

void QtDialogs::ShowErrorDetail(const QString &text, const QString &detail)
{
    if (detail.isEmpty()) {
        ShowError(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, Owner);
    setLines(box, detail);
    box.exec();
}

void QtDialogs::ShowInformation(const QString &text)
{
    QMessageBox::information(Owner, QApplication::applicationName(), text);
}

bool QtDialogs::Confirm(const QString &text)
{
    // No is the default button and also what Escape gives, so only a deliberate Yes returns true.
    return QMessageBox::question(Owner, QApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void QtDialogs::ShowPlain(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text,
                    QMessageBox::Ok, Owner);
    box.exec();
}

void QtDialogs::ShowSystemError(const QString &text)
{
    // Shown before the window exists and without an owner, like a message
    // from the system rather than from the window.
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok);
    box.exec();
}

// Turns a filter of label and pattern pairs separated by "|" into Qt's form. "Other audio files
// (*.flac *.wav)|*.flac;*.wav" becomes "Other audio files (*.flac *.wav)": the label is cut at its
// first " (" so that the patterns do not appear twice. A last part without a partner is dropped,
// and an empty filter gives an empty list.
QStringList FilterToNameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // "*.*" is meant as every file, with an extension or not; Qt's
        // "*.*" would leave out the names without a dot.
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << QStringLiteral("%1 (%2)").arg(parts[i].section(QLatin1String(" ("), 0, 0), patterns);
    }
    return result;
}

// Serves both opening and saving. On Cancel the state stays as it was, so callers can return at
// once without restoring anything.
bool QtDialogs::ExecuteFileDialog(FileDialogState &state, bool save)
{
    QFileDialog dialog(Owner);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile
                            : state.MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // The window asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // Callers give the ending with or without its dot; the suffix is set without one.
    QString ext = state.DefaultExt;
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
    dialog.setNameFilters(FilterToNameFilters(state.Filter));
    if (!state.Title.isEmpty())
        dialog.setWindowTitle(state.Title);
    // A file name still in the state wins over the proposed one, so a caller that wants its
    // proposal shown must clear FileName first, as the convert commands do. Folder counts only
    // when both names are empty.
    const QString initial = !state.FileName.isEmpty() ? state.FileName : state.ProposedName;
    if (!initial.isEmpty()) {
        const QFileInfo info(initial);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    } else if (!state.Folder.isEmpty()) {
        dialog.setDirectory(state.Folder);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    state.FileNames = dialog.selectedFiles();
    // With several files chosen, FileName is the last of them; callers that handle more than one
    // read FileNames.
    state.FileName = state.FileNames.constLast();
    // Keeps the folder for the next time this state is used without a name.
    state.Folder = QFileInfo(state.FileName).absolutePath();
    return true;
}

bool QtDialogs::ExecuteOpen(FileDialogState &state)
{
    return ExecuteFileDialog(state, false);
}

bool QtDialogs::ExecuteSave(FileDialogState &state)
{
    return ExecuteFileDialog(state, true);
}

void QtDialogs::OpenUrl(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}

// Only Folder is read and written here; FileName and FileNames keep their values. The chosen
// folder replaces the old one only when the dialog is accepted.
bool QtDialogs::ExecuteFolder(FileDialogState &state)
{
    QFileDialog dialog(Owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!state.Title.isEmpty())
        dialog.setWindowTitle(state.Title);
    if (!state.Folder.isEmpty())
        dialog.setDirectory(state.Folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    state.Folder = dialog.selectedFiles().constFirst();
    return true;
}

OverwriteAnswer QtDialogs::AskOverwrite(const QString &text, const QStringList &files)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::NoButton, Owner);
    setLines(box, files.join(QLatin1Char('\n')));
    QPushButton *overwrite = box.addButton(QCoreApplication::translate("Dialogs", "&Overwrite All"), QMessageBox::DestructiveRole);
    QPushButton *skip = box.addButton(QCoreApplication::translate("Dialogs", "&Skip"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    // Enter skips the existing files, so overwriting takes a deliberate click or its shortcut.
    box.setDefaultButton(skip);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == overwrite)
        return OverwriteAnswer::OverwriteAll;
    if (box.clickedButton() == skip)
        return OverwriteAnswer::Skip;
    // Reached by the Cancel button and by Escape, which is bound to it.
    return OverwriteAnswer::Cancel;
}

bool QtDialogs::ExecuteDialog(QDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

// Returns the position of the picked choice in choices, or -1 when the user cancels. Buttons are
// collected in the order of the choices, so the first one gives 0 and is the default. Callers must
// treat -1 as neither choice.
int QtDialogs::Choose(const QString &text, const QStringList &choices)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::NoButton, Owner);
    QList<QAbstractButton *> buttons;
    for (const QString &choice : choices)
        buttons << box.addButton(choice, QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    if (!buttons.isEmpty())
        box.setDefaultButton(static_cast<QPushButton *>(buttons.constFirst()));
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

// Runs show with Depth raised by one and hands back its result, which may be void. The return type
// is deduced, so this definition has to stay above the methods that use it.
template <typename Show>
auto TrackedDialogs::whileOpen(Show show)
{
    // Dialogs nest (a message from a handler that runs inside a dialog's
    // loop), and one may end by an error.
    struct Open {
        // A reference, so that the count changed is the object's own. A question asked from inside
        // an open dialog takes Depth from 1 to 2 and back to 1, where a plain flag would already
        // read as closed.
        int &depth;
        explicit Open(int &d) : depth(d) { ++depth; }
        // Runs after show has returned or thrown, so the count falls again on either path.
        ~Open() { --depth; }
    } open(Depth);
    return show();
}

void TrackedDialogs::ShowError(const QString &text)
{
    whileOpen([&] { Dialogs.ShowError(text); });
}

void TrackedDialogs::ShowErrorDetail(const QString &text, const QString &detail)
{
    whileOpen([&] { Dialogs.ShowErrorDetail(text, detail); });
}

void TrackedDialogs::ShowInformation(const QString &text)
{
    whileOpen([&] { Dialogs.ShowInformation(text); });
}

bool TrackedDialogs::Confirm(const QString &text)
{
    return whileOpen([&] { return Dialogs.Confirm(text); });
}

void TrackedDialogs::ShowPlain(const QString &text)
{
    whileOpen([&] { Dialogs.ShowPlain(text); });
}

void TrackedDialogs::ShowSystemError(const QString &text)
{
    whileOpen([&] { Dialogs.ShowSystemError(text); });
}

bool TrackedDialogs::ExecuteOpen(FileDialogState &state)
{
    return whileOpen([&] { return Dialogs.ExecuteOpen(state); });
}

bool TrackedDialogs::ExecuteSave(FileDialogState &state)
{
    return whileOpen([&] { return Dialogs.ExecuteSave(state); });
}

void TrackedDialogs::OpenUrl(const QString &address)
{
    // Not counted in Depth, unlike the calls that show a dialog and wait for its answer.
    Dialogs.OpenUrl(address);
}

bool TrackedDialogs::ExecuteFolder(FileDialogState &state)
{
    return whileOpen([&] { return Dialogs.ExecuteFolder(state); });
}

OverwriteAnswer TrackedDialogs::AskOverwrite(const QString &text, const QStringList &files)
{
    return whileOpen([&] { return Dialogs.AskOverwrite(text, files); });
}

bool TrackedDialogs::ExecuteDialog(QDialog &dialog)
{
    return whileOpen([&] { return Dialogs.ExecuteDialog(dialog); });
}

int TrackedDialogs::Choose(const QString &text, const QStringList &choices)
{
    return whileOpen([&] { return Dialogs.Choose(text, choices); });
}

// Gives one line of text for a target: the bare file name, or for a symbolic link the name and
// where it points, so the user can see which file lies behind it.
QString ExistingTargetLine(const QString &target)
{
    const QFileInfo info(target);
    if (!info.isSymLink())
        return info.fileName();
    // Both values go into one arg call, which fills the places in a single pass; with chained
    // calls a "%2" inside a file name would be taken for a place to fill.
    return QCoreApplication::translate("Dialogs", "%1 \u2192 %2 (a link)").arg(info.fileName(), info.symLinkTarget());
}
