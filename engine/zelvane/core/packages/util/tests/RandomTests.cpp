/*
 * Compares two random sources with standard generators: CMtRandom with std::mt19937, and CRand
 * with std::srand and std::rand. A CRandRun borrows the state of the process generator; while it
 * lives, its own draws and those of CRand on the same thread share one sequence, and at its end
 * std::rand goes on where the run stopped. Because seed, fixed seed and generator state outlive a
 * test, the CRand tests seed before they draw, and the one that fixes a seed releases it.
 */
#include "core/CMtRandom.h"
#include "core/CRand.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

TEST(CMtRandomTest, MatchesTheReferenceSequence)
{
    // 5489 is also the default seed of std::mt19937, so these are that generator's first outputs.
    CMtRandom random(5489);
    const unsigned int expected[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (unsigned int value : expected)
    {
        EXPECT_EQ(random.GenRandInt32(), value);
    }

    // Well past several regenerations of the state, for another seed too.
    for (unsigned int seed : {5489u, 0u, 1u, 0xFFFFFFFFu})
    {
        // The state has 624 words, so 2000 outputs cross three regenerations, at 624, 1248 and
        // 1872.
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
    // One draw moves the position on, so SetSeed has to reset the position as well as the state.
    random.GenRandInt32();
    random.SetSeed(5489);
    EXPECT_EQ(random.GenRandInt32(), 3499211612u);
}

TEST(CMtRandomTest, DerivedValuesStayInRange)
{
    CMtRandom random(42);
    // The mirror makes one raw draw for each derived value. If a derived call used none or two,
    // the streams would drift apart and the next comparison would fail.
    CMtRandom mirror(42);
    for (int i = 0; i < 10000; ++i)
    {
        float f = random.GetNextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        // The low 24 bits fit a float exactly, so the largest value is 16777215 / 16777216, still
        // below 1.
        EXPECT_EQ(f, static_cast<float>(mirror.GenRandInt32() & 0xFFFFFF) / 16777216.0f);

        int n = random.GetNextInt(7);
        // Masking off the top bit before the remainder keeps the result from going negative.
        ASSERT_EQ(n, static_cast<int>((mirror.GenRandInt32() & 0x7FFFFFFF) % 7));
        // A range of one has a single answer but still uses up a draw, which the mirror follows
        // below.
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
    // The first output of the seed is still to come, so the empty ranges took nothing from the
    // sequence.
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
    // With a RAND_MAX of 2147483647, dividing by 128 leaves 24 bits, at most 16777215, which keeps
    // the quotient below 1.
    EXPECT_EQ(f, static_cast<float>(std::rand() / 128) / 16777216.0f);
}

// A fixed seed replaces every seed given until it is released, also inside a run.
TEST(CRandTest, AFixedSeedReplacesEverySeedUntilReleased)
{
    // The expected value is drawn before the seed is fixed; both later seeds, 1000 and 2000, must
    // act as 42.
    std::srand(42);
    const int expected = std::rand();
    CRand::FixSeed(true, 42);
    CRand::Seed(1000);
    EXPECT_EQ(CRand::Rand(), expected);
    {
        CRandRun run;
        CRand::Seed(2000);
        EXPECT_EQ(run.Rand(), expected);
    }
    // The fixed seed is shared state: left in place, it would override the seeds of the tests that
    // follow.
    CRand::FixSeed(false);
    CRand::Seed(1000);
    std::srand(1000);
    const int free = std::rand();
    CRand::Seed(1000);
    EXPECT_EQ(CRand::Rand(), free);
}

namespace
{
// Reseeds the process generator and leaves it count draws further on, so callers fetch their
// expected values first and seed again afterwards.
std::vector<int> PlainDraws(unsigned int seed, int count)
{
    std::srand(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
    {
        draws.push_back(std::rand());
    }
    return draws;
}
} // namespace

TEST(CRandRunTest, DrawsTheGeneratorsSequenceAndHandsItBack)
{
    // The 3000 draws are 1 before the run, 1000 + 500 + 499 within it, and the last 1000 from
    // std::rand after it.
    const std::vector<int> expected = PlainDraws(321, 3000);
    std::srand(321);
    std::vector<int> draws;
    draws.push_back(std::rand());
    {
        CRandRun run;
        EXPECT_EQ(CRandRun::GetActive(), &run);
        for (int i = 0; i < 1000; ++i)
        {
            draws.push_back(run.Rand());
        }
        {
            // A run inside a run, and CRand, draw on from the same place.
            CRandRun inner;
            for (int i = 0; i < 500; ++i)
            {
                draws.push_back(i % 2 == 0 ? inner.Rand() : CRand::Rand());
            }
        }
        // Ending the inner run must make the outer one active again, not clear the active run.
        EXPECT_EQ(CRandRun::GetActive(), &run);
        for (int i = 0; i < 499; ++i)
        {
            draws.push_back(run.Rand());
        }
    }
    EXPECT_EQ(CRandRun::GetActive(), nullptr);
    while (draws.size() < expected.size())
    {
        draws.push_back(std::rand());
    }
    EXPECT_EQ(draws, expected);
}

TEST(CRandRunTest, SeedingInsideARunSeedsTheGenerator)
{
    const std::vector<int> expected = PlainDraws(77, 4);
    // Seed 5 is there to be replaced: if Seed(77) missed the borrowed state, the draws below would
    // follow 5 instead.
    std::srand(5);
    std::vector<int> draws;
    {
        CRandRun run;
        CRand::Seed(77);
        draws.push_back(run.Rand());
        draws.push_back(CRand::Rand());
    }
    // After the run the sequence continues at its third value, so the seeding also reached the
    // state that was handed back.
    draws.push_back(std::rand());
    draws.push_back(CRand::Rand());
    EXPECT_EQ(draws, expected);
}

TEST(CRandRunTest, ARunOnAnotherThreadLeavesTheLentStateAlone)
{
    const std::vector<int> expected = PlainDraws(4242, 400);
    std::srand(4242);
    std::vector<int> draws;
    {
        CRandRun run;
        for (int i = 0; i < 200; ++i)
        {
            draws.push_back(run.Rand());
        }
        // The other thread draws both through a run of its own and straight from std::rand while
        // the state is lent out. Joining before the next draw keeps the order fixed, so a
        // disturbance would show in the second 200 values.
        std::thread other([] {
            CRandRun otherRun;
            int sum = 0;
            for (int i = 0; i < 100; ++i)
            {
                sum += otherRun.Rand() % 2 + std::rand() % 2;
            }
            EXPECT_GE(sum, 0);
        });
        other.join();
        for (int i = 0; i < 200; ++i)
        {
            draws.push_back(run.Rand());
        }
    }
    EXPECT_EQ(draws, expected);
}

// The effects' generator is seeded with every Seed and draws apart from the game's generator, so
// effects drawn between the game's draws leave those alone; draws on another thread repeat too.
TEST(CRandTest, TheEffectsGeneratorRepeatsWithTheSeedAndLeavesTheGamesDrawsAlone)
{
    const std::vector<int> plain = PlainDraws(55, 50);
    CRand::Seed(55);
    std::vector<float> effects;
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_EQ(CRand::Rand(), plain[static_cast<std::size_t>(i)]);
        const float f = CRand::EffectFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        effects.push_back(f);
        // A second effect draw in each round moves that generator on further, and the game's draws
        // must still match.
        ASSERT_GE(CRand::EffectRand(), 0);
    }
    // The same seed set again starts the effects over, on this thread and on a new one.
    CRand::Seed(55);
    EXPECT_EQ(CRand::EffectFloat(), effects[0]);
    CRand::Seed(55);
    // -1 lies outside the range of EffectFloat, so a thread that stored nothing would fail the
    // comparison.
    float onAnotherThread = -1.0f;
    std::thread([&onAnotherThread] { onAnotherThread = CRand::EffectFloat(); }).join();
    EXPECT_EQ(onAnotherThread, effects[0]);
    CRand::Seed(56);
    EXPECT_NE(CRand::EffectFloat(), effects[0]);
}
