/*
 * Provides component-wise arithmetic, products and length operations on three floats, plus the
 * conversion that drops z to give a 2D vector. The include below and the one at the end of
 * CVector2f.h form a cycle, which the include guards cut. Whichever header comes first, CVector2f
 * is complete before this class is defined.
 */
#pragma once

#include "core/CVector2f.h"

namespace Math
{
// Float 3D vector: positions, directions, scales. Points are row vectors (p' = p x M).
class CVector3f
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr CVector3f() = default;
    constexpr CVector3f(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr CVector3f(const CVector2f& v, float z_) : x(v.x), y(v.y), z(z_) {}

    // Divides by the length when it is not 0; returns the length.
    float Normalize();

    float Length() const;

    constexpr CVector3f operator+(const CVector3f& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr CVector3f operator-(const CVector3f& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr CVector3f operator-() const { return {-x, -y, -z}; }
    constexpr CVector3f operator*(float s) const { return {x * s, y * s, z * s}; }
    // No check for zero: dividing by 0 gives infinities, or NaN for a component that is 0 itself.
    constexpr CVector3f operator/(float s) const { return {x / s, y / s, z / s}; }

    constexpr CVector3f& operator+=(const CVector3f& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }

    constexpr CVector3f& operator-=(const CVector3f& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }

    constexpr CVector3f& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }

    // Exact comparison without tolerance: 0 and -0 are equal, and a vector holding NaN differs
    // even from itself.
    constexpr bool operator==(const CVector3f& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const CVector3f& o) const { return !(*this == o); }
};

constexpr CVector3f operator*(float s, const CVector3f& v)
{
    return v * s;
}

constexpr float Dot(const CVector3f& a, const CVector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The order of operands sets the sign: (1,0,0) with (0,1,0) gives (0,0,1), and swapping them gives
// (0,0,-1).
constexpr CVector3f Cross(const CVector3f& a, const CVector3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Defined here because it reads members of CVector3f, which is just a forward declaration where
// CVector2f is declared.
constexpr CVector2f::CVector2f(const CVector3f& v) : x(v.x), y(v.y) {}
} // namespace Math
