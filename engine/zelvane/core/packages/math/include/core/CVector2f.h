#pragma once

namespace Math
{
class CVector3f;

// Float 2D vector.
class CVector2f
{
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr CVector2f() = default;
    constexpr CVector2f(float x_, float y_) : x(x_), y(y_) {}
    // Takes x and y of a 3D vector (defined in CVector3f.h, which this header pulls in).
    constexpr CVector2f(const CVector3f& v);

    // Divides by the length when it is not 0; returns the length.
    float Normalize();

    // Normalises without overflow or underflow for very large or small components: the vector is
    // first divided by its larger absolute component, then by the length of that result, which is
    // returned. A zero vector stays zero and returns 0.
    float NormalizeSafe();

    float Length() const;

    constexpr CVector2f operator+(const CVector2f& o) const { return {x + o.x, y + o.y}; }
    constexpr CVector2f operator-(const CVector2f& o) const { return {x - o.x, y - o.y}; }
    constexpr CVector2f operator-() const { return {-x, -y}; }
    constexpr CVector2f operator*(float s) const { return {x * s, y * s}; }
    constexpr CVector2f operator/(float s) const { return {x / s, y / s}; }

    constexpr CVector2f& operator+=(const CVector2f& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }

    constexpr CVector2f& operator-=(const CVector2f& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }

    constexpr CVector2f& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }

    constexpr bool operator==(const CVector2f& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const CVector2f& o) const { return !(*this == o); }
};

constexpr CVector2f operator*(float s, const CVector2f& v)
{
    return v * s;
}

constexpr float Dot(const CVector2f& a, const CVector2f& b)
{
    return a.x * b.x + a.y * b.y;
}
} // namespace Math

// The two vector headers refer to each other; each one always brings in both classes.
#include "core/CVector3f.h"
