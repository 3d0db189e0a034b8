#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Render/ComponentRender.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The look of a bonus-mode firework: its trail ("firework_fx") faded by its depth, the points it is
// worth ("firework_score") shown with "PlayScore" and one of four bangs when it explodes, and the end
// of its smoke ("firework_explosion_smoke") reported to the logic.
class BonusModeFireworkComponentRender : public Engine::Framework::ComponentRender
{
public:
    BonusModeFireworkComponentRender(unsigned long scopeId, const char* sceneFile);
    ~BonusModeFireworkComponentRender() override;

    // Hides the trail and the score (putting the renderable into a viewport shows its objects).
    void HideObjects();

    // The points of a firework ("bonus_mode_firework_score", read as each firework is built).
    static int GetScore() { return sScore; }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnExploded(unsigned long sender, const Game::Messages::BonusMode::BonusModeFireworkExploded&);
    void OnAnimationFinished(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnDepth(unsigned long sender, const Game::Messages::BonusMode::BonusModeFireworkDepth& message);

    static int sScore;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mEffect;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mScore;
};
