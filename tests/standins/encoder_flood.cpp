// An encoder that floods standard error with progress lines, far more than a
// pipe holds, then writes a small output: aaccodec3.dll -i <in> -y <out>.

#include "StandinArgs.h"

#include <cstdio>

namespace {

constexpr long FloodBytes = 200 * 1024;

}  // namespace

int main(int argc, char **argv)
{
    const std::string output = OptionValue(argc, argv, "-y");
    if (output.empty() || OptionValue(argc, argv, "-i").empty())
        return 2;
    long written = 0;
    for (long kb = 1; written < FloodBytes; ++kb) {
        const int n = std::fprintf(stderr, "size=%8ldkB time=00:00:0%ld.00 bitrate= 128.0kbits/s speed=99.9x\n",
                                   kb, kb % 10);
        if (n < 0)
            return 1;
        written += n;
    }
    FILE *out = std::fopen(output.c_str(), "wb");
    if (out == nullptr)
        return 1;
    const bool ok = std::fputs("encoded\n", out) >= 0;
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
