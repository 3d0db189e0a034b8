/*
 * Builds the water controller entity under the given parent and attaches its render component,
 * ignoring the creation parameters.
 */
#include "entities/water_controller/IWaterControllerEntity.h"

#include "entities/gate/BoardElementEntity.h"
#include "entities/water_controller/component/WaterControllerComponentRender.h"

#include <new>

Engine::Framework::IEntity
IWaterControllerEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                               const Engine::Common::GenericParameters& /*parameters*/)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    // The component is added only to a live entity; otherwise the dead handle is returned
    // unchanged, so callers can test it with IsAlive.
    if (entity.IsAlive())
    {
        BoardElementEntity::AddRender(entity, std::unique_ptr<Engine::Framework::ComponentRender>(new (
                                                  std::nothrow) WaterControllerComponentRender(scopeId)));
    }
    return entity;
}
