#pragma once

#include "Common/GenericParameter.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "SceneGraph/Scene.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "scenes/SceneStates.h"

// The loading screen in its two forms: the boot screen the engine loads before any game entity
// exists ("scenes/loadingscreen.xml", scene id SCENE_LOADING_SCREEN), and the section screen shown
// on low-memory devices while texture groups are swapped ("scenes/loadingsectionsscreen.xml",
// scene id SCENE_LOAD_SECTION_SCREEN). It shows its scene file and nothing more.
class LoadingScreenScene : public Engine::Framework::Scene
{
public:
    static constexpr const char* kBootScene = "scenes/loadingscreen.xml";
    static constexpr const char* kBootLayout = "scenes/loadingscreen_layout.xml";
    static constexpr const char* kSectionScene = "scenes/loadingsectionsscreen.xml";
    static constexpr const char* kSectionLayout = "scenes/loadingsectionsscreen_layout.xml";

    // The boot form unless parameter 0 is a bool false; no parameters (the engine's boot load)
    // give the boot form.
    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters);

    LoadingScreenScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour, bool bootForm);

    // The scene file on the HUD viewport, then the logic that shows and hides it.
    void LoadContents() override;
    bool IsBootForm() const { return mBootForm; }

private:
    Engine::Framework::IComponentLogic mLogic;
    Engine::Framework::IComponentRender mRender;
    bool mBootForm;
};

// Makes the scene entity visible when it starts and on WillAppear of its form's scene id, and
// invisible on WillDisappear of that id.
class LoadingScreenSceneComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    LoadingScreenSceneComponentLogic(unsigned long scopeId, bool bootForm);

    ESceneState GetSceneId() const { return mBootForm ? SCENE_LOADING_SCREEN : SCENE_LOAD_SECTION_SCREEN; }
    bool IsBootForm() const { return mBootForm; }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnWillAppear(unsigned long sender, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillDisappear(unsigned long sender, const Game::Messages::SceneDirector::WillDisappear& message);
    void ShowScene(bool visible);

    bool mBootForm;
};
