/*
 * Creates rotations from angles, converts them to row-vector matrices and interpolates between
 * them. Each constructor works on half angles in radians, because a quaternion acts on both sides
 * of the vector it rotates. Matrix conversion and Slerp expect unit length, which Normalize
 * restores after drift.
 */
#include "core/CQuaternion.h"

#include "core/Math.h"

namespace Math
{
namespace
{
// Cosine and sine of half of each angle, numbered in argument order.
struct SHalfAngles
{
    float c1, s1, c2, s2, c3, s3;
};

SHalfAngles HalfAngles(float a, float b, float c)
{
    return {Cos(a * 0.5f), Sin(a * 0.5f), Cos(b * 0.5f), Sin(b * 0.5f), Cos(c * 0.5f), Sin(c * 0.5f)};
}
} // namespace

// Expanded product qy * qz * qx, which turns about x first, then z, then y. FromEulerAnglesXYZ
// differs from it just in the signs inside y and z.
CQuaternion::CQuaternion(float a, float b, float c)
{
    const SHalfAngles h = HalfAngles(a, b, c);
    w = h.c1 * h.c2 * h.c3 - h.s1 * h.s2 * h.s3;
    x = h.s1 * h.c2 * h.c3 + h.c1 * h.s2 * h.s3;
    y = h.c1 * h.s2 * h.c3 + h.s1 * h.c2 * h.s3;
    z = h.c1 * h.c2 * h.s3 - h.s1 * h.s2 * h.c3;
}

// The axis must have unit length for a unit result. A quarter turn about z gives w and z of about
// 0.7071.
CQuaternion::CQuaternion(const CVector3f& axis, float angle)
{
    const float s = Sin(angle * 0.5f);
    w = Cos(angle * 0.5f);
    x = axis.x * s;
    y = axis.y * s;
    z = axis.z * s;
}

// Expanded product qx * qy * qz, which turns about z first, then y, then x.
CQuaternion CQuaternion::FromEulerAnglesXYZ(float a, float b, float c)
{
    const SHalfAngles h = HalfAngles(a, b, c);
    return {h.c1 * h.c2 * h.c3 - h.s1 * h.s2 * h.s3, h.s1 * h.c2 * h.c3 + h.c1 * h.s2 * h.s3,
            h.c1 * h.s2 * h.c3 - h.s1 * h.c2 * h.s3, h.c1 * h.c2 * h.s3 + h.s1 * h.s2 * h.c3};
}

// Row i of the result is the image of axis i. A quaternion of length L would also scale the 3x3
// block by L * L.
void CQuaternion::ToMatrix(CMatrix4f& out) const
{
    const float ww = w * w, xx = x * x, yy = y * y, zz = z * z;
    const float wx = 2.0f * w * x, wy = 2.0f * w * y, wz = 2.0f * w * z;
    const float xy = 2.0f * x * y, xz = 2.0f * x * z, yz = 2.0f * y * z;
    out = CMatrix4f(ww + xx - yy - zz, wz + xy, xz - wy, 0.0f, //
                    xy - wz, ww - xx + yy - zz, wx + yz, 0.0f, //
                    wy + xz, yz - wx, ww - xx - yy + zz, 0.0f, //
                    0.0f, 0.0f, 0.0f, 1.0f);
}

float CQuaternion::Normalize()
{
    const float length = Sqrt(w * w + x * x + y * y + z * z);
    // A zero quaternion is divided by 1, so it stays zero and 0 is returned.
    const float divisor = length != 0.0f ? length : 1.0f;
    w /= divisor;
    x /= divisor;
    y /= divisor;
    z /= divisor;
    return length;
}

void CQuaternion::Slerp(const CQuaternion& a, const CQuaternion& b, float t)
{
    // Rounding can push the dot product of unit quaternions just past +-1, where acos has no real
    // value; clamping keeps the angle defined (and sends such inputs to the linear blend).
    float cosAngle = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    if (cosAngle > 1.0f)
    {
        cosAngle = 1.0f;
    }
    else if (cosAngle < -1.0f)
    {
        cosAngle = -1.0f;
    }
    const float angle = Acos(cosAngle);
    const float sinAngle = Sin(angle);

    float wa;
    float wb;
    // The sine is near 0 for almost equal and for almost opposite inputs alike, and dividing by it
    // would blow up the weights.
    if (sinAngle > 0.001f)
    {
        // At t = 0.5 and an angle of 60 degrees both weights are 0.5 / 0.866, about 0.577. A
        // negative dot product is not flipped, so the longer arc is kept.
        wa = Sin((1.0f - t) * angle) / sinAngle;
        wb = Sin(t * angle) / sinAngle;
    }
    else
    {
        wa = 1.0f - t;
        wb = t;
    }
    // a and b may be this object: compute all four before storing.
    const CQuaternion r(a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb);
    *this = r;
}
} // namespace Math
