/*
 * Four-component arithmetic in which w is treated like the other three: sums, scaling, comparison
 * and the dot product all include it.
 */
#pragma once

#include "core/CVector3f.h"

namespace Math
{
// Float 4D vector: homogeneous points, plane equations, per-vertex constants.
class CVector4f
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr CVector4f() = default;
    constexpr CVector4f(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // With row vectors, w = 1 lets the translation row of a matrix act on the vector, and w = 0
    // cancels it, as a direction needs.
    constexpr CVector4f(const CVector3f& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    constexpr CVector4f operator+(const CVector4f& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr CVector4f operator-(const CVector4f& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr CVector4f operator*(float s) const { return {x * s, y * s, z * s, w * s}; }

    constexpr bool operator==(const CVector4f& o) const
    {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }
    constexpr bool operator!=(const CVector4f& o) const { return !(*this == o); }
};

// For a plane (n, d) and a point (p, 1) this gives n.p + d, the signed distance when n has unit
// length.
constexpr float Dot(const CVector4f& a, const CVector4f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
} // namespace Math
