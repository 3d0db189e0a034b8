/*
 * Builds the tutorial scene and links the application's messages to it. LoadContents creates the
 * render and logic components and then, if the level has a tutorial, adds its content to the
 * render component. The logic component listens on the application's queue, relays what the render
 * component needs to the owner's queue, and launches tutorial events through TutorialManager. It
 * also opens the input gate by sending AllowInput a set delay after an animation has ended.
 */
#include "scenes/tutorial/TutorialScene.h"

#include "Framework/Application.h"
#include "datamodel/ViewPorts.h"
#include "debug/DebugParameters.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "scenes/SceneStates.h"
#include "scenes/tutorial/TutorialSceneComponentRender.h"
#include "tutorial/TutorialManager.h"

#include <memory>
#include <new>

namespace
{
using Engine::Common::StringId;
using Engine::Framework::IEntity;
using Self = TutorialSceneComponentLogic;
constexpr const char* kInputDelayKey = "tutorial_input_delay";
constexpr float kInputDelayDefault = 0.5f;
} // namespace

Engine::Framework::IScene TutorialScene::Create(unsigned long scopeId, unsigned long sceneId,
                                                unsigned int behaviour,
                                                const Engine::Common::GenericParameters&)
{
    // A failed allocation gives an empty handle in place of an exception.
    auto* scene = new (std::nothrow) TutorialScene(scopeId, sceneId, behaviour);
    return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
}

TutorialScene::TutorialScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour)
    : Scene(scopeId, sceneId, behaviour)
{
}

void TutorialScene::DoDestroy()
{
    Scene::DoDestroy();
}

// The components come first because the content is added to mRender, and because they are wanted
// even for a level without a tutorial.
void TutorialScene::LoadContents()
{
    CreateComponentRender();
    CreateComponentLogic();
    const TutorialManager* manager = TutorialManager::Get();
    if (manager == nullptr || !manager->HasLevelATutorial() || !mRender.IsAlive())
    {
        return;
    }
    // When the tutorial names no layout, CreateFromScene gets null and not an empty text.
    const char* layout = manager->GetSceneLayoutFilename().GetSize() > 0
                             ? manager->GetSceneLayoutFilename().GetText()
                             : nullptr;
    Engine::Framework::IRenderable content = Engine::Framework::IRenderable::CreateFromScene(
        manager->GetSceneFilename().GetText(), layout, Game::ViewPorts::kTutorialViewportLayer);
    if (!content.IsAlive())
    {
        return;
    }
    if (content.CheckExistRenderObject(StringId(kContentRoot)))
    {
        if (auto root = content.GetRenderObject(StringId(kContentRoot)).lock())
        {
            // Only the depth changes: x and y stay where the scene file put them, and z becomes
            // that of the background.
            Math::CVector3f at = root->GetLocalPosition();
            at.z = TutorialSceneComponentRender::kBackgroundZ;
            root->SetLocalPosition(at);
        }
    }
    // TutorialSceneComponentRender adds the background in its constructor, so with a background
    // loaded this content gets index 1, the index under which that class looks for the treasure
    // texts and the children to hide.
    mRender.AddRenderable(content);
    content.SetVisible(false);
}

// Leaves mRender dead on failure, which LoadContents checks before it adds the content.
void TutorialScene::CreateComponentRender()
{
    mRender = Engine::Framework::IComponentRender::Create(
        std::make_unique<TutorialSceneComponentRender>(GetId(), kBackgroundScene, kBackgroundLayout));
    if (!mRender.IsAlive())
    {
        return;
    }
    IEntity self(this);
    Engine::Framework::IComponent component = mRender;
    self.AddComponent(component);
    mRender.SetViewPort(Game::ViewPorts::kTutorialViewportLayer);
    mRender.SetVisible(false);
}

void TutorialScene::CreateComponentLogic()
{
    mLogic = Engine::Framework::IComponentLogic::Create<TutorialSceneComponentLogic>(GetId());
    if (mLogic.IsAlive())
    {
        IEntity self(this);
        Engine::Framework::IComponent component = mLogic;
        self.AddComponent(component);
    }
}

TutorialSceneComponentLogic::TutorialSceneComponentLogic(unsigned long scopeId)
    : ComponentLogic(scopeId, false)
{
}

// The scene starts hidden, and OnWillAppear shows it. The delay is read once here, so a changed
// debug parameter takes effect at the next initialisation.
void TutorialSceneComponentLogic::DoInitialise()
{
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(false);
    }
    mInputTimerArmed = false;
    mInputTimer = 0.0f;
    mInputDelay = Game::DebugParameters::ReadFloat(kInputDelayKey, kInputDelayDefault);
}

void TutorialSceneComponentLogic::DoRegisterMessageHandlers()
{
    namespace M = Game::Messages;
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager app =
            Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, M::SceneDirector::WillAppear>(app, this, &Self::OnWillAppear);
        GetHandlers().RegisterHandler<Self, M::SceneDirector::WillDisappear>(app, this,
                                                                             &Self::OnWillDisappear);
        GetHandlers().RegisterHandler<Self, M::GameBoard::ResolutionChanged>(app, this,
                                                                             &Self::OnResolutionChanged);
        GetHandlers().RegisterHandler<Self, M::GameBoard::BoardCellSizeChanded>(
            app, this, &Self::OnBoardCellSizeChanded);
        GetHandlers().RegisterHandler<Self, M::Tutorial::TutorialExit>(app, this, &Self::OnTutorialExit);
        GetHandlers().RegisterHandler<Self, M::GameBoard::BoosterActivated>(app, this,
                                                                            &Self::OnBoosterActivated);
        GetHandlers().RegisterHandler<Self, M::StartLevelPopup::StartLevelPopupClosed>(
            app, this, &Self::OnStartLevelPopupClosed);
        GetHandlers().RegisterHandler<Self, M::GameBoardScroller::StartScroll>(app, this,
                                                                               &Self::OnStartScroll);
    }
    // This message comes over the owner's queue, so it is registered even when there is no
    // application.
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        this, &Self::OnRenderAnimationFinishedMessage);
}

// Emits an application message again on the owner's queue, where the render component and the gate
// have their handlers. Without a live owner the message is dropped.
template <typename M> void TutorialSceneComponentLogic::Relay(const M& message)
{
    if (mOwner.IsAlive())
    {
        mOwner.GetMessageManager().EmitMessage(GetId(), message);
    }
}

void TutorialSceneComponentLogic::DoUpdate(float dt)
{
    if (!mInputTimerArmed)
    {
        return;
    }
    mInputTimer += dt;
    // The comparison is strict: with a delay of 0.5 and steps of 0.25 the sums are 0.25, 0.5 and
    // 0.75, so input opens on the third update.
    if (mInputTimer > mInputDelay)
    {
        // Disarmed and set back to zero, so AllowInput goes out once and the next run counts from
        // the start.
        mInputTimerArmed = false;
        mInputTimer = 0.0f;
        Relay(Game::Messages::Tutorial::AllowInput{});
    }
}

void TutorialSceneComponentLogic::OnWillAppear(unsigned long,
                                               const Game::Messages::SceneDirector::WillAppear& message)
{
    // The message can name another scene's state, and the render component does not check the
    // state itself. Without this test another scene's appearance would show the tutorial.
    if (message.state != SCENE_LAUNCH_TUTORIAL)
    {
        return;
    }
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(true);
    }
    Relay(message);
    if (TutorialManager* manager = TutorialManager::Get())
    {
        manager->Ready(mOwner);
    }
}

void TutorialSceneComponentLogic::OnWillDisappear(unsigned long,
                                                  const Game::Messages::SceneDirector::WillDisappear& message)
{
    if (message.state != SCENE_LAUNCH_TUTORIAL)
    {
        return;
    }
    Relay(message);
    if (TutorialManager* manager = TutorialManager::Get())
    {
        manager->SetReactive(-1);
    }
}

void TutorialSceneComponentLogic::OnResolutionChanged(
    unsigned long, const Game::Messages::GameBoard::ResolutionChanged& message)
{
    Relay(message);
}

void TutorialSceneComponentLogic::OnBoardCellSizeChanded(
    unsigned long, const Game::Messages::GameBoard::BoardCellSizeChanded& message)
{
    Relay(message);
}

// The exit has several sources: the back button, a closed start-level popup and a scroll. They
// emit it for the whole application, and this relay is what makes the render component fade out.
void TutorialSceneComponentLogic::OnTutorialExit(unsigned long,
                                                 const Game::Messages::Tutorial::TutorialExit& message)
{
    Relay(message);
}

void TutorialSceneComponentLogic::OnBoosterActivated(
    unsigned long, const Game::Messages::GameBoard::BoosterActivated& message)
{
    TutorialManager* manager = TutorialManager::Get();
    // Only switching a booster on launches the event; a message with the flag off is ignored.
    if (message.active && manager != nullptr)
    {
        manager->LaunchEvent(Game::Tutorial::EVENT_ON_BOOSTER_SELECTED, mOwner);
    }
}

void TutorialSceneComponentLogic::OnStartLevelPopupClosed(
    unsigned long, const Game::Messages::StartLevelPopup::StartLevelPopupClosed&)
{
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), Game::Messages::Tutorial::TutorialExit{});
}

void TutorialSceneComponentLogic::OnStartScroll(unsigned long,
                                                const Game::Messages::GameBoardScroller::StartScroll& message)
{
    // The hero's entrance scrolls with the flag set; the scroll into the next room without it.
    if (!message.flag)
    {
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), Game::Messages::Tutorial::TutorialExit{});
    }
}

void TutorialSceneComponentLogic::OnRenderAnimationFinishedMessage(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage&)
{
    if (TutorialManager* manager = TutorialManager::Get())
    {
        manager->LaunchEvent(Game::Tutorial::EVENT_ON_ANIMATION_FINISHED, mOwner);
    }
    // The count is not reset here, so an animation that ends while the timer runs does not prolong
    // the wait. The timer is armed even without a manager.
    mInputTimerArmed = true;
}
