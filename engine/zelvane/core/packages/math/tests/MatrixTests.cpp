/*
 * Checks matrix layout, products, inversion and projections against hand-computed values and
 * mapped points. Small builders create translation, scale and constant matrices in row-vector
 * form. Constant matrices also serve as markers that show whether a refused operation wrote
 * anything.
 */
#include "core/CMatrix4f.h"
#include "core/CTransformation.h"
#include "core/Math.h"

#include "MathTestUtil.h"

using Math::CMatrix4f;
using Math::CVector3f;
using Math::CVector4f;

namespace
{
// The offset is in the last row, where a row vector's w = 1 picks it up.
CMatrix4f Translation(float x, float y, float z)
{
    return CMatrix4f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
}

CMatrix4f Scale(float x, float y, float z)
{
    return CMatrix4f(x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1);
}

// Projects p (w = 1) and divides by w.
CVector3f Project(const CMatrix4f& m, const CVector3f& p)
{
    const CVector4f c = m.Transform(CVector4f(p, 1.0f));
    return {c.x / c.w, c.y / c.w, c.z / c.w};
}

// Gives all 16 elements one value, so a skipped element shows up in an exact comparison.
CMatrix4f Filled(float value)
{
    CMatrix4f m;
    for (int i = 0; i < 16; ++i)
    {
        m[i] = value;
    }
    return m;
}
} // namespace

TEST(Matrix4f, ConstructionAndElementLayout)
{
    EXPECT_EQ(Filled(0.0f), CMatrix4f());
    const CMatrix4f m(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    // The values equal their flat indices, so Get(1, 2) must return 4 * 1 + 2 = 6. Column-major
    // access would return 9.
    EXPECT_EQ(6.0f, m.Get(1, 2));
    EXPECT_EQ(13.0f, m[13]);
    EXPECT_EQ(CMatrix4f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), IdentityMatrix());

    EXPECT_EQ(Filled(4.0f), Filled(2.0f) * 2.0f);
    CMatrix4f sum = Filled(1.0f) + Filled(2.0f);
    sum += Filled(0.5f);
    EXPECT_EQ(Filled(3.5f), sum);
}

// Uses a translation and a scale because they do not commute, so a reversed product gives a
// different point.
TEST(Matrix4f, ProductAppliesLeftOperandFirst)
{
    const CMatrix4f t = Translation(5, 0, 0);
    const CMatrix4f s = Scale(2, 2, 2);
    CMatrix4f ts;
    CMatrix4f::Multiply(t, s, ts);
    // Translate, then scale: (1 + 5) * 2.
    ExpectNear(CVector3f(12, 0, 0), ts.TransformPoint(CVector3f(1, 0, 0)));

    CMatrix4f st = s;
    // Scales, then translates: 1 * 2 + 5 = 7.
    st *= t;
    ExpectNear(CVector3f(7, 0, 0), st.TransformPoint(CVector3f(1, 0, 0)));

    // The destination may be one of the operands.
    CMatrix4f alias = t;
    // Here the output is the left operand; the next case makes it the right one. Writing into it
    // directly would corrupt values that later rows or columns still need.
    CMatrix4f::Multiply(alias, s, alias);
    EXPECT_EQ(ts, alias);
    alias = s;
    CMatrix4f::Multiply(t, alias, alias);
    EXPECT_EQ(ts, alias);
}

TEST(Matrix4f, Determinant)
{
    EXPECT_FLOAT_EQ(120.0f, Scale(2, 3, 4).GetDeterminant() * 5.0f);
    // The translation row does not affect the result, which stays 2 * 3 * 4 = 24.
    EXPECT_FLOAT_EQ(24.0f, CMatrix4f(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 7, 8, 9, 1).GetDeterminant());
    // Swapping two rows flips the sign.
    EXPECT_FLOAT_EQ(-1.0f, CMatrix4f(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1).GetDeterminant());
    // All four terms of the expansion count here: -5 + 6 + 3 + 28 = 32.
    EXPECT_FLOAT_EQ(32.0f, CMatrix4f(1, 2, 3, 4, 2, 1, 0, 1, 3, 0, 1, 2, 1, 1, 2, 0).GetDeterminant());
    // The second row is twice the first. The small whole numbers keep the arithmetic exact, so the
    // result can be compared with 0 without tolerance.
    EXPECT_EQ(0.0f, CMatrix4f(1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1).GetDeterminant());
}

// Multiplies in both orders, since the inverse has to work from either side, over matrices from
// plain identity to a full one with no affine structure.
TEST(Matrix4f, InverseTimesMatrixIsIdentity)
{
    // The axis has unit length (0.36 + 0.64 = 1), so the quaternion is a pure rotation.
    CTransformation tr(CVector3f(3, -2, 7), CVector3f(2, 0.5f, 4),
                       Math::CQuaternion(CVector3f(0.0f, 0.6f, 0.8f), 1.1f));
    CMatrix4f affine;
    tr.GetMatrix(affine);
    CMatrix4f projection;
    projection.Perspective(60.0f, 1.5f, 1.0f, 100.0f);

    const CMatrix4f cases[] = {
        IdentityMatrix(),
        Scale(2, 4, 8),
        affine,
        projection,
        CMatrix4f(1, 2, 3, 4, 2, 1, 0, 1, 3, 0, 1, 2, 1, 1, 2, 0),
    };
    for (const CMatrix4f& m : cases)
    {
        // Invert works in place, so the original is kept for the products.
        CMatrix4f inverse = m;
        ASSERT_TRUE(inverse.Invert());
        CMatrix4f product;
        CMatrix4f::Multiply(inverse, m, product);
        ExpectNear(IdentityMatrix(), product, 1e-5f);
        CMatrix4f::Multiply(m, inverse, product);
        ExpectNear(IdentityMatrix(), product, 1e-5f);
    }
}

// Covers a matrix with dependent rows and one that is all zero; both must come back false with
// their elements exactly as before.
TEST(Matrix4f, InvertOfSingularMatrixLeavesItUnchanged)
{
    const CMatrix4f singular(1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1);
    CMatrix4f m = singular;
    EXPECT_FALSE(m.Invert());
    EXPECT_EQ(singular, m);

    CMatrix4f zero;
    EXPECT_FALSE(zero.Invert());
    EXPECT_EQ(CMatrix4f(), zero);
}

TEST(Matrix4f, PerspectiveMapsFrustumToClipCube)
{
    const float nearZ = 2.0f;
    const float farZ = 50.0f;
    const float aspect = 4.0f / 3.0f;
    CMatrix4f m;
    // Must succeed before the mapping is checked, as a refusal would leave m zero and make the
    // division by w meaningless.
    ASSERT_TRUE(m.Perspective(90.0f, aspect, nearZ, farZ));
    // 90 degrees: the half height of the near plane equals its distance.
    const float top = nearZ;
    const float right = aspect * top;

    // The far corner lies on the same ray as the near one, scaled by 50 / 2 = 25, so it must reach
    // the opposite edge of the cube exactly. The last case shows that x stays linear across the
    // near plane.
    const struct
    {
        CVector3f eye;
        CVector3f ndc;
    } cases[] = {
        {{0, 0, -nearZ}, {0, 0, -1}},
        {{0, 0, -farZ}, {0, 0, 1}},
        {{right, top, -nearZ}, {1, 1, -1}},
        {{-right * farZ / nearZ, -top * farZ / nearZ, -farZ}, {-1, -1, 1}},
        {{right * 0.5f, 0, -nearZ}, {0.5f, 0, -1}},
    };
    for (const auto& c : cases)
    {
        ExpectNear(c.ndc, Project(m, c.eye), 1e-5f);
    }
    // These two elements make w depend on -z alone.
    EXPECT_EQ(-1.0f, m.Get(2, 3));
    EXPECT_EQ(0.0f, m.Get(3, 3));
}

TEST(Matrix4f, PerspectiveRefusesDegenerateFrustum)
{
    const struct
    {
        float fov, aspect, nearZ, farZ;
    } cases[] = {
        {60.0f, 1.0f, 0.0f, 10.0f},  // near = 0
        {60.0f, 1.0f, -1.0f, 10.0f}, // near < 0
        {60.0f, 1.0f, 1.0f, 0.0f},   // far = 0
        {60.0f, 1.0f, 5.0f, 5.0f},   // far = near
        {0.0f, 1.0f, 1.0f, 10.0f},   // no height
        {60.0f, 0.0f, 1.0f, 10.0f},  // no width
    };
    for (const auto& c : cases)
    {
        // The marker value 7 would reveal a clear or partial write that happened before the
        // refusal.
        CMatrix4f m = Filled(7.0f);
        EXPECT_FALSE(m.Perspective(c.fov, c.aspect, c.nearZ, c.farZ));
        EXPECT_EQ(Filled(7.0f), m);
    }
}

TEST(Matrix4f, OrthoMapsBoxToClipCube)
{
    CMatrix4f m;
    // The layers' camera form: y grows downwards, near and far swapped.
    ASSERT_TRUE(m.Ortho(0.0f, 1024.0f, 768.0f, 0.0f, 1000.0f, -1000.0f));
    // The swapped planes make the z factor -2 / -2000 = 0.001, so z keeps its sign: -1000 maps to
    // -1. For x = 256 the result is 512 / 1024 - 1 = -0.5.
    const struct
    {
        CVector3f eye;
        CVector3f ndc;
    } cases[] = {
        {{0, 768, -1000}, {-1, -1, -1}},
        {{1024, 0, 1000}, {1, 1, 1}},
        {{512, 384, 0}, {0, 0, 0}},
        {{256, 0, 0}, {-0.5f, 1, 0}},
    };
    for (const auto& c : cases)
    {
        ExpectNear(c.ndc, Project(m, c.eye), 1e-6f);
    }

    // Each pair serves as equal lower and upper bounds, once per axis, with the other two axes
    // valid. One pair is non-zero, so the test must look at the difference and not at the bounds.
    for (const auto& bad : {CVector3f(1, 1, 0), CVector3f(0, 0, 0)})
    {
        CMatrix4f unchanged = Filled(7.0f);
        EXPECT_FALSE(unchanged.Ortho(bad.x, bad.y, 0, 1, 0, 1));
        EXPECT_FALSE(unchanged.Ortho(0, 1, bad.x, bad.y, 0, 1));
        EXPECT_FALSE(unchanged.Ortho(0, 1, 0, 1, bad.x, bad.y));
        EXPECT_EQ(Filled(7.0f), unchanged);
    }
}
