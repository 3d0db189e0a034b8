/*
 * Creates a rock entity with an EarthQuakeRockComponentRender in the game viewport. There is no
 * logic component: the render component also handles movement, the hit report and removal. The
 * rock stays hidden and still until it receives a SetupEarthQuakeRock message, and a dead handle
 * is returned if the entity could not be created.
 */
#include "entities/earth_quake_rock/IEarthQuakeRockEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/earth_quake_rock/component/EarthQuakeRockComponentRender.h"
#include "factories/SceneEntity.h"

#include <memory>
#include <new>

Engine::Framework::IEntity IEarthQuakeRockEntity::Create(unsigned long scopeId,
                                                         Engine::Framework::IEntity parent,
                                                         const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Game::AddRenderComponent(
        entity,
        std::unique_ptr<EarthQuakeRockComponentRender>(new (std::nothrow) EarthQuakeRockComponentRender(
            scopeId, "scenes/entities/earth_quake/earth_quake.xml")),
        Game::ViewPorts::kGameViewPort);
    return entity;
}
