#include "core/CFrameChanges.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using SRect = CFrameChanges::SRect;

SRect Box(int left, int bottom, int right, int top)
{
    SRect rect;
    rect.left = left;
    rect.bottom = bottom;
    rect.right = right;
    rect.top = top;
    return rect;
}
} // namespace

// The area found between two frames, each a list of (fingerprint, rectangle) notes.
TEST(FrameChanges, TheChangedAreaHoldsEveryNoteThatDiffersInBothFrames)
{
    struct SCase
    {
        const char* what;
        std::vector<CFrameChanges::SNote> before;
        std::vector<CFrameChanges::SNote> now;
        SRect expected;
    };
    const SRect empty;
    const std::vector<SCase> cases = {
        {"the same notes",
         {{1, Box(0, 0, 10, 10)}, {2, SRect::Whole()}},
         {{1, Box(0, 0, 10, 10)}, {2, SRect::Whole()}},
         empty},
        {"a note moved",
         {{1, Box(0, 0, 10, 10)}, {2, Box(50, 50, 60, 60)}},
         {{1, Box(0, 0, 10, 10)}, {2, Box(70, 50, 80, 60)}},
         Box(50, 50, 80, 60)},
        {"a note drew something else in place",
         {{1, Box(0, 0, 10, 10)}, {2, Box(20, 20, 30, 30)}},
         {{1, Box(0, 0, 10, 10)}, {3, Box(20, 20, 30, 30)}},
         Box(20, 20, 30, 30)},
        {"a note came and one went",
         {{1, Box(0, 0, 10, 10)}},
         {{2, Box(5, 5, 8, 8)}, {1, Box(0, 0, 10, 10)}},
         Box(0, 0, 10, 10)},
        {"a note at the end came",
         {{1, Box(0, 0, 10, 10)}},
         {{1, Box(0, 0, 10, 10)}, {2, Box(40, 40, 45, 45)}},
         Box(40, 40, 45, 45)},
        {"a note at the end went",
         {{1, Box(0, 0, 10, 10)}, {2, Box(40, 40, 45, 45)}},
         {{1, Box(0, 0, 10, 10)}},
         Box(40, 40, 45, 45)},
        {"an off-screen note changed",
         {{1, Box(0, 0, 10, 10)}, {2, empty}},
         {{1, Box(0, 0, 10, 10)}, {3, empty}},
         empty},
        {"a note of unknown reach changed",
         {{1, Box(0, 0, 10, 10)}, {2, SRect::Whole()}},
         {{1, Box(0, 0, 10, 10)}, {3, SRect::Whole()}},
         SRect::Whole()},
    };
    for (const SCase& c : cases)
    {
        CFrameChanges changes;
        changes.Begin();
        for (const auto& note : c.before)
        {
            changes.Add(note.fingerprint, note.rect);
        }
        EXPECT_TRUE(changes.End(false).whole) << c.what << ": the first frame is drawn whole";
        changes.Begin();
        for (const auto& note : c.now)
        {
            changes.Add(note.fingerprint, note.rect);
        }
        const SRect got = changes.End(false);
        EXPECT_EQ(got.whole, c.expected.whole) << c.what;
        EXPECT_EQ(got.IsEmpty(), c.expected.IsEmpty()) << c.what;
        if (!got.whole && !got.IsEmpty())
        {
            EXPECT_EQ(got.left, c.expected.left) << c.what;
            EXPECT_EQ(got.bottom, c.expected.bottom) << c.what;
            EXPECT_EQ(got.right, c.expected.right) << c.what;
            EXPECT_EQ(got.top, c.expected.top) << c.what;
        }
        // A frame buffer that may hold something else is drawn whole even when nothing changed.
        changes.Begin();
        for (const auto& note : c.now)
        {
            changes.Add(note.fingerprint, note.rect);
        }
        EXPECT_TRUE(changes.End(true).whole) << c.what;
    }
}
