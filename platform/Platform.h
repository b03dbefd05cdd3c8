#pragma once

// The thin POSIX layer through which the program makes its few calls to the
// system: files, the tick count, pipes and child processes. Every wrapper
// reports the failed call and its errno; none of them knows about the
// window.

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// Separator of path items. Paths are built with it rather than with a literal
// '/', so that every place that joins or splits a path can be found.
inline constexpr char PathDelim = '/';

// The exit code that reads "the process is still running".
inline constexpr uint32_t STILL_ACTIVE = 259;

struct Error {
    int code = 0;           // errno value
    const char *call = "";  // name of the system call that failed
    // A reason in words, for a failure that is not one call's; when set, it
    // is the whole message.
    std::string text;
    std::string message() const;  // text, or "<call>: <strerror text>"
};

template <typename T>
class Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_state(std::in_place_index<1>, error) {}

    static Result fail(int code, const char *call) { return Result(Error{code, call, {}}); }
    static Result failWith(std::string text) { return Result(Error{0, "", std::move(text)}); }
    // The error of the call that has just failed, taken from errno.
    static Result fromErrno(const char *call);

    explicit operator bool() const { return m_state.index() == 0; }
    T &value() { return std::get<0>(m_state); }
    const T &value() const { return std::get<0>(m_state); }
    const Error &error() const { return std::get<1>(m_state); }

private:
    std::variant<T, Error> m_state;
};

// The result of a step that gives nothing back but whether it worked.
using Status = Result<std::monostate>;
inline Status Done() { return std::monostate{}; }

template <typename T>
Result<T> Result<T>::fromErrno(const char *call)
{
    return fail(errno, call);
}

// Files

// True for an existing entry that is not a directory (links are followed).
bool FileExists(const std::string &path);
// Size of whatever directory entry is at path, a dangling link included;
// nullopt when there is none.
std::optional<int64_t> FindFileSize(const std::string &path);
// Size of the regular file at path, links followed; nullopt for anything
// that holds no stored data: a missing entry, a directory, a device, a FIFO,
// a socket, or a file of the kernel's pseudo file systems (/proc, /sys).
std::optional<int64_t> RegularFileSize(const std::string &path);
// While one lives, RegularFileSize on its thread looks up the kind of each
// file system once rather than for every file: for adding many files at
// once, nearly all on one or two file systems. It also keeps the status
// FileExists found for RegularFileSize of the same file right after, as a
// load asks both of each of its files. It forgets what it learnt when it
// goes, as a file system may be mounted in another's place.
class FileSystemKinds {
public:
    FileSystemKinds();
    ~FileSystemKinds();
    FileSystemKinds(const FileSystemKinds &) = delete;
    FileSystemKinds &operator=(const FileSystemKinds &) = delete;

    struct Known {
        uint64_t device;
        bool pseudo;
    };

private:
    std::vector<Known> Devices;
    std::string LastPath;
    struct stat LastInfo {};
    bool LastFound = false;
    FileSystemKinds *Outer;
    // stat(2) of path. While one lives, FileExists keeps what it found, and
    // RegularFileSize right after it, on the same path, takes that rather
    // than asking again; what it took is gone.
    enum class Memo { Keep, Take };
    static bool Status(const std::string &path, struct stat &info, Memo memo);
    friend bool FileExists(const std::string &path);
    friend std::optional<int64_t> RegularFileSize(const std::string &path);
};
// Opens the file read-only, takes its size and closes it again.
Result<int64_t> FileSizeOf(const std::string &path);
bool DeleteFile(const std::string &path);
// The calling user may create files in this folder (access W_OK and X_OK).
bool IsWritableFolder(const std::string &path);
// Milliseconds of the monotonic clock, wrapping as an unsigned 32-bit count.
uint32_t GetTickCount();
// $TMPDIR when it is set and not empty, else "/tmp"; always ends in '/'.
std::string GetTempPath();

// Pipes

struct PipeEnds {
    int read = -1;
    int write = -1;
};

// Both ends are close-on-exec; CreateProcess hands them to the child itself.
Result<PipeEnds> CreatePipe();
// Number of bytes that can be read from fd without waiting.
Result<size_t> BytesWaiting(int fd);
Result<size_t> ReadFile(int fd, void *buffer, size_t size);
// Closes fd if it is open and marks it closed (-1).
void CloseHandle(int &fd);

// Processes

struct ProcessInformation {
    pid_t pid = 0;         // 0: no process was ever started
    bool reaped = false;   // the process has ended and been waited for
    uint32_t exitCode = 0; // valid once reaped
};

// Splits commandLine into arguments (SplitCommandLine) and starts the first
// one as the program, directly and never through a shell. The three
// descriptors become the child's standard input, output and error; no other
// descriptor of ours reaches the child. Signal mask and dispositions are reset
// to their defaults in the child. The kernel kills the child when the thread
// that started it ends, so that no codec outlives a window that died: start
// children from the thread that lives as long as the program.
Result<ProcessInformation> CreateProcess(const std::string &commandLine, int stdinFd, int stdoutFd,
                                         int stderrFd);
// STILL_ACTIVE while the process runs. Once it has ended, it is reaped once and
// its exit status is returned (128 + signal number when a signal ended it);
// later calls return the recorded code. A record without a process gives 0.
uint32_t GetExitCodeProcess(ProcessInformation &process);
// Kills and reaps a process that has not been reaped yet and records exitCode
// as its exit code. A reaped process is never signalled: its pid may belong to
// another process by now.
bool TerminateProcess(ProcessInformation &process, uint32_t exitCode);
// Asks a process that has not been reaped yet to end (SIGTERM), so that it can
// clean up; kills it when it is still there after graceMs, and reaps it.
// Returns false when there was nothing to end.
bool EndProcess(ProcessInformation &process, int graceMs);

// A descriptor that becomes readable once the process has ended (a pidfd),
// for an event loop to wait on; -1 where the kernel has none or the process
// has been reaped. The caller closes it.
int OpenExitNotice(const ProcessInformation &process);

// A command line is one text that holds the program and its arguments. It
// is split into arguments thus: blanks and tabs outside double quotes
// separate arguments; double quotes group, and are not part of the
// argument; 2n backslashes before a double quote give n backslashes and the
// quote groups, 2n+1 give n backslashes and a literal quote; a backslash
// before anything else is literal, so that paths need no escaping; and ""
// inside a quoted part is a literal quote. The program name is split by the
// same rules as every argument.
std::vector<std::string> SplitCommandLine(const std::string &commandLine);
// Wraps argument in double quotes, escaped so that SplitCommandLine gives it
// back unchanged as one argument, whatever it holds.
std::string QuoteArgument(const std::string &argument);

}  // namespace platform
