#pragma once

#include "core/CMatrix4f.h"
#include "core/CVector3f.h"

namespace Math
{
// Rotation quaternion (w, x, y, z); angles are radians.
class CQuaternion
{
public:
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Identity.
    constexpr CQuaternion() = default;
    constexpr CQuaternion(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}
    constexpr CQuaternion(const CQuaternion&) = default;
    constexpr CQuaternion& operator=(const CQuaternion&) = default;

    // From three angles a, b, c about x, y and z: the product qy x qz x qx of the single-axis
    // rotations, so x is applied first, then z, then y. (0, 0, 0) is the identity.
    CQuaternion(float a, float b, float c);

    // Rotation by angle about axis: (cos(angle/2), axis x sin(angle/2)). The axis is used as given,
    // so it should have length 1.
    CQuaternion(const CVector3f& axis, float angle);

    // From the Euler angles a, b, c about x, y and z: the product qx x qy x qz, so z is applied
    // first, then y, then x.
    static CQuaternion FromEulerAnglesXYZ(float a, float b, float c);

    // Writes the rotation matrix (row-vector convention, fourth row and column of the identity).
    void ToMatrix(CMatrix4f& out) const;

    // Divides by the length (by 1 when the length is 0); returns the length.
    float Normalize();

    // Hamilton product this x q.
    constexpr CQuaternion operator*(const CQuaternion& q) const
    {
        return {w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y + y * q.w + z * q.x - x * q.z, w * q.z + z * q.w + x * q.y - y * q.x};
    }

    constexpr CQuaternion& operator*=(const CQuaternion& q)
    {
        *this = *this * q;
        return *this;
    }

    constexpr bool operator==(const CQuaternion& q) const
    {
        return w == q.w && x == q.x && y == q.y && z == q.z;
    }
    constexpr bool operator!=(const CQuaternion& q) const { return !(*this == q); }

    // Sets this to the spherical interpolation from a (t = 0) to b (t = 1) along the arc the two
    // span, without flipping to the shorter one; nearly equal inputs are blended linearly. The
    // result is not normalised.
    void Slerp(const CQuaternion& a, const CQuaternion& b, float t);
};
} // namespace Math
