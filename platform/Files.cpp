/*
 * Wraps the system's file, clock and environment calls, and tells files that hold stored data from
 * those the kernel makes up. FileSystemKinds objects are chained per thread through ActiveKinds.
 * While one is active, FileExists leaves its stat result there for a RegularFileSize of the same
 * path, and RegularFileSize notes the kind of each device it meets. With none active, both ask the
 * system every time.
 */
#include "platform/Platform.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <system_error>

namespace platform {

std::string Error::message() const
{
    if (!text.empty())
        return text;
    return std::string(call) + ": " + std::system_category().message(code);
}

bool FileExists(const std::string &path)
{
    struct stat info {};
    return FileSystemKinds::Status(path, info, FileSystemKinds::Memo::Keep) && !S_ISDIR(info.st_mode);
}

bool IsWritableFolder(const std::string &path)
{
    return access(path.c_str(), W_OK | X_OK) == 0;
}

std::optional<int64_t> FindFileSize(const std::string &path)
{
    struct stat info {};
    // A link whose target is gone is still an entry in the directory.
    if (stat(path.c_str(), &info) == 0 || lstat(path.c_str(), &info) == 0)
        return static_cast<int64_t>(info.st_size);
    return std::nullopt;
}

namespace {

// The innermost living object of this thread, or null. Being thread-local, it and the object's
// records need no lock.
thread_local FileSystemKinds *ActiveKinds = nullptr;

// The files of these look regular, but reading them reads the kernel's
// state (a process's memory, for one), not data of their own.
bool OnPseudoFileSystem(const std::string &path, bool &known)
{
    static constexpr unsigned long PseudoFileSystems[] = {
        PROC_SUPER_MAGIC, SYSFS_MAGIC, DEBUGFS_MAGIC, TRACEFS_MAGIC, SECURITYFS_MAGIC,
        CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, BPF_FS_MAGIC, EFIVARFS_MAGIC};
    struct statfs fs {};
    // When statfs fails, the returned false says nothing about the file system; the caller must
    // look at known first.
    known = statfs(path.c_str(), &fs) == 0;
    if (!known)
        return false;
    for (const unsigned long magic : PseudoFileSystems) {
        if (static_cast<unsigned long>(fs.f_type) == magic)
            return true;
    }
    return false;
}

} // namespace

// Objects nest: the newest takes over and its destructor brings back Outer. They must therefore
// end in reverse order, on the thread that made them, as local variables do.
FileSystemKinds::FileSystemKinds() : Outer(ActiveKinds)
{
    ActiveKinds = this;
}

FileSystemKinds::~FileSystemKinds()
{
    ActiveKinds = Outer;
}

bool FileSystemKinds::Status(const std::string &path, struct stat &info, Memo memo)
{
    FileSystemKinds *kinds = ActiveKinds;
    // A cleared LastPath marks an empty memo, so an empty path must not match it.
    if (kinds && memo == Memo::Take && kinds->LastPath == path && !path.empty()) {
        // The memo serves once; a further question about the same path goes to stat and sees later
        // changes.
        kinds->LastPath.clear();
        info = kinds->LastInfo;
        return kinds->LastFound;
    }
    const bool found = stat(path.c_str(), &info) == 0;
    // Failures are kept too, which spares RegularFileSize a second stat of a missing file.
    if (kinds && memo == Memo::Keep) {
        kinds->LastPath = path;
        kinds->LastInfo = info;
        kinds->LastFound = found;
    }
    return found;
}

std::optional<int64_t> RegularFileSize(const std::string &path)
{
    struct stat info {};
    if (!FileSystemKinds::Status(path, info, FileSystemKinds::Memo::Take) || !S_ISREG(info.st_mode))
        return std::nullopt;
    // Files with the same st_dev share a file system, so one answer does for all of them: of 500
    // files on one device, only the first needs statfs.
    const uint64_t device = info.st_dev;
    if (ActiveKinds) {
        for (const FileSystemKinds::Known &seen : ActiveKinds->Devices) {
            if (seen.device == device)
                return seen.pseudo ? std::nullopt : std::optional<int64_t>(info.st_size);
        }
    }
    bool known = false;
    const bool pseudo = OnPseudoFileSystem(path, known);
    // An unknown kind counts as no stored data, and it is not recorded, so the next file on that
    // device tries statfs again.
    if (!known)
        return std::nullopt;
    if (ActiveKinds)
        ActiveKinds->Devices.push_back({device, pseudo});
    if (pseudo)
        return std::nullopt;
    return static_cast<int64_t>(info.st_size);
}

Result<int64_t> FileSizeOf(const std::string &path)
{
    // O_NONBLOCK keeps a FIFO at that path from hanging the open.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return Result<int64_t>::fromErrno("open");
    struct stat info {};
    const bool ok = fstat(fd, &info) == 0;
    // close may overwrite errno, so the reason fstat failed is saved first.
    const int savedErrno = errno;
    close(fd);
    if (!ok)
        return Result<int64_t>::fail(savedErrno, "fstat");
    return static_cast<int64_t>(info.st_size);
}

bool DeleteFile(const std::string &path)
{
    return unlink(path.c_str()) == 0;
}

uint32_t GetTickCount()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    // The cast keeps the low 32 bits, so the count returns to 0 after 4294967296 ms, about 49.7
    // days. Unsigned subtraction still gives the right span across one wrap.
    return static_cast<uint32_t>(ms);
}

std::string GetTempPath()
{
    const char *dir = std::getenv("TMPDIR");
    std::string path = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
    // path cannot be empty here, as an empty TMPDIR was replaced by "/tmp"; back() relies on that.
    if (path.back() != PathDelim)
        path += PathDelim;
    return path;
}

}  // namespace platform
