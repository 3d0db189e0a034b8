#pragma once

// Scalar helpers of the engine. Trigonometry runs in double precision and is rounded to float once,
// so results do not depend on the single-precision variants of the C library.
namespace Math
{
// Pi as the float the engine uses everywhere (degree conversions, tween curves).
inline constexpr float Pi = 3.1415927f;

float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
float Acos(float value);
float Atan2(float y, float x);

float Sqrt(float value);
float Powf(float base, float exponent);

inline int Abs(int value)
{
    return value < 0 ? -value : value;
}

inline float Abs(float value)
{
    return value < 0.0f ? -value : value;
}

// The smallest power of two strictly greater than v: 0 gives 1, 8 gives 16, 255 gives 256.
// Values from 0x80000000 up wrap to 0.
constexpr unsigned int NextPowerOfTwo(unsigned int v)
{
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}
} // namespace Math
