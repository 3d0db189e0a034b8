#include "entities/gate/IGateEntity.h"

#include "entities/gate/BoardElementEntity.h"
#include "entities/gate/component/GateComponentRender.h"

#include <new>

Engine::Framework::IEntity IGateEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                               const Engine::Common::GenericParameters& parameters)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    const int kind = BoardElementEntity::FirstInt(parameters, GateComponentRender::kNone);
    const char* scene = kind == GateComponentRender::kStartGate  ? kStartScene
                        : kind == GateComponentRender::kExitGate ? kExitScene
                                                                 : nullptr;
    if (scene != nullptr)
    {
        BoardElementEntity::AddRender(entity, std::unique_ptr<Engine::Framework::ComponentRender>(
                                                  new (std::nothrow) GateComponentRender(scopeId, scene, nullptr)));
    }
    return entity;
}
