/*
 * Produces random numbers: ParkMillerPRNG steps an integer state through a multiplicative
 * generator and turns pairs of uniform values into normally distributed ones by the polar method.
 * SeedRandomiserWithTime seeds CRand instead and leaves these objects untouched.
 */
#include "Common/Random.h"

#include "core/CRand.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace Engine::Common
{
namespace
{
constexpr long long kModulus = 2147483647; // 2^31 - 1
constexpr long long kMultiplier = 16807;

int InitialState(unsigned int seed)
{
    const unsigned long long source =
        seed != 0 ? seed : static_cast<unsigned long long>(static_cast<long long>(std::time(nullptr)));
    const int state = static_cast<int>(source % static_cast<unsigned long long>(kModulus));
    // State 0 would multiply to 0 for ever, so a seed such as 2147483647, whose remainder is 0,
    // starts at 1.
    return state != 0 ? state : 1;
}
} // namespace

ParkMillerPRNG::ParkMillerPRNG(unsigned int seed) : mState(InitialState(seed)) {}

double ParkMillerPRNG::NextUniform()
{
    // The product can exceed 32 bits; the long long multiplier makes the whole expression 64-bit
    // before the remainder is taken.
    mState = static_cast<int>(kMultiplier * mState % kModulus);
    // The divisor is half the modulus, which maps the states 1 to 2147483646 into the open range
    // from -1 to 1.
    return mState / 1073741823.5 - 1.0;
}

float ParkMillerPRNG::StandardNormal()
{
    if (mHasCachedSample)
    {
        mHasCachedSample = false;
        return mCachedSample;
    }
    double u1 = 0.0;
    double u2 = 0.0;
    double s = 0.0;
    do
    {
        u1 = NextUniform();
        u2 = NextUniform();
        // Only points inside the unit circle count, and s = 0 would take the logarithm of 0. The
        // pair 0.5 and 0.5 gives s = 0.5 and passes; 0.9 and 0.9 gives 1.62 and is drawn again.
        s = u1 * u1 + u2 * u2;
    } while (s <= 0.0 || s >= 1.0);
    const double f = std::sqrt(-2.0 * std::log(s) / s);
    mCachedSample = static_cast<float>(u1 * f);
    mHasCachedSample = true;
    return static_cast<float>(u2 * f);
}

void SeedRandomiserWithTime()
{
    CRand::Seed(static_cast<unsigned int>(std::time(nullptr)));
}
} // namespace Engine::Common
