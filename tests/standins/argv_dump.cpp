// Records how it was started, for the tests of process creation:
// QM_ARGV_DUMP names a file that receives argv[1..], each followed by a NUL;
// QM_FD_DUMP names a file that receives one line "<fd> <fifo|other> <inode>"
// for every descriptor the program was started with.

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<int> OpenDescriptors()
{
    std::vector<int> fds;
    DIR *dir = opendir("/proc/self/fd");
    if (dir == nullptr)
        return fds;
    const int own = dirfd(dir);
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const int fd = std::atoi(entry->d_name);
        if (fd != own)
            fds.push_back(fd);
    }
    closedir(dir);
    return fds;
}

bool DumpDescriptors(const char *path, const std::vector<int> &fds)
{
    FILE *out = std::fopen(path, "w");
    if (out == nullptr)
        return false;
    for (const int fd : fds) {
        struct stat info {};
        const bool known = fstat(fd, &info) == 0;
        std::fprintf(out, "%d %s %llu\n", fd, known && S_ISFIFO(info.st_mode) ? "fifo" : "other",
                     known ? static_cast<unsigned long long>(info.st_ino) : 0ULL);
    }
    return std::fclose(out) == 0;
}

bool DumpArguments(const char *path, int argc, char **argv)
{
    FILE *out = std::fopen(path, "wb");
    if (out == nullptr)
        return false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        std::fwrite(argument.c_str(), 1, argument.size() + 1, out);
    }
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    // Taken first, before this program opens anything of its own.
    const std::vector<int> fds = OpenDescriptors();
    if (const char *path = std::getenv("QM_FD_DUMP"); path != nullptr && !DumpDescriptors(path, fds))
        return 1;
    if (const char *path = std::getenv("QM_ARGV_DUMP"); path != nullptr && !DumpArguments(path, argc, argv))
        return 1;
    return 0;
}
