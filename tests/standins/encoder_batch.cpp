// An encoder in batch mode (aaccodec3.dll [options] --batch <list>) that
// says what ours says of each file, and can be told to fail or stop:
//   QM_STANDIN_FAIL_AT   the place (1, 2, ...) of a file that fails
//   QM_STANDIN_STOP_AT   the place of a file after whose start line the
//                        encoder ends, before that file is done
//   QM_STANDIN_SLEEP_MS  how long it works before the first file
//   QM_STANDIN_WAIT_AFTER the place of a file after which it waits a
//                        minute, so that a test can cancel the batch there
// Each file it converts gets a few bytes of output.

#include "StandinArgs.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char **argv)
{
    const std::string listPath = OptionValue(argc, argv, "--batch");
    std::ifstream listFile(listPath, std::ios::binary);
    if (!listFile) {
        std::fprintf(stderr, "aaccodec3.dll: %s: cannot read the list\n", listPath.c_str());
        return 2;
    }
    const std::string list((std::istreambuf_iterator<char>(listFile)), std::istreambuf_iterator<char>());
    std::vector<std::string> paths;
    for (size_t start = 0, end; (end = list.find('\0', start)) != std::string::npos; start = end + 1)
        paths.push_back(list.substr(start, end - start));
    const size_t files = paths.size() / 2;
    const long failAt = EnvNumber("QM_STANDIN_FAIL_AT", 0);
    const long stopAt = EnvNumber("QM_STANDIN_STOP_AT", 0);
    const long waitAfter = EnvNumber("QM_STANDIN_WAIT_AFTER", 0);

    std::fprintf(stderr, "Batch: %zu files, 0 bytes\n", files);
    std::this_thread::sleep_for(std::chrono::milliseconds(EnvNumber("QM_STANDIN_SLEEP_MS", 0)));
    size_t done = 0;
    for (size_t i = 1; i <= files; ++i) {
        std::fprintf(stderr, "Batch: %zu/%zu start %s\n", i, files, paths[2 * i - 2].c_str());
        if (static_cast<long>(i) == stopAt)
            return 1;
        if (static_cast<long>(i) == failAt) {
            std::fprintf(stderr, "Batch: %zu/%zu failed: stand-in refuses this file\n", i, files);
            continue;
        }
        std::ofstream(paths[2 * i - 1], std::ios::binary) << "stand-in output";
        std::fprintf(stderr, "Batch: %zu/%zu done\n", i, files);
        ++done;
        if (static_cast<long>(i) == waitAfter)
            std::this_thread::sleep_for(std::chrono::minutes(1));
    }
    std::fprintf(stderr, "Batch: finished: %zu done, %zu failed\n", done, files - done);
    return done == files ? 0 : 1;
}
