/*
 * Adds, subtracts, scales and compares integer pairs component by component; the compound
 * operators change the vector in place and return it so that calls can be chained.
 */
#pragma once

namespace Math
{
// Integer 2D vector: pixel sizes and positions.
class CVector2i
{
public:
    int x = 0;
    int y = 0;

    constexpr CVector2i() = default;
    constexpr CVector2i(int x_, int y_) : x(x_), y(y_) {}

    constexpr CVector2i operator+(const CVector2i& o) const { return {x + o.x, y + o.y}; }
    constexpr CVector2i operator-(const CVector2i& o) const { return {x - o.x, y - o.y}; }
    // Components must stay inside the int range in all of this arithmetic, because signed overflow
    // is undefined; the smallest int, for example, has no positive counterpart.
    constexpr CVector2i operator-() const { return {-x, -y}; }
    constexpr CVector2i operator*(int s) const { return {x * s, y * s}; }

    constexpr CVector2i& operator+=(const CVector2i& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }

    constexpr CVector2i& operator-=(const CVector2i& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }

    constexpr bool operator==(const CVector2i& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const CVector2i& o) const { return !(*this == o); }
};
} // namespace Math
