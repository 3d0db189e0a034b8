#pragma once

#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"
#include "Render/ComponentRender.h"
#include "datamodel/ViewPorts.h"

namespace Game
{
// A new entity with a logic component of type Logic and a render component that shows the scene file
// in the game's viewport: the shape of the board's one-scene effect entities. A component that cannot
// be made is left out; a dead entity is returned as it is.
template <typename Logic>
Engine::Framework::IEntity CreateSceneEntityWithLogic(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                      const char* sceneFile)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic = Engine::Framework::IComponentLogic::Create<Logic>(scopeId);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::CreateFromXmlFile(scopeId, sceneFile, nullptr);
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
    }
    return entity;
}
} // namespace Game
