/*
 * Loads the bonus mode's scene, keeps it hidden until the scene director announces the bonus mode,
 * then steps through it by animation messages. The finish of "OnLoad" starts the curtain's
 * "OnFadeOut", and the finish of that emits EndOfBonusMode and hides the owner again. Missing
 * pieces shorten this path but do not break it: each step tests what it needs and moves on towards
 * the end message.
 */
#include "scenes/popups/bonus_mode/component/BonusModeSceneComponentRender.h"

#include "Audio/IAudioSystem.h"
#include "Framework/Application.h"
#include "core/Log.h"
#include "messagesdefinitions/GameMessages.h"

namespace
{
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IRenderObject;
} // namespace

// A scene that fails to load leaves mRenderable dead and is only logged. The other methods allow
// for it, so the component can still end the bonus mode.
BonusModeSceneComponentRender::BonusModeSceneComponentRender(unsigned long scopeId, const char* sceneFile,
                                                             const char* layoutFile)
    : ComponentRender(scopeId, false)
{
    mRenderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile);
    if (mRenderable.IsAlive())
    {
        AddRenderable(mRenderable);
    }
    else
    {
        ZV_LOG_ERROR("Popup", "%s could not be loaded", sceneFile);
    }
}

// Gives null both for a scene that did not load and for a name whose object cannot be locked, so
// callers test the result before use.
SharedPtr<IRenderObject> BonusModeSceneComponentRender::Find(const char* name) const
{
    return mRenderable.IsAlive() ? mRenderable.GetRenderObject(StringId(name)).lock() : SharedPtr<IRenderObject>();
}

void BonusModeSceneComponentRender::DoInitialise()
{
    if (!mRenderable.IsAlive())
    {
        return;
    }
    // Looked up once and kept. Whether it is null later decides if the end waits for a fade-out.
    mCurtain = Find(kCurtain);
    if (!mCurtain)
    {
        ZV_LOG_WARNING("Popup", "the bonus mode has no \"%s\": no fireworks show", kCurtain);
    }
    mOwner.SetVisible(false);
}

void BonusModeSceneComponentRender::DoRegisterMessageHandlers()
{
    using Self = BonusModeSceneComponentRender;
    // WillAppear comes over the application's message manager, animation finishes over the
    // owner's. Without an application only the second handler is registered.
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        mHandlers.RegisterHandler<Self, Game::Messages::SceneDirector::WillAppear>(app, this, &Self::OnWillAppear);
    }
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        own, this, &Self::OnRenderAnimationFinishedMessage);
}

void BonusModeSceneComponentRender::OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message)
{
    if (message.state != SCENE_LAUNCH_BONUS_MODE)
    {
        return;
    }
    mOwner.SetVisible(true);
    if (const SharedPtr<IRenderObject> content = Find(kContent))
    {
        PlayAnimationForChildren(StringId("OnLoad"), content, StringId::Empty, 0.0f);
    }
    else
    {
        // Without its content nothing would ever end the bonus mode: it ends at once.
        ZV_LOG_WARNING("Popup", "the bonus mode has no \"%s\"; it ends at once", kContent);
        // A hand-made finish message sends missing content down the same path as a played
        // "OnLoad". The sender id of 0 does no harm, as the handler ignores that argument.
        Engine::Framework::Messages::RenderAnimationFinishedMessage loaded;
        loaded.animation = StringId("OnLoad");
        OnRenderAnimationFinishedMessage(0, loaded);
    }
    if (mCurtain)
    {
        mCurtain->PlayForChildren(StringId("OnFadeIn"), 0.0f);
    }
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    if (audio.IsAlive())
    {
        audio.StopMusic();
        audio.PlayMusic(StringId(kMusic), true, false, 1);
    }
}

void BonusModeSceneComponentRender::OnRenderAnimationFinishedMessage(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // Once the end has been sent, every later finish message is dropped, whatever clip it names.
    if (mEnded)
    {
        return;
    }
    // With a curtain this handler does its work in two passes: "OnLoad" starts the fade and
    // returns, then "OnFadeOut" falls through to the end. Other clips, such as the curtain's own
    // "OnFadeIn", return without effect.
    const bool fadedOut = message.animation == StringId("OnFadeOut");
    if (message.animation == StringId("OnLoad"))
    {
        if (mCurtain)
        {
            PlayAnimationForChildren(StringId("OnFadeOut"), mCurtain, StringId::Empty, 0.0f);
            return;
        }
    }
    else if (!fadedOut)
    {
        return;
    }
    // Faded out, or no curtain to fade: the end follows at once.
    mEnded = true;
    // mEnded is already set here, so a finish message that arrives while this one is being handled
    // cannot emit a second end.
    mOwner.GetMessageManager().EmitMessage(GetId(), Game::Messages::EndOfBonusMode{});
    mOwner.SetVisible(false);
}
