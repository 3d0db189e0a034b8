/*
 * Turns a progress value into an eased one by applying a curve directly, mirrored, or half and
 * half.
 */
#include "core/CTween.h"

#include "core/Math.h"

float CTween::Tween(float t, Curve curve, EEaseMode mode)
{
    if (curve == nullptr)
    {
        return 0.0f;
    }
    switch (mode)
    {
    case EaseIn:
        return curve(t);
    case EaseOut:
        // Runs the curve backwards from its end: Quad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
        return 1.0f - curve(1.0f - t);
    case EaseInOut:
        if (t < 0.5f)
        {
            return curve(2.0f * t) * 0.5f;
        }
        // Both halves meet at 0.5 when the curve returns 1 at 1.
        return 0.5f + (1.0f - curve(2.0f - 2.0f * t)) * 0.5f;
    }
    return 0.0f;
}

float CTweenFunctions::Linear(float t)
{
    return t;
}

float CTweenFunctions::Quad(float t)
{
    return Math::Powf(t, 2.0f);
}

float CTweenFunctions::Cubic(float t)
{
    return Math::Powf(t, 3.0f);
}

float CTweenFunctions::Quart(float t)
{
    return Math::Powf(t, 4.0f);
}

float CTweenFunctions::Quint(float t)
{
    return Math::Powf(t, 5.0f);
}

float CTweenFunctions::Back(float t)
{
    // Dips below 0 before rising: about -0.088 at 0.5, and 1 at 1.
    return t * t * (2.70158f * t - 1.70158f);
}

float CTweenFunctions::Elastic(float t)
{
    // The sine is -1 at t = 1, so the curve ends at 1.
    return -(Math::Powf(2.0f, 10.0f * (t - 1.0f)) * Math::Sin(2.0f * Math::Pi * (t - 1.0f - 0.075f) / 0.3f));
}

float CTweenFunctions::Zero(float)
{
    return 0.0f;
}

float CTweenFunctions::One(float)
{
    return 1.0f;
}
