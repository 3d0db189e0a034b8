/*
 * Builds the entity that carries the game board's HUD and announces it to the scene registry under
 * kRegistryName. The registry keeps Create as the factory function, so Register has to run before
 * the scene can be made by that name. LoadContents then fits the entity with its logic, render,
 * input and audio components, each attached only when it came out alive.
 */
#include "scenes/hud/GameBoardHUDScene.h"

#include "Audio/ComponentAudio.h"
#include "Input/ComponentInput.h"
#include "core/Log.h"
#include "datamodel/ViewPorts.h"
#include "scenes/director/SceneRegistry.h"
#include "scenes/hud/GameBoardHUDSceneComponentLogic.h"
#include "scenes/hud/GameBoardHUDSceneComponentRender.h"

#include <memory>
#include <new>

Engine::Framework::IScene GameBoardHUDScene::Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                                    const Engine::Common::GenericParameters&)
{
    // The nothrow form gives null when memory runs out, and the next line turns that into an empty
    // IScene instead of an exception.
    auto* scene = new (std::nothrow) GameBoardHUDScene(scopeId, sceneId, behaviour);
    return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
}

bool GameBoardHUDScene::Register()
{
    return SceneRegistry::SetCreationFunction(kRegistryName, &GameBoardHUDScene::Create);
}

GameBoardHUDScene::GameBoardHUDScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour)
    : Scene(scopeId, sceneId, behaviour)
{
}

void GameBoardHUDScene::LoadContents()
{
    Engine::Framework::IEntity self(this);
    const unsigned long scope = GetScopeId();
    Engine::Framework::IComponent logic =
        Engine::Framework::IComponentLogic::Create<GameBoardHUDSceneComponentLogic>(scope);
    if (logic.IsAlive())
    {
        self.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::Create(
        std::unique_ptr<Engine::Framework::ComponentRender>(new (std::nothrow)
                                                                GameBoardHUDSceneComponentRender(scope, kScene, kLayout)));
    if (render.IsAlive())
    {
        // The viewport is set through the typed render handle, before it is passed on as a plain
        // IComponent.
        render.SetViewPort(Game::ViewPorts::kHUDViewPort);
        Engine::Framework::IComponent component = render;
        self.AddComponent(component);
    }
    else
    {
        // A missing render component is logged, and loading goes on with input and audio.
        ZV_LOG_ERROR("GameBoardHudScene", "the HUD's render component could not be made");
    }
    Engine::Framework::IComponent input = Engine::Framework::IComponentInput::Create(scope);
    if (input.IsAlive())
    {
        self.AddComponent(input);
    }
    Engine::Framework::IComponent audio = Engine::Framework::IComponentAudio::Create(scope);
    if (audio.IsAlive())
    {
        self.AddComponent(audio);
    }
}
