/*
 * Builds an entity under the given parent and attaches a CellDummyComponentRender that is given
 * the dummy cell scene.
 */
#include "entities/cell/ICellDummyEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/cell/component/CellDummyComponentRender.h"

#include <memory>
#include <new>

Engine::Framework::IEntity ICellDummyEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                    const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::Create(
        std::unique_ptr<Engine::Framework::ComponentRender>(
            new (std::nothrow) CellDummyComponentRender(scopeId, "scenes/entities/cell/cell_dummy.xml")));
    // Both handles must be alive before they are joined; otherwise the entity goes back without
    // this render component, and the caller gets no other sign of it.
    if (entity.IsAlive() && render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
    }
    return entity;
}
