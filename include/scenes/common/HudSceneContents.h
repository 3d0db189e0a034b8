#pragma once

#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "SceneGraph/Scene.h"
#include "datamodel/ViewPorts.h"

#include <new>

// What the game's full scenes on the HUD viewport share: their creation, their two components and
// their contents (a render component, by default of one scene file with its layout, and one logic
// component).
namespace HudScene
{
// A full scene on the HUD viewport with its render and logic components.
class CScene : public Engine::Framework::Scene
{
public:
    CScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour) : Scene(scopeId, sceneId, behaviour)
    {
    }

protected:
    Engine::Framework::IComponentLogic mLogic;
    Engine::Framework::IComponentRender mRender;
};

// A new scene of type T; an empty handle when memory ran out.
template <typename T>
Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour)
{
    auto* scene = new (std::nothrow) T(scopeId, sceneId, behaviour);
    return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
}

// Adds the render component (when there is one) on the HUD viewport, then a new logic component of
// type L in the scene's scope.
template <typename L>
void AddContents(Engine::Framework::Scene& scene, Engine::Framework::IComponentRender& render,
                 Engine::Framework::IComponentLogic& logic)
{
    Engine::Framework::IEntity self(&scene);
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

// Adds the render component of the scene file and its layout, on the HUD viewport, then the logic
// component of type L, both in the scene's scope.
template <typename L>
void LoadContents(Engine::Framework::Scene& scene, const char* sceneFile, const char* layoutFile,
                  Engine::Framework::IComponentRender& render, Engine::Framework::IComponentLogic& logic)
{
    render =
        Engine::Framework::IComponentRender::CreateFromXmlFile(scene.GetScopeId(), sceneFile, layoutFile);
    AddContents<L>(scene, render, logic);
}

} // namespace HudScene
