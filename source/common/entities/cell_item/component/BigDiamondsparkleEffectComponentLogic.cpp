/*
 * Plays the big diamond sparkle once each time the owner is initialised or enabled, and disables
 * the owner when the animation has finished. The owner's own messages report the end of the
 * animation, while the application's message manager reports that a scene is about to disappear,
 * which ends the effect early. To show the sparkle again, the owner has to be enabled again.
 */
#include "entities/cell_item/component/BigDiamondsparkleEffectComponentLogic.h"

#include "Framework/Application.h"
#include "scenes/SceneStates.h"
#include "utils/GameUtils.h"

namespace
{
const Engine::Common::StringId kSparkleAnimation("big_diamond_fx");
}

BigDiamondsparkleEffectComponentLogic::BigDiamondsparkleEffectComponentLogic(unsigned long scopeId)
    : ComponentLogic(scopeId, false)
{
}

BigDiamondsparkleEffectComponentLogic::~BigDiamondsparkleEffectComponentLogic() = default;

void BigDiamondsparkleEffectComponentLogic::DoRegisterMessageHandlers()
{
    using Self = BigDiamondsparkleEffectComponentLogic;
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        this, &Self::OnAnimationFinished);
    // WillDisappear comes through the application's manager, not the owner's. Without an
    // application instance the sparkle still ends by its animation.
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager =
            Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillDisappear>(
            manager, this, &Self::OnWillDisappear);
    }
}

void BigDiamondsparkleEffectComponentLogic::Play()
{
    GameUtils::PlayAnimationForChildren(mOwner, "big_diamond_fx");
}

void BigDiamondsparkleEffectComponentLogic::DoInitialise()
{
    Play();
}

void BigDiamondsparkleEffectComponentLogic::DoEnable()
{
    Play();
}

void BigDiamondsparkleEffectComponentLogic::DoDisable()
{
    if (mOwner.IsAlive())
    {
        Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
        manager.EmitMessage(mOwner.GetId(),
                            Engine::Framework::Messages::RenderStopAllAnimationsForChildrenMessage{});
    }
}

void BigDiamondsparkleEffectComponentLogic::OnAnimationFinished(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // The owner may report other animations too; only the end of the sparkle itself may switch it
    // off.
    if (message.animation == kSparkleAnimation)
    {
        mOwner.Disable();
    }
}

void BigDiamondsparkleEffectComponentLogic::OnWillDisappear(
    unsigned long, const Game::Messages::SceneDirector::WillDisappear& message)
{
    // Other scenes may disappear without touching the effect, and an owner that is already
    // disabled is not disabled twice.
    if (message.state == SCENE_GAMEBOARD && mOwner.IsAlive() && mOwner.IsEnabled())
    {
        mOwner.Disable();
    }
}
