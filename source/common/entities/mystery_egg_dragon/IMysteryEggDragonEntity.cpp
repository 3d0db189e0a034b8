#include "entities/mystery_egg_dragon/IMysteryEggDragonEntity.h"

#include "Render/ComponentRender.h"
#include "datamodel/ViewPorts.h"
#include "entities/mystery_egg_dragon/component/MysteryEggDragonComponentLogic.h"

Engine::Framework::IEntity IMysteryEggDragonEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                           const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic =
        Engine::Framework::IComponentLogic::Create<MysteryEggDragonComponentLogic>(scopeId);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::CreateFromXmlFile(
        scopeId, "scenes/entities/mystery_egg_dragon/mystery_dragon.xml", nullptr);
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
    }
    return entity;
}
