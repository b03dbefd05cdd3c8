/*
 * Creates, measures, reads and closes pipes by their descriptors.
 */
#include "platform/Platform.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {

Result<PipeEnds> CreatePipe()
{
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0)
        return Result<PipeEnds>::fromErrno("pipe2");
    return PipeEnds{ends[0], ends[1]};
}

Result<size_t> BytesWaiting(int fd)
{
    int count = 0;
    if (ioctl(fd, FIONREAD, &count) != 0)
        return Result<size_t>::fromErrno("ioctl(FIONREAD)");
    return static_cast<size_t>(count < 0 ? 0 : count);
}

Result<size_t> ReadFile(int fd, void *buffer, size_t size)
{
    for (;;) {
        // One successful read is enough, even if it brings fewer bytes than size; 0 means the end
        // of the data. Only a read interrupted by a signal is repeated.
        const ssize_t n = read(fd, buffer, size);
        if (n >= 0)
            return static_cast<size_t>(n);
        if (errno != EINTR)
            return Result<size_t>::fromErrno("read");
    }
}

void CloseHandle(int &fd)
{
    if (fd >= 0)
        close(fd);
    // With -1 stored, a second call cannot close a descriptor that has since reused the number.
    fd = -1;
}

}  // namespace platform
