#pragma once

#include "Common/GenericParameter.h"
#include "SceneGraph/Scene.h"

// The frame of information around the board while a level is played (score, moves, goal window,
// star bar, booster strip, orb, menu place and shuffle notice): a full scene on the HUD's viewport
// over "scenes/hud.xml", registered as "GameBoardHudScene". Levels show and hide it through
// messages; it is loaded once.
class GameBoardHUDScene : public Engine::Framework::Scene
{
public:
    static constexpr const char* kRegistryName = "GameBoardHudScene";
    static constexpr const char* kScene = "scenes/hud.xml";
    static constexpr const char* kLayout = "scenes/hud_layout.xml";

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters);
    // Puts Create into the scene registry's row of the HUD.
    static bool Register();

    GameBoardHUDScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour);

    // Adds the logic, render, input and audio components to the scene entity.
    void LoadContents() override;
    void UnloadContents() override {}
    void Play() override {}
    void Stop() override {}
    void Show() override {}
    void Hide() override {}
    void StopAndUnloadContents() override {}

protected:
    void DoInitialise() override {}
    void DoDestroy() override { Scene::DoDestroy(); }
    void DoUpdate(float) override {}
};
