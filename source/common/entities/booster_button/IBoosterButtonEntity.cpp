/*
 * Creates the booster button entity and gives it a render component whose scene depends on the
 * first parameter. The booster itself is not chosen here but by a later BoosterButtonSetup
 * message.
 */
#include "entities/booster_button/IBoosterButtonEntity.h"

#include "datamodel/ViewPorts.h"
#include "entities/booster_button/BoosterButtonComponentRender.h"

#include <memory>
#include <new>

Engine::Framework::IEntity IBoosterButtonEntity::Create(unsigned long scopeId,
                                                        Engine::Framework::IEntity parent,
                                                        const Engine::Common::GenericParameters& parameters)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    const auto* variant = Engine::Common::GetParameter<int>(parameters, 0);
    // The popup scene is the default: a missing parameter, or one other than kHudVariant, selects
    // it.
    const char* scene = variant != nullptr && variant->mValue == kHudVariant ? kHudScene : kPopupScene;
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(
            new (std::nothrow) BoosterButtonComponentRender(scopeId, scene, kLayout)));
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        // A starting view port only; the setup message brings its own and replaces this one.
        render.SetViewPort(Game::ViewPorts::kHUDViewPort);
    }
    return entity;
}
