#pragma once

class CString;

// The platform half of CTime: the host's monotonic clock, wall clock and time zone.
class CTimePlatform
{
public:
    static void Init();
    static double GetSecs();
    static long long GetMs();
    static long long GetSecsSince1970();
    static bool GetTimeZone(CString& out);

    // Writes the text of a zone offset given in seconds east of GMT (see CTime::GetTimeZone).
    static void FormatTimeZone(long offsetSeconds, CString& out);

private:
    // The monotonic clock's reading at Init, in seconds.
    static double sStartTime;
};
