#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "SceneGraph/Scene.h"
#include "scenes/common/HudSceneContents.h"
#include "scenes/SceneStates.h"

namespace Game::Messages
{
struct LockSettingsExit;
struct AcceptPressedYesNoPopup;
struct CancelPressedYesNoPopup;
namespace SceneDirector
{
struct WillAppear;
struct WillDisappear;
} // namespace SceneDirector
namespace Settings
{
struct GoBackButton;
struct MenuButton;
} // namespace Settings
namespace Backend
{
struct SocialConnectionStateChanged;
}
namespace Recorder
{
struct RecorderReplay;
struct RecorderStop;
} // namespace Recorder
namespace GameBoard
{
struct UpdateSettingsMenuPosition;
}
} // namespace Game::Messages
namespace Orvask::Messages
{
struct ButtonPressedMessage;
struct ButtonReleasedMessage;
} // namespace Orvask::Messages
namespace Orvask::Backend
{
class IConnectionServiceProxy;
}
namespace Game
{
class ITutorialGate;
}
namespace Engine::Framework::Messages
{
struct SystemScreenSizeChange;
struct RenderAnimationFinishedMessage;
} // namespace Engine::Framework::Messages

// The in-game menu ("scenes/game_menu.xml" on the HUD viewport): the settings button that stays
// over the title screen, the level map and the board, and the fan of options it opens.
class GameMenuScene : public HudScene::CScene
{
public:
    static constexpr const char* kSceneFile = "scenes/game_menu.xml";
    static constexpr const char* kLayoutFile = "scenes/game_menu_layout.xml";

    // The parameters are not used.
    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId,
                                            unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters);
    using CScene::CScene;
    void LoadContents() override;
};

// The menu's look: "scenes/game_menu.xml" with its layout in one renderable, the whole menu
// ("InGameMenu") in front of the screens it stays over, moved to the HUD's place for it, the main
// button greyed while the menu is locked, and an "R" while a recorded round is replayed.
class GameMenuSceneComponentRender : public Engine::Framework::ComponentRender
{
public:
    // The depth of "InGameMenu" in its renderable.
    static constexpr float kMenuDepth = 90.0f;

    GameMenuSceneComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);

    // Sets the plain text of the named object when there is one.
    void SetText(const char* objectName, const char* text);

protected:
    void DoRegisterMessageHandlers() override;

private:
    void OnRecorderReplay(unsigned long, const Game::Messages::Recorder::RecorderReplay&);
    void OnRecorderStop(unsigned long, const Game::Messages::Recorder::RecorderStop&);
    void OnUpdateSettingsMenuPosition(unsigned long,
                                      const Game::Messages::GameBoard::UpdateSettingsMenuPosition& message);
    void OnLockSettingsExit(unsigned long, const Game::Messages::LockSettingsExit& message);
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> Find(const char* name) const;
};

// Opens and closes the fan, switches sound and music, leads to the social network, the account
// views and out of the current screen, and answers the device's back and menu keys. The menu can be
// locked (while the title screen leaves, for one); a locked menu only closes.
class GameMenuSceneComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    enum EButton
    {
        BUTTON_MAIN,
        BUTTON_MUSIC,
        BUTTON_SOUND,
        BUTTON_HELP,
        BUTTON_OSTREL_VIEWS,
        BUTTON_EXIT,
        BUTTON_SETTINGS,
        BUTTON_CURTAIN,
        BUTTON_COUNT
    };

    explicit GameMenuSceneComponentLogic(unsigned long scopeId);

    bool IsOpen() const { return mOpen; }
    bool IsLocked() const { return mLocked; }
    Engine::Framework::IEntity GetButton(EButton button) const { return mButtons[button]; }
    // Whether the last visibility asked for the object (under parent when given) was visible; false
    // when none was asked.
    bool WasShown(const char* name, const char* parent = nullptr) const;

protected:
    void DoInitialise() override;
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;

private:
    void OnResolutionChanged(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&);
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnGoBackButton(unsigned long, const Game::Messages::Settings::GoBackButton&);
    void OnMenuButton(unsigned long, const Game::Messages::Settings::MenuButton&);
    void OnSocialConnectionStateChanged(unsigned long,
                                        const Game::Messages::Backend::SocialConnectionStateChanged& message);
    void OnLockSettingsExit(unsigned long, const Game::Messages::LockSettingsExit& message);
    void OnAcceptPressedYesNoPopup(unsigned long, const Game::Messages::AcceptPressedYesNoPopup& message);
    void OnCancelPressedYesNoPopup(unsigned long, const Game::Messages::CancelPressedYesNoPopup&) {}
    void OnRenderAnimationFinishedMessage(
        unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnButtonPressed(unsigned long, const Orvask::Messages::ButtonPressedMessage&) {}
    void OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage&);

    void OpenOrCloseMenu();
    void ShowMenuButtons(bool visible);
    void SetElementVisibility(const char* name, bool visible);
    void SetChildVisibility(const char* parent, const char* name, bool visible);
    void UpdateHelpOffIcon();
    void EnableOptions(bool enabled);
    void ChangeScene(ESceneState state);
    int ConnectionState() const;
    // The tutorial service's gate, null when there is none.
    static const Game::ITutorialGate* TutorialGate();
    // On the board while a tutorial for the board scene runs.
    bool BoardTutorialRuns() const;

    ESceneState mCurrentScene = SCENE_NONE;
    bool mLocked = false;
    bool mClosePending = false;
    bool mOpen = false;
    bool mOnTitleScreen = true;
    bool mOnBoard = false;
    bool mButtonHandlers = false;
    Orvask::Backend::IConnectionServiceProxy* mConnection = nullptr;
    Engine::Framework::IEntity mButtons[BUTTON_COUNT];
    // The visibility last asked for each object, by "parent/name".
    std::vector<std::pair<std::string, bool>> mShown;
};
