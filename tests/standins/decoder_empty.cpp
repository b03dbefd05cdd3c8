// A decoder that leaves a zero-byte WAV: aaccodec2.dll -o <wav> <input>.

#include "StandinArgs.h"

#include <cstdio>

int main(int argc, char **argv)
{
    const std::string wav = OptionValue(argc, argv, "-o");
    if (wav.empty())
        return 2;
    FILE *out = std::fopen(wav.c_str(), "wb");
    return out != nullptr && std::fclose(out) == 0 ? 0 : 1;
}
