/*
 * Builds a cell item as an entity with a logic component for its movement and a render component
 * set up with the cell_items scene in the game view port; the creation parameters are not used.
 */
#include "entities/cell_item/ICellItemEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/cell_item/component/CellItemComponentLogic.h"
#include "entities/cell_item/component/CellItemComponentRender.h"
#include "factories/SceneEntity.h"

#include <memory>
#include <new>

Engine::Framework::IEntity ICellItemEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                   const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    // Components go onto a live entity only; the caller can tell from IsAlive that creation
    // failed.
    if (!entity.IsAlive())
    {
        return entity;
    }
    Game::AddLogicComponent<CellItemComponentLogic>(entity, scopeId);
    Game::AddRenderComponent(
        entity,
        std::unique_ptr<CellItemComponentRender>(new (std::nothrow) CellItemComponentRender(
            scopeId, "scenes/entities/cell_items/cell_items.xml", "")),
        Game::ViewPorts::kGameViewPort);
    return entity;
}
