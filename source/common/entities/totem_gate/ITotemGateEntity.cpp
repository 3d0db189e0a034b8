#include "entities/totem_gate/ITotemGateEntity.h"

#include "Render/ComponentRender.h"
#include "datamodel/ViewPorts.h"
#include "entities/totem_gate/component/TotemGateComponentRender.h"

#include <memory>
#include <new>

Engine::Framework::IEntity ITotemGateEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                    const Engine::Common::GenericParameters& parameters)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    const auto* kind = Engine::Common::GetParameter<int>(parameters, 0);
    const char* scene = nullptr;
    if (kind != nullptr && kind->mValue == 1)
    {
        scene = kGoldScene;
    }
    else if (kind != nullptr && kind->mValue == 0)
    {
        scene = kScene;
    }
    if (scene == nullptr)
    {
        return entity;
    }
    Engine::Framework::IComponentRender render =
        Engine::Framework::IComponentRender::Create(std::unique_ptr<Engine::Framework::ComponentRender>(
            new (std::nothrow) TotemGateComponentRender(scopeId, scene, nullptr)));
    if (render.IsAlive())
    {
        Engine::Framework::IComponent component = render;
        entity.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kGameViewPort);
    }
    return entity;
}
