// The scroll boundaries, the zoom data's finger slots and the double-tap detector.
#include "scenes/QXMapScroller/ScrollBoundaries.h"
#include "scenes/QXMapScroller/ZoomData.h"

#include <gtest/gtest.h>

using Engine::Input::TouchData;

namespace
{
// A map 1000 wide with hard limits x [0, 1000], y [0, 2000] and 10 % bands (100 units).
SScrollBoundaries Bounds(float elasticity = 10.0f)
{
    SScrollBoundaries b;
    b.elasticityX = b.elasticityY = elasticity;
    b.mapWidth = 1000.0f;
    b.mapHeight = 2000.0f;
    b.hardMinX = 0.0f;
    b.hardMaxX = 1000.0f;
    b.hardMinY = 0.0f;
    b.hardMaxY = 2000.0f;
    b.SetLimitsToBounceInside();
    return b;
}

TEST(ScrollBoundaries, ApplyClampsEachAxisWithTheLimitsItsFlagChooses)
{
    const SScrollBoundaries b = Bounds();
    struct SCase
    {
        int fx, fy;
        float x, y;
    } cases[] = {{0, 0, 100.0f, 100.0f}, {1, 0, -50.0f, 100.0f}, {0, 1, 100.0f, -50.0f}, {1, 1, -50.0f, -50.0f}};
    for (const SCase& c : cases)
    {
        Math::CVector2f p(-500.0f, -500.0f);
        b.Apply(p, Math::CVector2i(c.fx, c.fy));
        EXPECT_FLOAT_EQ(p.x, c.fx ? 0.0f : 100.0f) << c.fx << c.fy;
        EXPECT_FLOAT_EQ(p.y, c.fy ? 0.0f : 100.0f) << c.fx << c.fy;
        Math::CVector2f q(5000.0f, 5000.0f);
        b.Apply(q, Math::CVector2i(c.fx, c.fy));
        EXPECT_FLOAT_EQ(q.x, c.fx ? 1000.0f : 900.0f);
        EXPECT_FLOAT_EQ(q.y, c.fy ? 2000.0f : 1900.0f);
    }
}

TEST(ScrollBoundaries, TensionIsZeroOnARestLimitAndOneOnAHardLimit)
{
    const SScrollBoundaries b = Bounds();
    struct SCase
    {
        Math::CVector2f p;
        float tx, ty;
    } cases[] = {{{100.0f, 100.0f}, 0.0f, 0.0f},    {{900.0f, 1900.0f}, 0.0f, 0.0f}, {{0.0f, 0.0f}, 1.0f, 1.0f},
                 {{1000.0f, 2000.0f}, -1.0f, -1.0f}, {{50.0f, 1950.0f}, 0.5f, -0.5f}, {{500.0f, 1000.0f}, 0.0f, 0.0f}};
    for (const SCase& c : cases)
    {
        const Math::CVector2f t = b.GetSpringTension(c.p);
        EXPECT_FLOAT_EQ(t.x, c.tx) << c.p.x;
        EXPECT_FLOAT_EQ(t.y, c.ty) << c.p.y;
    }
}

TEST(ScrollBoundaries, ABandOfWidthZeroGivesNoTensionAndANarrowRangeRestsCentred)
{
    const SScrollBoundaries flat = Bounds(0.0f);
    EXPECT_FLOAT_EQ(flat.restMinX, 0.0f);
    EXPECT_FLOAT_EQ(flat.restMaxX, 1000.0f);
    const Math::CVector2f t = flat.GetSpringTension(Math::CVector2f(-300.0f, 4000.0f));
    EXPECT_EQ(t.x, 0.0f);
    EXPECT_EQ(t.y, 0.0f);

    SScrollBoundaries narrow = Bounds();
    narrow.hardMinX = 400.0f;
    narrow.hardMaxX = 550.0f; // narrower than two bands of 100
    narrow.SetLimitsToBounceInside();
    EXPECT_FLOAT_EQ(narrow.restMinX, 475.0f);
    EXPECT_FLOAT_EQ(narrow.restMaxX, 475.0f);

    // An external limit below the hard maximum lowers the hard minimum y; one above it leaves two bands.
    SScrollBoundaries limited = Bounds();
    limited.SetExternalLimit(1500.0f);
    EXPECT_FLOAT_EQ(limited.hardMinY, 1500.0f);
    EXPECT_FLOAT_EQ(limited.restMinY, 1600.0f);
    limited.SetExternalLimit(2500.0f);
    EXPECT_FLOAT_EQ(limited.hardMinY, 1800.0f);
    EXPECT_FLOAT_EQ(limited.restMinY, 1900.0f);
}

TEST(ScrollBoundaries, MinimumZoomLeavesTheHorizontalBandsOutside)
{
    const SScrollBoundaries b = Bounds();
    // 1024 over 80 % of a 1024 wide map is 1.25; the height term wins only for a short map.
    EXPECT_FLOAT_EQ(b.ComputeMinZoomIncludingBounceSpace({1024.0f, 768.0f}, {1024.0f, 18432.0f}), 1.25f);
    EXPECT_FLOAT_EQ(b.ComputeMinZoomIncludingBounceSpace({1024.0f, 768.0f}, {1024.0f, 384.0f}), 2.0f);
}

TouchData Touch(int id, int phase, float x, float y)
{
    TouchData t;
    t.id = id;
    t.phase = phase;
    t.position = t.previousPosition = t.startPosition = Math::CVector2f(x, y);
    return t;
}

TEST(ZoomData, TwoFingersPinchAThirdAndFourthDisplaceAndAnEndedFingerFreesItsSlot)
{
    SZoomData z;
    z.Reset();
    EXPECT_FALSE(z.AreTouchesRemaining());
    EXPECT_FALSE(z.UpdateZoom(Touch(1, TouchData::EPhase_Began, 100.0f, 100.0f)));
    EXPECT_FALSE(z.UpdateZoom(Touch(2, TouchData::EPhase_Began, 300.0f, 100.0f)));
    EXPECT_FLOAT_EQ(z.GetScrollPoint().x, 200.0f);
    EXPECT_TRUE(z.UpdateZoom(Touch(2, TouchData::EPhase_Moved, 320.0f, 100.0f)));

    // A third finger takes A's slot (A did not bring the latest touch); the displaced finger's
    // moves are ignored, and a fourth displaces again.
    // (B's last touch moved, so the new pair still pinches.)
    EXPECT_TRUE(z.UpdateZoom(Touch(3, TouchData::EPhase_Began, 500.0f, 500.0f)));
    EXPECT_EQ(z.touchA.id, 3);
    EXPECT_EQ(z.touchB.id, 2);
    EXPECT_EQ(z.displaced.id, 1);
    z.UpdateZoom(Touch(1, TouchData::EPhase_Moved, 900.0f, 900.0f));
    EXPECT_EQ(z.touchA.id, 3);
    EXPECT_EQ(z.touchB.id, 2);
    z.UpdateZoom(Touch(4, TouchData::EPhase_Began, 10.0f, 10.0f));
    EXPECT_EQ(z.touchA.id, 4);
    EXPECT_EQ(z.displaced.id, 3);

    // An ended finger stays in its slot, which is free again: the next finger takes it.
    z.UpdateZoom(Touch(2, TouchData::EPhase_Ended, 320.0f, 100.0f));
    EXPECT_EQ(z.touchB.phase, TouchData::EPhase_Ended);
    EXPECT_EQ(z.displaced.id, -1);
    EXPECT_FLOAT_EQ(z.GetScrollPoint().x, 10.0f);
    z.UpdateZoom(Touch(5, TouchData::EPhase_Began, 50.0f, 50.0f));
    EXPECT_EQ(z.touchB.id, 5);
    EXPECT_FLOAT_EQ(z.previousB.x, 50.0f);

    // A cancel empties every slot.
    EXPECT_FALSE(z.UpdateZoom(Touch(5, TouchData::EPhase_Cancelled, 50.0f, 50.0f)));
    EXPECT_FALSE(z.AreTouchesRemaining());
    for (const TouchData* slot : {&z.touchA, &z.touchB, &z.latest, &z.displaced})
    {
        EXPECT_EQ(slot->id, -1);
        EXPECT_EQ(slot->phase, TouchData::EPhase_Ended);
    }
    EXPECT_FLOAT_EQ(z.GetScrollPoint().x, 0.0f);
}
} // namespace
