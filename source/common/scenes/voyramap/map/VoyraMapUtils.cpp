/*
 * Keeps the map's level buttons, stars, avatar and popups in step with the progression service.
 * The functions hold no state of their own: they read and change the SVoyraMapData they are given,
 * and send messages to the map entity, the avatar or the whole application. Stars go from
 * progression into the data first, and UpdateLevelAssets then turns them into a draw or hide
 * message for a single level. The avatar functions work from mTargetLevel and mAtLock, so these
 * must be set before the calls.
 */
#include "scenes/voyramap/map/VoyraMapUtils.h"

#include "Framework/Application.h"
#include "Framework/MessageManager.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Common/NetworkUtils.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "scenes/voyramap/map/SVoyraMapData.h"
#include "utils/GameUtils.h"

#include <algorithm>

using Engine::Framework::IEntity;
namespace Map = Game::Messages::VoyraMap;

namespace
{
// The message is dropped silently when the map entity is no longer alive, so callers need no check
// of their own.
template <typename M> void EmitOnMap(const SVoyraMapData& data, const M& message)
{
    const IEntity map = data.GetOwnerEntity();
    if (map.IsAlive())
    {
        Engine::Framework::IMessageManager manager = map.GetMessageManager();
        manager.EmitMessage(data.GetId(), message);
    }
}

template <typename M> void EmitOn(const IEntity& target, const SVoyraMapData& data, const M& message)
{
    if (target.IsAlive())
    {
        Engine::Framework::IMessageManager manager = target.GetMessageManager();
        manager.EmitMessage(data.GetId(), message);
    }
}

void OpenPopup(const SVoyraMapData& data, ESceneState state, Engine::Common::GenericParameters parameters)
{
    Game::Messages::SceneDirector::OpenPopup open;
    open.popup = state;
    open.parameters = std::move(parameters);
    open.hideCurrent = false;
    Engine::Framework::ApplicationUtils::EmitMessage(data.GetId(), open);
}

// The stars progression holds for the level; 0 when it has none.
int ProgressionStars(const SVoyraMapData& data, int level)
{
    if (data.mProgressionService == nullptr)
    {
        return 0;
    }
    const Tessun::CStarLevel* record = data.mProgressionService->GetLevel(level);
    return record != nullptr ? record->stars : 0;
}

// Levels count from 1 up to and including GetNumLevels. A level without a record is passed on with
// 0 stars, and so is every level when there is no progression service.
void RefreshStarsFromProgression(SVoyraMapData& data)
{
    const int levels = GameUtils::GetNumLevels();
    for (int level = 1; level <= levels; ++level)
    {
        data.UpdateStars(level, ProgressionStars(data, level));
    }
}

void FollowAvatar(SVoyraMapData& data)
{
    Game::Messages::MapScroller::ScrollFollowEntity follow;
    follow.entity = data.mPlayerAvatar;
    EmitOnMap(data, follow);
}
} // namespace

namespace VoyraMapUtils
{
// Levels outside 1 to GetNumLevels are ignored. The stars are handed to the data before anything
// else, even if the button turns out to be gone and nothing is drawn.
void UpdateLevelAssets(SVoyraMapData& data, int level, int stars, bool animateStars, bool hideGlow)
{
    if (level < 1 || level > GameUtils::GetNumLevels())
    {
        return;
    }
    data.UpdateStars(level, stars);
    // A level is open if it is the first, has stars itself, or follows a level with stars while
    // the map is not at a lock. With level 4 at 2 stars and level 5 at 0, level 5 is drawn when
    // mAtLock is false and hidden when it is true. Testing for level 1 first also keeps GetStars
    // from being asked about level 0.
    const bool reachable = level == 1 || stars > 0 || (data.GetStars(level - 1) > 0 && !data.mAtLock);
    IEntity button = data.GetButton(level);
    if (reachable)
    {
        if (!button.IsAlive())
        {
            return;
        }
        Map::DrawAssetsInLevel draw;
        draw.level = level;
        draw.stars = stars;
        draw.animateNewStars = animateStars;
        draw.hideGlow = hideGlow;
        draw.gameMode = data.GetGameMode(level);
        EmitOnMap(data, draw);
        button.Enable();
        return;
    }
    Map::HideAssetsInLevel hide;
    hide.level = level;
    hide.gameMode = data.GetGameMode(level);
    EmitOnMap(data, hide);
    if (button.IsAlive())
    {
        button.Disable();
    }
}

// With mCurrentLevel at 8, only levels 1 to 7 are redrawn. The data is refreshed for level 8 and
// above too, but no draw or hide message is sent for them.
void UpdateLevelStarsExceptForCurrent(SVoyraMapData& data)
{
    RefreshStarsFromProgression(data);
    for (int level = 1; level < data.mCurrentLevel && level <= GameUtils::GetNumLevels(); ++level)
    {
        UpdateLevelAssets(data, level, data.GetStars(level), false, true);
    }
}

void UpdateLevelStars(SVoyraMapData& data)
{
    // Without the service each level would count as 0 stars, so leaving here keeps those zeros out
    // of the data.
    if (data.mProgressionService == nullptr)
    {
        return;
    }
    // The whole refresh comes before the first draw because UpdateLevelAssets also looks at the
    // stars of the preceding level.
    RefreshStarsFromProgression(data);
    const int levels = GameUtils::GetNumLevels();
    for (int level = 1; level <= levels; ++level)
    {
        UpdateLevelAssets(data, level, data.GetStars(level), false, true);
    }
}

// Takes the stars straight from progression and asks for new ones to be animated, while the bulk
// updates above draw without animation.
void UpdateCurrentLevel(SVoyraMapData& data, int level)
{
    UpdateLevelAssets(data, level, ProgressionStars(data, level), true, true);
}

void UpdateTeleportPending(SVoyraMapData& data)
{
    const Math::CVector2f at = data.GetPlayerAvatarPos(data.mTargetLevel, data.mAtLock, data.mCurrentLockId);
    Orvask::Messages::MoveAvatar move;
    move.path.push_back(at);
    move.instant = true;
    EmitOn(data.mPlayerAvatar, data, move);
}

// Returns true once a move has been requested, even if the avatar is not alive and the message was
// dropped. UpdateAvatarPos therefore checks the avatar again.
bool AdvanceAvatarToLevel(SVoyraMapData& data, int from, int to, bool withPathPoints)
{
    if (from == to)
    {
        return false;
    }
    Orvask::Messages::MoveAvatar move;
    data.FindPathBetweenLevels(from, to, move.path, withPathPoints);
    move.instant = false;
    EmitOn(data.mPlayerAvatar, data, move);
    FollowAvatar(data);
    return true;
}

// The result tells whether the avatar has been sent off. With level 7 and mTargetLevel 8 it walks;
// with both at 8 it does not, yet SetCurrentLevel still runs.
bool UpdateAvatarPos(SVoyraMapData& data, int level)
{
    if (data.mAtLock)
    {
        data.MoveAvatarToCollaborationLock(data.mCurrentLevel, true, data.mCurrentLockId);
        FollowAvatar(data);
        return data.mPlayerAvatar.IsAlive();
    }
    if (data.mProgressionService == nullptr || data.mProgressionService->GetCurrentLevel() < data.mTargetLevel)
    {
        return false;
    }
    // A path only runs forwards: a walk from a level to itself or backwards has no points.
    const bool walking = level < data.mTargetLevel &&
                         AdvanceAvatarToLevel(data, level, data.mTargetLevel, !data.mAvatarFromLock) &&
                         data.mPlayerAvatar.IsAlive();
    data.SetCurrentLevel(false);
    return walking;
}

// Shows one booster per call, taken from the front of the list: three waiting boosters need three
// calls, and a fourth returns false.
bool TryUnlockBoosters(SVoyraMapData& data)
{
    if (data.mBoostersToUnlock.empty())
    {
        return false;
    }
    Engine::Common::GenericParameters parameters;
    parameters.push_back(
        Engine::Common::MakeGenericParameter<Game::BoosterConstants::EBooster>(data.mBoostersToUnlock.front()));
    OpenPopup(data, SCENE_LAUNCH_POPUP_UNLOCKED_BOOSTER, std::move(parameters));
    data.mBoostersToUnlock.erase(data.mBoostersToUnlock.begin());
    return true;
}

// The first two messages go to the application, while the scroll block goes to the map entity and
// is lost if that is not alive.
void LockInputForVoyramap(SVoyraMapData& data, bool lock)
{
    Game::Messages::LockSettingsExit settings;
    settings.locked = lock;
    Engine::Framework::ApplicationUtils::EmitMessage(data.GetId(), settings);
    Map::LockHudActions hud;
    hud.lock = lock;
    Engine::Framework::ApplicationUtils::EmitMessage(data.GetId(), hud);
    Game::Messages::MapScroller::BlockScroll block;
    block.block = lock;
    EmitOnMap(data, block);
}

void TryOpenLevelPopup(SVoyraMapData& data, int level)
{
    // A missing life service counts as having no lives.
    if (data.mLifeService == nullptr || data.mLifeService->GetLives() < 1)
    {
        OpenPopup(data, SCENE_LAUNCH_POPUP_REFILL_LIVES, Engine::Common::GenericParameters());
        return;
    }
    data.mAvatarFromLock = false;
    // Stored only when there is a life to play with; OnEndOfVoyraLevel later credits the score to
    // this level.
    data.mSelectedLevel = level;
    GameUtils::NotifyLevelSelected(level);
    OpenPopup(data, SCENE_LAUNCH_POPUP_START_LEVEL, Engine::Common::GenericParameters());
}

void UpdateWithSocialNetworkInfo(SVoyraMapData& data)
{
    // Saved before SetCurrentLevel, since the loop further down needs the level that was current
    // until now.
    const int oldLevel = data.mCurrentLevel;
    const int levels = GameUtils::GetNumLevels();
    const int progress = data.mProgressionService != nullptr ? data.mProgressionService->GetCurrentLevel() : 1;
    // Progress can run past the last level: 41 on a map of 40 levels becomes 40.
    const int top = std::min(progress, levels);
    const bool connected = Orvask::Common::NetworkUtils::HasSocialNetworkConnectivity(true);
    if (connected)
    {
        data.SetScrollToLevel(top);
    }
    if (!data.mPlayerAvatar.IsInitialized())
    {
        return;
    }
    data.SetCurrentLevel(true);
    data.UpdateCollaborationLockStatus(data.mCurrentLevel, false);
    UpdateLevelStars(data);
    // UpdateLevelStars draws nothing without a progression service, so this call makes sure the
    // current level is still brought up to date.
    UpdateLevelAssets(data, data.mCurrentLevel, data.GetStars(data.mCurrentLevel), false, true);
    // Covers progress that has gone back. With oldLevel 12 and top 9, levels 10 to 12 are updated
    // with 0 stars; if progress grew, the loop does not run.
    for (int level = top + 1; level <= oldLevel; ++level)
    {
        UpdateLevelAssets(data, level, 0, false, true);
    }
    if (data.mAtLock)
    {
        GameUtils::SetObjectVisible1(data.GetOwnerEntity(), SVoyraMapData::kYouAreHere, false);
    }
    else
    {
        data.ShowYouAreHere();
    }
    if (!connected)
    {
        data.EraseAllFriendAvatars();
        return;
    }
    if (data.mFriendsProgressionPending)
    {
        return;
    }
    // OpenIntersticialPopup holds its popup back until this flag is set.
    data.mFriendsProgressionRequested = true;
    if (data.mProgressionService != nullptr)
    {
        data.mProgressionService->GetUserProgression(1, levels, data.GetId());
    }
    data.mFriendsProgressionPending = true;
}

void ProcessCollaborationUnlocked(SVoyraMapData& data)
{
    // Kept because UpdateCollaborationLockStatus may change mCurrentLockId, while the scroll at
    // the end is meant for the lock that was current before.
    const int previousLock = data.mCurrentLockId;
    if (data.mProgressionService != nullptr)
    {
        data.mTargetLevel = data.mProgressionService->GetCurrentLevel();
    }
    data.UpdateCollaborationLockStatus(data.mTargetLevel, true);
    data.QueueActionRequest(VOYRAMAP_REQUEST_LEVEL_STATE, VOYRAMAP_LEVEL_ANIM_COL_UNLOCK,
                            Engine::Common::GenericParameters());
    data.QueueActionRequest(VOYRAMAP_REQUEST_POPUP, VOYRAMAP_POPUP_START_LEVEL, Engine::Common::GenericParameters());
    if (GameUtils::IsValidCollaborationLockId(previousLock))
    {
        data.SetScrollToColLock(previousLock);
    }
}
} // namespace VoyraMapUtils
