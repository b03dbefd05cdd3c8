#pragma once

#include <QString>

#include <cstdint>

// "1:23", or "1:02:03" from an hour on: the time left of a job, and where
// the sound is.
inline QString DurationText(int64_t seconds)
{
    constexpr int64_t SecondsPerMinute = 60;
    constexpr int64_t SecondsPerHour = 60 * 60;
    const auto pad = [](int64_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (seconds >= SecondsPerHour)
        return QStringLiteral("%1:%2:%3").arg(seconds / SecondsPerHour)
            .arg(pad(seconds % SecondsPerHour / SecondsPerMinute), pad(seconds % SecondsPerMinute));
    return QStringLiteral("%1:%2").arg(seconds / SecondsPerMinute).arg(pad(seconds % SecondsPerMinute));
}
