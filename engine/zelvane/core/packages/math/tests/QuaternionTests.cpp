/*
 * Checks quaternions through what they do to points and against products of simple rotations. A
 * separate double-precision rotation serves as the reference for the matrix conversion, and the
 * later cases build on that conversion or on the axis-angle constructor. The Slerp cases cover
 * both the sine weights and the linear blend.
 */
#include "core/CQuaternion.h"
#include "core/Math.h"

#include "MathTestUtil.h"

#include <cmath>

using Math::CMatrix4f;
using Math::CQuaternion;
using Math::CVector3f;

namespace
{
// Rodrigues' rotation of v by angle about the unit axis k, in double precision, as an independent
// reference for the quaternion maths.
CVector3f RotateAxisAngle(const CVector3f& v, const CVector3f& k, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dot = double(k.x) * v.x + double(k.y) * v.y + double(k.z) * v.z;
    // These three are the cross product k x v, which supplies the sideways part of the turn.
    const double cx = double(k.y) * v.z - double(k.z) * v.y;
    const double cy = double(k.z) * v.x - double(k.x) * v.z;
    const double cz = double(k.x) * v.y - double(k.y) * v.x;
    // Sums v * cos, (k x v) * sin and the part along k, which the turn must leave unchanged. For a
    // quarter turn of x about z that leaves just the sine term, (0, 1, 0).
    return CVector3f(float(v.x * c + cx * s + k.x * dot * (1 - c)),
                     float(v.y * c + cy * s + k.y * dot * (1 - c)),
                     float(v.z * c + cz * s + k.z * dot * (1 - c)));
}

// The three axes expose one matrix row each; the mixed point combines them with different sizes
// and signs.
const CVector3f kPoints[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, -2, 3}};
} // namespace

// The axes all have unit length, as both methods need. The angles include a negative one, a half
// turn and zero, which must give the identity.
TEST(Quaternion, ToMatrixAgreesWithAxisAngleRotation)
{
    const struct
    {
        CVector3f axis;
        float angle;
    } cases[] = {
        {{0, 0, 1}, Math::Pi / 2},  {{1, 0, 0}, Math::Pi / 3}, {{0, 1, 0}, -0.7f},
        {{0.6f, 0.0f, 0.8f}, 2.5f}, {{0, 0, 1}, Math::Pi},     {{0.48f, 0.6f, 0.64f}, 0.0f},
    };
    for (const auto& c : cases)
    {
        CMatrix4f m;
        CQuaternion(c.axis, c.angle).ToMatrix(m);
        for (const CVector3f& p : kPoints)
        {
            ExpectNear(RotateAxisAngle(p, c.axis, c.angle), m.TransformPoint(p));
        }
        // Samples of the fourth column and the translation row, which a pure rotation leaves at
        // identity values.
        EXPECT_EQ(0.0f, m[3]);
        EXPECT_EQ(0.0f, m[12]);
        EXPECT_EQ(1.0f, m[15]);
    }
    // A quarter turn about z is counter-clockwise: x goes to y.
    CMatrix4f m;
    // Passes w first and uses Pi / 4, half of the quarter turn.
    CQuaternion(Math::Cos(Math::Pi / 4), 0, 0, Math::Sin(Math::Pi / 4)).ToMatrix(m);
    ExpectNear(CVector3f(0, 1, 0), m.TransformPoint(CVector3f(1, 0, 0)));
}

TEST(Quaternion, ProductComposesRotations)
{
    const CQuaternion p(CVector3f(1, 0, 0), 0.9f);
    const CQuaternion q(CVector3f(0, 0.6f, 0.8f), -1.3f);
    CMatrix4f mp, mq, mpq, expected;
    p.ToMatrix(mp);
    q.ToMatrix(mq);
    (p * q).ToMatrix(mpq);
    // p x q rotates by q first, then by p.
    CMatrix4f::Multiply(mq, mp, expected);
    // The matrix product applies its left factor first, so q's matrix stands on the left to match
    // p * q.
    ExpectNear(expected, mpq);

    CQuaternion r = p;
    r *= q;
    EXPECT_EQ(p * q, r);
    // A default quaternion is the identity, so it must not change p even in the last bit.
    EXPECT_EQ(p, CQuaternion() * p);
}

// Three different angles make each order of axes give a different result, so a swapped pair or a
// wrong sign cannot pass.
TEST(Quaternion, EulerAnglesComposeAxisRotations)
{
    const float a = 0.4f, b = -1.1f, c = 2.2f;
    const CQuaternion qx(CVector3f(1, 0, 0), a);
    const CQuaternion qy(CVector3f(0, 1, 0), b);
    const CQuaternion qz(CVector3f(0, 0, 1), c);

    // Read from the right: z turns first, x last.
    ExpectNear(qx * qy * qz, CQuaternion::FromEulerAnglesXYZ(a, b, c));
    // The constructor's order is x, then z, then y, even though it takes the angles in the order
    // x, y, z.
    ExpectNear(qy * qz * qx, CQuaternion(a, b, c));

    ExpectNear(CQuaternion(), CQuaternion(0.0f, 0.0f, 0.0f));
    ExpectNear(CQuaternion(), CQuaternion::FromEulerAnglesXYZ(0, 0, 0));
    // A single angle is the same rotation either way.
    ExpectNear(qz, CQuaternion::FromEulerAnglesXYZ(0, 0, c));
    ExpectNear(qz, CQuaternion(0.0f, 0.0f, c));
}

TEST(Quaternion, NormalizeReturnsLength)
{
    // The squares 9 + 16 give length 5, so the components become 0.6 and 0.8.
    CQuaternion q(0, 3, 0, 4);
    EXPECT_FLOAT_EQ(5.0f, q.Normalize());
    ExpectNear(CQuaternion(0, 0.6f, 0, 0.8f), q);

    // Zero length must not lead to a division by 0; the components stay exactly 0.
    CQuaternion zero(0, 0, 0, 0);
    EXPECT_EQ(0.0f, zero.Normalize());
    EXPECT_EQ(CQuaternion(0, 0, 0, 0), zero);
}

// Both ends turn about the same axis, so the angle itself must move evenly: t = 0.25 gives 0.2 +
// 0.3 = 0.5.
TEST(Quaternion, SlerpFollowsTheArc)
{
    const CVector3f z(0, 0, 1);
    const CQuaternion a(z, 0.2f);
    const CQuaternion b(z, 1.4f);
    const float ts[] = {0.0f, 0.25f, 0.5f, 1.0f};
    for (float t : ts)
    {
        CQuaternion r;
        r.Slerp(a, b, t);
        ExpectNear(CQuaternion(z, 0.2f + 1.2f * t), r);
    }

    // The longer arc is kept: from 0 to 1.9 pi about z passes through pi.
    CQuaternion r;
    // The dot product is cos(0.95 Pi), which is negative. Flipping one input to take the shorter
    // way would end near -0.05 Pi instead.
    r.Slerp(CQuaternion(), CQuaternion(z, 1.9f * Math::Pi), 0.5f);
    ExpectNear(CQuaternion(z, 0.95f * Math::Pi), r);
}

TEST(Quaternion, SlerpOfNearlyEqualInputsBlendsLinearly)
{
    const CQuaternion q = CQuaternion::FromEulerAnglesXYZ(0.3f, 0.2f, 0.1f);
    CQuaternion r;
    // The angle is almost 0, so the weights are 0.63 and 0.37; they add up to 1 and give q back.
    r.Slerp(q, q, 0.37f);
    ExpectNear(q, r, 1e-6f);

    // The output may be one of the inputs.
    CQuaternion self = q;
    self.Slerp(self, self, 0.5f);
    ExpectNear(q, self, 1e-6f);
}

TEST(Quaternion, SlerpWithDotBeyondOneStaysFinite)
{
    // Slightly over-long inputs give a dot product outside [-1, 1], where acos is undefined.
    const CQuaternion a(1.0001f, 0.0f, 0.0f, 0.0f);
    // Its dot product with a is about -1.0002, which is clamped to -1. The angle is then Pi and
    // its sine nearly 0, so this pair also takes the linear branch.
    const CQuaternion minusA(-1.0001f, 0.0f, 0.0f, 0.0f);
    // In the third row the blend is 0.75 * 1.0001 - 0.25 * 1.0001 = 0.50005. The result is not
    // scaled back to unit length, so the expected values keep the inputs' excess.
    const struct
    {
        CQuaternion from, to;
        float t;
        CQuaternion expected; // the linear blend
    } cases[] = {
        {a, a, 0.5f, a},
        {a, a, 1.0f, a},
        {a, minusA, 0.25f, CQuaternion(0.50005f, 0, 0, 0)},
        {minusA, a, 1.0f, a},
    };
    for (const auto& c : cases)
    {
        CQuaternion r;
        r.Slerp(c.from, c.to, c.t);
        EXPECT_TRUE(std::isfinite(r.w) && std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z));
        ExpectNear(c.expected, r);
    }
}
