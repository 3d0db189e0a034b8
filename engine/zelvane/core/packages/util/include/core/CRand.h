#pragma once

#include <cstdlib>

// The C library's process-wide generator (rand and srand).
class CRand
{
public:
    // rand(): 0 to RAND_MAX (2^31 - 1 here). Inside a CRandRun, the run's next draw.
    static int Rand();
    // srand(); inside a CRandRun, the run's generator is seeded.
    static void Seed(unsigned int seed);
    // For scripted runs of the program: while fixed, every Seed seeds with the given value instead
    // of its own (the game seeds with the time), so the draws repeat from run to run.
    static void FixSeed(bool fixed, unsigned int seed = 0);
    // The top 24 of rand()'s 31 bits times 2^-24: a float in [0, 1).
    static float RandFloat();

    // The effects' generator: what only changes how a frame looks or sounds (clip offsets,
    // particles) draws from here, so that the number of effects started never moves the draws the
    // game's own choices make. One per thread; every Seed seeds it as well, with the same value.
    static int EffectRand();
    // A float in [0, 1) from the effects' generator.
    static float EffectFloat();
};

// A run of many draws from the process-wide generator on one thread. Each rand() takes the C
// library's lock; for the length of a run the generator's state is lent to the run instead, which
// draws the very numbers rand() would have returned without the lock, and hands the state back when
// it ends, so that rand() continues after the run's last draw. While a run lasts, draws go through
// it (its Rand() or CRand's); another thread calling rand() meanwhile draws from a stand-in state
// and leaves the lent one untouched, and a run on another thread meanwhile draws with rand(). A run
// made while another is active on its thread draws through the outer one.
// If the C library refuses to lend its state, the run draws with rand() itself.
class CRandRun
{
public:
    CRandRun();
    ~CRandRun();
    CRandRun(const CRandRun&) = delete;
    CRandRun& operator=(const CRandRun&) = delete;

    int Rand()
    {
        if (mDraw == nullptr)
        {
            return std::rand();
        }
        int result = 0;
        random_r(mDraw, &result);
        return result;
    }

    // The active run of this thread, or nullptr.
    static CRandRun* GetActive();

private:
    friend class CRand;

    random_data mData{};
    random_data* mDraw = nullptr; // what the draws advance: this run's data, the outer run's, or none
    char* mLent = nullptr;        // the generator's state while it is lent to this run
    CRandRun* mOuter = nullptr;
};
