/*
 * Calls the VoyraMapUtils functions on a map model and checks both the state they leave in it and
 * the messages they send. The tests share one pattern: set up the model and the facade, call a
 * function, run Tick, then read the recorders. Popup, settings and HUD messages are read from app,
 * level and scroller messages from own. Recorders accumulate until cleared, so a test that counts
 * a second batch clears first or expects the running total.
 */
#include "MapModelScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace MapModelTests;
namespace Map = Game::Messages::VoyraMap;

// The base fixture supplies the model, the map, the facade and the two recorders; this class adds
// only a reader for the draw and hide messages of one level.
class MapUtilsTest : public MapModelScreen
{
protected:
    MapUtilsTest() : MapModelScreen("voyramap_utils") {}

    // What the map was told about a level since the last call: "draw", "hide" or "".
    std::string Told(int level)
    {
        Tick();
        // Matches are appended, not overwritten, so comparing with "draw" also proves that exactly
        // one message came: two draws would read "drawdraw", and a draw with a hide "drawhide".
        std::string seen;
        for (const auto& draw : own->All<Map::DrawAssetsInLevel>())
        {
            seen += draw.level == level ? "draw" : "";
        }
        for (const auto& hide : own->All<Map::HideAssetsInLevel>())
        {
            seen += hide.level == level ? "hide" : "";
        }
        // Drops the messages of other levels too, so the next call reports only what was sent
        // after this one.
        own->Clear();
        return seen;
    }
};

TEST_F(MapUtilsTest, LevelsAreDrawnWhenReachableAndHiddenOtherwise)
{
    struct Case
    {
        int level;
        int stars;
        int previousStars;
        bool atLock;
        const char* told;
        bool enabled;
    };
    // The rows pin down the rule: a level is drawn if it is level 1, has stars of its own, or
    // follows a level with stars while the player is not at a lock. Level 5 with no stars after a
    // level with 1 star is drawn without the lock and hidden with it, whereas its own 2 stars draw
    // it in both cases.
    const Case cases[] = {
        {1, 0, 0, false, "draw", true},  {1, 0, 0, true, "draw", true},   {5, 2, 0, false, "draw", true},
        {5, 2, 0, true, "draw", true},   {5, 0, 1, false, "draw", true},  {5, 0, 1, true, "hide", false},
        {5, 0, 0, false, "hide", false}, {330, 0, 3, false, "draw", true},
    };
    for (const Case& c : cases)
    {
        // Each row starts from 330 starless levels; otherwise stars stored for level 5 by an
        // earlier row would still be there in the next.
        data->mStars.assign(330, 0);
        data->UpdateStars(c.level - 1, c.previousStars);
        data->mAtLock = c.atLock;
        VoyraMapUtils::UpdateLevelAssets(*data, c.level, c.stars, true, false);
        EXPECT_EQ(Told(c.level), c.told) << c.level << " " << c.stars << " " << c.previousStars << " " << c.atLock;
        EXPECT_EQ(data->GetButton(c.level).IsEnabled(), c.enabled) << c.level;
        EXPECT_EQ(data->GetStars(c.level), c.stars);
    }
    // Nothing outside 1..level count, not even the stars.
    for (const int level : {0, -2, 331})
    {
        VoyraMapUtils::UpdateLevelAssets(*data, level, 2, false, false);
        EXPECT_EQ(Told(level), "");
    }
    EXPECT_EQ(data->GetStars(331), 0);
    // The drawing carries the stars, the flags and the level's game mode.
    data->mStars.assign(330, 0);
    VoyraMapUtils::UpdateLevelAssets(*data, 3, 2, true, true);
    Tick();
    // The last Told call emptied the recorder, so the single draw counted here belongs to level 3.
    // The assertion also stops the test before Last would read an empty record.
    ASSERT_EQ(own->Count<Map::DrawAssetsInLevel>(), 1);
    const auto draw = own->Last<Map::DrawAssetsInLevel>();
    EXPECT_EQ(draw.stars, 2);
    EXPECT_TRUE(draw.animateNewStars);
    EXPECT_TRUE(draw.hideGlow);
    EXPECT_EQ(draw.gameMode, data->GetGameMode(3));
    EXPECT_EQ(own->Senders<Map::DrawAssetsInLevel>()[0], map.GetId());
}

TEST_F(MapUtilsTest, StarsComeFromProgressionForEveryLevelOrBelowTheCurrentOne)
{
    facade.progression.SetStars(1, 3);
    facade.progression.SetStars(2, 1);
    facade.progression.SetStars(7, 2);
    data->mCurrentLevel = 3;
    VoyraMapUtils::UpdateLevelStarsExceptForCurrent(*data);
    Tick();
    EXPECT_EQ(data->GetStars(7), 2);
    // Level 7 has its stars stored although it lies beyond current level 3, yet only two messages
    // go out, matching levels 1 and 2. Draws and hides are summed because a level gets one or the
    // other.
    EXPECT_EQ(own->Count<Map::DrawAssetsInLevel>() + own->Count<Map::HideAssetsInLevel>(), 2);
    own->Clear();
    VoyraMapUtils::UpdateLevelStars(*data);
    Tick();
    EXPECT_EQ(own->Count<Map::DrawAssetsInLevel>() + own->Count<Map::HideAssetsInLevel>(), 330);
}

TEST_F(MapUtilsTest, WithoutLivesTheRefillPopupOpensAndTheSelectionStays)
{
    data->mSelectedLevel = 4;
    facade.lives.lives = 0;
    VoyraMapUtils::TryOpenLevelPopup(*data, 9);
    Tick();
    EXPECT_EQ(Opened(), std::vector<int>{SCENE_LAUNCH_POPUP_REFILL_LIVES});
    EXPECT_EQ(data->mSelectedLevel, 4);
    app->Clear();

    facade.lives.lives = 1;
    // Set beforehand so that the final check shows that opening the start popup resets it.
    data->mAvatarFromLock = true;
    VoyraMapUtils::TryOpenLevelPopup(*data, 9);
    Tick();
    EXPECT_EQ(Opened(), std::vector<int>{SCENE_LAUNCH_POPUP_START_LEVEL});
    EXPECT_EQ(data->mSelectedLevel, 9);
    EXPECT_FALSE(data->mAvatarFromLock);
}

TEST_F(MapUtilsTest, PendingBoostersAreAnnouncedOldestFirst)
{
    data->mBoostersToUnlock = {Game::BoosterConstants::EBooster(6), Game::BoosterConstants::EBooster(9)};
    // One call announces one booster and removes it from the front: 6 is opened and 9 stays
    // queued.
    EXPECT_TRUE(VoyraMapUtils::TryUnlockBoosters(*data));
    Tick();
    ASSERT_EQ(app->Count<Game::Messages::SceneDirector::OpenPopup>(), 1);
    const auto& open = app->Last<Game::Messages::SceneDirector::OpenPopup>();
    EXPECT_EQ(open.popup, SCENE_LAUNCH_POPUP_UNLOCKED_BOOSTER);
    EXPECT_FALSE(open.hideCurrent);
    EXPECT_EQ(Engine::Common::GetParameter<Game::BoosterConstants::EBooster>(open.parameters, 0)->mValue, 6);
    ASSERT_EQ(data->mBoostersToUnlock.size(), 1u);
    EXPECT_EQ(data->mBoostersToUnlock[0], 9);
    // This call takes the remaining 9, so the next finds an empty queue and returns false.
    EXPECT_TRUE(VoyraMapUtils::TryUnlockBoosters(*data));
    EXPECT_FALSE(VoyraMapUtils::TryUnlockBoosters(*data));
}

TEST_F(MapUtilsTest, TheAvatarWalksOnlyBetweenDifferentLevelsAndTheScrollerFollows)
{
    // Moves are sent through the avatar's own message manager, so they need a recorder apart from
    // the map's.
    TestSupport::MessageRecorder avatar(data->mPlayerAvatar.GetMessageManager());
    avatar.Watch<Orvask::Messages::MoveAvatar>("MoveAvatar");
    EXPECT_FALSE(VoyraMapUtils::AdvanceAvatarToLevel(*data, 6, 6, true));
    Tick();
    EXPECT_EQ(avatar.Count<Orvask::Messages::MoveAvatar>(), 0);
    EXPECT_EQ(own->Count<Game::Messages::MapScroller::ScrollFollowEntity>(), 0);

    EXPECT_TRUE(VoyraMapUtils::AdvanceAvatarToLevel(*data, 6, 7, true));
    Tick();
    ASSERT_EQ(avatar.Count<Orvask::Messages::MoveAvatar>(), 1);
    EXPECT_EQ(avatar.Last<Orvask::Messages::MoveAvatar>().path.size(), 3u);
    EXPECT_FALSE(avatar.Last<Orvask::Messages::MoveAvatar>().instant);
    EXPECT_EQ(own->Count<Game::Messages::MapScroller::ScrollFollowEntity>(), 1);

    // A teleport is one instant point at the target level.
    data->mTargetLevel = 8;
    VoyraMapUtils::UpdateTeleportPending(*data);
    Tick();
    // The avatar recorder is not cleared in between, so the total is the earlier walk plus this
    // teleport.
    ASSERT_EQ(avatar.Count<Orvask::Messages::MoveAvatar>(), 2);
    EXPECT_TRUE(avatar.Last<Orvask::Messages::MoveAvatar>().instant);
    EXPECT_EQ(avatar.Last<Orvask::Messages::MoveAvatar>().path.size(), 1u);
    // The recorder is local to this test while the avatar belongs to the fixture, so watching ends
    // before the recorder goes out of scope.
    avatar.StopWatching();
}

TEST_F(MapUtilsTest, LockingInputTellsTheSettingsTheHudAndTheScroller)
{
    VoyraMapUtils::LockInputForVoyramap(*data, true);
    Tick();
    EXPECT_TRUE(app->Last<Game::Messages::LockSettingsExit>().locked);
    EXPECT_TRUE(app->Last<Map::LockHudActions>().lock);
    EXPECT_TRUE(own->Last<Game::Messages::MapScroller::BlockScroll>().block);
}

TEST_F(MapUtilsTest, SocialRefreshesAskForTheFriendsOnceUntilAnswered)
{
    facade.connection.state = Tessun::ConnectedSocialNetwork;
    facade.progression.current = 14;
    facade.progression.SetStars(13, 2);
    VoyraMapUtils::UpdateWithSocialNetworkInfo(*data);
    // The repeated call must not send a second request while the first is unanswered, hence the
    // count of 1 below.
    VoyraMapUtils::UpdateWithSocialNetworkInfo(*data);
    EXPECT_EQ(facade.progression.friendRequests, 1);
    EXPECT_EQ(facade.progression.lastRequest.first, 1);
    EXPECT_EQ(facade.progression.lastRequest.last, 330);
    EXPECT_EQ(facade.progression.lastRequest.requester, static_cast<int>(map.GetId()));
    EXPECT_TRUE(data->mFriendsProgressionRequested);
    EXPECT_EQ(data->mCurrentLevel, 14);
    EXPECT_EQ(data->GetStars(13), 2);
    EXPECT_TRUE(Find("you_are_here")->IsVisible());
    Tick();
    EXPECT_GE(own->Count<Game::Messages::MapScroller::SetScrollFocus>(), 1);

    // Progression going back hides the levels it no longer reaches; without the network the
    // friends' fans go.
    SVoyraMapData::SAvatarData friendOn;
    friendOn.mLevel = 3;
    data->AddAvatarForFriend(friendOn, true);
    facade.connection.state = Tessun::Disconnected;
    facade.progression.current = 10;
    facade.progression.levels.clear();
    own->Clear();
    VoyraMapUtils::UpdateWithSocialNetworkInfo(*data);
    Tick();
    EXPECT_EQ(data->mCurrentLevel, 10);
    EXPECT_EQ(data->GetStars(13), 0);
    // Level 14 was the current level before progression fell back to 10, so a hide for it must be
    // among those sent.
    bool hidden14 = false;
    for (const auto& hide : own->All<Map::HideAssetsInLevel>())
    {
        hidden14 = hidden14 || hide.level == 14;
    }
    EXPECT_TRUE(hidden14);
    // Fans are indexed from zero: the friend at level 3 sits in slot 2.
    EXPECT_FALSE(data->mFriendFans[2].IsAlive());
    EXPECT_EQ(facade.progression.friendRequests, 1);
}

TEST_F(MapUtilsTest, ACollaborationUnlockAnimatesTheLockQueuesTheStartPopupAndScrollsToTheLock)
{
    facade.collaboration.current = 1;
    facade.progression.current = 40;
    data->mCurrentLevel = 40;
    data->UpdateCollaborationLockStatus(40, false);
    // The starting point must hold first: standing at lock 1, so that the later change to lock 2
    // and the cleared flag come from the unlock.
    ASSERT_EQ(data->mCurrentLockId, 1);
    ASSERT_TRUE(data->mAtLock);

    facade.collaboration.current = -1;
    facade.progression.current = 41;
    // Flushes what the setup sent, so the one scroll focus counted below comes from the unlock
    // alone.
    Tick();
    own->Clear();
    VoyraMapUtils::ProcessCollaborationUnlocked(*data);
    EXPECT_EQ(data->mTargetLevel, 41);
    EXPECT_FALSE(data->mAtLock);
    EXPECT_EQ(data->mCurrentLockId, 2);
    EXPECT_EQ(data->mStateMachine.GetLevelState(), static_cast<unsigned int>(VOYRAMAP_LEVEL_ANIM_COL_UNLOCK));
    ASSERT_EQ(data->mStateMachine.GetPopupRequests().size(), 1u);
    EXPECT_EQ(data->mStateMachine.GetPopupRequests()[0].type, VOYRAMAP_POPUP_START_LEVEL);
    Tick();
    ASSERT_EQ(own->Count<Game::Messages::MapScroller::SetScrollFocus>(), 1);
    EXPECT_FLOAT_EQ(own->Last<Game::Messages::MapScroller::SetScrollFocus>().focus.y,
                    Find("lock_episode_3")->GetLocalPosition().y);
}
} // namespace
