#include "platform/Platform.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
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
// What a child that could not run the program exits with, as a shell does.
constexpr int ChildFailureExit = 127;
// Descriptors looked at when the kernel has no close_range and no limit.
constexpr int FallbackMaxDescriptor = 65536;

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

// What the child does between fork and exec, all of it prepared beforehand:
// after fork only async-signal-safe calls are allowed, since another thread
// of ours may have held a lock (malloc's, say) at the moment of the fork.
struct ChildPlan {
    const char *program = nullptr;
    char *const *argv = nullptr;
    char *const *envp = nullptr;
    std::array<int, StandardHandleCount> handles {};
    pid_t parent = 0;
    int maxDescriptor = 0;   // for kernels without close_range
    int errorPipe = -1;      // gets errno when the exec fails
};

// Marks every descriptor from 3 up close-on-exec, so that only the three
// standard ones reach the program, and the error pipe stays usable until the
// exec itself.
void CloseOthersOnExec(int maxDescriptor)
{
#ifdef SYS_close_range
    if (syscall(SYS_close_range, StandardHandleCount, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    for (int fd = StandardHandleCount; fd < maxDescriptor; ++fd)
        fcntl(fd, F_SETFD, FD_CLOEXEC);
}

[[noreturn]] void FailChild(int errorPipe)
{
    const int code = errno;
    [[maybe_unused]] const ssize_t written = write(errorPipe, &code, sizeof code);
    _exit(ChildFailureExit);
}

[[noreturn]] void RunChild(const ChildPlan &plan)
{
    // The program installs its own handlers and blocks some signals; a codec
    // must start with the defaults so that it can be stopped. The handlers go
    // first, while every signal is still blocked, so that none of ours runs
    // in the child.
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (int number = 1; number < NSIG; ++number)
        sigaction(number, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    // A codec must not go on writing once the window is gone, however it
    // went. The parent may have died before the request took hold.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != plan.parent)
        _exit(ChildFailureExit);

    for (int target = 0; target < StandardHandleCount; ++target) {
        // A missing handle becomes the null device rather than leaving the
        // child with a closed standard descriptor.
        const int source = plan.handles[target] >= 0
            ? plan.handles[target]
            : open(NullDevice, (target == 0 ? O_RDONLY : O_WRONLY) | O_CLOEXEC);
        if (source < 0 || dup2(source, target) < 0)
            FailChild(plan.errorPipe);
    }
    CloseOthersOnExec(plan.maxDescriptor);
    execve(plan.program, plan.argv, plan.envp);
    FailChild(plan.errorPipe);
}

int MaxDescriptor()
{
    struct rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return FallbackMaxDescriptor;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<int>::max()));
}

// Blocks every signal for its lifetime, so that the child begins with them
// blocked and no handler of ours can run in it before it resets them.
class SignalsBlocked {
public:
    SignalsBlocked()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &m_old);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }
    SignalsBlocked(const SignalsBlocked &) = delete;
    SignalsBlocked &operator=(const SignalsBlocked &) = delete;

private:
    sigset_t m_old;
};

// Reads what the child reported before its exec: 0 when the exec succeeded
// (the pipe closed with it), else the errno of the step that failed.
int ReadChildError(int fd)
{
    int code = 0;
    ssize_t got;
    do
        got = read(fd, &code, sizeof code);
    while (got < 0 && errno == EINTR);
    if (got == 0)
        return 0;
    return got == static_cast<ssize_t>(sizeof code) ? code : EIO;
}

}  // namespace

Result<ProcessInformation> CreateProcess(const std::string &commandLine, int stdinFd, int stdoutFd,
                                         int stderrFd)
{
    using R = Result<ProcessInformation>;
    std::vector<std::string> arguments = SplitCommandLine(commandLine);
    if (arguments.empty() || arguments.front().empty())
        return R::fail(ENOENT, "execve");

    ChildHandles handles({stdinFd, stdoutFd, stderrFd});
    if (!handles.liftAboveStandard())
        return R::fromErrno("fcntl(F_DUPFD_CLOEXEC)");

    std::vector<char *> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    auto errorPipe = CreatePipe();
    if (!errorPipe)
        return errorPipe.error();
    PipeEnds errors = errorPipe.value();

    ChildPlan plan;
    plan.program = argv[0];
    plan.argv = argv.data();
    plan.envp = environ;
    plan.handles = {handles[0], handles[1], handles[2]};
    plan.parent = getpid();
    plan.maxDescriptor = MaxDescriptor();
    plan.errorPipe = errors.write;

    pid_t pid = 0;
    int forkError = 0;
    {
        // posix_spawn cannot ask for the parent-death signal, so the child is
        // made by hand.
        const SignalsBlocked blocked;
        pid = fork();
        if (pid == 0)
            RunChild(plan);
        forkError = errno;
    }
    CloseHandle(errors.write);
    if (pid < 0) {
        CloseHandle(errors.read);
        return R::fail(forkError, "fork");
    }
    const int childError = ReadChildError(errors.read);
    CloseHandle(errors.read);
    if (childError != 0) {
        int status = 0;
        WaitFor(pid, &status, 0);
        return R::fail(childError, "execve");
    }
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

int OpenExitNotice(const ProcessInformation &process)
{
    if (process.pid <= 0 || process.reaped)
        return -1;
#ifdef SYS_pidfd_open
    // A pidfd is made close-on-exec.
    const long fd = syscall(SYS_pidfd_open, process.pid, 0);
    if (fd >= 0)
        return static_cast<int>(fd);
#endif
    return -1;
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
