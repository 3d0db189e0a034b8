/*
 * Checks how a translation, scale and rotation combine into one matrix, how the dirty flag follows
 * changes, and how an axis-aligned box grows and is bounded anew under a matrix. The box tests
 * take their matrices from the transformation or straight from a quaternion, so a wrong rotation
 * shows up in both groups. Expected values are worked out by hand and mostly use quarter turns,
 * where the result is easy to follow.
 */
#include "core/CAABB3D.h"
#include "core/CTransformation.h"
#include "core/Math.h"

#include "MathTestUtil.h"

using Math::CMatrix4f;
using Math::CQuaternion;
using Math::CVector3f;

// The second case shows the order: (1, 0, 0) scales to (2, 0, 0), turns to (0, 2, 0) and moves to
// (0, 2, 3). Rotating before scaling would end at (0, 1, 3) instead.
TEST(Transformation, MatrixScalesThenRotatesThenTranslates)
{
    const CQuaternion quarterZ(CVector3f(0, 0, 1), Math::Pi / 2);
    const struct
    {
        CVector3f translation, scale;
        CQuaternion rotation;
        CVector3f point, expected;
    } cases[] = {
        {{5, 0, 0}, {2, 1, 1}, CQuaternion(), {1, 1, 0}, {7, 1, 0}},
        {{0, 0, 3}, {2, 1, 1}, quarterZ, {1, 0, 0}, {0, 2, 3}},
        {{1, 2, 3}, {1, 3, 1}, quarterZ, {0, 1, 0}, {-2, 2, 3}},
        {{0, 0, 0}, {1, 1, 1}, CQuaternion(), {4, 5, 6}, {4, 5, 6}},
    };
    for (const auto& c : cases)
    {
        const CTransformation t(c.translation, c.scale, c.rotation);
        CMatrix4f m;
        t.GetMatrix(m);
        ExpectNear(c.expected, m.TransformPoint(c.point));
        EXPECT_EQ(1.0f, m[15]);
    }
}

TEST(Transformation, DefaultsAndDirtyFlag)
{
    CTransformation t;
    EXPECT_TRUE(t.IsDirty());
    EXPECT_EQ(CVector3f(0, 0, 0), t.GetTranslation());
    EXPECT_EQ(CVector3f(1, 1, 1), t.GetScale());
    EXPECT_EQ(CQuaternion(), t.GetRotation());
    CMatrix4f m;
    t.GetMatrix(m);
    EXPECT_EQ(IdentityMatrix(), m);

    // The flag is cleared before each change, so a raised flag can come only from the call that
    // follows.
    t.SetDirty(false);
    t.SetScale(CVector3f(2, 2, 2));
    EXPECT_TRUE(t.IsDirty());
    t.SetDirty(false);
    t.EditTranslation().x = 4.0f;
    EXPECT_TRUE(t.IsDirty());
    EXPECT_EQ(4.0f, t.GetTranslation().x);

    // The flag is not part of the value.
    CTransformation u = t;
    // Inverting the flag makes sure the copy differs from the original in nothing else.
    u.SetDirty(!t.IsDirty());
    EXPECT_EQ(t, u);
    u.EditRotation().z = 0.5f;
    EXPECT_NE(t, u);
}

TEST(AABB3D, EmptyBoxGrowsToWhatIsAdded)
{
    CAABB3D box;
    EXPECT_TRUE(box.IsEmpty());
    // Empty is stored inverted, with min at the largest float and max at the lowest, so the first
    // point added replaces both.
    EXPECT_EQ(3.4028235e38f, box.min.x);
    EXPECT_EQ(-3.4028235e38f, box.max.z);

    box.AddPoint(CVector3f(1, -2, 3));
    EXPECT_EQ(CAABB3D(CVector3f(1, -2, 3), CVector3f(1, -2, 3)), box);
    box.AddBox(CAABB3D());
    EXPECT_EQ(CAABB3D(CVector3f(1, -2, 3), CVector3f(1, -2, 3)), box);
    box.AddBox(CAABB3D(CVector3f(0, 0, 0), CVector3f(2, 2, 2)));
    EXPECT_EQ(CAABB3D(CVector3f(0, -2, 0), CVector3f(2, 2, 3)), box);

    const CAABB3D flat(MathInternal::SRectangleTemplate<float>(1, 2, 3, 4));
    EXPECT_EQ(CAABB3D(CVector3f(1, 2, 0), CVector3f(3, 4, 0)), flat);
}

TEST(AABB3D, TransformBoundsTheTransformedCorners)
{
    CMatrix4f m;
    const CTransformation t(CVector3f(10, 0, -1), CVector3f(1, 1, 1),
                            CQuaternion(CVector3f(0, 0, 1), Math::Pi / 2));
    t.GetMatrix(m);

    CAABB3D box(CVector3f(0, 0, 0), CVector3f(1, 2, 3));
    box.Transform(m);
    // x in [0, 1], y in [0, 2] turn into y in [0, 1], x in [-2, 0]; then moved.
    ExpectNear(CVector3f(8, 0, -1), box.min);
    ExpectNear(CVector3f(10, 1, 2), box.max);

    // An eighth turn widens the box to the rotated square's bounds.
    CMatrix4f r;
    CQuaternion(CVector3f(0, 0, 1), Math::Pi / 4).ToMatrix(r);
    CAABB3D unit(CVector3f(-1, -1, 0), CVector3f(1, 1, 0));
    unit.Transform(r);
    // Each corner lies the square root of 2 from the origin, so (1, 1) lands on (0, 1.414).
    const float d = Math::Sqrt(2.0f);
    ExpectNear(CVector3f(-d, -d, 0), unit.min);
    ExpectNear(CVector3f(d, d, 0), unit.max);
}

TEST(AABB3D, TransformKeepsEmptyBoxEmpty)
{
    CMatrix4f rotate;
    CQuaternion(CVector3f(0, 0, 1), 0.5f).ToMatrix(rotate);
    for (const CMatrix4f& m : {IdentityMatrix(), rotate})
    {
        // Treating the inverted limits as real corners would produce a huge box, even under the
        // identity matrix.
        CAABB3D box;
        box.Transform(m);
        EXPECT_TRUE(box.IsEmpty());
        EXPECT_EQ(CAABB3D(), box);
    }
}
