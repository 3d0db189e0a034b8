/*
 * Checks the vector and rectangle types: normalizing with and without prescaling, conversions
 * between two and three components, products, and the corner type a rectangle picks. The two
 * normalize calls return different things, which callers must not mix up.
 */
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "core/SRectangleTemplate.h"

#include "MathTestUtil.h"

#include <type_traits>

using Math::CVector2f;
using Math::CVector3f;

TEST(Vector2f, NormalizeReturnsLength)
{
    CVector2f v(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(5.0f, v.Normalize());
    EXPECT_FLOAT_EQ(0.6f, v.x);
    EXPECT_FLOAT_EQ(0.8f, v.y);

    // A zero vector has no direction: it must stay zero, since dividing by its length would give
    // NaN.
    CVector2f zero;
    EXPECT_EQ(0.0f, zero.Normalize());
    EXPECT_EQ(CVector2f(0.0f, 0.0f), zero);
}

TEST(Vector2f, NormalizeSafeReturnsPrescaledLengthAndSurvivesExtremes)
{
    const struct
    {
        CVector2f in;
        // For (3, 4) the division by 4 gives (0.75, 1), whose length is 1.25, not the vector's own
        // length of 5.
        float returned; // length after dividing by the larger absolute component
        CVector2f unit;
    } cases[] = {
        {{3.0f, 4.0f}, 1.25f, {0.6f, 0.8f}},
        {{-8.0f, 0.0f}, 1.0f, {-1.0f, 0.0f}},
        // x*x overflows / underflows float here, so a plain Normalize would fail.
        {{3e30f, -4e30f}, 1.25f, {0.6f, -0.8f}},
        {{3e-30f, 4e-30f}, 1.25f, {0.6f, 0.8f}},
        {{0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        CVector2f v = c.in;
        EXPECT_FLOAT_EQ(c.returned, v.NormalizeSafe()) << c.in.x << ", " << c.in.y;
        EXPECT_NEAR(c.unit.x, v.x, 1e-6f);
        EXPECT_NEAR(c.unit.y, v.y, 1e-6f);
    }
}

TEST(Vector, ConversionsAndProducts)
{
    const CVector3f v3(1.0f, 2.0f, 3.0f);
    const CVector2f v2(v3);
    EXPECT_EQ(CVector2f(1.0f, 2.0f), v2);
    EXPECT_EQ(CVector3f(1.0f, 2.0f, 9.0f), CVector3f(v2, 9.0f));

    // x cross y gives +z; swapping the arguments would flip the sign.
    EXPECT_EQ(CVector3f(0.0f, 0.0f, 1.0f), Math::Cross(CVector3f(1, 0, 0), CVector3f(0, 1, 0)));
    EXPECT_EQ(32.0f, Math::Dot(CVector3f(1, 2, 3), CVector3f(4, 5, 6)));
    EXPECT_EQ(CVector3f(5.0f, 7.0f, 9.0f), CVector3f(1, 2, 3) + CVector3f(4, 5, 6));
    EXPECT_EQ(CVector3f(2.0f, 4.0f, 6.0f), 2.0f * v3);

    CVector3f n(0.0f, 3.0f, 4.0f);
    EXPECT_FLOAT_EQ(5.0f, n.Normalize());
    ExpectNear(CVector3f(0.0f, 0.6f, 0.8f), n);
}

TEST(Rectangle, CornerTypeFollowsScalar)
{
    const MathInternal::SRectangleTemplate<float> r(1.0f, 2.0f, 4.0f, 8.0f);
    // Naming just the scalar float selects CVector2f corners; the int rectangle below names its
    // corner type explicitly.
    static_assert(std::is_same_v<decltype(r.min), Math::CVector2f>);
    EXPECT_EQ(3.0f, r.GetWidth());
    EXPECT_EQ(6.0f, r.GetHeight());

    const MathInternal::SRectangleTemplate<int, Math::CVector2i> ri({0, 0}, {16, 32});
    EXPECT_EQ(Math::CVector2i(16, 32), ri.max);
}
