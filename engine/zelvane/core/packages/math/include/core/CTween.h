#pragma once

// Easing: a curve maps t in 0..1 to a progress value (0 at t = 0, 1 at t = 1 for every curve but
// Zero); the ease mode decides whether the curve shapes the start, the end or both.
class CTween
{
public:
    using Curve = float (*)(float);

    enum EEaseMode : int
    {
        EaseIn = 0,
        EaseOut = 1,
        EaseInOut = 2
    };

    // EaseIn: curve(t); EaseOut: 1 - curve(1 - t); EaseInOut: the curve over the first half and
    // its mirror over the second. Any other mode, or no curve, gives 0.
    static float Tween(float t, Curve curve, EEaseMode mode);
};

// The curves for CTween, each of t in 0..1.
class CTweenFunctions
{
public:
    static float Linear(float t);
    static float Quad(float t);
    static float Cubic(float t);
    static float Quart(float t);
    static float Quint(float t);
    // Overshoots backwards first: dips below 0 before rising to 1.
    static float Back(float t);
    // Exponentially growing oscillation that ends at 1.
    static float Elastic(float t);
    static float Zero(float t);
    static float One(float t);
};
