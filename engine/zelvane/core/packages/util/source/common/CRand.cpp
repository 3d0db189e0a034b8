#include "core/CRand.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace
{
thread_local CRandRun* tActive = nullptr;
// Set while some thread's run holds the generator's state: one lending at a time, so that a run on
// another thread draws with rand() instead of lending the stand-in.
std::atomic<bool> sLending{false};

// The states a lending needs besides the lent one: the stand-in the process-wide generator draws
// from meanwhile, and the place a run's own data rests on before and after it holds the lent
// state. Both are made once; neither is ever drawn from by a run.
struct SStandIns
{
    alignas(int32_t) char generatorState[128];
    alignas(int32_t) char runState[128];
    random_data runData{};
    bool ready = false;

    SStandIns()
    {
        random_data generator{};
        ready = initstate_r(1, generatorState, sizeof(generatorState), &generator) == 0 &&
                initstate_r(1, runState, sizeof(runState), &runData) == 0;
    }
};

SStandIns& StandIns()
{
    static SStandIns standIns;
    return standIns;
}
} // namespace

int CRand::Rand()
{
    if (CRandRun* run = tActive)
    {
        return run->Rand();
    }
    return std::rand();
}

namespace
{
std::atomic<bool> sSeedFixed{false};
std::atomic<unsigned int> sFixedSeed{0};

// The effects generator: xorshift32, whose state is never 0.
constexpr std::uint32_t kEffectStart = 0x9E3779B9u;
thread_local std::uint32_t tEffectState = kEffectStart;

void SeedEffects(unsigned int seed)
{
    const std::uint32_t state = static_cast<std::uint32_t>(seed) ^ kEffectStart;
    tEffectState = state != 0 ? state : kEffectStart;
}
} // namespace

void CRand::FixSeed(bool fixed, unsigned int seed)
{
    sFixedSeed = seed;
    sSeedFixed = fixed;
}

void CRand::Seed(unsigned int seed)
{
    if (sSeedFixed)
    {
        seed = sFixedSeed;
    }
    SeedEffects(seed);
    if (CRandRun* run = tActive; run != nullptr && run->mDraw != nullptr)
    {
        srandom_r(seed, run->mDraw);
        return;
    }
    std::srand(seed);
}

float CRand::RandFloat()
{
    // 24 bits fit a float's mantissa exactly, so the result stays below 1.
    unsigned int bits = static_cast<unsigned int>(Rand()) / 128u;
    return static_cast<float>(bits & 0xFFFFFFu) * (1.0f / 16777216.0f);
}

float CRand::EffectFloat()
{
    std::uint32_t x = tEffectState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    tEffectState = x;
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

CRandRun* CRandRun::GetActive()
{
    return tActive;
}

CRandRun::CRandRun() : mOuter(tActive)
{
    tActive = this;
    if (mOuter != nullptr)
    {
        mDraw = mOuter->mDraw;
        return;
    }
    SStandIns& standIns = StandIns();
    if (!standIns.ready || sLending.exchange(true, std::memory_order_acquire))
    {
        return;
    }
    // setstate() stores where the generator stands in its state and returns that state; the run
    // takes it up from there.
    mLent = setstate(standIns.generatorState);
    if (mLent == nullptr)
    {
        sLending.store(false, std::memory_order_release);
        return;
    }
    mData = standIns.runData;
    if (setstate_r(mLent, &mData) != 0)
    {
        setstate(mLent);
        mLent = nullptr;
        sLending.store(false, std::memory_order_release);
        return;
    }
    mDraw = &mData;
}

CRandRun::~CRandRun()
{
    tActive = mOuter;
    if (mLent == nullptr)
    {
        return;
    }
    // Leaving the lent state stores where the run stands in it; the generator takes it back from
    // there.
    setstate_r(StandIns().runState, &mData);
    setstate(mLent);
    sLending.store(false, std::memory_order_release);
}
