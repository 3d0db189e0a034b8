/*
 * Builds a totem gate entity under the given parent and gives it a render component whose scene
 * depends on the first integer parameter.
 */
#include "entities/totem_gate/ITotemGateEntity.h"

#include "entities/gate/BoardElementEntity.h"
#include "entities/totem_gate/component/TotemGateComponentRender.h"

#include <new>

Engine::Framework::IEntity ITotemGateEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                    const Engine::Common::GenericParameters& parameters)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    const int kind = BoardElementEntity::FirstInt(parameters, -1);
    // Kind 1 picks the gold scene and kind 0 the plain one. Other values, including the -1
    // default, give an entity with no render added.
    const char* scene = kind == 1 ? kGoldScene : kind == 0 ? kScene : nullptr;
    if (scene != nullptr)
    {
        BoardElementEntity::AddRender(entity,
                                      std::unique_ptr<Engine::Framework::ComponentRender>(
                                          new (std::nothrow) TotemGateComponentRender(scopeId, scene, nullptr)));
    }
    return entity;
}
