#pragma once

#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "SceneGraph/Scene.h"
#include "datamodel/ViewPorts.h"

#include <new>

// What the game's full scenes on the HUD viewport share: their creation and their contents (one
// scene file with its layout, and one logic component).
namespace HudScene
{
// A new scene of type T; an empty handle when memory ran out.
template <typename T>
Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour)
{
    auto* scene = new (std::nothrow) T(scopeId, sceneId, behaviour);
    return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
}

// Adds the render component of the scene file and its layout, on the HUD viewport, then the logic
// component of type L, both in the scene's scope.
template <typename L>
void LoadContents(Engine::Framework::Scene& scene, const char* sceneFile, const char* layoutFile,
                  Engine::Framework::IComponentRender& render, Engine::Framework::IComponentLogic& logic)
{
    Engine::Framework::IEntity self(&scene);
    render =
        Engine::Framework::IComponentRender::CreateFromXmlFile(scene.GetScopeId(), sceneFile, layoutFile);
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        self.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kHUDViewPort);
    }
    logic = Engine::Framework::IComponentLogic::Create<L>(scene.GetScopeId());
    if (logic.IsAlive())
    {
        Engine::Framework::IComponent component = logic;
        self.AddComponent(component);
    }
}

} // namespace HudScene
