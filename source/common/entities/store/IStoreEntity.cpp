/*
 * Creates the store entity and attaches the store logic; if the logic cannot be created the entity
 * is returned without it, and callers still have to check that the entity is alive.
 */
#include "entities/store/IStoreEntity.h"

#include "entities/store/StoreComponentLogic.h"

Engine::Framework::IEntity IStoreEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                const Engine::Common::GenericParameters&)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (entity.IsAlive())
    {
        Engine::Framework::IComponentLogic component =
            Engine::Framework::IComponentLogic::Create<StoreComponentLogic>(scopeId);
        if (component.IsAlive())
        {
            entity.AddComponent(component);
        }
    }
    return entity;
}
