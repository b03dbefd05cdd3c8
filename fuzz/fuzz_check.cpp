/*
 * Makes the scratch folder on the first call and returns the same path after that, preferring
 * shared memory to TMPDIR and /tmp.
 */
#include "fuzz/fuzz_check.h"

#include <unistd.h>

#include <filesystem>

const std::string &fuzz_scratch_dir()
{
    static const std::string dir = [] {
        const char *base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : nullptr;
        if (!base)
            base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
        std::string pattern = std::string(base) + "/qm-fuzz-XXXXXX";
        FUZZ_CHECK(mkdtemp(pattern.data()), "can't make a scratch folder");
        // Removed at exit; a crash leaves it for the person to look at.
        static struct Remover {
            std::string path;
            ~Remover()
            {
                // With an error_code, file errors are reported rather than thrown; an exception
                // leaving this destructor would end the program.
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        } remover { pattern };
        return pattern;
    }();
    return dir;
}
