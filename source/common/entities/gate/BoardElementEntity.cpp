/*
 * Two small helpers for building board entities: one reads the leading integer parameter, the
 * other wraps a render component and attaches it to an entity.
 */
#include "entities/gate/BoardElementEntity.h"

#include "datamodel/ViewPorts.h"

namespace BoardElementEntity
{
int FirstInt(const Engine::Common::GenericParameters& parameters, int fallback)
{
    const auto* first = Engine::Common::GetParameter<int>(parameters, 0);
    return first != nullptr ? first->mValue : fallback;
}

void AddRender(Engine::Framework::IEntity& entity, std::unique_ptr<Engine::Framework::ComponentRender> render)
{
    // A null render leaves the entity as it is; otherwise ownership passes to the component
    // created below.
    if (!render)
    {
        return;
    }
    Engine::Framework::IComponentRender component = Engine::Framework::IComponentRender::Create(std::move(render));
    if (component.IsAlive())
    {
        Engine::Framework::IComponent added = component;
        entity.AddComponent(added);
        component.SetViewPort(Game::ViewPorts::kGameViewPort);
    }
}
} // namespace BoardElementEntity
