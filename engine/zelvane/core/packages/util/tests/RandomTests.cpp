#include "core/CMtRandom.h"
#include "core/CRand.h"

#include <gtest/gtest.h>

#include <random>

TEST(CMtRandomTest, MatchesTheReferenceSequence)
{
    CMtRandom random(5489);
    const unsigned int expected[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (unsigned int value : expected)
    {
        EXPECT_EQ(random.GenRandInt32(), value);
    }

    // Well past several regenerations of the state, for another seed too.
    for (unsigned int seed : {5489u, 0u, 1u, 0xFFFFFFFFu})
    {
        CMtRandom mt(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 2000; ++i)
        {
            ASSERT_EQ(mt.GenRandInt32(), reference()) << "seed " << seed << " output " << i;
        }
    }
}

TEST(CMtRandomTest, SetSeedRestartsTheSequence)
{
    CMtRandom random(1);
    random.GenRandInt32();
    random.SetSeed(5489);
    EXPECT_EQ(random.GenRandInt32(), 3499211612u);
}

TEST(CMtRandomTest, DerivedValuesStayInRange)
{
    CMtRandom random(42);
    CMtRandom mirror(42);
    for (int i = 0; i < 10000; ++i)
    {
        float f = random.GetNextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        EXPECT_EQ(f, static_cast<float>(mirror.GenRandInt32() & 0xFFFFFF) / 16777216.0f);

        int n = random.GetNextInt(7);
        ASSERT_EQ(n, static_cast<int>((mirror.GenRandInt32() & 0x7FFFFFFF) % 7));
        ASSERT_EQ(random.GetNextInt(1), 0);
        mirror.GenRandInt32();

        float r = random.GetNextFloatInRange(-2.0f, 3.0f);
        mirror.GenRandInt32();
        ASSERT_GE(r, -2.0f);
        ASSERT_LT(r, 3.0f);
    }
}

TEST(CMtRandomTest, EmptyRangeGivesZeroWithoutDrawing)
{
    CMtRandom random(5489);
    EXPECT_EQ(random.GetNextInt(0), 0);
    EXPECT_EQ(random.GetNextInt(-5), 0);
    EXPECT_EQ(random.GenRandInt32(), 3499211612u);

    IRandom& generic = random;
    EXPECT_EQ(generic.GetNextInt(0), 0);
}

TEST(CRandTest, FollowsTheProcessGenerator)
{
    CRand::Seed(1234);
    int first = CRand::Rand();
    std::srand(1234);
    EXPECT_EQ(first, std::rand());

    CRand::Seed(99);
    for (int i = 0; i < 10000; ++i)
    {
        float f = CRand::RandFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    CRand::Seed(7);
    float f = CRand::RandFloat();
    std::srand(7);
    EXPECT_EQ(f, static_cast<float>(std::rand() / 128) / 16777216.0f);
}
