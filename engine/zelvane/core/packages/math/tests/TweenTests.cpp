/*
 * Compares the tween curves and their ease modes with closed formulas, then checks end points,
 * overshoot and rejected arguments. A curve maps a time to a value, and CTween::Tween applies it
 * in the chosen mode. Expected values are doubles, while the curves work in float, hence the small
 * tolerances.
 */
#include "core/CTween.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// At t = 0.5 the power is 1/32 and the sine is that of 30 degrees, 0.5, so the result is -0.5/32.
// The table below uses that number directly.
double ElasticClosedForm(double t)
{
    return -(std::pow(2.0, 10.0 * (t - 1.0)) * std::sin(2.0 * kPi * (t - 1.0 - 0.075) / 0.3));
}
} // namespace

// With a curve f, easing in expects f(t) and easing out 1 - f(1 - t). Easing in and out expects
// f(2t)/2 in the first half and 1 - f(2 - 2t)/2 in the second. Quad at 0.5 thus gives 0.25 in and
// 0.75 out, and Cubic at 0.75 in both directions gives 1 - 0.125/2.
TEST(Tween, EaseModesAgainstClosedForms)
{
    using F = CTweenFunctions;
    const auto in = CTween::EaseIn;
    const auto out = CTween::EaseOut;
    const auto inOut = CTween::EaseInOut;
    const struct
    {
        const char* name;
        CTween::Curve curve;
        CTween::EEaseMode mode;
        float t;
        double expected;
    } cases[] = {
        {"Linear", F::Linear, in, 0.5f, 0.5},
        {"Linear", F::Linear, out, 0.3f, 0.3},
        {"Linear", F::Linear, inOut, 0.25f, 0.25},
        {"Linear", F::Linear, inOut, 0.75f, 0.75},
        {"Quad", F::Quad, in, 0.5f, 0.25},
        {"Quad", F::Quad, out, 0.5f, 0.75},
        {"Quad", F::Quad, inOut, 0.25f, 0.125},
        {"Quad", F::Quad, inOut, 0.5f, 0.5},
        {"Cubic", F::Cubic, in, 0.5f, 0.125},
        {"Cubic", F::Cubic, out, 0.5f, 0.875},
        {"Cubic", F::Cubic, inOut, 0.75f, 1.0 - 0.5 * std::pow(0.5, 3)},
        {"Quart", F::Quart, in, 0.5f, 0.0625},
        {"Quart", F::Quart, out, 0.5f, 0.9375},
        {"Quint", F::Quint, in, 0.5f, 0.03125},
        {"Quint", F::Quint, inOut, 0.25f, 0.5 * 0.03125},
        {"Back", F::Back, in, 0.5f, 0.25 * (2.70158 * 0.5 - 1.70158)},
        {"Back", F::Back, out, 0.5f, 1.0 - 0.25 * (2.70158 * 0.5 - 1.70158)},
        {"Elastic", F::Elastic, in, 0.5f, -0.5 / 32.0},
        {"Elastic", F::Elastic, out, 0.5f, 1.0 + 0.5 / 32.0},
        {"Elastic", F::Elastic, in, 0.0f, ElasticClosedForm(0.0)},
        {"Elastic", F::Elastic, inOut, 0.25f, 0.5 * ElasticClosedForm(0.5)},
        {"Zero", F::Zero, in, 0.7f, 0.0},
        {"Zero", F::Zero, out, 0.7f, 1.0},
        {"One", F::One, inOut, 0.2f, 0.5},
        {"One", F::One, inOut, 0.8f, 0.5},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(c.expected, CTween::Tween(c.t, c.curve, c.mode), 1e-6)
            << c.name << " mode " << c.mode << " t " << c.t;
    }
}

TEST(Tween, CurvesRunFromZeroToOneInEveryMode)
{
    // Zero and One are constant and Elastic misses 0 at the start, so they don't belong in this
    // list.
    const CTween::Curve curves[] = {CTweenFunctions::Linear, CTweenFunctions::Quad,  CTweenFunctions::Cubic,
                                    CTweenFunctions::Quart,  CTweenFunctions::Quint, CTweenFunctions::Back};
    for (CTween::Curve curve : curves)
    {
        for (CTween::EEaseMode mode : {CTween::EaseIn, CTween::EaseOut, CTween::EaseInOut})
        {
            EXPECT_NEAR(0.0f, CTween::Tween(0.0f, curve, mode), 1e-6f) << mode;
            EXPECT_NEAR(1.0f, CTween::Tween(1.0f, curve, mode), 1e-6f) << mode;
        }
    }
    // Elastic ends exactly on 1 but starts just off 0.
    EXPECT_NEAR(1.0f, CTweenFunctions::Elastic(1.0f), 1e-6f);
    EXPECT_NEAR(-0.5 / 1024.0, CTweenFunctions::Elastic(0.0f), 1e-6);
}

TEST(Tween, BackDipsBelowZero)
{
    // Back(0.2) is 0.04 * (2.70158 * 0.2 - 1.70158), about -0.046. Easing out mirrors the dip, so
    // at 0.8 the value rises to about 1.046.
    EXPECT_LT(CTweenFunctions::Back(0.2f), -0.04f);
    EXPECT_GT(CTween::Tween(0.8f, CTweenFunctions::Back, CTween::EaseOut), 1.04f);
}

TEST(Tween, UnknownModeOrMissingCurveGivesZero)
{
    // One would give 1 if an unknown mode fell back to easing in, so the 0 shows that it did not.
    EXPECT_EQ(0.0f, CTween::Tween(0.5f, CTweenFunctions::One, static_cast<CTween::EEaseMode>(3)));
    EXPECT_EQ(0.0f, CTween::Tween(0.5f, CTweenFunctions::One, static_cast<CTween::EEaseMode>(-1)));
    EXPECT_EQ(0.0f, CTween::Tween(0.5f, nullptr, CTween::EaseIn));
}
