/*
 * Reads the POSIX clocks for CTime. Seconds and milliseconds come from the monotonic clock
 * relative to sStartTime, so Init should run before they are read; the time since 1970 comes from
 * the wall clock. The time zone is written as a GMT offset.
 */
#include "core/CTimePlatform.h"

#include "core/CString.h"

#include <cstdio>
#include <ctime>

double CTimePlatform::sStartTime = 0.0;

namespace
{
struct SMonotonic
{
    long long secs;
    long nanos;
};

// Setting the wall clock does not move this one, so measured intervals stay true.
SMonotonic ReadMonotonic()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return {static_cast<long long>(now.tv_sec), now.tv_nsec};
}
} // namespace

void CTimePlatform::Init()
{
    SMonotonic now = ReadMonotonic();
    sStartTime = static_cast<double>(now.secs) + static_cast<double>(now.nanos) * 1e-9;
}

double CTimePlatform::GetSecs()
{
    SMonotonic now = ReadMonotonic();
    return static_cast<double>(now.secs) + static_cast<double>(now.nanos) * 1e-9 - sStartTime;
}

long long CTimePlatform::GetMs()
{
    // The cast drops the fraction: 1.2345 s gives 1234.
    return static_cast<long long>(GetSecs() * 1000.0);
}

long long CTimePlatform::GetSecsSince1970()
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec);
}

bool CTimePlatform::GetTimeZone(CString& out)
{
    // tzset picks up a zone changed since the last call.
    tzset();
    time_t now = time(nullptr);
    tm local = {};
    // tm_gmtoff is in seconds east of UTC; if the conversion fails, 0 gives GMT+00:00.
    long offset = localtime_r(&now, &local) != nullptr ? local.tm_gmtoff : 0;
    FormatTimeZone(offset, out);
    return true;
}

void CTimePlatform::FormatTimeZone(long offsetSeconds, CString& out)
{
    // Hours and minutes of the magnitude, with the sign written apart so that offsets between
    // -1 h and 0 keep their minus sign.
    long magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    char text[32];
    // 19800 gives GMT+05:30 and -1800 gives GMT-00:30.
    int written = std::snprintf(text, sizeof(text), "GMT%c%02ld:%02ld", offsetSeconds < 0 ? '-' : '+',
                                magnitude / 3600, (magnitude / 60) % 60);
    if (written < 0 || written >= static_cast<int>(sizeof(text)))
    {
        text[0] = 0;
    }
    out.Set(text);
}
