#pragma once

// An RGBA colour of four floats, each normally 0 to 1. Components compare as floats, so a colour
// with a NaN component equals no colour, itself included.
class CColorf
{
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr CColorf() = default;
    constexpr CColorf(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const CColorf& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const CColorf& o) const { return !(*this == o); }

    static const CColorf Black; // (0, 0, 0, 1)
    static const CColorf White; // (1, 1, 1, 1)
};

inline constexpr CColorf CColorf::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr CColorf CColorf::White{1.0f, 1.0f, 1.0f, 1.0f};
