/*
 * Forwards to the standard library, widening to double just for the trigonometric functions.
 */
#include "core/Math.h"

#include <cmath>

namespace Math
{
float Sin(float radians)
{
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}

float Cos(float radians)
{
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}

float Tan(float radians)
{
    return static_cast<float>(std::tan(static_cast<double>(radians)));
}

// Outside -1 to 1 the result is NaN, so callers such as Slerp clamp first.
float Acos(float value)
{
    return static_cast<float>(std::acos(static_cast<double>(value)));
}

float Atan2(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

// Stays in single precision; a negative value gives NaN.
float Sqrt(float value)
{
    return std::sqrt(value);
}

float Powf(float base, float exponent)
{
    return std::pow(base, exponent);
}
} // namespace Math
