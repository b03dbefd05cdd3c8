#pragma once

#include <QString>

#include <cstdint>

#include "i18n/LocaleText.h"

// "1:23", or "1:02:03" from an hour on: the time left of a job, and where
// the sound is, read as the list's lengths do.
inline QString DurationText(int64_t seconds)
{
    return TimeText(seconds);
}
