/*
 * Runs the account screens as a scene: the wrapper draws and takes input, while this logic
 * forwards engine messages to it, ticks it on every update and takes the scene down once it
 * reports closed. Closing has two stages. Close starts the unload animation when the scene has a
 * render component, and the end of that animation queues the scene for unloading; without a render
 * component the scene is queued at once. The wrapper must exist before the scene initialises,
 * since its pointer is fetched there and kept.
 */
#include "Orvask/scenes/ostrel/OstrelViewSceneLogic.h"

#include "Framework/Application.h"
#include "Orvask/scenes/ostrel/OstrelViewsWrapper.h"
#include "SceneGraph/SceneManager.h"

namespace Orvask::OstrelViews
{
namespace FrameworkMessages = Engine::Framework::Messages;
using Engine::Common::StringId;

const StringId OstrelViewSceneLogic::kScreen("screen");
const StringId OstrelViewSceneLogic::kOnLoad("OnLoad");
const StringId OstrelViewSceneLogic::kOnUnload("OnUnload");

namespace
{
// The unlock kind after which the account screens give way.
constexpr int kUnlockKindClosingViews = 0;
} // namespace

OstrelViewSceneLogic::OstrelViewSceneLogic(unsigned long scopeId, bool hasRenderComponent,
                                           Morvane::OstrelViewsFunnelDialogueOpenedFrom openedFrom)
    : ComponentLogic(scopeId, false), mHasRenderComponent(hasRenderComponent), mOpenedFrom(openedFrom)
{
}

void OstrelViewSceneLogic::DoRegisterMessageHandlers()
{
    using Self = OstrelViewSceneLogic;
    RegisterOwnerHandler<Self, FrameworkMessages::Touch>(this, &Self::OnTouch);
    RegisterOwnerHandler<Self, FrameworkMessages::RenderAnimationFinishedMessage>(this, &Self::OnAnimationFinished);
    RegisterOwnerHandler<Self, FrameworkMessages::BackButtonPressed>(this, &Self::OnBackButton);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, FrameworkMessages::SystemScreenSizeChange>(app, this, &Self::OnScreenSize);
        GetHandlers().RegisterHandler<Self, Backend::Messages::CollaborationUnlocked>(app, this,
                                                                                     &Self::OnCollaborationUnlocked);
    }
}

void OstrelViewSceneLogic::DoInitialise()
{
    mWrapper = OstrelViewsWrapper::Get();
    if (mWrapper == nullptr)
    {
        // Without the account screens there is nothing to show: the scene goes at once.
        Close();
        return;
    }
    // Show clears the wrapper's closed flag when it has views; while that flag is set, the
    // wrapper's Update does nothing.
    mWrapper->Show(mOpenedFrom);
    if (Engine::Framework::Application* app = Engine::Framework::Application::ms_pInstance)
    {
        mWrapper->SetScreenSize(app->GetGameSize(), app->GetScreenSize());
    }
    FrameworkMessages::RenderPlayAnimationMessage play;
    play.renderObjectName = kScreen;
    play.animation = kOnLoad;
    mOwner.GetMessageManager().EmitMessage(GetId(), play);
}

void OstrelViewSceneLogic::DoUpdate(float frameTime)
{
    // Only a change from open to closed during this update starts the close below. After
    // OnCollaborationUnlocked the wrapper is already closed and Close has run, so there is nothing
    // left to tick.
    if (mWrapper == nullptr || mWrapper->IsClosed())
    {
        return;
    }
    mWrapper->Update(frameTime);
    if (mWrapper->IsClosed())
    {
        Close();
    }
}

void OstrelViewSceneLogic::Close()
{
    // A second call must not restart the unload animation or queue the scene twice.
    if (mClosing)
    {
        return;
    }
    mClosing = true;
    if (mHasRenderComponent)
    {
        FrameworkMessages::RenderPlayAnimationMessage play;
        play.renderObjectName = kScreen;
        play.animation = kOnUnload;
        mOwner.GetMessageManager().EmitMessage(GetId(), play);
        // The scene stays loaded while the animation plays; OnAnimationFinished then calls
        // DoOnClose.
        return;
    }
    DoOnClose();
}

void OstrelViewSceneLogic::DoOnClose()
{
    Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
    if (scenes.IsAlive())
    {
        scenes.AddSceneToUnloadingQueue(mOwner.GetId());
    }
}

void OstrelViewSceneLogic::OnTouch(unsigned long, const FrameworkMessages::Touch& message)
{
    if (mWrapper != nullptr)
    {
        mWrapper->OnTouch(message.touch);
    }
}

void OstrelViewSceneLogic::OnAnimationFinished(unsigned long, const FrameworkMessages::RenderAnimationFinishedMessage& message)
{
    // The end of the load animation arrives here too, so the name is checked; otherwise the scene
    // would unload as soon as it had appeared.
    if (message.animation == kOnUnload)
    {
        DoOnClose();
    }
}

void OstrelViewSceneLogic::OnBackButton(unsigned long, const FrameworkMessages::BackButtonPressed&)
{
    if (mWrapper != nullptr)
    {
        mWrapper->OnKey(kBackKey, true);
    }
}

void OstrelViewSceneLogic::OnScreenSize(unsigned long, const FrameworkMessages::SystemScreenSizeChange& message)
{
    if (mWrapper != nullptr)
    {
        mWrapper->SetScreenSize(message.gameSize, message.screenSize);
    }
}

void OstrelViewSceneLogic::OnCollaborationUnlocked(unsigned long, const Backend::Messages::CollaborationUnlocked& message)
{
    // Unlock kind 0 goes on to close the screens, while kind 1, for example, is ignored.
    if (message.unlockKind != kUnlockKindClosingViews || mWrapper == nullptr)
    {
        return;
    }
    // Hide frees the views' resources and sets the closed flag, so the wrapper is not ticked while
    // the unload animation plays.
    mWrapper->Hide();
    Close();
}
} // namespace Orvask::OstrelViews
