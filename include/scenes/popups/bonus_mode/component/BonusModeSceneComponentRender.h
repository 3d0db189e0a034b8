#pragma once

#include "Framework/IRenderObject.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Render/ComponentRender.h"
#include "messagesdefinitions/SceneDirectorMessages.h"

// The bonus mode's look: "bonus_mode" plays "OnLoad" and the curtain fades in as it appears (with
// the bonus music, once, after the music playing is stopped); when "OnLoad" ends the curtain fades
// out, and when that ends the entity hides and is told EndOfBonusMode. The curtain's world bounds
// are the area the fireworks rise over.
class BonusModeSceneComponentRender : public Engine::Framework::ComponentRender
{
public:
    static constexpr const char* kContent = "bonus_mode";
    static constexpr const char* kCurtain = "black_curtain";
    static constexpr const char* kMusic = "ModeBonusMusic";

    BonusModeSceneComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);

    // Empty when the scene has no curtain.
    const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& GetCurtain() const { return mCurtain; }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message);
    void OnRenderAnimationFinishedMessage(unsigned long,
                                          const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> Find(const char* name) const;

    Engine::Framework::IRenderable mRenderable;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mCurtain;
    bool mEnded = false;
};
