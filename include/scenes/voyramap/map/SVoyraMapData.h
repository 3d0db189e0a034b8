#pragma once

#include "Common/GenericParameter.h"
#include "Common/SharedPtr.h"
#include "Common/Vector.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "Render/Renderable.h"
#include "core/CVector2f.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/GameTypes.h"
#include "scenes/voyramap/map/VoyraMapFiniteStateMachine.h"

#include <cstdint>

namespace Orvask::Backend
{
class ICollaborationServiceProxy;
class IConnectionServiceProxy;
class ILifeServiceProxy;
class IProgressionService;
class ISocialService;
class IStartupServiceProxy;
} // namespace Orvask::Backend

// The model of the level map, shared by reference by the map's components and VoyraMapUtils. It
// finds the level objects of the map's scene file by name, turns every level sphere into a button,
// creates the player's avatar, the collaboration-lock entities and, on demand, one friends' fan
// per level, keeps the per-level stars and game modes and the levels that matter to the flow, and
// places avatars, builds their paths and focuses the map scroller. Levels are 1-based; per-level
// arrays are indexed by level - 1. An absent render object is a reason to do nothing.
struct SVoyraMapData
{
    using IEntity = Engine::Framework::IEntity;
    using Object = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;

    static constexpr const char* kEpisodeFormat = "episode%d";
    static constexpr const char* kLevelObjectFormat = "prop_level_l%d";
    static constexpr const char* kSphere = "level_sphere";
    static constexpr const char* kPathPointFormat = "prop_path_l%d_%d";
    static constexpr const char* kLockObjectFormat = "lock_episode_%d";
    static constexpr const char* kYouAreHere = "you_are_here";
    static constexpr const char* kYouAreHereAnimation = "OnPlayStarsAnimation";
    static constexpr const char* kLevelForChangeUser = "level_for_qv_changeuser";
    static constexpr const char* kLevelRepeatForChangeUser = "level_repeat_for_qv_changeuser";
    static constexpr float kButtonMargin = 20.0f;
    // The width of the avatar's frame in its scene ("scenes/utilities/avatar.xml"): an avatar then
    // stands kAvatarSizeFactor times as wide as a level sphere.
    static constexpr float kAvatarReferenceWidth = 80.0f;
    static constexpr float kAvatarSizeFactor = 0.65f;
    static constexpr int kAvatarDepthOffset = 20;
    static constexpr Game::DataModel::EGameModeType kUnknownGameMode =
        static_cast<Game::DataModel::EGameModeType>(0xFFFFFF);

    // One friend for AddAvatarForFriend.
    struct SAvatarData
    {
        std::uint32_t mUserId = 0;
        std::int64_t mLevel = 1; // only its low 32 bits count
        IEntity mAvatar;         // filled with the friend's avatar
    };

    IEntity mOwnerEntity;
    unsigned long mScopeId = 0;
    // One slot per level, an empty handle where the scene lacks the level's object or sphere.
    Engine::Common::Vector<IEntity> mLevelButtons;
    Engine::Common::Vector<int> mStars;
    Engine::Common::Vector<Game::DataModel::EGameModeType> mGameModes;
    int mAvatarDepthOffset = kAvatarDepthOffset;
    Engine::Common::Vector<IEntity> mFriendFans;
    float mAvatarSideOffset = 0.0f;
    float mAvatarScale = 1.0f;
    int mLevelForChangeUser = 1;
    int mLevelRepeatForChangeUser = 1;
    Orvask::Backend::ILifeServiceProxy* mLifeService = nullptr;
    Orvask::Backend::IProgressionService* mProgressionService = nullptr;
    Orvask::Backend::ISocialService* mSocialService = nullptr;
    Orvask::Backend::IConnectionServiceProxy* mConnectionService = nullptr;
    Orvask::Backend::IStartupServiceProxy* mStartupService = nullptr;
    Orvask::Backend::ICollaborationServiceProxy* mCollaborationService = nullptr;
    IEntity mDogEarButton;
    IEntity mPlayerAvatar;
    bool mFriendsProgressionRequested = false;
    Engine::Common::Vector<IEntity> mLockEntities;
    int mCurrentLevel = -1;
    int mSelectedLevel = -1;
    int mTargetLevel = 1;
    bool mFirstPlay = false;
    int mLastScore = 0;
    int mNearestLockedLevel = 0;
    int mCurrentLockId = 0;
    bool mAtLock = false;
    bool mAvatarFromLock = false;
    bool mMapVisible = false;
    bool mStateMachineBusy = false;
    bool mFriendsProgressionPending = false;
    VoyraMapFiniteStateMachine mStateMachine;
    Engine::Common::Vector<Game::BoosterConstants::EBooster> mBoostersToUnlock;

    // Fills the model from the map render component's first renderable, its owner and the map
    // scene's scope id.
    void Load(const Engine::Framework::IRenderable& renderable, const IEntity& owner, unsigned long scopeId);
    void DoDestroy();
    void CreateButtons(const Engine::Framework::IRenderable& renderable);
    void CreateAvatar();
    void CreateCollaborationLock(int lockId);

    void GetCollaborationLockObject(int lockId, Object& out) const;
    // The sphere of the level, the level clamped into 1..level count.
    void GetPropLevelObject(int level, Object& out) const;
    Object GetNextPathPoint(int level, int index) const;

    int GetStars(int level) const;
    Game::DataModel::EGameModeType GetGameMode(int level) const;
    IEntity GetButton(int level) const;
    unsigned long GetId() const { return mOwnerEntity.GetId(); }
    IEntity GetOwnerEntity() const { return mOwnerEntity; }
    void UpdateStars(int level, int stars);

    Math::CVector2f GetAvatarButtonPos(int level, bool rightSide);
    Math::CVector2f GetPlayerAvatarPos(int level, bool atLock, int lockId);
    Math::CVector2f GetLevelButtonLocalPos(int level) const;
    // Appends the avatar's road from one level to the next ones up to to.
    void FindPathBetweenLevels(int from, int to, Engine::Common::Vector<Math::CVector2f>& path,
                               bool followWaypoints);

    void SetCurrentLevel(bool force);
    void MoveYouAreHereToLevel(int level) const;
    void ShowYouAreHere() const;

    void UpdateCollaborationLockStatus(int level, bool animate);
    void SetupCollaborationLock(int lockId, bool animate) const;
    void MoveAvatarToCollaborationLock(int level, bool atLock, int lockId);
    // Puts the player's avatar at once where it stands: beside the current level, or before the
    // lock it waits at. The avatar is made beside level 1 before the current level is known.
    void PlacePlayerAvatar();

    void AddAvatarForFriend(SAvatarData& data, bool visible);
    void CloseAllAvatarFans() const;
    void EraseAllFriendAvatars();

    void ComputeResolutionChanged();

    void SetScrollToLevel(int level) const;
    void SetScrollToColLock(int lockId) const;

    bool QueueActionRequest(EVoyraMapRequestType channel, int type, const VoyraMapFiniteStateMachine::Params& params)
    {
        return mStateMachine.QueueActionRequest(channel, type, params);
    }

    // The named object of the map render component's first renderable, or null.
    Object FindObject(const char* name) const;
    // The number of collaboration locks the service reports up to the level count.
    int CountCollaborationLocks() const;
    // The player's avatar's depth before any offset was added, taken when it was created.
    float mAvatarBaseDepth = 0.0f;
};
