#pragma once

#include "platform/Platform.h"

#include <string>

namespace platform {

// A folder that only this user can enter (mode 0700), made with mkdtemp in a
// shared temporary folder and named prefix + six random characters. While
// the object lives it holds a lock on the folder, which tells other starts
// that its owner is alive; the kernel releases the lock however the process
// ends. The folder stays on disk until Remove().
class PrivateFolder {
public:
    PrivateFolder() = default;
    ~PrivateFolder();
    PrivateFolder(PrivateFolder &&other) noexcept;
    PrivateFolder &operator=(PrivateFolder &&other) noexcept;
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    static Result<PrivateFolder> Create(const std::string &parent, const std::string &prefix);

    // The folder's path, ending in '/'; empty when there is none.
    const std::string &Path() const { return m_path; }
    bool IsOpen() const { return m_fd >= 0; }
    // Removes the folder with everything in it and lets go of the lock;
    // links inside are removed, never followed.
    bool Remove();

private:
    std::string m_path;
    int m_fd = -1;
};

// Removes the folders in parent that dead owners left: entries named
// prefix + six characters as PrivateFolder names them, real directories (not
// links) owned by this user, whose lock nobody holds. Everything in them goes,
// links removed and never followed. Returns how many were removed.
int RemoveAbandonedFolders(const std::string &parent, const std::string &prefix);

}  // namespace platform
