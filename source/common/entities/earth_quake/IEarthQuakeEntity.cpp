/*
 * Creates an entity whose behaviour comes entirely from an EarthQuakeComponentLogic. The two are
 * created independently and joined if both are alive; otherwise the entity handle is returned as
 * it is, so it may be dead or have no logic.
 */
#include "entities/earth_quake/IEarthQuakeEntity.h"

#include "entities/earth_quake/component/EarthQuakeComponentLogic.h"

Engine::Framework::IEntity IEarthQuakeEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                     const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    Engine::Framework::IComponent logic =
        Engine::Framework::IComponentLogic::Create<EarthQuakeComponentLogic>(scopeId);
    if (entity.IsAlive() && logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    return entity;
}
