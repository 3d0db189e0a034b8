#pragma once

namespace Engine::Common
{
// Standard normal samples by the polar method over the Park-Miller minimal standard generator
// (state := 16807 * state mod 2^31 - 1).
class ParkMillerPRNG
{
public:
    // The state is seed mod 2^31 - 1, or the current time in seconds for seed 0. A state of 0 would
    // keep the generator at 0 for ever, so it becomes 1.
    explicit ParkMillerPRNG(unsigned int seed);

    // One sample of the standard normal distribution. Samples come in pairs: the second of a pair
    // is kept and returned by the next call.
    float StandardNormal();

    int GetState() const { return mState; }

private:
    double NextUniform(); // in (-1, 1)

    int mState;
    float mCachedSample = 0.0f;
    bool mHasCachedSample = false;
};

// Seeds the C library's rand with the current time in seconds.
void SeedRandomiserWithTime();
} // namespace Engine::Common
