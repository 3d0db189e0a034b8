#pragma once

#include "BrantisBackend/Model/SocialUser.h"
#include "Logic/ComponentLogic.h"

struct SVoyraMapData;

namespace Game::Messages
{
namespace SceneDirector
{
struct WillAppear;
struct WillDisappear;
} // namespace SceneDirector
namespace VoyraMap
{
struct QueryLevelInfoForPopUp;
struct LevelSet;
} // namespace VoyraMap
namespace LevelManager
{
struct StartLevel;
}
namespace Settings
{
struct CheatResetProgression;
}
namespace Backend
{
struct SocialConnectionStateChanged;
}
} // namespace Game::Messages
namespace Engine::Framework::Messages
{
struct SystemScreenSizeChange;
struct Touch;
} // namespace Engine::Framework::Messages
namespace Orvask
{
struct ClearAvatarTextures;
namespace Messages
{
struct ButtonReleasedMessage;
}
namespace Backend::Messages
{
struct ProgressionUpdated;
struct SocialUsersUpdated;
struct GetUserProgression;
} // namespace Backend::Messages
} // namespace Orvask

// The level map's logic: a tap on a reachable level's button asks the map for that level's start
// popup, the start-level popup's question is answered with the selected level's number, score and
// stars, the level being played is recorded, the stars, the friends' avatars and the player's
// picture follow the backend, boosters that progress unlocks are handed out ("seeded") and
// announced, and the map entity is shown with the map scene. Works on the scene's map model.
class VoyraMapSceneComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr const char* kDefaultPortrait = "tex/common/default_fb_portrait.png";
    static constexpr const char* kPortraitObject = "fb_background";
    static constexpr const char* kSeedPlacement = "seeded";

    VoyraMapSceneComponentLogic(unsigned long ownerId, SVoyraMapData& mapData);
    ~VoyraMapSceneComponentLogic() override;

    // Gives the free boosters that become available at this point and queues their announcement.
    void SeedBoosterForLevel(int level);
    const BrantisBackend::Model::SocialUser& GetCurrentUser() const { return mCurrentUser; }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void InitializeCollaborationLock();
    void ResetAvatarData();
    void RegisterButtonHandler();
    void UnregisterButtonHandler();

    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnQueryLevelInfoForPopUp(unsigned long, const Game::Messages::VoyraMap::QueryLevelInfoForPopUp& message);
    void OnStartLevel(unsigned long, const Game::Messages::LevelManager::StartLevel& message);
#ifndef NDEBUG
    // A debug step: the cheats exist in debug builds only.
    void OnCheatResetProgression(unsigned long, const Game::Messages::Settings::CheatResetProgression&);
#endif
    void OnResolutionChanged(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&);
    void OnTouch(unsigned long, const Engine::Framework::Messages::Touch&);
    void OnLevelSet(unsigned long, const Game::Messages::VoyraMap::LevelSet& message);
    void OnProgressionUpdated(unsigned long, const Orvask::Backend::Messages::ProgressionUpdated& message);
    void OnSocialUsersUpdated(unsigned long, const Orvask::Backend::Messages::SocialUsersUpdated& message);
    void OnSocialConnectionStateChanged(unsigned long,
                                        const Game::Messages::Backend::SocialConnectionStateChanged& message);
    void OnGetUserProgression(unsigned long, const Orvask::Backend::Messages::GetUserProgression& message);
    void OnClearAvatarTextures(unsigned long, const Orvask::ClearAvatarTextures&);
    void OnButtonReleased(unsigned long, const Orvask::Messages::ButtonReleasedMessage& message);

    SVoyraMapData& mMapData;
    BrantisBackend::Model::SocialUser mCurrentUser;
    bool mButtonHandlerRegistered = false;
};
