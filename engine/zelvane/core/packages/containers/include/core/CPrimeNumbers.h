#pragma once

// Prime sizes for hash tables.
class CPrimeNumbers
{
public:
    static constexpr int StaticPrimeCount = 312;

    // The smallest prime that is not below n (0, 1 and 2 give 2). Requests above the largest
    // 32-bit prime, 4294967291, give that prime.
    static unsigned int GetLargerPrime(unsigned int n);

    // The first 312 primes, 2 to 2069.
    static const unsigned int mStaticPrimeNumbers[StaticPrimeCount];
};
