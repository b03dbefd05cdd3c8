#pragma once

// What the tests of the platform layer and the jobs need around a child
// process: the stand-ins' paths, a started child with its two pipes, a
// temporary folder, and the counts that show leaks.

#include "platform/Platform.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace qmtest {

inline std::string StandinPath(const std::string &name)
{
    return std::string(QM_TEST_BIN_DIR) + "/standins/" + name;
}

// The letters the writer stand-in sends, from byte offset `from` up to `to`.
inline std::string WriterBytes(size_t from, size_t to)
{
    std::string bytes;
    for (size_t i = from; i < to; ++i)
        bytes += static_cast<char>('a' + i % 26);
    return bytes;
}

// Guards the tests against hanging when something is broken; no test relies
// on anything taking less than this.
constexpr auto HangGuard = std::chrono::seconds(30);
constexpr auto PollInterval = std::chrono::milliseconds(5);

// A child started as the job runner starts one: standard output and error
// into one pipe, standard input from a pipe that nothing writes to.
struct ChildProcess {
    platform::PipeEnds output;
    platform::PipeEnds input;
    platform::ProcessInformation info;
    platform::Error error;
    bool started = false;

    explicit ChildProcess(const std::string &commandLine)
    {
        auto outputPipe = platform::CreatePipe();
        auto inputPipe = platform::CreatePipe();
        if (!outputPipe || !inputPipe) {
            error = outputPipe ? inputPipe.error() : outputPipe.error();
            return;
        }
        output = outputPipe.value();
        input = inputPipe.value();
        auto process = platform::CreateProcess(commandLine, input.read, output.write, output.write);
        if (!process) {
            error = process.error();
            return;
        }
        info = process.value();
        started = true;
    }
    ~ChildProcess() { settle(); }
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Polls until the child has ended; false if it is still running at the guard.
    bool waitForExit()
    {
        const auto deadline = std::chrono::steady_clock::now() + HangGuard;
        while (platform::GetExitCodeProcess(info) == platform::STILL_ACTIVE) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(PollInterval);
        }
        return true;
    }

    // Polls until `count` bytes wait in the output pipe.
    bool waitForOutput(size_t count) const
    {
        const auto deadline = std::chrono::steady_clock::now() + HangGuard;
        for (;;) {
            auto waiting = platform::BytesWaiting(output.read);
            if (waiting && waiting.value() >= count)
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(PollInterval);
        }
    }

    void settle()
    {
        platform::TerminateProcess(info, 0);
        platform::CloseHandle(output.read);
        platform::CloseHandle(output.write);
        platform::CloseHandle(input.read);
        platform::CloseHandle(input.write);
    }
};

// A command line that starts `program` with `arguments`, every item quoted.
template <typename Container>
std::string CommandLineOf(const std::string &program, const Container &arguments)
{
    std::string commandLine = platform::QuoteArgument(program);
    for (const std::string &argument : arguments)
        commandLine += ' ' + platform::QuoteArgument(argument);
    return commandLine;
}

inline int CountOpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// True when no child of this process is left, not even a zombie.
inline bool NoChildLeft()
{
    int status = 0;
    return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

// Runs deed in a child that has dropped to uid and gid 65534, as another
// local user would act; returns what deed returned as the child's exit code,
// 2 when the child could not drop, -1 when it did not start or did not exit.
// Dropping needs root.
template <typename Deed>
int AsAnotherUser(Deed deed)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const uid_t nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(2);
        _exit(deed());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

inline std::string ReadWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = "/tmp/qm-test-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return m_path; }
    std::string operator/(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const char *value) : m_name(name)
    {
        if (const char *old = std::getenv(name)) {
            m_old = old;
            m_hadOld = true;
        }
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_hadOld)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_hadOld = false;
};

}  // namespace qmtest
