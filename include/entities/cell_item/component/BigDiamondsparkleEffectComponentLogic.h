#pragma once

#include "Framework/Messages/ComponentRenderMessages.h"
#include "Logic/ComponentLogic.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// Plays "big_diamond_fx" on its entity each time the entity is enabled and disables the entity (a
// pooled one goes back to its pool) when that animation ends or when the board scene is about to go.
class BigDiamondsparkleEffectComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    explicit BigDiamondsparkleEffectComponentLogic(unsigned long scopeId);
    ~BigDiamondsparkleEffectComponentLogic() override;

protected:
    void DoInitialise() override;
    void DoEnable() override;
    void DoDisable() override;
    void DoRegisterMessageHandlers() override;

private:
    void Play();
    void OnAnimationFinished(unsigned long,
                             const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
};
