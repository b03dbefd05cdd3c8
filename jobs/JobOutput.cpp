#include "jobs/JobOutput.h"

#include "platform/Platform.h"

#include <algorithm>
#include <vector>

namespace {

// A child that never stops writing must not hold the window's thread in one
// call; what is left waits for the next tick.
constexpr size_t MaxDrainBytes = 4 * 1024 * 1024;

size_t Waiting(int fd)
{
    const platform::Result<size_t> waiting = platform::BytesWaiting(fd);
    return waiting ? waiting.value() : 0;
}

}  // namespace

std::string ReadJobOutput(int fd, uint32_t readBufferSize, std::string *drained)
{
    if (readBufferSize == 0)
        return {};
    std::vector<char> buffer(readBufferSize);
    size_t lastChunk = 0;
    size_t total = 0;
    // Only as much as the pipe reports is read, so no read can wait for the
    // child; the count is asked again after every chunk.
    for (size_t waiting = Waiting(fd); waiting > 0 && total < MaxDrainBytes; waiting = Waiting(fd)) {
        const platform::Result<size_t> n = platform::ReadFile(fd, buffer.data(), std::min<size_t>(waiting, readBufferSize));
        if (!n || n.value() == 0)
            break;
        lastChunk = n.value();
        total += lastChunk;
        if (drained != nullptr)
            drained->append(buffer.data(), lastChunk);
    }
    // The child's text ends at a NUL byte, as a C string's would.
    const auto end = std::find(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(lastChunk), '\0');
    return std::string(buffer.begin(), end);
}
