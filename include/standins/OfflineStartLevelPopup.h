#pragma once

// The start-level popup while the real one is not built: the scene-registry row "StartLevelPopup"
// (state 28). It asks the level map for the selected level (QueryLevelInfoForPopUp {false}), shows
// the level's number and stars from the map's SetLevel answer, and offers play ("play_btn_group")
// and close ("close_btn"). Play loads the level and starts it (StartLevel with its star targets,
// then the board once BoardInitialized arrives); a level whose data does not load starts nothing and
// goes back to the title screen.

#include "Common/GenericParameter.h"
#include "Framework/ApplicationSystems.h"
#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"

namespace Orvask::Messages
{
struct ButtonReleasedMessage;
}
namespace Game::Messages
{
namespace StartLevelPopup
{
struct SetLevel;
}
namespace GameBoard
{
struct BoardInitialized;
}
} // namespace Game::Messages

namespace Standins::OfflineStartLevel
{
inline constexpr const char* kRowName = "StartLevelPopup";
inline constexpr const char* kScene = "scenes/popups/offline_start_level.xml";
inline constexpr const char* kLayout = "scenes/popups/offline_start_level_layout.xml";
inline constexpr const char* kPlayButton = "play_btn_group";
inline constexpr const char* kCloseButton = "close_btn";

Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                 const Engine::Common::GenericParameters& parameters);

class StartLevelLogic : public Engine::Framework::ComponentLogic
{
public:
    explicit StartLevelLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

    int GetLevel() const { return mLevel; }
    int GetStars() const { return mStars; }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnSetLevel(unsigned long, const Game::Messages::StartLevelPopup::SetLevel& message);
    void OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage& message);
    void OnBoardInitialized(unsigned long, const Game::Messages::GameBoard::BoardInitialized&);
    void Play();
    void Close();

    Engine::Framework::IEntity mPlay;
    Engine::Framework::IEntity mClose;
    int mLevel = 0;
    int mStars = 0;
    bool mClosing = false;
    bool mWaitingForBoard = false;
};
} // namespace Standins::OfflineStartLevel
