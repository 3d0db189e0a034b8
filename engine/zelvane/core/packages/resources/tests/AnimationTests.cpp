#include "core/CAnimation.h"
#include "core/CAnimationsFile.h"
#include "core/CMultiPathFileLocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
class CRecorder : public IAnimationListener
{
public:
    void Animated(float from, float to) override { sweeps.emplace_back(from, to); }
    void UpdateAnimation() override { ++updates; }

    // Total distance swept, forward or backward.
    float Distance() const
    {
        float sum = 0;
        for (const auto& s : sweeps)
        {
            sum += std::fabs(s.second - s.first);
        }
        return sum;
    }

    std::vector<std::pair<float, float>> sweeps;
    int updates = 0;
};

CAnimation MakeClock(float length, int loops, bool reverse = false)
{
    CAnimation clock;
    clock.SetLength(length);
    clock.SetLoopCount(loops);
    clock.SetReverse(reverse);
    return clock;
}
} // namespace

TEST(Animation, NewClockIsStopped)
{
    CAnimation clock;
    EXPECT_EQ(clock.GetState(), CAnimation::EState_Stopped);
    EXPECT_EQ(clock.GetTime(), 0.0f);
    EXPECT_EQ(clock.GetSpeed(), 1.0f);
    EXPECT_EQ(clock.GetLoopCount(), -1);
    EXPECT_EQ(clock.GetListeners(), nullptr);
    EXPECT_FALSE(clock.Update(0.1f));
    // Without a length, Start stops the clock at 0.
    clock.Start(0.5f, 0.0f);
    EXPECT_EQ(clock.GetState(), CAnimation::EState_Stopped);
}

TEST(Animation, OneExtraLoopPlaysTwoPassesThenReportsTheEndOnce)
{
    CAnimation clock = MakeClock(1.0f, 1);
    CRecorder recorder;
    clock.AddListener(&recorder);
    clock.Start(0.0f, 0.0f);
    int changed = 0;
    for (int i = 0; i < 8; ++i)
    {
        changed += clock.Update(0.25f) ? 1 : 0;
    }
    EXPECT_EQ(clock.GetState(), CAnimation::EState_Stopped);
    EXPECT_EQ(clock.GetTime(), 1.0f);
    EXPECT_TRUE(clock.IsJustFinished());
    EXPECT_FLOAT_EQ(recorder.Distance(), 2.0f);
    EXPECT_EQ(recorder.sweeps[3], std::make_pair(0.75f, 1.0f)); // the wrap reports up to the end
    EXPECT_EQ(recorder.sweeps[4], std::make_pair(0.0f, 0.0f));  // and the rest from 0
    EXPECT_EQ(changed, 8);
    EXPECT_TRUE(clock.Update(0.25f)); // the one extra changed update
    EXPECT_FALSE(clock.IsJustFinished());
    EXPECT_FALSE(clock.Update(0.25f));
    EXPECT_EQ(recorder.updates, 9); // the finishing update returns before the listeners are told
}

TEST(Animation, EndlessClockNeverStops)
{
    CAnimation clock = MakeClock(1.0f, -1);
    clock.Start(0.0f, 0.0f);
    for (int i = 0; i < 100; ++i)
    {
        clock.Update(0.3f);
    }
    EXPECT_TRUE(clock.IsPlaying());
    EXPECT_GE(clock.GetTime(), 0.0f);
    EXPECT_LT(clock.GetTime(), 1.0f);

    // A huge step neither hangs nor leaves the clock outside its range.
    clock.Update(1e30f);
    EXPECT_TRUE(clock.IsPlaying());
    EXPECT_GE(clock.GetTime(), 0.0f);
    EXPECT_LT(clock.GetTime(), 1.0f);
    const float before = clock.GetTime();
    EXPECT_FALSE(clock.Update(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(clock.GetTime(), before);
}

TEST(Animation, LargeStepDoesNotPlayPastTheLastLoop)
{
    CAnimation clock = MakeClock(1.0f, 1);
    CRecorder recorder;
    clock.AddListener(&recorder);
    clock.Start(0.0f, 0.0f);
    EXPECT_TRUE(clock.Update(5.0f));
    EXPECT_EQ(clock.GetState(), CAnimation::EState_Stopped);
    EXPECT_EQ(clock.GetTime(), 1.0f);
    EXPECT_FLOAT_EQ(recorder.Distance(), 2.0f);
}

TEST(Animation, ReverseClockRunsFromTheEndToZero)
{
    CAnimation clock = MakeClock(2.0f, 0, true);
    CRecorder recorder;
    clock.AddListener(&recorder);
    clock.Start(0.0f, 0.0f);
    EXPECT_EQ(clock.GetTime(), 2.0f);
    clock.SetSpeed(2.0f);
    EXPECT_TRUE(clock.Update(0.25f));
    EXPECT_EQ(clock.GetTime(), 1.5f);
    EXPECT_TRUE(clock.Update(1.0f));
    EXPECT_EQ(clock.GetTime(), 0.0f);
    EXPECT_TRUE(clock.IsStopped());
    EXPECT_TRUE(clock.IsJustFinished());
    EXPECT_EQ(recorder.sweeps.back(), std::make_pair(1.5f, 0.0f));

    // With a loop left it wraps below 0 back to the end.
    CAnimation looping = MakeClock(1.0f, 1, true);
    looping.Start(0.0f, 0.0f);
    looping.Update(1.25f);
    EXPECT_FLOAT_EQ(looping.GetTime(), 0.75f);
    EXPECT_EQ(looping.GetLoopsLeft(), 0);
    EXPECT_TRUE(looping.IsPlaying());
}

TEST(Animation, DelayAndRestart)
{
    CAnimation clock = MakeClock(1.0f, 0);
    clock.Start(0.25f, 0.5f);
    EXPECT_EQ(clock.GetState(), CAnimation::EState_Waiting);
    EXPECT_FALSE(clock.Update(0.25f));
    EXPECT_FALSE(clock.Update(0.25f));
    EXPECT_TRUE(clock.IsPlaying());
    EXPECT_TRUE(clock.Update(0.25f));
    EXPECT_EQ(clock.GetTime(), 0.5f);

    // Start on a playing clock does not move it.
    clock.Start(0.0f, 0.0f);
    EXPECT_EQ(clock.GetTime(), 0.5f);
    EXPECT_TRUE(clock.IsPlaying());
}

TEST(Animation, SetTimeWrapsWholeLengthsAndClamps)
{
    struct
    {
        int loops;
        float t;
        float expected;
        int loopsLeft;
    } cases[] = {
        {-1, 2.5f, 0.5f, -1}, // endless: wrapped
        {0, 2.5f, 1.0f, 0},   // plays once: clamped
        {1, 3.5f, 1.0f, 0},   // one loop: one length off, then clamped
        {3, 2.5f, 0.5f, 1},   // two lengths off
        {-1, -1.0f, 0.0f, -1},
    };
    for (const auto& c : cases)
    {
        CAnimation clock = MakeClock(1.0f, c.loops);
        clock.Start(0.0f, 0.0f);
        clock.SetTime(c.t);
        SCOPED_TRACE(c.loops);
        EXPECT_FLOAT_EQ(clock.GetTime(), c.expected);
        EXPECT_EQ(clock.GetLoopsLeft(), c.loopsLeft);
    }
    // Once the loops are used up, the clock is on its last pass: no more wrapping, only the clamp.
    CAnimation lastPass = MakeClock(1.0f, 1);
    lastPass.Start(0.0f, 0.0f);
    lastPass.SetTime(1.5f);
    EXPECT_FLOAT_EQ(lastPass.GetTime(), 0.5f);
    EXPECT_EQ(lastPass.GetLoopsLeft(), 0);
    lastPass.SetTime(1.5f);
    EXPECT_FLOAT_EQ(lastPass.GetTime(), 1.0f);

    CAnimation negative = MakeClock(-1.0f, -1);
    negative.SetTime(5.0f); // a negative length must not loop for ever
    EXPECT_EQ(negative.GetTime(), 0.0f);
}

TEST(Animation, ListenersAreKeptOnceAndCopied)
{
    CRecorder a, b;
    CAnimation clock = MakeClock(1.0f, -1);
    clock.AddListener(&a);
    clock.AddListener(&a);
    clock.AddListener(&b);
    ASSERT_EQ(clock.GetListeners()->GetSize(), 2);
    CAnimation copy(clock);
    clock.RemoveListener(&a);
    EXPECT_EQ(clock.GetListeners()->GetSize(), 1);
    EXPECT_EQ(copy.GetListeners()->GetSize(), 2);
    copy = clock;
    EXPECT_EQ(copy.GetListeners()->GetSize(), 1);
}

TEST(AnimationsFile, ReadsTheListedFilesInOrder)
{
    CMultiPathFileLocator locator;
    locator.AddPath(ZV_TEST_DATA_DIR "/atlas/");
    CAnimationsFile list;
    ASSERT_TRUE(CAnimationsFileLoader::Load(list, "animations.xml", &locator));
    ASSERT_EQ(list.GetNumFiles(), 2);
    EXPECT_EQ(std::string(list.GetFile(0)->GetPath()), std::string(ZV_TEST_DATA_DIR "/atlas/anim/a.xml"));
    EXPECT_STREQ(list.GetFile(1)->GetPath(), "anim/missing.xml"); // not found: as written

    EXPECT_FALSE(CAnimationsFileLoader::Load(list, "missing.xml", &locator));
    EXPECT_FALSE(CAnimationsFileLoader::Load(list, "other_root.xml", &locator));
    // Without a locator the name is opened as written: the test data's list is not found so.
    EXPECT_FALSE(CAnimationsFileLoader::Load(list, "atlas/animations.xml", nullptr));
    EXPECT_EQ(list.GetNumFiles(), 2);
}
