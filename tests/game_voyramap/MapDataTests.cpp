/*
 * Checks the voyage map's data object against a loaded scene: the slots built per level, star and
 * level updates, avatar paths, collaboration locks, friend fans and scroll focus. The tests call
 * methods on data directly, then compare its fields with positions looked up by object name in the
 * scene, or with messages caught by recorders. Messages are read after a Tick, so a test acts,
 * ticks and only then counts. Levels and lock ids start at 1 while the vectors behind them start
 * at 0. A second fixture swaps in a tiny hand-written map with gaps, to pin down what happens when
 * scene objects are absent.
 */
#include "MapModelScreen.h"

#include "core/CAABB3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
using namespace MapModelTests;
namespace Lock = Game::Messages::CollaborationLockMessages;
namespace Map = Game::Messages::VoyraMap;
using Math::CVector2f;

std::string Format(const char* format, int value)
{
    // The buffer holds 39 characters and the terminator; snprintf cuts anything longer instead of
    // overrunning. The format must take exactly one int.
    char text[40];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// Runs on the full generated map of 330 levels and adds helpers for expected avatar places and
// lock messages. The expected places are worked out from the scene itself, so they follow the map
// when its layout changes.
class MapDataTest : public MapModelScreen
{
protected:
    MapDataTest() : MapModelScreen("voyramap_model") {}

    // The sphere's world position beside which an avatar stands, on the left for the player.
    CVector2f Beside(int level, bool right) const
    {
        // Works only for a level whose object and sphere both exist, since both results are
        // dereferenced without a check.
        const auto sphere = Find(Format("prop_level_l%d", level).c_str())->GetChildObject(
            Engine::Common::StringId("level_sphere")).lock();
        const CAABB3D box = sphere->GetWorldBounds();
        // The offset is four fifths of the sphere's width in world units. A box 80 wide gives 64,
        // so a sphere at x 200 puts the player at 136 and a friend at 264, both at the sphere's
        // own y.
        const float offset = (box.max.x - box.min.x) * 4.0f / 5.0f;
        const Math::CVector3f at = sphere->GetPosition();
        return CVector2f(right ? at.x + offset : at.x - offset, at.y);
    }
    // What each lock entity received since the last call, by lock id.
    std::vector<std::string> LockMessages()
    {
        std::vector<std::string> out;
        for (auto& recorder : locks)
        {
            // Stays empty when none of the three messages came. If several kinds arrived, locked
            // wins over unlocked and unlocked over hidden, whatever their order of arrival.
            std::string seen;
            if (recorder->Count<Lock::ShowLocked>() > 0)
            {
                seen = "locked";
            }
            else if (recorder->Count<Lock::ShowUnlocked>() > 0)
            {
                seen = recorder->Last<Lock::ShowUnlocked>().animate ? "unlocked animated" : "unlocked";
            }
            else if (recorder->Count<Lock::HideAll>() > 0)
            {
                seen = "hidden";
            }
            // Clearing here makes the next call report only newer messages; without it an old
            // "locked" would mask a later "hidden".
            recorder->Clear();
            out.push_back(seen);
        }
        return out;
    }
    // Call once per test, before the action to be observed. Recorders are added in the order of
    // mLockEntities, so index 0 belongs to lock id 1; a second call would append another set and
    // break the comparisons with four entries.
    void WatchLocks()
    {
        for (const IEntity& lock : data->mLockEntities)
        {
            locks.push_back(std::make_unique<TestSupport::MessageRecorder>(lock.GetMessageManager()));
            locks.back()->Watch<Lock::ShowLocked>("ShowLocked");
            locks.back()->Watch<Lock::ShowUnlocked>("ShowUnlocked");
            locks.back()->Watch<Lock::HideAll>("HideAll");
        }
    }
    void TearDown() override
    {
        // The recorders are built on the lock entities' message managers, so they go before the
        // base class tears the screen down.
        locks.clear();
        MapModelScreen::TearDown();
    }
    // Empty until WatchLocks runs; then entry i watches the lock with id i + 1.
    std::vector<std::unique_ptr<TestSupport::MessageRecorder>> locks;
};

TEST_F(MapDataTest, LoadMakesOneButtonPerLevelTheLocksTheHiddenAvatarBesideLevelOneAndTheDogEar)
{
    // The sizes are asserted, not just expected, because the rest of the test relies on 330 filled
    // slots.
    ASSERT_EQ(data->mLevelButtons.size(), 330u);
    ASSERT_EQ(data->mStars.size(), 330u);
    ASSERT_EQ(data->mFriendFans.size(), 330u);
    for (int level = 1; level <= 330; ++level)
    {
        ASSERT_TRUE(data->GetButton(level).IsAlive()) << level;
    }
    // One step outside either end, 0 and 331, yields a dead entity rather than a neighbouring
    // button.
    EXPECT_FALSE(data->GetButton(0).IsAlive());
    EXPECT_FALSE(data->GetButton(331).IsAlive());
    EXPECT_EQ(data->GetGameMode(0), SVoyraMapData::kUnknownGameMode);
    EXPECT_EQ(data->mLockEntities.size(), 4u);
    for (const IEntity& lock : data->mLockEntities)
    {
        EXPECT_TRUE(lock.IsAlive());
    }
    // Index 1 is lock id 2, which stands at lock_episode_4; lock id 1 stands at lock_episode_3, as
    // the scroll test shows.
    const Math::CVector3f gate = Find("lock_episode_4")->GetPosition();
    EXPECT_NEAR(data->mLockEntities[1].GetPosition().x, gate.x, 0.01f);
    EXPECT_NEAR(data->mLockEntities[1].GetPosition().y, gate.y, 0.01f);
    EXPECT_TRUE(data->mDogEarButton.IsAlive());
    EXPECT_EQ(data->mLevelForChangeUser, 1);
    EXPECT_EQ(data->mLevelRepeatForChangeUser, 10);

    // Right after Load the avatar stands beside level 1 while the current level is still unknown.
    ASSERT_TRUE(data->mPlayerAvatar.IsAlive());
    // -1 marks the level as not yet known. The avatar is placed by level 1 regardless, so its
    // position must not be read as the current level.
    EXPECT_EQ(data->mCurrentLevel, -1);
    const CVector2f beside = Beside(1, false);
    EXPECT_NEAR(data->mPlayerAvatar.GetPosition().x, beside.x, 0.01f);
    EXPECT_NEAR(data->mPlayerAvatar.GetPosition().y, beside.y, 0.01f);
    EXPECT_GT(data->mAvatarScale, 0.0f);
    EXPECT_EQ(data->mStateMachine.GetLevelState(), 0u);
    EXPECT_EQ(data->mStateMachine.GetAvatarState(), 0u);
}

TEST_F(MapDataTest, StarsOutsideTheirRangeAreIgnored)
{
    // Stars run from 0 to 3. The 4 is dropped rather than cut down to 3, so level 5 still has 0
    // afterwards.
    data->UpdateStars(5, 4);
    EXPECT_EQ(data->GetStars(5), 0);
    data->UpdateStars(5, 3);
    EXPECT_EQ(data->GetStars(5), 3);
    // A refused value keeps the old one: level 5 holds 3 after the -1. Levels 0 and 331 have no
    // slot, and reading them back gives 0.
    data->UpdateStars(5, -1);
    data->UpdateStars(0, 2);
    data->UpdateStars(331, 2);
    EXPECT_EQ(data->GetStars(5), 3);
    EXPECT_EQ(data->GetStars(0), 0);
    EXPECT_EQ(data->GetStars(331), 0);
}

TEST_F(MapDataTest, CurrentLevelFollowsProgressionWithinTheLevelCountAndOnlyOnAChange)
{
    // 500 exceeds the 330 levels, so both current and target level end at 330.
    facade.progression.current = 500;
    data->SetCurrentLevel(false);
    EXPECT_EQ(data->mCurrentLevel, 330);
    EXPECT_EQ(data->mTargetLevel, 330);
    // Same progression again, so nothing changes and no second LevelSet goes out; the count below
    // would otherwise be 2.
    data->SetCurrentLevel(false);
    Tick();
    ASSERT_EQ(own->Count<Map::LevelSet>(), 1);
    // LevelSet carries the level that was left, not the new one: -1 for the first change to 330,
    // then 330 for the later change to 12.
    EXPECT_EQ(own->Last<Map::LevelSet>().level, -1);
    EXPECT_EQ(own->Senders<Map::LevelSet>()[0], map.GetId());

    // At a lock only a forced update moves the level.
    facade.progression.current = 12;
    // With the lock flag set, the plain call leaves 330 in place although progression already says
    // 12; passing true overrides the flag.
    data->mAtLock = true;
    data->SetCurrentLevel(false);
    EXPECT_EQ(data->mCurrentLevel, 330);
    data->SetCurrentLevel(true);
    EXPECT_EQ(data->mCurrentLevel, 12);
    Tick();
    // The recorder was not cleared, so this total includes the first change.
    EXPECT_EQ(own->Count<Map::LevelSet>(), 2);
    EXPECT_EQ(own->Last<Map::LevelSet>().level, 330);
    // The marker stands on the new current level's button.
    const CVector2f button = data->GetLevelButtonLocalPos(12);
    EXPECT_NEAR(Find("you_are_here")->GetLocalPosition().x, button.x, 0.01f);
    EXPECT_NEAR(Find("you_are_here")->GetLocalPosition().y, button.y, 0.01f);
}

TEST_F(MapDataTest, PathsRunThroughTheAvatarPlacesAndOptionallyTheRoadsWaypoints)
{
    Engine::Common::Vector<CVector2f> path;
    // Equal levels and a target behind the start both add no points.
    data->FindPathBetweenLevels(7, 7, path, true);
    data->FindPathBetweenLevels(9, 7, path, true);
    EXPECT_TRUE(path.empty());

    // The start level is left out and the target is included: 7 to 9 gives the places beside 8 and
    // 9, on the player's left side.
    data->FindPathBetweenLevels(7, 9, path, false);
    ASSERT_EQ(path.size(), 2u);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(path[i].x, Beside(8 + i, false).x, 0.01f);
        EXPECT_NEAR(path[i].y, Beside(8 + i, false).y, 0.01f);
    }

    // Emptied so that the three points counted next come from this call alone.
    path.clear();
    data->FindPathBetweenLevels(7, 8, path, true);
    // The generated road has two waypoints between two levels; they come first.
    ASSERT_EQ(path.size(), 3u);
    const Math::CVector3f first = Find("prop_path_l7_1")->GetPosition();
    // A waypoint is shifted left by mAvatarSideOffset and keeps its y, so the avatar walks beside
    // the road as it stands beside the spheres.
    EXPECT_NEAR(path[0].x, first.x - data->mAvatarSideOffset, 0.01f);
    EXPECT_NEAR(path[0].y, first.y, 0.01f);
    EXPECT_NEAR(path[1].y, Find("prop_path_l7_2")->GetPosition().y, 0.01f);
    EXPECT_NEAR(path[2].x, Beside(8, false).x, 0.01f);
}

TEST_F(MapDataTest, LockStatusFollowsTheServicesLockAndThePlayersLevel)
{
    WatchLocks();
    ASSERT_EQ(locks.size(), 4u);

    // No lock holds the player at 45: lock 2 bounds the progress, lock 1 is behind.
    facade.collaboration.current = -1;
    data->mCurrentLevel = 45;
    data->UpdateCollaborationLockStatus(45, true);
    EXPECT_EQ(data->mCurrentLockId, 2);
    EXPECT_FALSE(data->mAtLock);
    // Lock 2 sits after level 55, which is therefore the nearest barrier ahead of level 45.
    EXPECT_EQ(data->mNearestLockedLevel, 55);
    Tick();
    // Lock 1 is passed and opens with animation, because true was handed in. Lock 2 is the current
    // one but stays hidden while the player has not reached it.
    EXPECT_EQ(LockMessages(), (std::vector<std::string>{"unlocked animated", "hidden", "hidden", "hidden"}));

    // Lock 2 holds the player, who waits at it after level 55.
    facade.collaboration.current = 2;
    data->mCurrentLevel = 55;
    data->UpdateCollaborationLockStatus(55, false);
    EXPECT_TRUE(data->mAtLock);
    EXPECT_EQ(data->mCurrentLockId, 2);
    Tick();
    // Now at level 55, lock 2 shows as locked. Lock 1 is still reported as unlocked, this time
    // without animation because of the false.
    EXPECT_EQ(LockMessages(), (std::vector<std::string>{"unlocked", "locked", "hidden", "hidden"}));

    // The service still names lock 2, so mAtLock stays true, yet at level 50 the player is short
    // of 55 and the lock is hidden. The flag alone therefore does not tell whether a lock is on
    // show.
    data->mCurrentLevel = 50;
    data->UpdateCollaborationLockStatus(50, false);
    EXPECT_TRUE(data->mAtLock);
    Tick();
    EXPECT_EQ(LockMessages(), (std::vector<std::string>{"unlocked", "hidden", "hidden", "hidden"}));

    // Ids outside the lock entities are ignored.
    data->SetupCollaborationLock(0, false);
    data->SetupCollaborationLock(5, false);
    Tick();
    EXPECT_EQ(LockMessages(), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(MapDataTest, FriendsOnOneLevelShareOneFanAndLevelsOutsideTheMapAreRefused)
{
    SVoyraMapData::SAvatarData first;
    first.mUserId = 11;
    first.mLevel = 12;
    // Copied before any avatar exists, so both friends share level 12 and differ only in user id.
    SVoyraMapData::SAvatarData second = first;
    second.mUserId = 12;
    data->AddAvatarForFriend(first, true);
    // Fans are indexed by level minus one, so level 12 is slot 11; that this equals the first
    // user's id is a coincidence. The copy is kept so the entity can still be checked after the
    // slots are emptied.
    const IEntity fan = data->mFriendFans[11];
    ASSERT_TRUE(fan.IsAlive());
    TestSupport::MessageRecorder fanMessages(fan.GetMessageManager());
    fanMessages.Watch<Game::Messages::AvatarFan::AddAvatar>("AddAvatar");
    data->AddAvatarForFriend(second, false);
    EXPECT_EQ(data->mFriendFans[11], fan);
    // AddAvatarForFriend hands the new avatar back through the struct it is given, which is why a
    // refusal can be seen there too.
    ASSERT_TRUE(first.mAvatar.IsAlive());
    ASSERT_TRUE(second.mAvatar.IsAlive());
    EXPECT_EQ(first.mAvatar.GetParent(), fan);
    EXPECT_EQ(second.mAvatar.GetParent(), fan);
    EXPECT_NEAR(fan.GetPosition().x, Beside(12, true).x, 0.01f);
    Tick();
    ASSERT_EQ(fanMessages.Count<Game::Messages::AvatarFan::AddAvatar>(), 1);
    EXPECT_EQ(fanMessages.Last<Game::Messages::AvatarFan::AddAvatar>().userId, 12);
    EXPECT_FALSE(fanMessages.Last<Game::Messages::AvatarFan::AddAvatar>().visible);
    // Watching ends before the fan itself is destroyed further down.
    fanMessages.StopWatching();

    int fans = 0;
    // Zero, a negative, one past the end, and 4294967296, which needs more than 32 bits; mLevel
    // has to be judged at its full width.
    for (const std::int64_t level : {std::int64_t(0), std::int64_t(-3), std::int64_t(331), std::int64_t(1) << 32})
    {
        SVoyraMapData::SAvatarData outside;
        outside.mLevel = level;
        data->AddAvatarForFriend(outside, true);
        EXPECT_FALSE(outside.mAvatar.IsAlive()) << level;
    }
    for (const IEntity& slot : data->mFriendFans)
    {
        fans += slot.IsAlive() ? 1 : 0;
    }
    // Only slot 11 may hold a fan, so the refused levels left no entity behind.
    EXPECT_EQ(fans, 1);

    data->EraseAllFriendAvatars();
    Tick();
    EXPECT_FALSE(fan.IsAlive());
    // Erasing empties the slots but keeps their number, so indexing by level still works
    // afterwards.
    EXPECT_EQ(data->mFriendFans.size(), 330u);
}

TEST_F(MapDataTest, ResolutionChangesPlaceTheAvatarAtTheSameDepthEveryTime)
{
    const float depth = data->mPlayerAvatar.GetPosition().z;
    data->mCurrentLevel = 3;
    // Called twice on purpose: a depth offset added on each call would pass unnoticed after one
    // call but drift after two.
    data->ComputeResolutionChanged();
    data->ComputeResolutionChanged();
    EXPECT_FLOAT_EQ(data->mPlayerAvatar.GetPosition().z, depth);
    EXPECT_NEAR(data->mPlayerAvatar.GetPosition().x, Beside(3, false).x, 0.01f);
}

TEST_F(MapDataTest, ScrollFocusGoesToTheLevelButtonAndToTheLock)
{
    // The two requests are recorded in call order, so focus[0] is the level and focus[1] the lock.
    data->SetScrollToLevel(20);
    data->SetScrollToColLock(1);
    Tick();
    const auto& focus = own->All<Game::Messages::MapScroller::SetScrollFocus>();
    ASSERT_EQ(focus.size(), 2u);
    const CVector2f button = data->GetLevelButtonLocalPos(20);
    // A failed lookup yields zero, which could make the comparison below pass on two equal zeros;
    // this rules that out.
    EXPECT_NE(button.y, 0.0f);
    EXPECT_FLOAT_EQ(focus[0].focus.x, button.x);
    EXPECT_FLOAT_EQ(focus[0].focus.y, button.y);
    EXPECT_FLOAT_EQ(focus[0].focus.z, 1.0f);
    EXPECT_FLOAT_EQ(focus[1].focus.y, Find("lock_episode_3")->GetLocalPosition().y);
}

// A small scene: level 1 without its sphere, level 3 without its object.
class MapHolesTest : public MapModelScreen
{
protected:
    MapHolesTest() : MapModelScreen("voyramap_model_holes") {}

    // The base bundle is made first, then this map is written into the same folder under the path
    // that MapFile returns. The directory must exist before the stream opens, as ofstream creates
    // files but not folders.
    void MakeBundle() override
    {
        MapScreen::MakeBundle();
        std::filesystem::create_directories(folder.Path() + "map_holes");
        std::ofstream out(folder.Path() + "map_holes/map.xml");
        const char* sphere = "<SceneObject name=\"level_sphere\"><Sprite vertexColors=\"true\" "
                             "filename=\"tex/voyramap/tx_level_score.png\"><Pivot anchor=\"center\"/>"
                             "<Size width=\"80\" height=\"80\"/></Sprite></SceneObject>";
        // Levels 2 and 4 get a sphere, level 1 has only its object and level 3 is absent. The
        // episode sits at the origin, so a level's translation is also its position in the map.
        out << "<Scene><SceneObjects><SceneObject name=\"episode1\"><Translation x=\"0\" y=\"0\" z=\"0\"/>"
            << "<SceneObject name=\"prop_level_l1\"><Translation x=\"100\" y=\"300\" z=\"1\"/></SceneObject>"
            << "<SceneObject name=\"prop_level_l2\"><Translation x=\"200\" y=\"300\" z=\"1\"/>" << sphere
            << "</SceneObject>"
            << "<SceneObject name=\"prop_level_l4\"><Translation x=\"400\" y=\"300\" z=\"1\"/>" << sphere
            << "</SceneObject></SceneObject></SceneObjects></Scene>\n";
    }
    const char* MapFile() const override { return "map_holes/map.xml"; }
    // No layout file goes with this scene.
    const char* MapLayout() const override { return nullptr; }
};

TEST_F(MapHolesTest, MissingObjectsLeaveEmptySlotsAndAMissingFirstSphereMakesAvatarsScaleZero)
{
    // Missing levels leave a gap instead of shifting later ones down: button 4 is still found
    // under 4, and the vector keeps its 330 slots.
    EXPECT_FALSE(data->GetButton(1).IsAlive());
    EXPECT_TRUE(data->GetButton(2).IsAlive());
    EXPECT_FALSE(data->GetButton(3).IsAlive());
    EXPECT_TRUE(data->GetButton(4).IsAlive());
    EXPECT_NE(data->GetButton(2), data->GetButton(4));
    EXPECT_EQ(data->mLevelButtons.size(), 330u);
    // The scale depends on level 1's sphere alone; the spheres of levels 2 and 4 do not stand in
    // for it. The avatar is still created, just with scale 0.
    EXPECT_FLOAT_EQ(data->mAvatarScale, 0.0f);
    ASSERT_TRUE(data->mPlayerAvatar.IsAlive());
    EXPECT_FLOAT_EQ(data->mPlayerAvatar.GetScale().x, 0.0f);
    // Without a sphere the avatar's place is the origin.
    EXPECT_FLOAT_EQ(data->GetAvatarButtonPos(1, false).x, 0.0f);
    // Without a road there is one point per level.
    Engine::Common::Vector<CVector2f> path;
    data->FindPathBetweenLevels(1, 2, path, true);
    EXPECT_EQ(path.size(), 1u);
    // A level's button position needs the level, its sphere and its episode.
    EXPECT_FLOAT_EQ(data->GetLevelButtonLocalPos(2).x, 200.0f);
    // Level 1's object stands at x 100, but without a sphere the result is 0 and not 100.
    EXPECT_FLOAT_EQ(data->GetLevelButtonLocalPos(1).x, 0.0f);
}
} // namespace
