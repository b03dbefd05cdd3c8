// writer <bytes> [<sleep-ms-after>]: writes that many bytes of 'a'..'z' to
// standard output, then sleeps, then exits 0.

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const long total = std::strtol(argv[1], nullptr, 10);
    const long sleepMs = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;

    constexpr int Letters = 26;
    // A zero, negative or non-numeric count gives an empty buffer; nothing is written, but the
    // sleep still happens.
    std::vector<char> data(static_cast<size_t>(total > 0 ? total : 0));
    // Must stay in step with WriterBytes in ChildProcess.h: offset 26 is 'a' again.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>('a' + i % Letters);
    size_t written = 0;
    while (written < data.size()) {
        // A pipe may take only part of the data, so each pass resumes at `written`.
        const ssize_t n = write(STDOUT_FILENO, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 1;
        written += static_cast<size_t>(n);
    }
    // Standard output stays open meanwhile, so a reader has all the bytes but no end of file yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    return 0;
}
