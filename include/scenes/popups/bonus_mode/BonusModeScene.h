#pragma once

#include "Common/GenericParameter.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "SceneGraph/Scene.h"

// The bonus mode (state 57, "BonusModeScene"): a level won with moves left turns each move into a
// firework over the board; each burst adds the firework score to the HUD's score and takes a move
// off. The final score (score at the win + moves x firework score) is fixed when it starts. When the
// content's "OnLoad" and the curtain's "OnFadeOut" have played, it closes, reports the final score
// (EndOfVoyraLevel) and opens the won banner with its first three parameters. No buttons, no back
// key; it draws in the game's viewport and plays the bonus music once.
//
// Parameters: [game mode, level (int), figure (unsigned, an int in score mode), moves left
// (unsigned), score at the win (unsigned)].
class BonusModeScene : public Engine::Framework::Scene
{
public:
    static constexpr const char* kSceneName = "BonusModeScene";
    static constexpr const char* kSceneFile = "scenes/popups/bonus_mode.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/bonus_mode_layout.xml";

    BonusModeScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                   const Engine::Common::GenericParameters& parameters);
    ~BonusModeScene() override = default;

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters);

    void LoadContents() override;

private:
    Engine::Framework::IComponentRender CreateComponentRender();
    Engine::Framework::IComponentLogic CreateComponentLogic();

    Engine::Common::GenericParameters mParameters;
};
