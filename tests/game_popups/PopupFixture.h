#pragma once

// The game's popups as the player meets them: the application over the game's resources (the
// shared screen of tests/game_assets), the real scene director on its entity with the registry's
// rows filled by the popup package (and any stand-ins a test adds for the popups below), frames
// drawn off screen and pumped one by one so that deferred delivery, scene loading and unloading
// and the clips run as in the game, the application's messages recorded, and the host's touch
// screen and keyboard for taps and the back key. Later popup tests derive from PopupFixture.

#include "GameScreen.h"

#include "Render/ComponentRender.h"

#include "Common/GenericParameter.h"
#include "Framework/Application.h"
#include "Framework/Messages/SceneMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Input/InputComponentManager.h"
#include "Logic/ComponentLogic.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "scenes/director/ISceneDirectorEntity.h"
#include "scenes/director/SceneDirectorComponentLogic.h"
#include "scenes/director/SceneRegistry.h"
#include "scenes/popups/Popups.h"
#include "scenes/popups/framework/PopupComponentLogic.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace PopupTest
{
namespace Director = Game::Messages::SceneDirector;
using Engine::Common::GenericParameters;

inline GenericParameters Texts(std::initializer_list<const char*> texts)
{
    GenericParameters parameters;
    for (const char* text : texts)
    {
        parameters.push_back(Engine::Common::MakeGenericParameter<Engine::Common::String>(Engine::Common::String(text)));
    }
    return parameters;
}

inline GenericParameters Bool(bool value)
{
    GenericParameters parameters;
    parameters.push_back(Engine::Common::MakeGenericParameter<bool>(value));
    return parameters;
}

class PopupFixture : public GameAssets::CGameScreen
{
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit PopupFixture(const char* folderName = "popups") : CGameScreen(folderName) {}

    bool DrawsOffScreen() const override { return true; }
    // Rows a test fills before the director registers them (stand-ins of popups below).
    virtual void AddScenes() {}

    void SetUp() override
    {
        CGameScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kHUDViewPort, Game::ViewPorts::kPopupViewPort,
                        Game::ViewPorts::kTopPopupsViewport});
        // As the game's start-up does: touches and keys reach the input components of every scope
        // (a popup's scene then takes them alone while it is the newest).
        ASSERT_NE(Engine::Framework::InputComponentManager::Get(), nullptr);
        Engine::Framework::InputComponentManager::Get()->EnableInputOnAllScopes();
        SceneRegistry::ResetCreationFunctions();
        ASSERT_TRUE(Popups::Register());
        AddScenes();
        app = std::make_unique<TestSupport::MessageRecorder>(App().GetMessageManager());
        app->Watch<Director::OpenPopup>("OpenPopup");
        app->Watch<Director::ClosePopup>("ClosePopup");
        app->Watch<Director::PopupClosed>("PopupClosed");
        app->Watch<Director::WillAppear>("WillAppear");
        app->Watch<Director::WillDisappear>("WillDisappear");
        app->Watch<Director::WillFastAppear>("WillFastAppear");
        app->Watch<Director::WillFastDisappear>("WillFastDisappear");
        app->Watch<Game::Messages::AcceptPressedYesNoPopup>("Accept");
        app->Watch<Game::Messages::CancelPressedYesNoPopup>("Cancel");
        app->Watch<Game::Messages::Backend::TrackGUILeft>("TrackGUILeft");
        app->Watch<Engine::Framework::Messages::SceneUnloaded>("SceneUnloaded");
        director = ISceneDirectorEntity::Create(0, Engine::Framework::IEntity(), GenericParameters());
        ASSERT_TRUE(director.IsAlive());
        // The boot chain runs one step a frame up to the title screen's state (its scenes are not
        // in the registry here, so nothing but the popups is drawn).
        TicksUntil([this] { return Director() != nullptr && Director()->GetCurrentState() == SCENE_MAIN_SCREEN; },
                   120);
        ASSERT_EQ(Director()->GetCurrentState(), SCENE_MAIN_SCREEN);
        Tick();
        app->Clear();
    }

    void TearDown() override
    {
        if (app)
        {
            app->StopWatching();
        }
        if (director.IsAlive())
        {
            director.Destroy();
            Ticks(2);
        }
        app.reset();
        CGameScreen::TearDown();
        SceneRegistry::ResetCreationFunctions();
    }

    SceneDirectorComponentLogic* Director() const
    {
        return director.IsAlive() ? GameAssets::FindComponent<SceneDirectorComponentLogic>(director) : nullptr;
    }
    // The states on the popup stack, newest first.
    std::vector<int> Stack() const
    {
        std::vector<int> states;
        for (const auto& entry : Director()->GetPopupStack())
        {
            states.push_back(entry.state);
        }
        return states;
    }

    // Asks the director for the popup, as an opener does, and runs the frames until its logic L is
    // shown (at most a second); the logic, null when it never showed.
    template <typename L>
    L* Open(ESceneState state, GenericParameters parameters = GenericParameters(), bool hideCurrent = false)
    {
        Post(Director::OpenPopup{state, std::move(parameters), hideCurrent});
        L* logic = nullptr;
        TicksUntil(
            [&]
            {
                logic = Newest<L>();
                return logic != nullptr && logic->IsShown();
            },
            60);
        return logic != nullptr && logic->IsShown() ? logic : nullptr;
    }
    // The logic of type L of the most recently loaded scene that has one.
    template <typename L> static L* Newest()
    {
        Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
        L* found = nullptr;
        if (!scenes.IsAlive())
        {
            return nullptr;
        }
        for (const Engine::Framework::IScene& scene : scenes.GetImplementation()->GetLoadedScenes())
        {
            for (const Engine::Framework::IComponent& component : scene.GetImplementation()->GetComponents())
            {
                if (auto* logic = dynamic_cast<L*>(component.GetImplementation()))
                {
                    found = logic;
                }
            }
        }
        return found;
    }
    // The number of loaded scenes with a logic of type L.
    template <typename L> static int Loaded()
    {
        Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
        int count = 0;
        for (const Engine::Framework::IScene& scene : scenes.GetImplementation()->GetLoadedScenes())
        {
            for (const Engine::Framework::IComponent& component : scene.GetImplementation()->GetComponents())
            {
                count += dynamic_cast<L*>(component.GetImplementation()) != nullptr ? 1 : 0;
            }
        }
        return count;
    }

    // Whether the popup's render object and its parents are shown; the text its object prints.
    bool Shown(const Popups::PopupComponentLogic* popup, const char* object) const
    {
        const auto found = GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), object);
        return found != nullptr && found->IsVisibleRecursive();
    }
    std::string Printed(const Popups::PopupComponentLogic* popup, const char* object) const
    {
        return GameAssets::PrintedText(
            GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), object));
    }

    // A release of one of the popup's buttons, as its button logic sends it.
    void Release(const Popups::PopupComponentLogic* popup, const Engine::Framework::IEntity& button, int frames = 1)
    {
        SendTo(popup->GetOwnerEntity(), Orvask::Messages::ButtonReleasedMessage{button.GetId()}, frames);
    }
    // The platform's back key, pressed and released.
    void BackKey()
    {
        host->QueueKey(14, true);
        Tick();
        host->QueueKey(14, false);
        Tick();
    }
    // A finger down on the centre of the popup's render object and up a few frames later, and the
    // frames that bring the release to the popup; false when the object is not shown. A button takes
    // no new press within 0.3 s of its last release.
    bool Tap(const Popups::PopupComponentLogic* popup, const char* object, const Engine::Common::StringId& viewport)
    {
        const auto found = GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), object);
        if (found == nullptr || !found->IsVisibleRecursive())
        {
            return false;
        }
        const Engine::Framework::ScreenRect box = found->GetScreenRectRecursive(viewport, 0.0f, true);
        if (box.right <= box.left || box.bottom <= box.top)
        {
            return false;
        }
        Engine::Input::TouchData touch;
        touch.id = ++mTouches;
        touch.phase = Engine::Input::TouchData::EPhase_Began;
        touch.position = Math::CVector2f((box.left + box.right) / 2.0f, (box.top + box.bottom) / 2.0f);
        touch.previousPosition = touch.position;
        touch.startPosition = touch.position;
        host->QueueTouch(touch);
        Ticks(3);
        touch.phase = Engine::Input::TouchData::EPhase_Ended;
        host->QueueTouch(touch);
        // The release travels from the button's render to its logic and on to the popup.
        Ticks(4);
        return true;
    }
    // Frames for that many seconds of game time: the clips under way run to their ends.
    void RunSeconds(float seconds) { Ticks(static_cast<int>(seconds / kFrame + 0.5f)); }

    Engine::Framework::IEntity director;
    std::unique_ptr<TestSupport::MessageRecorder> app;

private:
    int mTouches = 0;
};
} // namespace PopupTest
