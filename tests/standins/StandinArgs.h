#pragma once

// Small helpers shared by the stand-in codec programs of the tests.

#include <cstdlib>
#include <cstring>
#include <string>

// The value after option in argv, or "" when the option is missing.
inline std::string OptionValue(int argc, char **argv, const char *option)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return argv[i + 1];
    return {};
}

// A whole number from the environment, or fallback when it is unset.
inline long EnvNumber(const char *name, long fallback)
{
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}
