#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "core/Math.h"

namespace Math
{
float CVector2f::Length() const
{
    return Sqrt(x * x + y * y);
}

float CVector2f::Normalize()
{
    const float length = Length();
    if (length != 0.0f)
    {
        x /= length;
        y /= length;
    }
    return length;
}

float CVector2f::NormalizeSafe()
{
    // Bringing the larger component to magnitude 1 first keeps x*x + y*y clear of overflow and
    // underflow; the length returned is that of the prescaled vector.
    const float ax = Abs(x);
    const float ay = Abs(y);
    const float largest = ax > ay ? ax : ay;
    if (largest != 0.0f)
    {
        x /= largest;
        y /= largest;
    }
    return Normalize();
}

float CVector3f::Length() const
{
    return Sqrt(x * x + y * y + z * z);
}

float CVector3f::Normalize()
{
    const float length = Length();
    if (length != 0.0f)
    {
        x /= length;
        y /= length;
        z /= length;
    }
    return length;
}
} // namespace Math
