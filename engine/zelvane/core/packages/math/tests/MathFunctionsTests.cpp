/*
 * Pins down the scalar helpers: the power-of-two rounding at its edges, and the trigonometric and
 * power wrappers at angles and values with known results.
 */
#include "core/Math.h"

#include <gtest/gtest.h>

TEST(MathFunctions, NextPowerOfTwoIsStrictlyGreater)
{
    const struct
    {
        unsigned int in;
        unsigned int out;
    } cases[] = {
        {0u, 1u},
        {1u, 2u},
        {5u, 8u},
        {8u, 16u},
        {255u, 256u},
        {256u, 512u},
        {0x7FFFFFFFu, 0x80000000u},
        {0x80000000u, 0u},
        {0xFFFFFFFFu, 0u},
    };
    for (const auto& c : cases)
    {
        // Streams the input so that a failure names the table row.
        EXPECT_EQ(c.out, Math::NextPowerOfTwo(c.in)) << c.in;
    }
}

TEST(MathFunctions, TrigonometryInRadians)
{
    EXPECT_NEAR(0.5f, Math::Sin(Math::Pi / 6.0f), 1e-6f);
    EXPECT_NEAR(-1.0f, Math::Cos(Math::Pi), 1e-6f);
    EXPECT_NEAR(1.0f, Math::Tan(Math::Pi / 4.0f), 1e-6f);
    EXPECT_NEAR(Math::Pi, Math::Acos(-1.0f), 1e-6f);
    // Atan2 takes y first and covers all four quadrants.
    EXPECT_NEAR(0.75f * Math::Pi, Math::Atan2(1.0f, -1.0f), 1e-6f);
    // With x = 0 the quotient y / x does not exist, yet the angle is still defined as a quarter
    // turn down.
    EXPECT_NEAR(-0.5f * Math::Pi, Math::Atan2(-1.0f, 0.0f), 1e-6f);
    EXPECT_FLOAT_EQ(3.0f, Math::Sqrt(9.0f));
    EXPECT_FLOAT_EQ(8.0f, Math::Powf(2.0f, 3.0f));
    EXPECT_EQ(7, Math::Abs(-7));
    EXPECT_EQ(2.5f, Math::Abs(-2.5f));
}
