#pragma once

#include <QString>

#include <cstdint>

// "1:23", or "1:02:03" from an hour on. A pure helper that any area may
// use for a time it shows; the window's own time texts read the same.
inline QString ClockText(int64_t seconds)
{
    constexpr int64_t SecondsPerMinute = 60;
    constexpr int64_t SecondsPerHour = 60 * 60;
    const auto pad = [](int64_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (seconds >= SecondsPerHour)
        return QStringLiteral("%1:%2:%3").arg(seconds / SecondsPerHour)
            .arg(pad(seconds % SecondsPerHour / SecondsPerMinute), pad(seconds % SecondsPerMinute));
    return QStringLiteral("%1:%2").arg(seconds / SecondsPerMinute).arg(pad(seconds % SecondsPerMinute));
}

// The Length column. Seconds are cut, not rounded, so that a file never
// shows longer than it plays. A length of 0 (not known) shows nothing.
inline QString LengthText(uint32_t milliseconds)
{
    constexpr uint32_t MsPerSecond = 1000;
    return milliseconds == 0 ? QString() : ClockText(milliseconds / MsPerSecond);
}
