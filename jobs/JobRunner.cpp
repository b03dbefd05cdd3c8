// Starting a codec program as a child whose output flows back through a pipe.
#include "app/AACUnit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include "app/NativePath.h"
#include "jobs/JobOutput.h"

void TAACForm::RunJob(const QString &commandLine, int32_t kind)
{
    JobKind = kind;
    if (kind == jkDecode)
        SetStatusText(QStringLiteral("Decoding audio ..."));
    if (JobKind == jkEncode)
        SetStatusText(QStringLiteral("Starting to encode audio ..."));
    if (ProcessInfo.pid != 0 && platform::GetExitCodeProcess(ProcessInfo) == platform::STILL_ACTIVE)
        platform::TerminateProcess(ProcessInfo, 0);
    if (LogPanel->isHidden()) {
        SetControlsEnabled(false);
        QCoreApplication::processEvents();
    }
    if (Destroyed)
        return;

    // Every job gets fresh pipes; whatever a previous job left is closed.
    closeJobHandles();
    bool started = false;
    auto output = platform::CreatePipe();
    auto input = platform::CreatePipe();
    if (output && input) {
        StdOutRead = output.value().read;
        StdOutWrite = output.value().write;
        StdInRead = input.value().read;
        StdInWrite = input.value().write;
        auto process = platform::CreateProcess(NativePath(commandLine), StdInRead, StdOutWrite, StdOutWrite);
        if (process) {
            ProcessInfo = process.value();
            started = true;
        }
        // The child holds its own copies now. Without ours the output pipe
        // reports its end once the child has gone; the write end of the
        // input pipe stays open, so the child's input never ends early.
        platform::CloseHandle(StdOutWrite);
        platform::CloseHandle(StdInRead);
    } else {
        if (output) {
            platform::CloseHandle(output.value().read);
            platform::CloseHandle(output.value().write);
        }
        if (input) {
            platform::CloseHandle(input.value().read);
            platform::CloseHandle(input.value().write);
        }
    }

    if (started) {
        Timer->start();
        return;
    }
    closeJobHandles();
    if (LogPanel->isVisible())
        SetControlsEnabled(true);
    Dialogs.ShowError(QStringLiteral("Can't start decode process."));
}

QString TAACForm::ReadJobOutput(int pipe)
{
    return QString::fromUtf8(::ReadJobOutput(pipe, ReadBufferSize));
}

void TAACForm::closeJobHandles()
{
    for (int *fd : {&StdOutRead, &StdOutWrite, &StdInRead, &StdInWrite})
        platform::CloseHandle(*fd);
}
