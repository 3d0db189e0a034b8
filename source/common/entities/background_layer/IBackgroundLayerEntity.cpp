#include "entities/background_layer/IBackgroundLayerEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/background_layer/component/BackgroundLayerComponentLogic.h"
#include "entities/background_layer/component/BackgroundLayerComponentRender.h"

#include <memory>
#include <new>

Engine::Framework::IEntity IBackgroundLayerEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                          const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic =
        Engine::Framework::IComponentLogic::Create<BackgroundLayerComponentLogic>(scopeId, kLayerScene);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(
            new (std::nothrow) BackgroundLayerComponentRender(scopeId, kScene)));
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kBackgroundViewportLayer);
    }
    return entity;
}
