#include "entities/cell_item/ICellItemEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/cell_item/component/CellItemComponentLogic.h"
#include "entities/cell_item/component/CellItemComponentRender.h"

#include <memory>
#include <new>

Engine::Framework::IEntity ICellItemEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                   const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic =
        Engine::Framework::IComponentLogic::Create<CellItemComponentLogic>(scopeId);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(new (
            std::nothrow) CellItemComponentRender(scopeId, "scenes/entities/cell_items/cell_items.xml", "")));
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
    }
    return entity;
}
