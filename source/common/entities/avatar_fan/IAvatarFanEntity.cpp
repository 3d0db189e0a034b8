/*
 * Creates the avatar fan entity from a fixed scene and a logic component, and registers that
 * creation function with the entity factory. The order of the two components matters, because the
 * logic looks up parts of the scene when it initialises.
 */
#include "entities/avatar_fan/IAvatarFanEntity.h"

#include "Render/ComponentRender.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/ViewPorts.h"
#include "entities/avatar_fan/component/AvatarFanComponentLogic.h"
#include "factories/EntitiesFactory.h"

Engine::Framework::IEntity IAvatarFanEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                    const Engine::Common::GenericParameters& parameters)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    (void)parameters;
    if (!entity.IsAlive())
    {
        return entity;
    }
    // The render component first: the logic finds its plate when it initialises.
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::CreateFromXmlFile(scopeId, kScene, Game::ViewPorts::kVoyraMapViewPort,
                                                               nullptr);
    // If the scene did not load, the logic is still added. Its initialisation then finds no live
    // render component and goes on without a background object.
    if (render.IsAlive())
    {
        Engine::Framework::IComponent added = render;
        entity.AddComponent(added);
    }
    Engine::Framework::IComponentLogic logic =
        Engine::Framework::IComponentLogic::Create<AvatarFanComponentLogic>(scopeId);
    if (logic.IsAlive())
    {
        Engine::Framework::IComponent added = logic;
        entity.AddComponent(added);
    }
    return entity;
}

namespace AvatarFans
{
void RegisterEntities(EntitiesFactory& factory)
{
    // The factory receives Create as a function pointer, so a change to its parameter list has to
    // match what RegisterEntity takes.
    factory.RegisterEntity(Game::Entities::AvatarFan, &IAvatarFanEntity::Create, false, 0);
}
} // namespace AvatarFans
