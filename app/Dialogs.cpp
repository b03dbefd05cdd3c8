#include "app/Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

void QtDialogs::ShowError(const QString &text)
{
    QMessageBox::critical(Owner, QApplication::applicationName(), text);
}

void QtDialogs::ShowInformation(const QString &text)
{
    QMessageBox::information(Owner, QApplication::applicationName(), text);
}

bool QtDialogs::Confirm(const QString &text)
{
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

QStringList FilterToNameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // "*.*" means every file on the system the filters were written for.
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << QStringLiteral("%1 (%2)").arg(parts[i].section(QLatin1String(" ("), 0, 0), patterns);
    }
    return result;
}

bool QtDialogs::ExecuteFileDialog(FileDialogState &state, bool save)
{
    QFileDialog dialog(Owner);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile
                            : state.MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // The window asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    QString ext = state.DefaultExt;
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
    dialog.setNameFilters(FilterToNameFilters(state.Filter));
    if (!state.FileName.isEmpty()) {
        const QFileInfo info(state.FileName);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    state.FileNames = dialog.selectedFiles();
    state.FileName = state.FileNames.constLast();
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
