/*
 * Builds the background layer entity from an engine entity, a logic component and a render
 * component; the parameters are not read, and an entity that is not alive is returned without
 * components.
 */
#include "entities/background_layer/IBackgroundLayerEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/background_layer/component/BackgroundLayerComponentLogic.h"
#include "entities/background_layer/component/BackgroundLayerComponentRender.h"
#include "factories/SceneEntity.h"

#include <memory>
#include <new>

Engine::Framework::IEntity IBackgroundLayerEntity::Create(unsigned long scopeId,
                                                          Engine::Framework::IEntity parent,
                                                          const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Game::AddLogicComponent<BackgroundLayerComponentLogic>(entity, scopeId, kLayerScene);
    // If this allocation fails, the nothrow form yields a null pointer, so AddRenderComponent
    // receives an empty unique_ptr instead of an exception leaving Create.
    Game::AddRenderComponent(entity,
                             std::unique_ptr<BackgroundLayerComponentRender>(
                                 new (std::nothrow) BackgroundLayerComponentRender(scopeId, kScene)),
                             Game::ViewPorts::kBackgroundViewportLayer);
    return entity;
}
