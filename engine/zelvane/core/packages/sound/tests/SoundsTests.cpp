/*
 * Drives CSounds against a recording manager, so that the tests can check which loads, releases
 * and starts reach the sound output and in what order. The fixture registers two effects and two
 * pieces of music, loads the effects, and puts a hand-moved clock under CSounds, so restart
 * intervals are tested without waiting. Loads and releases are read from the manager's calls list,
 * starts from its plays list. The fixture's own LoadSounds already fills calls, so a test that
 * indexes that list clears it first.
 */
#include "RecordingSoundManager.h"
#include "core/CSounds.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the tests of this file, because SetClock is given a plain function that carries no
// state of its own. The fixture's constructor sets it back to 10000, so no test depends on time
// moved by an earlier one.
long long gNowMs = 0;
long long TestNow()
{
    return gNowMs;
}

const CStringId kClick("click");
const CStringId kWhoosh("whoosh");
const CStringId kMenu("menu_music");
const CStringId kLevel("level_music");

class SoundsTest : public ::testing::Test
{
protected:
    SoundsTest() : sounds(&manager, 256)
    {
        gNowMs = 10000;
        sounds.SetClock(&TestNow);
        sounds.AddSound(kClick, "click.wav");
        sounds.AddSound(kWhoosh, "whoosh.wav");
        sounds.AddMusic(kMenu, "menu.wav");
        sounds.AddMusic(kLevel, "level.wav");
        sounds.LoadSounds();
    }

    int HandleOf(const CStringId& id) const { return sounds.GetSound(id)->mHandle; }

    // Must stay declared before sounds: members are built in this order and destroyed in reverse,
    // so the manager outlives the CSounds that holds its address.
    CRecordingSoundManager manager;
    CSounds sounds;
};
} // namespace

TEST_F(SoundsTest, LoadSoundsReloadsEveryEffectInRegistrationOrder)
{
    EXPECT_EQ((std::vector<std::string>{"Load click.wav 1", "Load whoosh.wav 1"}), manager.calls);
    EXPECT_EQ(0, HandleOf(kClick));
    EXPECT_DOUBLE_EQ(0.5, sounds.GetSound(kClick)->mLength);
    EXPECT_EQ(256, sounds.GetSound(kClick)->mMinimumRestartIntervalMs);
    manager.calls.clear();
    sounds.AddSound(kClick, "click_missing.wav"); // replaced file name, registration place kept
    sounds.LoadSounds();
    EXPECT_EQ(
        (std::vector<std::string>{"Release 0", "Release 1", "Load click_missing.wav 1", "Load whoosh.wav 1"}),
        manager.calls);
    // A failed load keeps a record, so requests are ignored quietly.
    ASSERT_NE(nullptr, sounds.GetSound(kClick));
    EXPECT_EQ(-1, HandleOf(kClick));
}

TEST_F(SoundsTest, RestartRuleWithinAndAfterTheInterval)
{
    EXPECT_EQ(0, sounds.PlaySound(kClick, 1, -6.0f, 0.5f));
    gNowMs += 100;
    sounds.PlaySound(kClick, 1, 0.0f, 0.0f); // still playing, within 256 ms: nothing
    ASSERT_EQ(1u, manager.plays.size());
    gNowMs += 200; // 300 ms after the first start: a second start
    sounds.PlaySound(kClick, 1, 0.0f, 0.0f);
    ASSERT_EQ(2u, manager.plays.size());
    EXPECT_EQ(-6.0f, manager.plays[0].volume);
    EXPECT_EQ(0.5f, manager.plays[0].pan);
    // The second start moved the stamp to 10000 + 100 + 200 = 10300; the ignored request at 10100
    // started nothing.
    EXPECT_EQ(gNowMs, sounds.GetSound(kClick)->mLastStartMs);

    sounds.StopSound(kClick);
    EXPECT_EQ(0, sounds.GetSound(kClick)->mLastStartMs);
    EXPECT_FALSE(sounds.IsPlayingSound(kClick));
    // Not playing: starts at once, whatever the interval.
    sounds.PlaySound(kClick, 1, 0.0f, 0.0f);
    EXPECT_EQ(3u, manager.plays.size());
}

TEST_F(SoundsTest, LoopingSoundIsNotRestartedUntilStopped)
{
    // The result is not the handle: whoosh answers 1 when asked to loop and 0 when asked for a
    // single play below.
    EXPECT_EQ(1, sounds.PlaySound(kWhoosh, 0, 0.0f, 0.0f));
    // Far beyond the 256 ms interval, so only the looping state can be what holds back a second
    // start.
    gNowMs += 5000;
    EXPECT_EQ(1, sounds.PlaySound(kWhoosh, 0, 0.0f, 0.0f));
    EXPECT_EQ(1u, manager.plays.size());
    EXPECT_EQ(0, manager.plays[0].loops);
    // Asking for a single play still does not restart it, but the record stops looping.
    EXPECT_EQ(0, sounds.PlaySound(kWhoosh, 1, 0.0f, 0.0f));
    EXPECT_EQ(1u, manager.plays.size());
    EXPECT_FALSE(sounds.GetSound(kWhoosh)->mLooping);
}

TEST_F(SoundsTest, DisabledEffectsAndUnknownNames)
{
    EXPECT_EQ(-1, sounds.PlaySound(CStringId("nope"), 1, 0.0f, 0.0f));
    sounds.StopSound(CStringId("nope"));
    EXPECT_FALSE(sounds.IsPlayingSound(CStringId("nope")));
    sounds.EnableSound(false);
    EXPECT_EQ(0, sounds.PlaySound(kClick, 0, 0.0f, 0.0f));
    EXPECT_TRUE(manager.plays.empty());
    // Music is not affected by the effects switch.
    sounds.PlayMusic({kMenu, true, true, 0, 0.0f, 0.0f});
    EXPECT_EQ(1u, manager.plays.size());
}

TEST_F(SoundsTest, PlayMusicLoadsStopsOthersAndTracksTheCurrentOne)
{
    manager.calls.clear();
    sounds.PlayMusic({kMenu, true, true, 0, -3.0f, 0.0f});
    EXPECT_EQ(kMenu, sounds.GetCurrentMusic());
    EXPECT_TRUE(sounds.IsMusicPlaying());
    // Kept now, because GetMusic(kMenu) answers null once the level music has been loaded.
    const int menuHandle = sounds.GetMusic(kMenu)->mHandle;

    sounds.PlayMusic({kLevel, true, true, 0, 0.0f, 0.0f});
    // The menu music was released by the unload-others load, before anything else.
    EXPECT_EQ("Load menu.wav 2", manager.calls[0]);
    EXPECT_EQ("Release " + std::to_string(menuHandle), manager.calls[1]);
    EXPECT_EQ(nullptr, sounds.GetMusic(kMenu));
    EXPECT_EQ(kLevel, sounds.GetCurrentMusic());

    // An empty id stops the music and leaves no current one.
    sounds.PlayMusic({CStringId(), false, false, 0, 0.0f, 0.0f});
    EXPECT_EQ(CStringId(), sounds.GetCurrentMusic());
    EXPECT_FALSE(sounds.IsMusicPlaying());
}

TEST_F(SoundsTest, MusicSwitchOffAndOnRestartsTheCurrentMusicEndlessly)
{
    sounds.PlayMusic({kMenu, true, true, 1, -4.0f, 0.25f});
    sounds.EnableMusic(false);
    EXPECT_FALSE(sounds.IsMusicEnabled());
    EXPECT_FALSE(sounds.IsMusicPlaying());
    // Switching off silences the music but keeps its id, which is what lets EnableMusic(true)
    // start it again; StopMusic below clears the id.
    EXPECT_EQ(kMenu, sounds.GetCurrentMusic());
    // While off, asking for music keeps it current but starts nothing.
    sounds.PlayMusic({kMenu, true, true, 1, -4.0f, 0.25f});
    EXPECT_EQ(1u, manager.plays.size());

    sounds.EnableMusic(true);
    ASSERT_EQ(2u, manager.plays.size());
    // The restart passes -1 instead of the 1 in the request, while volume and pan are taken from
    // the request. The record's mLooping stays false all the same.
    EXPECT_EQ(-1, manager.plays[1].loops);
    EXPECT_EQ(-4.0f, manager.plays[1].volume);
    EXPECT_EQ(0.25f, manager.plays[1].pan);
    EXPECT_FALSE(sounds.GetMusic(kMenu)->mLooping);

    sounds.StopMusic();
    EXPECT_EQ(CStringId(), sounds.GetCurrentMusic());
}

TEST(Sounds, WithoutSoundOutputEverythingIsIgnored)
{
    CSounds sounds(nullptr, 256);
    sounds.AddSound(kClick, "click.wav");
    sounds.LoadSounds();
    // Without a manager even a registered effect gives -1, the same answer as an unknown name.
    EXPECT_EQ(-1, sounds.PlaySound(kClick, 1, 0.0f, 0.0f));
    sounds.PlayMusic({kMenu, true, true, 0, 0.0f, 0.0f});
    EXPECT_FALSE(sounds.IsMusicPlaying());
    // The switches are still remembered.
    sounds.EnableMusic(false);
    EXPECT_FALSE(sounds.IsMusicEnabled());
}
