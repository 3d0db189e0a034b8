#include "TouchScript.h"

#include "Ostrel/Widgets/Scroller.h"

#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CTimer.h"

#include <gtest/gtest.h>

using Ostrel::CScrollable;
using Ostrel::SRect;

namespace
{
// A view of 100 by 100 over content of the given height, threshold 10.
struct SScroll
{
    explicit SScroll(float contentHeight = 300.0f)
        : scrollable(SRect(0, 0, 100, 100), SRect(0, 0, 100, contentHeight), 10.0f)
    {
    }

    bool Touch(int phase, float x, float y) { return scrollable.OnTouch(finger.Next(phase, x, y)); }
    bool Began(float x, float y) { return Touch(CAppTouch::EPhase_Began, x, y); }
    bool Moved(float x, float y) { return Touch(CAppTouch::EPhase_Moved, x, y); }
    bool Ended() { return Touch(CAppTouch::EPhase_Ended, finger.Last().x, finger.Last().y); }
    bool Frame(float seconds = 0.016f)
    {
        CTimer timer;
        timer.delta = seconds;
        return scrollable.Update(timer);
    }
    float Offset() const { return scrollable.GetScrollOffset().y; }

    CScrollable scrollable;
    CTouchScript finger;
};
} // namespace

TEST(OstrelScroller, ATapNeverCountsAsScrollingAndADragCountsFromBeyondTheThreshold)
{
    // Within the threshold the content follows, but the release still lets the tap through.
    SScroll tap;
    EXPECT_FALSE(tap.Began(50, 50));
    EXPECT_TRUE(tap.Moved(50, 45));
    EXPECT_FLOAT_EQ(tap.Offset(), -5.0f);
    EXPECT_TRUE(tap.Moved(50, 40)); // exactly the threshold: not beyond it
    EXPECT_FALSE(tap.Ended());

    SScroll drag;
    EXPECT_FALSE(drag.Began(50, 50));
    EXPECT_TRUE(drag.Moved(50, 39)); // the first move beyond the threshold moves nothing
    EXPECT_FLOAT_EQ(drag.Offset(), 0.0f);
    EXPECT_TRUE(drag.Moved(50, 29));
    EXPECT_FLOAT_EQ(drag.Offset(), -10.0f);
    EXPECT_TRUE(drag.Frame()); // dragging content that can scroll
    EXPECT_TRUE(drag.Ended());
    EXPECT_FALSE(drag.Frame());

    // A touch that never moves is false on began and on ended.
    SScroll still;
    EXPECT_FALSE(still.Began(10, 10));
    EXPECT_FALSE(still.Ended());
}

TEST(OstrelScroller, PullingPastTheStartShowsHalfTheWayAndEasesBack)
{
    SScroll pull;
    pull.Began(50, 10);
    pull.Moved(50, 21); // beyond the threshold
    for (int i = 0; i < 10; ++i)
    {
        pull.Moved(50, 31.0f + 10.0f * static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(pull.scrollable.GetScroller().target.y, 100.0f);
    EXPECT_FLOAT_EQ(pull.Offset(), 50.0f);
    pull.Ended();
    for (int i = 0; i < 120; ++i)
    {
        pull.Frame();
    }
    EXPECT_NEAR(pull.Offset(), 0.0f, 0.01f);

    // Past the end the same: -range + half the overshoot.
    SScroll push;
    push.Began(50, 90);
    push.Moved(50, 79);
    push.Moved(50, 79 - 240); // 240 up over a range of 200
    EXPECT_FLOAT_EQ(push.Offset(), -200.0f + (-240.0f + 200.0f) / 2.0f);
}

TEST(OstrelScroller, AReleaseFlingsOnBy200MillisecondsOfTheDragSpeed)
{
    SScroll fling;
    fling.Began(50, 90);
    fling.Moved(50, 79);
    float y = 79;
    for (int i = 0; i < 20; ++i)
    {
        y -= 2.0f;
        fling.Moved(50, y);
        fling.Frame(0.016f);
    }
    const Ostrel::CScroller& scroller = fling.scrollable.GetScroller();
    EXPECT_NEAR(scroller.velocity.y, -2.0f / 16.0f, 1e-4f); // the running average of 2 units per 16 ms
    const float offset = scroller.offset.y;
    const float velocity = scroller.velocity.y;
    fling.Ended();
    EXPECT_FLOAT_EQ(scroller.target.y, offset + velocity * 200.0f);
    for (int i = 0; i < 200; ++i)
    {
        fling.Frame();
    }
    EXPECT_NEAR(fling.Offset(), offset + velocity * 200.0f, 0.01f);

    // A frame shorter than a millisecond leaves the average alone.
    SScroll quick;
    quick.Began(50, 90);
    quick.Moved(50, 79);
    quick.Moved(50, 69);
    quick.Frame(0.0005f);
    EXPECT_FLOAT_EQ(quick.scrollable.GetScroller().velocity.y, 0.0f);
    quick.Frame(0.010f); // the kept movement counts in the next frame
    EXPECT_FLOAT_EQ(quick.scrollable.GetScroller().velocity.y, (-10.0f / 10.0f) * 0.5f);
}

TEST(OstrelScroller, ContentShorterThanTheViewNeverMovesByTouch)
{
    SScroll shortContent(50.0f);
    shortContent.Began(50, 50);
    shortContent.Moved(50, 20);
    EXPECT_TRUE(shortContent.Moved(50, 10)); // taken, but nothing moves
    EXPECT_FLOAT_EQ(shortContent.Offset(), 0.0f);
    EXPECT_FALSE(shortContent.Frame());
    shortContent.Ended();
    shortContent.Frame();
    EXPECT_FLOAT_EQ(shortContent.Offset(), 0.0f);
    EXPECT_FLOAT_EQ(shortContent.scrollable.GetScroller().target.y, 0.0f);
}

TEST(OstrelScroller, NeedsScrollingOnlyForAWholeUnitOfOverflow)
{
    EXPECT_FALSE(SScroll(100.9f).scrollable.NeedsScrolling());
    EXPECT_TRUE(SScroll(101.0f).scrollable.NeedsScrolling());
    EXPECT_FALSE(SScroll(100.0f).scrollable.NeedsScrolling());
}

TEST(OstrelScroller, ATouchBegunOutsideTheViewIsIgnoredEvenOnceInside)
{
    SScroll outside;
    EXPECT_FALSE(outside.Began(50, 150));
    EXPECT_FALSE(outside.Moved(50, 50));
    EXPECT_FALSE(outside.Moved(50, 20));
    EXPECT_FALSE(outside.Ended());
    EXPECT_FLOAT_EQ(outside.Offset(), 0.0f);
    EXPECT_FALSE(outside.scrollable.IsScrolling());
}

TEST(OstrelScroller, ARollBackStopsAtATouch)
{
    SScroll roll;
    roll.Began(50, 90);
    roll.Moved(50, 79);
    roll.Moved(50, -21); // 100 up
    roll.Ended();
    for (int i = 0; i < 100; ++i)
    {
        roll.Frame();
    }
    EXPECT_NEAR(roll.Offset(), -100.0f, 0.01f);

    roll.scrollable.ResetScrolling();
    for (int i = 0; i < 5; ++i)
    {
        roll.Frame();
    }
    const float halfway = roll.Offset();
    EXPECT_GT(halfway, -100.0f);
    EXPECT_LT(halfway, -10.0f);
    // A tap stops the roll-back: the content stays where it was.
    roll.Began(50, 50);
    roll.Ended();
    for (int i = 0; i < 100; ++i)
    {
        roll.Frame();
    }
    EXPECT_NEAR(roll.Offset(), halfway, 1.0f);

    // Left alone, the roll-back reaches the start.
    roll.scrollable.ResetScrolling();
    for (int i = 0; i < 200; ++i)
    {
        roll.Frame();
    }
    EXPECT_NEAR(roll.Offset(), 0.0f, 0.001f);
}

TEST(OstrelScroller, ATimedScrollEasesOutAndOneOfNoDurationJumps)
{
    SScroll timed;
    timed.scrollable.SetScrollTarget(0, -80, 0.5f);
    timed.Frame(0.25f);
    EXPECT_NEAR(timed.Offset(), -80.0f * 0.875f, 1e-3f); // 1 - (1 - 1/2)^3
    timed.Frame(0.25f);
    EXPECT_FLOAT_EQ(timed.Offset(), -80.0f);
    timed.Frame(0.016f);
    EXPECT_FLOAT_EQ(timed.Offset(), -80.0f); // the clamp keeps it: -80 is inside the range

    SScroll jump;
    jump.scrollable.SetScrollTarget(0, -50, 0.0f);
    jump.Frame(0.016f);
    EXPECT_FLOAT_EQ(jump.Offset(), -50.0f);

    // Locked, touches scroll nothing and only the timed scroll moves the content.
    SScroll locked;
    locked.scrollable.LockScrollToScrollTarget(true);
    locked.Began(50, 50);
    locked.Moved(50, 39);
    EXPECT_FALSE(locked.Moved(50, 9)); // a locked scroller takes no drag
    EXPECT_FLOAT_EQ(locked.Offset(), 0.0f);
    locked.scrollable.SetScrollTarget(0, -30, 0.1f);
    locked.Frame(0.2f);
    EXPECT_FLOAT_EQ(locked.Offset(), -30.0f);
    locked.scrollable.ResetScrolling();
    EXPECT_TRUE(locked.Frame()); // rolling back while locked
}

TEST(OstrelScroller, ClipCameraAndObjectScissorsTheLayoutRectangleInWindowPixels)
{
    CSceneCamera camera;
    camera.SetLayerMask(2);
    CSceneObject object;
    Ostrel::ClipCameraAndObject(SRect(0, 100, 640, 900), &object, &camera, Math::CVector2i(640, 960),
                                Math::CVector2i(1280, 1920));
    const CScissorData& scissor = camera.GetScissor();
    EXPECT_TRUE(scissor.mEnabled);
    EXPECT_EQ(scissor.mLeft, 0);
    EXPECT_EQ(scissor.mBottom, 120);
    EXPECT_EQ(scissor.mRight, 1280);
    EXPECT_EQ(scissor.mTop, 1720);
    EXPECT_EQ(object.GetLayerFlags(), 2);
    EXPECT_EQ(camera.GetViewport().mWidth, 1280);
    EXPECT_EQ(camera.GetViewport().mHeight, 1920);
}
