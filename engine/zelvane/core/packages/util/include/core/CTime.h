#pragma once

class CString;

// The clocks of the engine. GetSecs and GetMs run on a monotonic clock started by Init, so frame
// deltas never jump when the device's time is changed; GetSecsSince1970 reads the wall clock.
class CTime
{
public:
    // Starts the monotonic clock at zero; called once, before any other clock call.
    static void Init();
    // Seconds since Init.
    static double GetSecs();
    // Milliseconds since Init, truncated.
    static long long GetMs();
    // Wall-clock time in whole seconds since 1970-01-01 UTC.
    static long long GetSecsSince1970();
    // The local zone's offset from GMT as "GMT+05:30" or "GMT-03:30" (also "GMT-00:30": the sign is
    // kept when the offset is less than an hour). Returns true.
    static bool GetTimeZone(CString& out);
};
