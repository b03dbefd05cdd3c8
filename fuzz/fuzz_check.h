// What the fuzz targets share: a property that must hold, and a scratch
// folder of the process's own for targets that go through files.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Stops the run with a message when a property does not hold; libFuzzer then
// saves the input that broke it.
#define FUZZ_CHECK(condition, what)                                                            \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, what);    \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// A folder made once per process, in memory where the system has a place for
// it, so that targets writing files are not slowed by the disk.
const std::string &fuzz_scratch_dir();
