/*
 * Builds the entity for a flying bonus from a logic component and a render component loaded from
 * kScene. The creation parameters are ignored, and the entity is shown in the HUD viewport. A
 * component that could not be created is left out, so the result may be alive yet incomplete.
 */
#include "entities/bonus/IFlyBonusEntity.h"

#include "Render/ComponentRender.h"
#include "datamodel/ViewPorts.h"
#include "entities/bonus/component/FlyBonusComponentLogic.h"

Engine::Framework::IEntity IFlyBonusEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                   const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        // The dead handle goes back to the caller, and no component is created for it.
        return entity;
    }
    Engine::Framework::IComponent logic = Engine::Framework::IComponentLogic::Create<FlyBonusComponentLogic>(scopeId);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::CreateFromXmlFile(scopeId, kScene, nullptr);
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kHUDViewPort);
    }
    return entity;
}
