#include "core/CRand.h"

#include <cstdlib>

int CRand::Rand()
{
    return std::rand();
}

void CRand::Seed(unsigned int seed)
{
    std::srand(seed);
}

float CRand::RandFloat()
{
    // 24 bits fit a float's mantissa exactly, so the result stays below 1.
    unsigned int bits = static_cast<unsigned int>(std::rand()) / 128u;
    return static_cast<float>(bits & 0xFFFFFFu) * (1.0f / 16777216.0f);
}
