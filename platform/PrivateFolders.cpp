// A folder of the running program's own for its temporary files, and the
// removal of such folders that programs which have died left behind.
//
// The folder lives in a shared temporary folder, so everything here works on
// descriptors: a name in a folder that other users can write can be swapped
// for a link at any moment, and nothing may follow it.
#include "platform/PrivateFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace platform {

namespace {

constexpr int UniqueLength = 6;   // mkdtemp's "XXXXXX"
constexpr mode_t PrivateMode = 0700;
// Our folders hold files only; deeper ones are not ours and are left alone.
constexpr int MaxDepth = 8;
constexpr int MaxAttempts = 8;

int OpenFolder(int at, const char *name)
{
    return openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool SameEntry(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsUniqueCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool MatchesPattern(const std::string &name, const std::string &prefix)
{
    if (name.size() != prefix.size() + UniqueLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (!IsUniqueCharacter(name[i]))
            return false;
    }
    return true;
}

// Removes everything inside the folder open as fd, never following a link:
// every entry is taken relative to its folder's descriptor.
bool EmptyFolder(int fd, int depth)
{
    const int listing = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (listing < 0)
        return false;
    DIR *dir = fdopendir(listing);
    if (dir == nullptr) {
        close(listing);
        return false;
    }
    bool ok = true;
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (unlinkat(fd, name, 0) == 0)
            continue;
        if (errno != EISDIR || depth >= MaxDepth) {
            ok = ok && errno == ENOENT;
            continue;
        }
        const int child = OpenFolder(fd, name);
        if (child < 0) {
            ok = false;
            continue;
        }
        ok = EmptyFolder(child, depth + 1) && ok;
        close(child);
        ok = (unlinkat(fd, name, AT_REMOVEDIR) == 0 || errno == ENOENT) && ok;
    }
    closedir(dir);
    return ok;
}

// Removes the folder named name in parent, open as fd, unless the name has
// come to mean another entry since it was opened.
bool RemoveOpenFolder(int parent, const std::string &name, int fd)
{
    struct stat opened {}, named {};
    if (fstat(fd, &opened) != 0 || fstatat(parent, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0
        || !SameEntry(opened, named))
        return false;
    return EmptyFolder(fd, 0) && unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace

PrivateFolder::~PrivateFolder()
{
    if (m_fd >= 0)
        close(m_fd);
}

PrivateFolder::PrivateFolder(PrivateFolder &&other) noexcept
    : m_path(std::move(other.m_path)), m_fd(other.m_fd)
{
    other.m_fd = -1;
}

PrivateFolder &PrivateFolder::operator=(PrivateFolder &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            close(m_fd);
        m_path = std::move(other.m_path);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

Result<PrivateFolder> PrivateFolder::Create(const std::string &parent, const std::string &prefix)
{
    std::string base = parent;
    if (base.empty() || base.back() != PathDelim)
        base += PathDelim;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        std::string path = base + prefix + std::string(UniqueLength, 'X');
        if (mkdtemp(path.data()) == nullptr)
            return Result<PrivateFolder>::fromErrno("mkdtemp");
        const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return Result<PrivateFolder>::fromErrno("open");
        // The lock says "in use" for as long as this process lives; the
        // kernel drops it however the process ends. A start that is clearing
        // away dead folders may hold it for a moment, having found the folder
        // before it was locked: that folder is then its, and we take another.
        struct stat opened {}, named {};
        const bool ours = flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0
            && lstat(path.c_str(), &named) == 0 && SameEntry(opened, named)
            && opened.st_uid == geteuid() && (opened.st_mode & 07777) == PrivateMode;
        if (ours) {
            PrivateFolder folder;
            folder.m_path = path + PathDelim;
            folder.m_fd = fd;
            return folder;
        }
        close(fd);
    }
    return Result<PrivateFolder>::fail(EEXIST, "mkdtemp");
}

bool PrivateFolder::Remove()
{
    if (m_fd < 0)
        return false;
    const std::string folder = m_path.substr(0, m_path.size() - 1);
    const size_t cut = folder.rfind(PathDelim);
    const std::string parentPath = cut == std::string::npos ? "." : cut == 0 ? "/" : folder.substr(0, cut);
    const std::string name = cut == std::string::npos ? folder : folder.substr(cut + 1);
    const int parent = open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool removed = parent >= 0 && RemoveOpenFolder(parent, name, m_fd);
    if (parent >= 0)
        close(parent);
    close(m_fd);
    m_fd = -1;
    return removed;
}

int RemoveAbandonedFolders(const std::string &parentPath, const std::string &prefix)
{
    const int parent = open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return 0;
    const int listing = fcntl(parent, F_DUPFD_CLOEXEC, 0);
    DIR *dir = listing >= 0 ? fdopendir(listing) : nullptr;
    if (dir == nullptr) {
        if (listing >= 0)
            close(listing);
        close(parent);
        return 0;
    }
    int removed = 0;
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!MatchesPattern(name, prefix))
            continue;
        struct stat named {};
        if (fstatat(parent, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(named.st_mode)
            || named.st_uid != geteuid())
            continue;
        const int fd = OpenFolder(parent, name.c_str());
        if (fd < 0)
            continue;
        struct stat opened {};
        // A folder whose lock can be taken has no living owner; holding the
        // lock keeps a new owner from taking it while it is emptied.
        if (fstat(fd, &opened) == 0 && SameEntry(opened, named) && opened.st_uid == geteuid()
            && flock(fd, LOCK_EX | LOCK_NB) == 0 && RemoveOpenFolder(parent, name, fd))
            ++removed;
        close(fd);
    }
    closedir(dir);
    close(parent);
    return removed;
}

}  // namespace platform
