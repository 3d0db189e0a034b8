/*
 * Builds an entity under the given parent and attaches the CellComponentRender that draws the
 * board's cells, shown in the game viewport.
 */
#include "entities/cell/ICellEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/cell/component/CellComponentRender.h"

#include <memory>
#include <new>

Engine::Framework::IEntity ICellEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                               const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    // A dead entity is returned at once, before a render component and its cell renderables are
    // created for nothing.
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::Create(
        std::unique_ptr<Engine::Framework::ComponentRender>(
            new (std::nothrow) CellComponentRender(scopeId, "scenes/entities/cell/cell.xml")));
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
    }
    return entity;
}
