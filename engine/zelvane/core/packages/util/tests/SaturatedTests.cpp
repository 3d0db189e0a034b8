/*
 * Runs one table of operand pairs through saturating add, subtract and multiply, where a result
 * beyond the type's range becomes the nearest end instead of wrapping.
 */
#include "core/Saturated.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Saturated, SumsDifferencesAndProductsStopAtTheEndsOfTheRange)
{
    struct SCase
    {
        long long a;
        long long b;
        long long sum;
        long long difference;
        long long product;
    };
    // LLONG_MIN * -1 and 0 - LLONG_MIN are both 2^63, one more than LLONG_MAX.
    const SCase cases[] = {
        {2, 3, 5, -1, 6},
        {LLONG_MAX, 1, LLONG_MAX, LLONG_MAX - 1, LLONG_MAX},
        {LLONG_MAX, LLONG_MAX, LLONG_MAX, 0, LLONG_MAX},
        {LLONG_MIN, -1, LLONG_MIN, LLONG_MIN + 1, LLONG_MAX},
        {LLONG_MIN, 1, LLONG_MIN + 1, LLONG_MIN, LLONG_MIN},
        {0, LLONG_MIN, LLONG_MIN, LLONG_MAX, 0},
        {-5, LLONG_MAX, LLONG_MAX - 5, LLONG_MIN, LLONG_MIN},
        {LLONG_MIN, LLONG_MIN, LLONG_MIN, 0, LLONG_MAX},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(Saturated::Add(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(Saturated::Sub(c.a, c.b), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ(Saturated::Mul(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
    // Int arguments stop at the limits of int, not those of long long.
    EXPECT_EQ(Saturated::Add(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(Saturated::Sub(INT_MIN, 1), INT_MIN);
}
