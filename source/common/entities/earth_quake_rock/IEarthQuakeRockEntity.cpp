#include "entities/earth_quake_rock/IEarthQuakeRockEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/earth_quake_rock/component/EarthQuakeRockComponentRender.h"

#include <memory>
#include <new>

Engine::Framework::IEntity IEarthQuakeRockEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                         const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(
            new (std::nothrow) EarthQuakeRockComponentRender(scopeId, "scenes/entities/earth_quake/earth_quake.xml")));
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
    }
    return entity;
}
