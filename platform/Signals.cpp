/*
 * Carries termination signals out of the handler as single bytes on a pipe, which the caller then
 * reads in ordinary code.
 */
#include "platform/Signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int WriteEnd = -1;

void onSignal(int number)
{
    // The handler may interrupt code that has yet to check errno, and write can change it.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Async-signal-safe; a full pipe already holds a pending request.
    [[maybe_unused]] ssize_t written = write(WriteEnd, &byte, 1);
    errno = saved;
}

} // namespace

Result<int> InstallTerminationPipe()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return Error{errno, "pipe2"};
    // Set before any handler is installed, since a signal may arrive at once.
    WriteEnd = ends[1];
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        if (sigaction(number, &action, nullptr) != 0)
            return Error{errno, "sigaction"};
    }
    return ends[0];
}

int ReadTerminationSignal(int fd)
{
    unsigned char byte = 0;
    // No signal is numbered 0, so 0 can stand for an empty pipe.
    return read(fd, &byte, 1) == 1 ? byte : 0;
}

} // namespace platform
