/*
 * Checks that the URL handler works as a first-in, first-out queue that owns its strings, with
 * peek and pop reporting an empty queue by null and false.
 */
#include "Framework/OpenUrlHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(OpenUrlHandlerTest, QueuesCopiesOldestFirstAndIgnoresNull)
{
    Morvane::COpenUrlHandler handler;
    EXPECT_EQ(handler.PeekUrl(), nullptr);
    EXPECT_FALSE(handler.PopUrl());

    std::string first = "app://one";
    handler.OnOpenUrl(first.c_str());
    first = "changed"; // the queue keeps its own copy
    handler.OnOpenUrl(nullptr);
    for (int i = 0; i < 40; ++i) // past the first growth steps
    {
        handler.OnOpenUrl(("app://" + std::to_string(i)).c_str());
    }
    // One URL from before the loop and 40 from it; the null call added nothing.
    EXPECT_EQ(handler.GetQueuedCount(), 41);
    EXPECT_STREQ(handler.PeekUrl(), "app://one");
    EXPECT_TRUE(handler.PopUrl());
    for (int i = 0; i < 40; ++i)
    {
        ASSERT_STREQ(handler.PeekUrl(), ("app://" + std::to_string(i)).c_str());
        EXPECT_TRUE(handler.PopUrl());
    }
    EXPECT_EQ(handler.PeekUrl(), nullptr);
    EXPECT_FALSE(handler.PopUrl());
    EXPECT_EQ(handler.GetQueuedCount(), 0);
}
} // namespace
