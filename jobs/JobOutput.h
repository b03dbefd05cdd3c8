#pragma once

#include <cstdint>
#include <string>

// Reads what the child has written to the pipe so far, in chunks of at most
// readBufferSize bytes, without ever waiting for more. Everything waiting is
// drained so that a chatty child never stalls on a full pipe; only the last
// chunk read is returned (the newest progress line is all the monitor shows).
// Returns "" when nothing is waiting. When drained is given, every byte read
// is appended to it, the chunks before the last one included.
std::string ReadJobOutput(int fd, uint32_t readBufferSize, std::string *drained = nullptr);
