#include "core/CPrimeNumbers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
bool IsPrime(unsigned long long n)
{
    if (n < 2)
    {
        return false;
    }
    for (unsigned long long d = 2; d * d <= n; ++d)
    {
        if (n % d == 0)
        {
            return false;
        }
    }
    return true;
}
} // namespace

TEST(CPrimeNumbers, TableHoldsTheFirst312Primes)
{
    std::vector<unsigned int> primes;
    for (unsigned int n = 2; primes.size() < 312; ++n)
    {
        if (IsPrime(n))
        {
            primes.push_back(n);
        }
    }
    for (int i = 0; i < CPrimeNumbers::StaticPrimeCount; ++i)
    {
        EXPECT_EQ(CPrimeNumbers::mStaticPrimeNumbers[i], primes[i]) << "index " << i;
    }
    EXPECT_EQ(CPrimeNumbers::mStaticPrimeNumbers[311], 2069u);
}

TEST(CPrimeNumbers, GetLargerPrimeGivesTheSmallestPrimeNotBelowN)
{
    struct Case
    {
        unsigned int n;
        unsigned int prime;
    };
    const Case cases[] = {
        {0, 2},
        {1, 2},
        {2, 2},
        {3, 3},
        {4, 5},
        {16, 17},
        {2069, 2069},
        {2070, 2081},
        {100000, 100003},
        // Past the square of the table's largest prime the table alone cannot prove primality.
        {4280760, 4280767},
        {4280761, 4280767},
        {2147483640u, 2147483647u},
        {4000000000u, 4000000007u},
        {4294967291u, 4294967291u},
        {4294967295u, 4294967291u}, // no larger 32-bit prime: the largest one
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CPrimeNumbers::GetLargerPrime(c.n), c.prime) << "n " << c.n;
    }
}

TEST(CPrimeNumbers, AgreesWithTrialDivisionOverRanges)
{
    for (unsigned int start : {0u, 4270000u, 25000000u})
    {
        unsigned int expected = start;
        for (unsigned int n = start; n < start + 20000; ++n)
        {
            if (expected < n)
            {
                expected = n;
            }
            while (!IsPrime(expected))
            {
                ++expected;
            }
            ASSERT_EQ(CPrimeNumbers::GetLargerPrime(n), expected) << "n " << n;
        }
    }
}
