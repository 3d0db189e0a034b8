/*
 * Tests the log through CLogCapture: formatting, nested captures, the minimum level and the
 * cutting of long lines.
 */
#include "core/CLogCapture.h"
#include "core/Log.h"

#include <gtest/gtest.h>

#include <string>

TEST(Log, CaptureReceivesFormattedLinesAndRestoresThePreviousSink)
{
    CLogCapture outer;
    {
        CLogCapture inner;
        ZV_LOG_ERROR("json", "bad byte %d at %s", 7, "offset");
        ASSERT_EQ(inner.Count(), 1u);
        auto lines = inner.Lines();
        EXPECT_EQ(lines[0].level, Log::ELevel::Error);
        EXPECT_EQ(lines[0].channel, "json");
        EXPECT_EQ(lines[0].message, "bad byte 7 at offset");
    }
    ZV_LOG_WARNING("xml", "after");
    EXPECT_TRUE(outer.Contains("after"));
    // The inner capture is gone, so the outer one receives again; a count of 1 shows that the
    // "json" line reached only the inner one.
    EXPECT_EQ(outer.Count(), 1u);
}

TEST(Log, LinesBelowTheMinimumAreDroppedAndLongLinesAreCut)
{
    CLogCapture capture;
    // This is Debug, set by the capture, so restoring it lets the later lines through.
    Log::ELevel old = Log::GetMinimumLevel();
    Log::SetMinimumLevel(Log::ELevel::Warning);
    ZV_LOG_INFO("a", "dropped");
    ZV_LOG_WARNING("a", "kept");
    Log::SetMinimumLevel(old);
    ASSERT_EQ(capture.Count(), 1u);

    std::string huge(10000, 'x');
    ZV_LOG_ERROR("a", "%s", huge.c_str());
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // 4092 characters of the text plus three dots.
    EXPECT_EQ(lines[1].message.size(), 4095u);
    EXPECT_EQ(lines[1].message.substr(4092), "...");
}
