#pragma once

#include "platform/Platform.h"

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP into a byte on a pipe, so that the event
// loop can end the program in its own orderly way. Returns the pipe's read
// end (non-blocking, close-on-exec). Call once.
Result<int> InstallTerminationPipe();

// The signal number behind the next byte on that pipe, or 0 if none waits.
int ReadTerminationSignal(int fd);

} // namespace platform
