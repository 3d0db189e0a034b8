#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "datamodel/GameTypes.h"
#include "scenes/SceneStates.h"

// The level map, its collaboration locks, its scroller and its avatar fans.

namespace Game::Messages::VoyraMap
{
// One of the level map's popup requests 0 to 16 with the popup's parameters; the map ignores
// requests above 16.
struct RequestPopup
{
    static constexpr int kLastRequest = 16;

    int request = 0;
    Engine::Common::Vector<Engine::Common::SharedPtr<Engine::Common::IGenericParameter>> parameters;

    bool IsKnownRequest() const { return request >= 0 && request <= kLastRequest; }
};

struct EndOfVoyraLevel
{
    int score = 0; // the level's final score
    int level = 0;
};

// True from the win and lose popups: the stars come from the level's new score; false takes the
// stored stars.
struct QueryLevelInfoForPopUp
{
    bool resolveStars = false;
};

// The map's new current level.
struct LevelSet
{
    int level = 0;
};

struct DrawAssetsInLevel
{
    int level = 0;
    int stars = 0;
    bool animateNewStars = false;
    bool hideGlow = false; // hides "level_glow"; false leaves it as it is
    Game::DataModel::EGameModeType gameMode = Game::DataModel::GAMEMODE_NONE;
};

// For a level that is not reachable.
struct HideAssetsInLevel
{
    int level = 0;
    Game::DataModel::EGameModeType gameMode = Game::DataModel::GAMEMODE_NONE;
};

struct ParticlesToLevel
{
    int level = 0;
    Math::CVector2f position; // local position of the level's button
    Game::DataModel::EGameModeType gameMode = Game::DataModel::GAMEMODE_NONE;
};

struct LockHudActions
{
    bool lock = false;
};

// Nothing happens for a level of 0 or less.
struct AnimateLevelStars
{
    int level = 0;
};

struct AdvanceVoyraLevel
{
};
struct LevelGlowUpFinished
{
};
} // namespace Game::Messages::VoyraMap

namespace Game::Messages::CollaborationLockMessages
{
// Nothing happens when valid is false or the slot is above 2.
struct SetAvatarImage
{
    int slot = 0; // portrait slot 0 to 2
    long long userId = 0;
    bool valid = false;
};

// Nothing happens when show is false.
struct SetAvatarImageDefault
{
    int slot = 0;
    bool show = false;
};

// Animate plays "collaboration_unlocked".
struct ShowUnlocked
{
    bool animate = false;
};

struct HideAll
{
};
struct ShowLocked
{
};
struct RestoreParticles
{
};
struct LockGlowUpFinished
{
};
struct UnlockGlowUpFinished
{
};
} // namespace Game::Messages::CollaborationLockMessages

namespace Game::Messages::MapScroller
{
// False unblocks only a blocked scroller.
struct BlockScroll
{
    bool block = false;
};

struct EnableInputComponent
{
    ESceneState state = SCENE_NONE;
    bool enable = false;
};

struct SetScrollFocus
{
    Math::CVector3f focus; // z 1.0
};

// The entity to follow. A handle rather than the sender's own handle's address, so the message
// stays valid whatever the sender does with its handle before delivery.
struct ScrollFollowEntity
{
    Engine::Framework::IEntity entity;
};

// Its y limits the scroll.
struct LimitScrollToPoint
{
    Math::CVector3f point;
};
} // namespace Game::Messages::MapScroller

namespace Game::Messages::AvatarFan
{
// Adds a friend's avatar to a level's fan.
struct AddAvatar
{
    float scale = 1.0f;
    int userId = 0;
    bool visible = false;
    Engine::Framework::IEntity avatar;
};

struct CloseFan
{
};
struct OpenFan
{
};
} // namespace Game::Messages::AvatarFan
