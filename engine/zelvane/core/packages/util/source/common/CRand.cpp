#include "core/CRand.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <random>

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
} // namespace

void CRand::FixSeed(bool fixed, unsigned int seed)
{
    sFixedSeed = seed;
    sSeedFixed = fixed;
}

namespace
{
// The seed of the effects' generators and how often it was set: a thread's generator takes the
// seed again when it sees a newer setting.
std::atomic<std::uint64_t> sEffectSetting{0};

struct SEffectGenerator
{
    std::mt19937 generator{0u};
    std::uint64_t setting = 0;
};

std::mt19937& EffectGenerator()
{
    thread_local SEffectGenerator effects;
    const std::uint64_t setting = sEffectSetting.load(std::memory_order_relaxed);
    if (setting != effects.setting)
    {
        effects.setting = setting;
        effects.generator.seed(static_cast<std::mt19937::result_type>(setting & 0xFFFFFFFFu));
    }
    return effects.generator;
}
} // namespace

void CRand::Seed(unsigned int seed)
{
    if (sSeedFixed)
    {
        seed = sFixedSeed;
    }
    // The high half counts the settings, so a seed set twice still starts the generators over.
    const std::uint64_t previous = sEffectSetting.load(std::memory_order_relaxed);
    sEffectSetting.store((((previous >> 32) + 1) << 32) | seed, std::memory_order_relaxed);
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

int CRand::EffectRand()
{
    // 31 bits, as rand() gives.
    return static_cast<int>(EffectGenerator()() >> 1);
}

float CRand::EffectFloat()
{
    return static_cast<float>(EffectGenerator()() >> 8) * (1.0f / 16777216.0f);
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
