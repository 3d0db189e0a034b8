/*
 * Builds a gate entity: the parameters decide the gate kind, the kind decides the scene, and a
 * GateComponentRender for that scene is attached through BoardElementEntity.
 */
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
    // The factory's three-int form puts the entity kind first and the gate kind second; the one-int
    // form gives the gate kind alone.
    const auto* second = Engine::Common::GetParameter<int>(parameters, 1);
    // The parameters (7, kExitGate) take the second value, and (kExitGate) alone takes the first;
    // with no integer at all the kind is kNone and the entity is returned without a render.
    const int kind = second != nullptr ? second->mValue : BoardElementEntity::FirstInt(parameters, GateComponentRender::kNone);
    const char* scene = kind == GateComponentRender::kStartGate  ? kStartScene
                        : kind == GateComponentRender::kExitGate ? kExitScene
                                                                 : nullptr;
    if (scene != nullptr)
    {
        // With nothrow a failed allocation gives null, which AddRender ignores.
        BoardElementEntity::AddRender(entity, std::unique_ptr<Engine::Framework::ComponentRender>(
                                                  new (std::nothrow) GateComponentRender(scopeId, scene, nullptr)));
    }
    return entity;
}
