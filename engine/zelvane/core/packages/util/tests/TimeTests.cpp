/*
 * Covers a timeout driven by Update steps, the process clock and the text form of time zones. A
 * timeout counts only while started; reaching its duration calls the listener, stops it and clears
 * the count. The clock is initialised before it is read, and the local zone test changes the TZ
 * variable and puts it back.
 */
#include "core/CString.h"
#include "core/CTime.h"
#include "core/CTimeOut.h"
#include "core/CTimePlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
// Counts the calls and, when mTimeOut is set, tries to restart the timeout from inside its own
// callback.
struct SCountingListener : ITimeOutListener
{
    void OnTimeOut() override
    {
        ++mFired;
        if (mTimeOut != nullptr)
        {
            mTimeOut->Start(); // undone by the timeout itself
        }
    }
    int mFired = 0;
    CTimeOut* mTimeOut = nullptr;
};
} // namespace

TEST(CTimeOutTest, FiresOnceWhenTheDurationIsReached)
{
    SCountingListener listener;
    CTimeOut timeOut(1.0f, &listener);
    EXPECT_FALSE(timeOut.Update(5.0f)) << "not started";
    EXPECT_EQ(listener.mFired, 0);

    timeOut.Start();
    // True means still running. The steps add up to 0.4, 0.8 and 1.2, so the third passes 1.0 and
    // fires.
    EXPECT_TRUE(timeOut.Update(0.4f));
    EXPECT_TRUE(timeOut.Update(0.4f));
    EXPECT_FALSE(timeOut.Update(0.4f));
    EXPECT_EQ(listener.mFired, 1);
    EXPECT_FALSE(timeOut.IsRunning());
    EXPECT_FALSE(timeOut.Update(0.4f));
    EXPECT_EQ(listener.mFired, 1);
}

TEST(CTimeOutTest, StopClearsTheCountButStartKeepsIt)
{
    SCountingListener listener;
    CTimeOut timeOut(1.0f, &listener);
    timeOut.Start();
    timeOut.Update(0.4f);
    timeOut.Update(0.4f);
    timeOut.Stop();
    timeOut.Start();
    // Had Stop kept the 0.8 from before, this first step would already fire.
    EXPECT_TRUE(timeOut.Update(0.4f));
    EXPECT_TRUE(timeOut.Update(0.4f));
    EXPECT_FALSE(timeOut.Update(0.4f));
    EXPECT_EQ(listener.mFired, 1);

    // Start while running (a pause without Stop) resumes from the time already counted.
    timeOut.Start();
    timeOut.Update(0.6f);
    timeOut.Start();
    EXPECT_FALSE(timeOut.Update(0.4f));
    EXPECT_EQ(listener.mFired, 2);
}

TEST(CTimeOutTest, StartFromTheListenerIsUndone)
{
    SCountingListener listener;
    CTimeOut timeOut(0.5f, &listener);
    listener.mTimeOut = &timeOut;
    timeOut.Start();
    // A step that lands exactly on the duration fires.
    EXPECT_FALSE(timeOut.Update(0.5f));
    EXPECT_FALSE(timeOut.IsRunning());
    EXPECT_EQ(timeOut.GetElapsed(), 0.0f);

    CTimeOut silent(0.1f, nullptr); // no listener: fires quietly
    silent.Start();
    EXPECT_FALSE(silent.Update(1.0f));
}

TEST(CTimeTest, MonotonicClockStartsAtInit)
{
    CTime::Init();
    double start = CTime::GetSecs();
    EXPECT_GE(start, 0.0);
    EXPECT_LT(start, 1.0);
    timespec pause = {0, 20 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    double later = CTime::GetSecs();
    long long ms = CTime::GetMs();
    // The limits sit one millisecond under the 20 ms pause to leave room for rounding.
    EXPECT_GE(later - start, 0.019);
    EXPECT_GE(ms, 19);
    // The seconds are read after ms was taken, so they cannot be behind it.
    EXPECT_LE(ms, static_cast<long long>(CTime::GetSecs() * 1000.0));

    long long wall = CTime::GetSecsSince1970();
    long long expected = static_cast<long long>(std::time(nullptr));
    // The two clocks may be read on either side of a second boundary.
    EXPECT_LE(std::llabs(wall - expected), 1);
}

TEST(CTimeTest, FormatsZoneOffsets)
{
    struct
    {
        long offset;
        const char* text;
    } cases[] = {
        {0, "GMT+00:00"},
        {5 * 3600 + 30 * 60, "GMT+05:30"},
        {-(3 * 3600 + 30 * 60), "GMT-03:30"},
        {-30 * 60, "GMT-00:30"},
        {-3600, "GMT-01:00"},
        {14 * 3600, "GMT+14:00"},
        {-(9 * 3600 + 59), "GMT-09:00"}, // seconds below a minute are dropped
    };
    for (const auto& c : cases)
    {
        CString out;
        CTimePlatform::FormatTimeZone(c.offset, out);
        EXPECT_STREQ(out.mText, c.text) << "offset " << c.offset;
    }
}

TEST(CTimeTest, ReadsTheLocalZone)
{
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv; later saved is only compared
    // with null.
    std::string previous = saved != nullptr ? saved : "";

    // POSIX zone strings count west of GMT as positive.
    struct
    {
        const char* tz;
        const char* text;
    } cases[] = {
        {"XST-5:30", "GMT+05:30"}, {"XST3:30", "GMT-03:30"}, {"XST0:30", "GMT-00:30"}, {"UTC0", "GMT+00:00"}};
    for (const auto& c : cases)
    {
        setenv("TZ", c.tz, 1);
        CString out;
        // EXPECT lets the test continue after a mismatch, so TZ is still restored below.
        EXPECT_TRUE(CTime::GetTimeZone(out));
        EXPECT_STREQ(out.mText, c.text) << "TZ=" << c.tz;
    }

    if (saved != nullptr)
    {
        setenv("TZ", previous.c_str(), 1);
    }
    else
    {
        // A variable that was unset must be removed, because an empty TZ means UTC rather than the
        // system's zone.
        unsetenv("TZ");
    }
    // Makes the C library take up the restored zone at once.
    tzset();
}
