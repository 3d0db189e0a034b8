#include "core/CLogCapture.h"
#include "platform/CHostAudioSession.h"
#include "platform/CSoundManager.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/WaveBytes.h"

#include <AL/alc.h>
#include <AL/efx.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace
{
// openal-soft's null output mixes in real time without a sound card. A child process of the
// no-device test below is given a mixer configuration instead (its path in ZV_SOUND_TEST_ALSA_CONF)
// that sends it to an ALSA device that does not exist.
const bool kNullDriver = []
{
    const char* conf = std::getenv("ZV_SOUND_TEST_ALSA_CONF");
    if (conf != nullptr && conf[0] != 0)
    {
        setenv("ALSOFT_DRIVERS", "alsa", 1);
        setenv("ALSOFT_CONF", conf, 1);
        return true;
    }
    setenv("ALSOFT_DRIVERS", "null", 1);
    return true;
}();

using Clock = std::chrono::steady_clock;

class SoundManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kNullDriver);
        CHostAudioSession::SetOtherAudioPlaying(false);
        ASSERT_TRUE(manager.Init());
        ASSERT_TRUE(manager.HasSources());
        longEffect = folder.Write("long.wav", TestSupport::WaveBytes(1, 22050, 16).Build(22050 * 5));
        shortEffect = folder.Write("short.wav", TestSupport::WaveBytes(1, 22050, 16).Build(441));
        music = folder.Write("music.wav", TestSupport::WaveBytes(2, 22050, 16).Build(2205)); // 0.1 s
    }

    int Load(const std::string& path, ISoundManager::ESoundType type = ISoundManager::ESoundType_Effect)
    {
        double length = 0.0;
        return manager.LoadSound(path.c_str(), type, &length);
    }

    void Play(int handle, int loops = 1)
    {
        ISoundManager::SPlaySoundParams params;
        params.handle = handle;
        params.loops = loops;
        manager.PlaySound(params);
    }

    int SourcesPlaying(int handle) const
    {
        int count = 0;
        for (const auto& [source, bound] : manager.GetSourceBindings())
        {
            count += bound == handle ? 1 : 0;
        }
        return count;
    }

    // Updates the manager (as the frame does) until the condition holds or two seconds pass.
    template <typename F> bool WaitFor(F condition)
    {
        const auto end = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < end)
        {
            manager.Update();
            if (condition())
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    TestSupport::CTempFolder folder{"sound"};
    CSoundManager manager;
    std::string longEffect;
    std::string shortEffect;
    std::string music;
};
} // namespace

TEST_F(SoundManagerTest, LoadGivesHandlesLengthsAndMinusOneForMissingFiles)
{
    double length = 0.0;
    EXPECT_EQ(0, manager.LoadSound(longEffect.c_str(), ISoundManager::ESoundType_Effect, &length));
    EXPECT_DOUBLE_EQ(5.0, length);
    EXPECT_EQ(-1, manager.LoadSound((folder.Path() + "none.wav").c_str(), ISoundManager::ESoundType_Effect,
                                    &length));
    EXPECT_EQ(-1.0, length);
    EXPECT_EQ(-1, manager.LoadSound(longEffect.c_str(), static_cast<ISoundManager::ESoundType>(3), &length));
    // Music has no known length; a file that is no wave gives an effect without samples.
    EXPECT_EQ(1, manager.LoadSound(music.c_str(), ISoundManager::ESoundType_Music, &length));
    EXPECT_EQ(-1.0, length);
    const std::string text = folder.Write("text.wav", std::string("not a wave file"));
    EXPECT_EQ(2, manager.LoadSound(text.c_str(), ISoundManager::ESoundType_Effect, &length));
    Play(2);
    EXPECT_EQ(0, manager.GetState(-1));
}

TEST_F(SoundManagerTest, MixerIsMadeWithoutAuxiliarySends)
{
    // Sends cost every voice of the mixer its send buffers, and nothing plays through one.
    ALCcontext* context = alcGetCurrentContext();
    ASSERT_NE(nullptr, context);
    ALCint sends = -1;
    alcGetIntegerv(alcGetContextsDevice(context), ALC_MAX_AUXILIARY_SENDS, 1, &sends);
    EXPECT_EQ(0, sends);
}

TEST_F(SoundManagerTest, ThirtyTwoSourcesThenSkipsUntilOneEnds)
{
    const int busy = Load(longEffect);
    const int brief = Load(shortEffect);
    for (int i = 0; i < CSoundManager::kSourceCount - 1; ++i)
    {
        Play(busy);
    }
    Play(brief);
    EXPECT_EQ(CSoundManager::kSourceCount - 1, SourcesPlaying(busy));
    EXPECT_EQ(ISoundManager::kStatePlaying, manager.GetState(busy));
    // The brief effect ends after 20 ms; until then a 33rd request is skipped.
    const int third = Load(longEffect);
    Play(third);
    if (manager.GetState(brief) == ISoundManager::kStatePlaying)
    {
        EXPECT_EQ(0, SourcesPlaying(third));
    }
    ASSERT_TRUE(WaitFor([&] { return manager.GetState(brief) == 0; }));
    Play(third);
    EXPECT_EQ(1, SourcesPlaying(third));
    EXPECT_EQ(0, SourcesPlaying(brief)); // its source was taken over
    EXPECT_EQ(ISoundManager::kStatePlaying, manager.GetState(third));

    manager.StopSound(busy); // every instance of it stops
    EXPECT_EQ(0, manager.GetState(busy));
    manager.ReleaseSound(third);
    EXPECT_EQ(0, SourcesPlaying(third));
}

TEST_F(SoundManagerTest, EffectWithLoopsZeroLoopsUntilStopped)
{
    const int brief = Load(shortEffect);
    Play(brief, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // five times its length
    EXPECT_EQ(ISoundManager::kStatePlaying, manager.GetState(brief));
    manager.StopSound(brief);
    EXPECT_EQ(0, manager.GetState(brief));
}

TEST_F(SoundManagerTest, SuspendSilencesAndResumeRestartsInterruptedMusic)
{
    const int effect = Load(longEffect);
    const int song = Load(music, ISoundManager::ESoundType_Music);
    Play(song, 0);
    EXPECT_EQ(ISoundManager::kStatePlaying, manager.GetState(song));
    manager.Suspend();
    EXPECT_TRUE(manager.IsSuspended());
    EXPECT_FALSE(CHostAudioSession::IsActive());
    EXPECT_EQ(0, manager.GetState(song));
    Play(effect); // ignored while suspended
    EXPECT_EQ(0, SourcesPlaying(effect));
    manager.Suspend(); // a second suspend changes nothing

    manager.Resume();
    EXPECT_FALSE(manager.IsSuspended());
    EXPECT_TRUE(CHostAudioSession::IsActive());
    EXPECT_EQ(ISoundManager::kStatePlaying, manager.GetState(song));
    Play(effect);
    EXPECT_EQ(ISoundManager::kStatePlaying, manager.GetState(effect));
}

TEST_F(SoundManagerTest, MusicLoopsEndlesslyOrPlaysItsCount)
{
    const int endless = Load(music, ISoundManager::ESoundType_Music);
    const int once = Load(music, ISoundManager::ESoundType_Music);
    Play(endless, 0);
    Play(once, 1);
    EXPECT_EQ(-1, manager.GetMusicPlayer(endless)->GetNumberOfLoops());
    EXPECT_EQ(0, manager.GetMusicPlayer(once)->GetNumberOfLoops());
    // The single play ends after its 0.1 s; the endless one is still playing then.
    ASSERT_TRUE(WaitFor([&] { return manager.GetState(once) == 0; }));
    const auto later = Clock::now() + std::chrono::milliseconds(300);
    while (Clock::now() < later)
    {
        manager.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ISoundManager::kStatePlaying, manager.GetState(endless));
    manager.StopSound(endless);
    EXPECT_EQ(0, manager.GetState(endless));
    EXPECT_DOUBLE_EQ(0.0, manager.GetMusicPlayer(endless)->GetCurrentTime());
}

TEST_F(SoundManagerTest, MusicWaitsForOtherAudioChecksEveryFifteenthUpdate)
{
    const int song = Load(music, ISoundManager::ESoundType_Music);
    CHostAudioSession::SetOtherAudioPlaying(true);
    const int queries = CHostAudioSession::GetOtherAudioQueries();
    for (int i = 0; i < 14; ++i)
    {
        manager.Update();
    }
    EXPECT_EQ(queries, CHostAudioSession::GetOtherAudioQueries());
    manager.Update();
    EXPECT_EQ(queries + 1, CHostAudioSession::GetOtherAudioQueries());

    Play(song, 0); // other audio plays: it only waits
    EXPECT_EQ(0, manager.GetState(song));
    CHostAudioSession::SetOtherAudioPlaying(false);
    int updates = 0;
    while (manager.GetState(song) == 0 && updates < 15)
    {
        manager.Update();
        ++updates;
    }
    EXPECT_EQ(ISoundManager::kStatePlaying, manager.GetState(song));

    // Other audio starting again pauses it at the next check.
    CHostAudioSession::SetOtherAudioPlaying(true);
    for (int i = 0; i < 15; ++i)
    {
        manager.Update();
    }
    EXPECT_EQ(0, manager.GetState(song));
    CHostAudioSession::SetOtherAudioPlaying(false);
}

TEST(SoundManagerWithoutDevice, StaysSilentAndNeverFails)
{
    TestSupport::CTempFolder folder("sound");
    const std::string effect = folder.Write("e.wav", TestSupport::WaveBytes(1, 22050, 16).Build(100));
    // A manager whose mixer never opened, as when the machine has no audio device.
    CSoundManager manager;
    double length = 0.0;
    const int handle = manager.LoadSound(effect.c_str(), ISoundManager::ESoundType_Effect, &length);
    EXPECT_EQ(0, handle);
    ISoundManager::SPlaySoundParams params;
    params.handle = handle;
    manager.PlaySound(params);
    EXPECT_EQ(0, manager.GetState(handle));
    EXPECT_EQ(-1, manager.LoadSound(effect.c_str(), ISoundManager::ESoundType_Music, &length));
    manager.Suspend();
    manager.Resume();
    manager.ReleaseSound(handle);
    for (int i = 0; i < 30; ++i)
    {
        manager.Update();
    }
}

// Without a device the console hears one line: neither the mixer's nor ALSA's complaints (nine a
// try), nor a warning per music, nor a second try to open the device.
TEST(SoundManagerWithoutDevice, SaysOnceThatSoundIsOffAndNothingElseOnTheConsole)
{
    TestSupport::CTempFolder folder("sound");
    const std::string conf = folder.Write("alsoft.conf", "[alsa]\ndevice = zv_no_such_pcm\ncapture = zv_no_such_pcm\n");
    const std::string song = folder.Write("song.wav", TestSupport::WaveBytes(2, 22050, 16).Build(2205));
    setenv("ZV_SOUND_TEST_ALSA_CONF", conf.c_str(), 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool opened = true;
            {
                CSoundManagerFactory::Prepare();
                CSoundManager manager;
                opened = manager.Init();
                double length = 0.0;
                for (int i = 0; i < 3; ++i)
                {
                    (void)manager.LoadSound(song.c_str(), ISoundManager::ESoundType_Music, &length);
                }
            }
            std::fflush(stderr);
            // The child runs the test afresh in a folder of its own, which no destructor removes.
            std::error_code ignored;
            std::filesystem::remove_all(folder.Path(), ignored);
            std::_Exit(opened ? 3 : 0);
        },
        ::testing::ExitedWithCode(0), ::testing::Eq(std::string("[info] sound: No sound device; sound is off\n")));
    unsetenv("ZV_SOUND_TEST_ALSA_CONF");
}

// A device opened ahead serves the next manager only (asking twice opens one device); the manager
// after it opens its own, and both play. Each device is closed once (checked by ASan).
TEST(SoundManagerPrepared, TheNextInitTakesTheDeviceOpenedAhead)
{
    ASSERT_TRUE(kNullDriver);
    CHostAudioSession::SetOtherAudioPlaying(false);
    TestSupport::CTempFolder folder("sound");
    const std::string effect = folder.Write("e.wav", TestSupport::WaveBytes(1, 22050, 16).Build(22050));
    CSoundManagerFactory::Prepare();
    CSoundManagerFactory::Prepare();
    for (int i = 0; i < 2; ++i)
    {
        CSoundManager manager;
        ASSERT_TRUE(manager.Init()) << i;
        ASSERT_TRUE(manager.HasSources()) << i;
        double length = 0.0;
        const int handle = manager.LoadSound(effect.c_str(), ISoundManager::ESoundType_Effect, &length);
        ASSERT_EQ(0, handle) << i;
        ISoundManager::SPlaySoundParams params;
        params.handle = handle;
        manager.PlaySound(params);
        EXPECT_EQ(ISoundManager::kStatePlaying, manager.GetState(handle)) << i;
    }
    // One that no manager takes is closed at exit.
    CSoundManagerFactory::Prepare();
}
