/*
 * Assembles the bonus mode popup from a render, a logic and an audio component. The scene holds
 * the opening parameters from construction until LoadContents passes them to the logic. Each
 * component is attached only if it is alive, so the failure of one does not keep the others out.
 * The logic later finds the render component through the shared owner, to measure the area for its
 * fireworks.
 */
#include "scenes/popups/bonus_mode/BonusModeScene.h"

#include "Audio/ComponentAudio.h"
#include "datamodel/ViewPorts.h"
#include "scenes/popups/bonus_mode/component/BonusModeSceneComponentLogic.h"
#include "scenes/popups/bonus_mode/component/BonusModeSceneComponentRender.h"

#include <memory>
#include <new>

BonusModeScene::BonusModeScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                               const Engine::Common::GenericParameters& parameters)
    : Scene(scopeId, sceneId, behaviour), mParameters(parameters)
{
}

Engine::Framework::IScene BonusModeScene::Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                                 const Engine::Common::GenericParameters& parameters)
{
    // A failed allocation gives null here, which is turned into an empty IScene for the caller.
    auto* scene = new (std::nothrow) BonusModeScene(scopeId, sceneId, behaviour, parameters);
    return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
}

Engine::Framework::IComponentRender BonusModeScene::CreateComponentRender()
{
    // The unique_ptr owns the new component until Create takes it over. It is null when the
    // allocation fails, and LoadContents tests the result with IsAlive before using it.
    return Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(
        new (std::nothrow) BonusModeSceneComponentRender(GetScopeId(), kSceneFile, kLayoutFile)));
}

Engine::Framework::IComponentLogic BonusModeScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<BonusModeSceneComponentLogic>(GetScopeId(), mParameters);
}

void BonusModeScene::LoadContents()
{
    Engine::Framework::IEntity self(this);
    Engine::Framework::IComponentRender render = CreateComponentRender();
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        self.AddComponent(component);
        // The fireworks fly in the popups' viewport; the curtain whose area they use is drawn there too,
        // so that it covers the view whatever room the game's camera shows.
        render.SetViewPort(Game::ViewPorts::kPopupViewPort);
    }
    Engine::Framework::IComponentLogic logic = CreateComponentLogic();
    if (logic.IsAlive())
    {
        Engine::Framework::IComponent component = logic;
        self.AddComponent(component);
    }
    Engine::Framework::IComponent audio = Engine::Framework::IComponentAudio::Create(GetScopeId());
    if (audio.IsAlive())
    {
        self.AddComponent(audio);
    }
}
