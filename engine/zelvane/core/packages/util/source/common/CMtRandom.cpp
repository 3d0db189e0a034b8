/*
 * Draws numbers from a Mersenne Twister state array. Seeding fills it, a twist renews it whole
 * once its words are used up, and each raw draw scrambles the next word. Integer and float draws
 * share this sequence, so repeating results needs the same seed and call order.
 */
#include "core/CMtRandom.h"

const unsigned int CMtRandom::mag01[2] = {0u, 0x9908B0DFu};

namespace
{
constexpr unsigned int UPPER_MASK = 0x80000000u;
constexpr unsigned int LOWER_MASK = 0x7FFFFFFFu;
constexpr unsigned int DEFAULT_SEED = 5489u;
} // namespace

CMtRandom::CMtRandom(unsigned int seed)
{
    SetSeed(seed);
}

void CMtRandom::SetSeed(unsigned int seed)
{
    mState[0] = seed;
    for (int i = 1; i < N; ++i)
    {
        unsigned int prev = mState[i - 1];
        mState[i] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<unsigned int>(i);
    }
    // Marks the state as used up, so the first draw twists before reading it.
    mIndex = N;
}

void CMtRandom::Twist()
{
    int k = 0;
    for (; k < N - M; ++k)
    {
        unsigned int y = (mState[k] & UPPER_MASK) | (mState[k + 1] & LOWER_MASK);
        mState[k] = mState[k + M] ^ (y >> 1) ^ mag01[y & 1u];
    }
    // From here the second index wraps to words this pass has already renewed, so k must keep
    // ascending.
    for (; k < N - 1; ++k)
    {
        unsigned int y = (mState[k] & UPPER_MASK) | (mState[k + 1] & LOWER_MASK);
        mState[k] = mState[k + (M - N)] ^ (y >> 1) ^ mag01[y & 1u];
    }
    unsigned int y = (mState[N - 1] & UPPER_MASK) | (mState[0] & LOWER_MASK);
    mState[N - 1] = mState[M - 1] ^ (y >> 1) ^ mag01[y & 1u];
    mIndex = 0;
}

unsigned int CMtRandom::GenRandInt32()
{
    if (mIndex >= N)
    {
        if (mIndex > N)
        {
            SetSeed(DEFAULT_SEED); // never seeded; the constructor always seeds, so this is a guard
        }
        Twist();
    }
    unsigned int y = mState[mIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

int CMtRandom::GetNextInt(int n)
{
    if (n < 1)
    {
        return 0; // an empty range has no valid result; avoids the division by zero
    }
    return static_cast<int>((GenRandInt32() & 0x7FFFFFFFu) % static_cast<unsigned int>(n));
}

float CMtRandom::GetNextFloat()
{
    // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216, still below 1.
    return static_cast<float>(GenRandInt32() & 0xFFFFFFu) * (1.0f / 16777216.0f);
}

float CMtRandom::GetNextFloatInRange(float a, float b)
{
    return a + (b - a) * GetNextFloat();
}
