#pragma once

// The C library's process-wide generator (rand and srand).
class CRand
{
public:
    // rand(): 0 to RAND_MAX (2^31 - 1 here).
    static int Rand();
    static void Seed(unsigned int seed);
    // The top 24 of rand()'s 31 bits times 2^-24: a float in [0, 1).
    static float RandFloat();
};
