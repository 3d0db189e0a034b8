#pragma once

#include "core/IRandom.h"

// The MT19937 Mersenne Twister; its sequence for a seed equals the published reference generator.
class CMtRandom : public IRandom
{
public:
    explicit CMtRandom(unsigned int seed);

    void SetSeed(unsigned int seed) override;
    // (next 32-bit output & 0x7FFFFFFF) modulo n; 0 when n is below 1 (draws nothing then).
    int GetNextInt(int n) override;
    // The low 24 bits of the next output times 2^-24: [0, 1) in steps of 2^-24.
    float GetNextFloat() override;
    float GetNextFloatInRange(float a, float b) override;

    // The next tempered 32-bit output.
    unsigned int GenRandInt32();

private:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static const unsigned int mag01[2];

    void Twist();

    unsigned int mState[N];
    int mIndex = N + 1;
};
