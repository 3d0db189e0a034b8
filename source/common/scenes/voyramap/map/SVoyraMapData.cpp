/*
 * Keeps the level map's working data and ties it to the scene: buttons, avatars, friend fans and
 * collaboration locks are created for named scene objects and placed by them. Load stores the
 * owner and scope, sizes the per-level tables, collects the services and finally attaches the
 * state machine, and the other methods build on that. Scene lookups by name mostly pass through
 * FindObject and messages through EmitTo, which both check that the entity is alive. Levels and
 * locks count from 1 and sit in the slot one below their number. Some position getters also update
 * mAvatarSideOffset, which the path search reads.
 */
#include "scenes/voyramap/map/SVoyraMapData.h"

#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/MessageManager.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/ILevelDataServiceProxy.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Backend/IStartupServiceProxy.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Render/ComponentRender.h"
#include "core/CAABB3D.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/ViewPorts.h"
#include "debug/DebugParameters.h"
#include "factories/EntitiesFactory.h"
#include "level_data/LevelUtilities.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <cstdio>

using Engine::Common::StringId;
using Engine::Framework::IEntity;
using Math::CVector2f;
using Math::CVector3f;
namespace Lock = Game::Messages::CollaborationLockMessages;

namespace
{
// Formats an object name into a fixed buffer of 48 bytes; snprintf cuts a longer name and still
// ends it with a zero. The text lives as long as the Name, so a temporary may be passed to a call
// but its pointer must not be kept.
struct Name
{
    char text[48];
    Name(const char* format, int value) { std::snprintf(text, sizeof(text), format, value); }
    Name(const char* format, int first, int second) { std::snprintf(text, sizeof(text), format, first, second); }
};

// The facade's service when the facade runs and has it, else the one in the service's slot.
template <typename T, typename Getter> T* ServiceOf(Getter get)
{
    if (Orvask::Backend::Context* context = Orvask::Backend::Context::Get())
    {
        if (T* found = (context->*get)())
        {
            return found;
        }
    }
    return Engine::Common::Singleton<T*>::Get();
}

// A target that is not alive drops the message silently, so callers may pass an empty slot without
// testing it first.
template <typename M> void EmitTo(const IEntity& target, unsigned long sender, const M& message)
{
    if (target.IsAlive())
    {
        Engine::Framework::IMessageManager manager = target.GetMessageManager();
        manager.EmitMessage(sender, message);
    }
}

// An empty box (an object without geometry) has no width.
float Width(const CAABB3D& box)
{
    return box.IsEmpty() ? 0.0f : box.max.x - box.min.x;
}

// The last level of the episode in which lock id k + 2 ends.
int LastLevelOfLockEpisode(int lockId)
{
    // Lock 1 belongs to episode 3. GetCollaborationLockObject uses the same shift by two, and
    // UpdateCollaborationLockStatus reverses it, so the three must change together.
    return GameUtils::GetLastLevelFromEpisode(lockId + 2);
}
} // namespace

// Searches the owner's first renderable and no other. The result is empty when the owner, its
// render component, the renderable or the object is absent, so callers have to test it before use.
SVoyraMapData::Object SVoyraMapData::FindObject(const char* name) const
{
    if (!mOwnerEntity.IsAlive())
    {
        return Object();
    }
    const Engine::Framework::IComponentRender render(mOwnerEntity.GetComponentRender());
    if (render.GetImplementation() == nullptr)
    {
        return Object();
    }
    const Engine::Common::Vector<Engine::Framework::IRenderable> renderables = render.GetRenderables();
    return renderables.empty() ? Object() : renderables[0].GetRenderObject(StringId(name)).lock();
}

// Without the service the count is 0, so Load creates no locks and UpdateCollaborationLockStatus
// sets up none.
int SVoyraMapData::CountCollaborationLocks() const
{
    if (mCollaborationService == nullptr)
    {
        return 0;
    }
    return static_cast<int>(mCollaborationService->GetAllCollaborationLocks(GameUtils::GetNumLevels()).GetSize());
}

// The order matters. The owner and scope come first because lookups and entity creation read them,
// the tables are sized before CreateButtons fills the game modes, and the collaboration service is
// fetched before the locks are counted.
void SVoyraMapData::Load(const Engine::Framework::IRenderable& renderable, const IEntity& owner,
                         unsigned long scopeId)
{
    mOwnerEntity = owner;
    mScopeId = scopeId;
    // A negative count is raised to 0 before the cast; -1 as an unsigned size would ask for a huge
    // table.
    const int levels = std::max(0, GameUtils::GetNumLevels());
    const auto count = static_cast<std::size_t>(levels);
    mStars.assign(count, 0);
    mGameModes.assign(count, kUnknownGameMode);
    // Unlike the two assigns above, resize keeps the fans already held in the remaining slots.
    mFriendFans.resize(count);

    mLevelForChangeUser = Game::DebugParameters::ReadInteger(kLevelForChangeUser, 1);
    mLevelRepeatForChangeUser = Game::DebugParameters::ReadInteger(kLevelRepeatForChangeUser, 10);

    CreateButtons(renderable);

    using Orvask::Backend::Context;
    mLifeService = ServiceOf<Orvask::Backend::ILifeServiceProxy>(&Context::GetLifeServiceProxy);
    mProgressionService = ServiceOf<Orvask::Backend::IProgressionService>(&Context::GetProgressionService);
    mSocialService = ServiceOf<Orvask::Backend::ISocialService>(&Context::GetSocialService);
    mConnectionService = ServiceOf<Orvask::Backend::IConnectionServiceProxy>(&Context::GetConnectionServiceProxy);
    mStartupService = ServiceOf<Orvask::Backend::IStartupServiceProxy>(&Context::GetStartupServiceProxy);
    mCollaborationService =
        ServiceOf<Orvask::Backend::ICollaborationServiceProxy>(&Context::GetCollaborationServiceProxy);

    const int locks = CountCollaborationLocks();
    // Ids must be created in rising order from 1, because each call appends one slot and the
    // slot's place is what identifies the lock later.
    for (int id = 1; id <= locks; ++id)
    {
        CreateCollaborationLock(id);
    }
    CreateAvatar();
    if (EntitiesFactory* factory = EntitiesFactory::Get())
    {
        mDogEarButton = factory->CreateGameEntity(mScopeId, Game::Entities::DogEarButton, mOwnerEntity);
    }
    // Comes last, as the state machine keeps this pointer and starts from data that is then
    // complete.
    mStateMachine.DoInitialize(this);
}

// Lets go of the owner handle and nothing else: FindObject and EmitTo test the owner before using
// it, while the service pointers and entity tables stay as they are.
void SVoyraMapData::DoDestroy()
{
    mOwnerEntity = IEntity();
}

// Loads the level headers into the data model, then reads the game modes, then makes one button
// for each level whose scene object has a sphere child. It looks in the renderable passed in, not
// through FindObject.
void SVoyraMapData::CreateButtons(const Engine::Framework::IRenderable& renderable)
{
    const int levels = GameUtils::GetNumLevels();
    Orvask::Backend::ILevelDataServiceProxy* levelData =
        ServiceOf<Orvask::Backend::ILevelDataServiceProxy>(&Orvask::Backend::Context::GetLevelDataServiceProxy);
    Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    if (levelData != nullptr && model != nullptr)
    {
        CString headers;
        levelData->GetLevelHeaders(headers);
        // Null or empty header text leaves the data model as it was.
        if (headers.GetText() != nullptr && headers.GetText()[0] != '\0')
        {
            model->LoadAllLevelHeaders(headers.GetText());
        }
    }
    if (model != nullptr)
    {
        // Without a data model this step is skipped and the modes keep the unknown value that Load
        // gave them.
        LevelUtilities::GetLevelGameModes(mGameModes, levels);
    }

    // One slot per level, so that a level whose object is missing does not shift the others.
    mLevelButtons.assign(static_cast<std::size_t>(std::max(0, levels)), IEntity());
    for (int level = 1; level <= levels; ++level)
    {
        const Name object(kLevelObjectFormat, level);
        const Object found = renderable.GetRenderObject(StringId(object.text)).lock();
        if (!found || !found->HasChildObject(StringId(kSphere)))
        {
            // The slot stays empty, so GetButton returns an empty entity for this level.
            continue;
        }
        mLevelButtons[static_cast<std::size_t>(level - 1)] =
            GameUtils::CreateButton(mOwnerEntity, mScopeId, StringId(object.text), StringId(kSphere),
                                    Game::ViewPorts::kVoyraMapViewPort, kButtonMargin, true, false);
    }
}

// Creates the player's avatar, derives the common avatar scale and puts the avatar, hidden, to the
// left of the current level's button. The lookups need mOwnerEntity to be set already.
void SVoyraMapData::CreateAvatar()
{
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory != nullptr)
    {
        mPlayerAvatar = factory->CreateGameEntity(mScopeId, Game::Entities::Avatar, mOwnerEntity,
                                                  Game::ViewPorts::kVoyraMapViewPort,
                                                  static_cast<int>(GameUtils::GetMyUserId()), true);
    }
    // The scale is worked out even if no player avatar was created, because AddAvatarForFriend
    // uses it too. Level 1's sphere serves as the measure for the whole map.
    Object sphere;
    GetPropLevelObject(1, sphere);
    mAvatarScale = 0.0f;
    if (sphere)
    {
        const float worldScale = sphere->GetScale().x;
        if (worldScale != 0.0f)
        {
            // Dividing by the sphere's own scale gives its unscaled width: 90 wide at scale 3
            // counts as 30, which is then compared with the reference width. A sphere that is
            // absent or has scale 0 leaves the avatar scale at 0.
            mAvatarScale = Width(sphere->GetWorldBounds()) / (worldScale * kAvatarReferenceWidth) * kAvatarSizeFactor;
        }
    }
    if (!mPlayerAvatar.IsAlive())
    {
        return;
    }
    mPlayerAvatar.SetVisible(false);
    mPlayerAvatar.SetScale(CVector3f(mAvatarScale, mAvatarScale, 1.0f));
    // Taken once, before the offset is added. Later placements start from this value again, so a
    // base of 10 with an offset of 5 stays at 15 instead of growing to 20 and 25.
    mAvatarBaseDepth = mPlayerAvatar.GetPosition().z;
    const CVector2f at = GetAvatarButtonPos(mCurrentLevel, false);
    mPlayerAvatar.SetPosition(CVector3f(at.x, at.y, mAvatarBaseDepth + static_cast<float>(mAvatarDepthOffset)));
}

// Lock 1 is drawn by the object numbered 3. The output is overwritten in any case and is empty if
// the object is not found.
void SVoyraMapData::GetCollaborationLockObject(int lockId, Object& out) const
{
    out = FindObject(Name(kLockObjectFormat, lockId + 2).text);
}

// Creates the lock entity at its scene object, or at the origin if there is none, and keeps it
// hidden for the time being.
void SVoyraMapData::CreateCollaborationLock(int lockId)
{
    Object object;
    GetCollaborationLockObject(lockId, object);
    const CVector3f at = object ? object->GetPosition() : CVector3f(0.0f, 0.0f, 0.0f);
    EntitiesFactory* factory = EntitiesFactory::Get();
    IEntity lock = factory != nullptr
                       ? factory->CreateGameEntity(mScopeId, Game::Entities::CollaborationLock, mOwnerEntity, lockId)
                       : IEntity();
    if (lock.IsAlive())
    {
        lock.SetPosition(at);
        lock.SetVisible(false);
    }
    // An entity that could not be created still takes a slot; otherwise each later lock would be
    // found under the wrong id.
    mLockEntities.push_back(lock);
}

// Clamps the level to the existing range, so with 200 levels a request for 0 gives level 1 and one
// for 250 gives level 200. The output is the sphere child, or empty if the level object or the
// child is absent.
void SVoyraMapData::GetPropLevelObject(int level, Object& out) const
{
    const int levels = GameUtils::GetNumLevels();
    const int clamped = std::max(1, std::min(level, levels));
    const Object object = FindObject(Name(kLevelObjectFormat, clamped).text);
    out = object ? object->GetChildObject(StringId(kSphere)).lock() : Object();
}

// An empty result is normal here: it tells FindPathBetweenLevels that the level has no further
// waypoint.
SVoyraMapData::Object SVoyraMapData::GetNextPathPoint(int level, int index) const
{
    return FindObject(Name(kPathPointFormat, level, index).text);
}

// A level outside the table reads as 0 stars, which a caller cannot tell from a level without
// stars.
int SVoyraMapData::GetStars(int level) const
{
    return level >= 1 && static_cast<std::size_t>(level) <= mStars.size() ? mStars[static_cast<std::size_t>(level - 1)]
                                                                          : 0;
}

Game::DataModel::EGameModeType SVoyraMapData::GetGameMode(int level) const
{
    return level >= 1 && static_cast<std::size_t>(level) <= mGameModes.size()
               ? mGameModes[static_cast<std::size_t>(level - 1)]
               : kUnknownGameMode;
}

// Tests the present level count as well as the table size, since the table was sized during
// loading and the count is asked for anew.
IEntity SVoyraMapData::GetButton(int level) const
{
    return level >= 1 && level <= GameUtils::GetNumLevels() && static_cast<std::size_t>(level) <= mLevelButtons.size()
               ? mLevelButtons[static_cast<std::size_t>(level - 1)]
               : IEntity();
}

// Values out of range are ignored without a report: level 0 or 4 stars change nothing. An accepted
// value replaces the old one even if it is lower.
void SVoyraMapData::UpdateStars(int level, int stars)
{
    if (level >= 1 && static_cast<std::size_t>(level) <= mStars.size() && level <= GameUtils::GetNumLevels() &&
        stars >= 0 && stars <= 3)
    {
        mStars[static_cast<std::size_t>(level - 1)] = stars;
    }
}

// Returns a point beside the level's sphere and stores the distance in mAvatarSideOffset as a side
// effect. A sphere 100 wide at x 500 gives an offset of 80, so the left point is at 420 and the
// right one at 580. Without a sphere the result is the origin and the offset keeps its old value.
CVector2f SVoyraMapData::GetAvatarButtonPos(int level, bool rightSide)
{
    Object sphere;
    GetPropLevelObject(level, sphere);
    if (!sphere)
    {
        return CVector2f(0.0f, 0.0f);
    }
    const CVector3f at = sphere->GetPosition();
    mAvatarSideOffset = Width(sphere->GetWorldBounds()) * 4.0f / 5.0f;
    return CVector2f(rightSide ? at.x + mAvatarSideOffset : at.x - mAvatarSideOffset, at.y);
}

// Away from a lock this is the left side of the level's button. At a lock the avatar stands one
// full sphere width to the left of it: a lock at x 500 and a sphere 100 wide give 400.
CVector2f SVoyraMapData::GetPlayerAvatarPos(int level, bool atLock, int lockId)
{
    if (!atLock)
    {
        return GetAvatarButtonPos(level, false);
    }
    Object lock;
    GetCollaborationLockObject(lockId, lock);
    const CVector3f at = lock ? lock->GetPosition() : CVector3f(0.0f, 0.0f, 0.0f);
    Object sphere;
    GetPropLevelObject(level, sphere);
    const float width = sphere ? Width(sphere->GetWorldBounds()) : 0.0f;
    // Replaces the four-fifths offset of GetAvatarButtonPos with the full width, and
    // FindPathBetweenLevels will use whichever was stored last.
    mAvatarSideOffset = width;
    return CVector2f(at.x - width, at.y);
}

// Gives the position in the frame that holds the episodes, as the marker and scroll focus need it,
// whereas GetAvatarButtonPos works with GetPosition.
CVector2f SVoyraMapData::GetLevelButtonLocalPos(int level) const
{
    const int clamped = std::max(1, std::min(level, GameUtils::GetNumLevels()));
    const Object object = FindObject(Name(kLevelObjectFormat, clamped).text);
    const Object sphere = object ? object->GetChildObject(StringId(kSphere)).lock() : Object();
    const Object episode = FindObject(Name(kEpisodeFormat, GameUtils::GetEpisodeFromLevel(clamped)).text);
    // If one link of the chain is absent the origin is returned, not a partial sum that would
    // point to some unrelated place.
    if (!object || !sphere || !episode)
    {
        return CVector2f(0.0f, 0.0f);
    }
    // The sphere sits in the level object and that in the episode, so the three local positions
    // add up. A sphere at x 5, a level at 40 and an episode at 300 give 345.
    const CVector3f sum = sphere->GetLocalPosition() + object->GetLocalPosition() + episode->GetLocalPosition();
    return CVector2f(sum.x, sum.y);
}

// Appends to the path without clearing it. From 3 to 5 it adds the waypoints after level 3, the
// stop at level 4, the waypoints after level 4 and the stop at level 5. If the target is not above
// the start, nothing is added.
void SVoyraMapData::FindPathBetweenLevels(int from, int to, Engine::Common::Vector<CVector2f>& path,
                                          bool followWaypoints)
{
    for (int level = from; level < to; ++level)
    {
        if (followWaypoints)
        {
            // Waypoints count from 1 and the first absent number ends the search, so a gap in the
            // numbering hides the points behind it.
            for (int index = 1;; ++index)
            {
                const Object point = GetNextPathPoint(level, index);
                if (!point)
                {
                    break;
                }
                const CVector3f at = point->GetPosition();
                // Uses the offset left by the last position query. For the first level of the walk
                // that query was made before this method was called.
                path.push_back(CVector2f(at.x - mAvatarSideOffset, at.y));
            }
        }
        path.push_back(GetAvatarButtonPos(level + 1, false));
    }
}

// Takes the level from the progression service, capped at the number of levels, and moves the
// marker along with it.
void SVoyraMapData::SetCurrentLevel(bool force)
{
    if (mProgressionService == nullptr)
    {
        return;
    }
    const int current = std::min(mProgressionService->GetCurrentLevel(), GameUtils::GetNumLevels());
    // An unchanged level ends the call even when forced; force lifts just the hold that applies
    // while the player is at a lock.
    if (current == mCurrentLevel || (mAtLock && !force))
    {
        return;
    }
    Game::Messages::VoyraMap::LevelSet set;
    // Read before the update below, so the message carries the level being left.
    set.level = mCurrentLevel;
    EmitTo(mOwnerEntity, GetId(), set);
    mCurrentLevel = std::max(1, current);
    mTargetLevel = mCurrentLevel;
    MoveYouAreHereToLevel(current);
}

// Moves the marker in x and y and keeps its own depth. The level may be out of range, as
// GetLevelButtonLocalPos clamps it.
void SVoyraMapData::MoveYouAreHereToLevel(int level) const
{
    const Object marker = FindObject(kYouAreHere);
    if (!marker)
    {
        return;
    }
    const CVector2f at = GetLevelButtonLocalPos(level);
    marker->SetLocalPosition(CVector3f(at.x, at.y, marker->GetLocalPosition().z));
}

// Shows the marker before its animation is started. The cast relies on the implementation really
// being a ComponentRender; a null one just skips the animation.
void SVoyraMapData::ShowYouAreHere() const
{
    const Object marker = FindObject(kYouAreHere);
    if (!marker || !mOwnerEntity.IsAlive())
    {
        return;
    }
    marker->SetVisible(true);
    const Engine::Framework::IComponentRender render(mOwnerEntity.GetComponentRender());
    if (auto* component = static_cast<Engine::Framework::ComponentRender*>(render.GetImplementation()))
    {
        component->PlayAnimationForChildren(StringId(kYouAreHereAnimation),
                                            Engine::Common::WeakPtr<Engine::Framework::IRenderObject>(marker),
                                            StringId::Empty, 0.0f);
    }
}

// Decides which lock is current and whether the player is held by it, then updates the locks. Both
// members must be settled before the loop, because SetupCollaborationLock reads them.
void SVoyraMapData::UpdateCollaborationLockStatus(int level, bool animate)
{
    const int lock = mCollaborationService != nullptr ? mCollaborationService->GetCurrentCollaborationLockId() : -1;
    // If lock 1 is current and episode 3 ends at level 50, levels up to 50 count as being at the
    // lock and level 51 does not. Without the service the id is -1 and this branch is not taken.
    if (lock >= 0 && LastLevelOfLockEpisode(lock) >= level)
    {
        mCurrentLockId = lock;
        mAtLock = true;
    }
    else
    {
        // Derives the lock from the episode: episode 5 gives lock 3, and episodes 1 to 3 give lock
        // 1.
        mCurrentLockId = std::max(1, GameUtils::GetEpisodeFromLevel(level) - 2);
        mAtLock = false;
    }
    mNearestLockedLevel = GameUtils::GetNearestLockedLevelCloseToLevel(level, 3);
    const int locks = CountCollaborationLocks();
    for (int id = 1; id <= locks; ++id)
    {
        SetupCollaborationLock(id, animate);
    }
}

// Sorts the locks around the current one. If lock 3 is current, locks 1 and 2 are told to show as
// unlocked, 4 and above to hide, and 3 shows as locked or hides.
void SVoyraMapData::SetupCollaborationLock(int lockId, bool animate) const
{
    // The caller counts the locks afresh, and that count may exceed the entities created during
    // loading.
    if (lockId < 1 || static_cast<std::size_t>(lockId) > mLockEntities.size())
    {
        return;
    }
    const IEntity& lock = mLockEntities[static_cast<std::size_t>(lockId - 1)];
    if (lockId == mCurrentLockId)
    {
        // Compares with mCurrentLevel, not with the level given to UpdateCollaborationLockStatus,
        // so the current level has to be up to date before that call.
        if (mAtLock && GameUtils::GetNearestLockedLevelCloseToLevel(mCurrentLevel, 3) == mCurrentLevel)
        {
            EmitTo(lock, GetId(), Lock::ShowLocked{});
        }
        else
        {
            EmitTo(lock, GetId(), Lock::HideAll{});
        }
    }
    else if (lockId < mCurrentLockId)
    {
        EmitTo(lock, GetId(), Lock::ShowUnlocked{animate});
    }
    else
    {
        EmitTo(lock, GetId(), Lock::HideAll{});
    }
}

// Sends the avatar a path of one point and lets it move there, while PlacePlayerAvatar sets the
// position at once.
void SVoyraMapData::MoveAvatarToCollaborationLock(int level, bool atLock, int lockId)
{
    Orvask::Messages::MoveAvatar move;
    move.path.push_back(GetPlayerAvatarPos(level, atLock, lockId));
    move.instant = false;
    EmitTo(mPlayerAvatar, GetId(), move);
}

// Reads mAtLock and mCurrentLockId, so UpdateCollaborationLockStatus should have run for the
// current level first.
void SVoyraMapData::PlacePlayerAvatar()
{
    if (!mPlayerAvatar.IsAlive())
    {
        return;
    }
    const CVector2f at = GetPlayerAvatarPos(mCurrentLevel, mAtLock, mCurrentLockId);
    mPlayerAvatar.SetPosition(CVector3f(at.x, at.y, mAvatarBaseDepth + static_cast<float>(mAvatarDepthOffset)));
}

// Puts a friend's avatar into the fan of the friend's level, creating the fan for the first friend
// there. On the early returns data.mAvatar keeps its old value.
void SVoyraMapData::AddAvatarForFriend(SAvatarData& data, bool visible)
{
    // Keeps the low 32 bits and reads them as signed, so 4294967295 becomes -1 and is turned away
    // by the range check.
    const auto level = static_cast<std::int32_t>(static_cast<std::uint32_t>(data.mLevel & 0xFFFFFFFF));
    if (level < 1 || level > GameUtils::GetNumLevels() || static_cast<std::size_t>(level) > mFriendFans.size())
    {
        return;
    }
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory == nullptr)
    {
        return;
    }
    // Friends stand to the right of the button, as the left side is the player's.
    const CVector2f at = GetAvatarButtonPos(level, true);
    IEntity& fan = mFriendFans[static_cast<std::size_t>(level - 1)];
    if (!fan.IsAlive())
    {
        fan = factory->CreateGameEntity(mScopeId, Game::Entities::AvatarFan, mOwnerEntity);
        if (!fan.IsAlive())
        {
            // The slot is left empty, so the next friend on this level tries to create the fan
            // again.
            fan = IEntity();
            return;
        }
        fan.SetPosition(CVector3f(at.x, at.y, 0.0f));
    }
    IEntity avatar = factory->CreateGameEntity(fan.GetId(), Game::Entities::Avatar, fan,
                                               Game::ViewPorts::kVoyraMapViewPort,
                                               static_cast<int>(data.mUserId), false);
    if (avatar.IsAlive())
    {
        avatar.SetScale(CVector3f(mAvatarScale, mAvatarScale, 1.0f));
        avatar.SetVisible(visible);
    }
    data.mAvatar = avatar;
    Game::Messages::AvatarFan::AddAvatar add;
    add.scale = mAvatarScale;
    add.userId = static_cast<int>(data.mUserId);
    add.visible = visible;
    add.avatar = avatar;
    EmitTo(fan, GetId(), add);
}

void SVoyraMapData::CloseAllAvatarFans() const
{
    for (const IEntity& fan : mFriendFans)
    {
        EmitTo(fan, GetId(), Game::Messages::AvatarFan::CloseFan{});
    }
}

// Destroys the fans through the owner while it is alive and directly otherwise, then leaves one
// empty slot per level for AddAvatarForFriend to fill again.
void SVoyraMapData::EraseAllFriendAvatars()
{
    for (IEntity& fan : mFriendFans)
    {
        if (fan.IsAlive())
        {
            if (mOwnerEntity.IsAlive())
            {
                mOwnerEntity.DestroyChild(fan);
            }
            else
            {
                fan.Destroy();
            }
        }
    }
    mFriendFans.assign(static_cast<std::size_t>(std::max(0, GameUtils::GetNumLevels())), IEntity());
}

// Reads the scene objects' positions again and moves the player avatar, the fans and the lock
// entities to them. Dead or empty slots are skipped; slot 0 stands for level 1 or lock 1.
void SVoyraMapData::ComputeResolutionChanged()
{
    if (mPlayerAvatar.IsAlive())
    {
        // From the avatar's own depth, so repeated changes do not push it further each time.
        const CVector2f at = GetAvatarButtonPos(mCurrentLevel, false);
        mPlayerAvatar.SetPosition(CVector3f(at.x, at.y, mAvatarBaseDepth + static_cast<float>(mAvatarDepthOffset)));
    }
    for (std::size_t slot = 0; slot < mFriendFans.size(); ++slot)
    {
        IEntity& fan = mFriendFans[slot];
        if (fan.IsAlive())
        {
            const CVector2f at = GetAvatarButtonPos(static_cast<int>(slot) + 1, true);
            fan.SetPosition(CVector3f(at.x, at.y, 0.0f));
        }
    }
    for (std::size_t index = 0; index < mLockEntities.size(); ++index)
    {
        IEntity& lock = mLockEntities[index];
        if (!lock.IsAlive())
        {
            continue;
        }
        Object object;
        GetCollaborationLockObject(static_cast<int>(index) + 1, object);
        lock.SetPosition(object ? object->GetPosition() : CVector3f(0.0f, 0.0f, 0.0f));
    }
}

// Sends the focus in the same local frame as the marker. If the level's objects are absent, the
// focus sent is the origin.
void SVoyraMapData::SetScrollToLevel(int level) const
{
    const CVector2f at = GetLevelButtonLocalPos(level);
    Game::Messages::MapScroller::SetScrollFocus focus;
    focus.focus = CVector3f(at.x, at.y, 1.0f);
    EmitTo(mOwnerEntity, GetId(), focus);
}

// Uses the lock's local position, unlike the placement of the lock entity, which uses GetPosition.
// An absent lock object also sends the origin.
void SVoyraMapData::SetScrollToColLock(int lockId) const
{
    Object lock;
    GetCollaborationLockObject(lockId, lock);
    const CVector3f at = lock ? lock->GetLocalPosition() : CVector3f(0.0f, 0.0f, 0.0f);
    Game::Messages::MapScroller::SetScrollFocus focus;
    focus.focus = CVector3f(at.x, at.y, 1.0f);
    EmitTo(mOwnerEntity, GetId(), focus);
}
