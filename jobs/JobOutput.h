#pragma once

#include <cstdint>
#include <string>

// Reads what the child has written to the pipe so far, in chunks of at most
// readBufferSize bytes, without ever waiting for more. Everything waiting is
// drained so that a chatty child never stalls on a full pipe; only the last
// chunk read is returned (the newest progress line is all the monitor shows).
// Returns "" when nothing is waiting.
std::string ReadJobOutput(int fd, uint32_t readBufferSize);
