#include "entities/color_bomb_ray_effect/IColorBombRayEffectEntity.h"

#include "Render/ComponentRender.h"
#include "datamodel/ViewPorts.h"
#include "entities/color_bomb_ray_effect/component/ColorBombRayEffectComponentLogic.h"

Engine::Framework::IEntity IColorBombRayEffectEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                             const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic =
        Engine::Framework::IComponentLogic::Create<ColorBombRayEffectComponentLogic>(scopeId);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::CreateFromXmlFile(
        scopeId, "scenes/entities/color_bomb_ray/color_bomb_ray.xml", nullptr);
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
    }
    return entity;
}
