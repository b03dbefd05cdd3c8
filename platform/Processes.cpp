#include "platform/Platform.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

extern char **environ;

namespace platform {

namespace {

// How often EndProcess looks whether the process has gone.
constexpr auto EndPollInterval = std::chrono::milliseconds(5);

// A shell reports a process ended by a signal as 128 + the signal number.
constexpr uint32_t SignalExitBase = 128;
constexpr int StandardHandleCount = 3;
constexpr const char *NullDevice = "/dev/null";

uint32_t ExitCodeFromStatus(int status)
{
    if (WIFEXITED(status))
        return static_cast<uint32_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return SignalExitBase + static_cast<uint32_t>(WTERMSIG(status));
    return 0;
}

pid_t WaitFor(pid_t pid, int *status, int options)
{
    pid_t result;
    do
        result = waitpid(pid, status, options);
    while (result < 0 && errno == EINTR);
    return result;
}

// The descriptors handed to the child, kept above 2. When our own standard
// descriptors are closed, a pipe end may itself be 0, 1 or 2, and the child's
// dup2 actions would then overwrite one another.
class ChildHandles {
public:
    ChildHandles(const std::array<int, StandardHandleCount> &handles) : m_handles(handles) {}
    ~ChildHandles()
    {
        for (int &fd : m_copies)
            CloseHandle(fd);
    }
    ChildHandles(const ChildHandles &) = delete;
    ChildHandles &operator=(const ChildHandles &) = delete;

    bool liftAboveStandard()
    {
        for (int i = 0; i < StandardHandleCount; ++i) {
            if (m_handles[i] < 0 || m_handles[i] >= StandardHandleCount)
                continue;
            m_copies[i] = fcntl(m_handles[i], F_DUPFD_CLOEXEC, StandardHandleCount);
            if (m_copies[i] < 0)
                return false;
            m_handles[i] = m_copies[i];
        }
        return true;
    }
    int operator[](int i) const { return m_handles[i]; }

private:
    std::array<int, StandardHandleCount> m_handles;
    std::array<int, StandardHandleCount> m_copies = {-1, -1, -1};
};

// posix_spawn's two records, freed in reverse order of creation.
class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup &) = delete;
    SpawnSetup &operator=(const SpawnSetup &) = delete;

    int prepare(const ChildHandles &handles)
    {
        for (int target = 0; target < StandardHandleCount; ++target) {
            // A missing handle becomes the null device rather than leaving
            // the child with a closed standard descriptor.
            const int rc = handles[target] >= 0
                ? posix_spawn_file_actions_adddup2(&actions, handles[target], target)
                : posix_spawn_file_actions_addopen(&actions, target, NullDevice,
                                                   target == 0 ? O_RDONLY : O_WRONLY, 0);
            if (rc != 0)
                return rc;
        }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // Descriptors opened by libraries without close-on-exec stay ours too.
        if (const int rc = posix_spawn_file_actions_addclosefrom_np(&actions, StandardHandleCount))
            return rc;
#endif
        // The program installs its own handlers and blocks some signals; a
        // codec must start with the defaults so that it can be stopped.
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        return posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

}  // namespace

Result<ProcessInformation> CreateProcess(const std::string &commandLine, int stdinFd, int stdoutFd,
                                         int stderrFd)
{
    using R = Result<ProcessInformation>;
    std::vector<std::string> arguments = SplitCommandLine(commandLine);
    if (arguments.empty() || arguments.front().empty())
        return R::fail(ENOENT, "posix_spawn");

    ChildHandles handles({stdinFd, stdoutFd, stderrFd});
    if (!handles.liftAboveStandard())
        return R::fromErrno("fcntl(F_DUPFD_CLOEXEC)");
    SpawnSetup setup;
    if (const int rc = setup.prepare(handles))
        return R::fail(rc, "posix_spawn_file_actions");

    std::vector<char *> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // posix_spawn reports a program that cannot be executed through its result
    // and has already waited for the failed child itself.
    pid_t pid = 0;
    if (const int rc = posix_spawn(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ))
        return R::fail(rc, "posix_spawn");
    return ProcessInformation{pid, false, 0};
}

uint32_t GetExitCodeProcess(ProcessInformation &process)
{
    if (process.pid <= 0)
        return 0;
    if (process.reaped)
        return process.exitCode;
    int status = 0;
    const pid_t result = WaitFor(process.pid, &status, WNOHANG);
    if (result == 0)
        return STILL_ACTIVE;
    process.reaped = true;
    // ECHILD: it was waited for elsewhere, so it has ended, with an unknown code.
    process.exitCode = result == process.pid ? ExitCodeFromStatus(status) : 0;
    return process.exitCode;
}

bool TerminateProcess(ProcessInformation &process, uint32_t exitCode)
{
    if (process.pid <= 0 || process.reaped)
        return false;
    const bool killed = kill(process.pid, SIGKILL) == 0;
    int status = 0;
    // Only a process that got the signal can be waited for without the risk of
    // waiting forever.
    if (WaitFor(process.pid, &status, killed ? 0 : WNOHANG) == 0)
        return false;
    process.reaped = true;
    process.exitCode = exitCode;
    return killed;
}

bool EndProcess(ProcessInformation &process, int graceMs)
{
    if (process.pid <= 0 || process.reaped)
        return false;
    if (kill(process.pid, SIGTERM) != 0)
        return TerminateProcess(process, SignalExitBase + SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    while (GetExitCodeProcess(process) == STILL_ACTIVE) {
        if (std::chrono::steady_clock::now() >= deadline)
            return TerminateProcess(process, SignalExitBase + SIGKILL);
        std::this_thread::sleep_for(EndPollInterval);
    }
    return true;
}

}  // namespace platform
