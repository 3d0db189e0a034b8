#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "SceneGraph/Scene.h"
#include "scenes/common/HudSceneContents.h"

namespace Game::Messages
{
struct AcceptPressedYesNoPopup;
namespace SceneDirector
{
struct WillAppear;
struct WillDisappear;
} // namespace SceneDirector
namespace Backend
{
struct SocialConnectionStateChanged;
struct GetCurrentSocialConnectionStateResponse;
} // namespace Backend
namespace GameBoard
{
struct BoardInitialized;
}
} // namespace Game::Messages
namespace Orvask::Messages
{
struct ButtonReleasedMessage;
}
namespace Engine::Framework::Messages
{
struct SystemScreenSizeChange;
struct RenderAnimationFinishedMessage;
} // namespace Engine::Framework::Messages

// The title screen: "scenes/mainscreen.xml" on the HUD viewport with the logic below. Its
// parameters are not used.
class MainScreenScene : public HudScene::CScene
{
public:
    static constexpr const char* kSceneFile = "scenes/mainscreen.xml";
    static constexpr const char* kLayoutFile = "scenes/mainscreen_layout.xml";

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId,
                                            unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters);
    using CScene::CScene;
    void LoadContents() override;
};

// The title screen's play, connect and help buttons, the visit counter behind the incentive popup
// (kept in the cached file "mainScreen.txt"), the connect controls that follow the social
// connection, the way into the game (level 1 for a new player, the level map for everybody else)
// and the answer to the quit question.
class MainScreenSceneComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr const char* kCounterFile = "mainScreen.txt";
    // The incentive popup opens on the showing after this many in a row.
    static constexpr int kShowingsBeforeIncentive = 4;

    explicit MainScreenSceneComponentLogic(unsigned long scopeId);

    // The screen's two trees, one for each orientation; each button has one press area in each, so
    // a touch reaches the button of the tree that is shown.
    enum ELayout
    {
        LAYOUT_LANDSCAPE,
        LAYOUT_PORTRAIT,
        LAYOUT_COUNT
    };

    int GetVisitCounter() const { return mVisitCounter; }
    bool IsWaitingForBoard() const { return mWaitingForBoard; }
    Engine::Framework::IEntity GetPlayButton(ELayout layout = LAYOUT_LANDSCAPE) const
    {
        return mPlayButton[layout];
    }
    Engine::Framework::IEntity GetConnectButton(ELayout layout = LAYOUT_LANDSCAPE) const
    {
        return mConnectButton[layout];
    }
    Engine::Framework::IEntity GetHelpButton(ELayout layout = LAYOUT_LANDSCAPE) const
    {
        return mHelpButton[layout];
    }
    Engine::Framework::IEntity GetDogEar() const { return mDogEar; }

    // Sets the visibility of the named object in both orientation trees; nothing without a render
    // component.
    void SetElementVisibility(const char* name, bool visible);

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnResolutionChanged(unsigned long,
                             const Engine::Framework::Messages::SystemScreenSizeChange& message);
    void OnAcceptPressedYesNoPopup(unsigned long, const Game::Messages::AcceptPressedYesNoPopup& message);
    void OnSocialConnectionStateChanged(unsigned long,
                                        const Game::Messages::Backend::SocialConnectionStateChanged& message);
    void OnGetCurrentSocialConnectionStateResponse(
        unsigned long, const Game::Messages::Backend::GetCurrentSocialConnectionStateResponse& message);
    void OnBoardInitialized(unsigned long, const Game::Messages::GameBoard::BoardInitialized& message);
    void OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage& message);
    void OnRenderAnimationFinishedMessage(
        unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);

    void HandleConnectionState();
    void UpdateIncentivateUserCountDown();
    void OpenPopup(int state);
    void Show(bool visible);

    // True when the sender is one of the button's press areas.
    static bool IsFrom(unsigned long sender, const Engine::Framework::IEntity (&button)[LAYOUT_COUNT]);

    Engine::Framework::IEntity mPlayButton[LAYOUT_COUNT];
    Engine::Framework::IEntity mConnectButton[LAYOUT_COUNT];
    Engine::Framework::IEntity mHelpButton[LAYOUT_COUNT];
    Engine::Framework::IEntity mDogEar;
    bool mPlayPressed = false;
    bool mWaitingForBoard = false;
    int mSocialConnectionState = 2;
    int mVisitCounter = 0;
};
