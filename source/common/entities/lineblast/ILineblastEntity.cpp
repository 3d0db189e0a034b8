/*
 * Builds the line-blast entity by attaching a LineblastComponentLogic when both are alive; no
 * parameter is read, and the blast itself starts once the component receives its SetupLineblast
 * message.
 */
#include "entities/lineblast/ILineblastEntity.h"

#include "entities/lineblast/component/LineblastComponentLogic.h"

Engine::Framework::IEntity ILineblastEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                    const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    Engine::Framework::IComponent logic =
        Engine::Framework::IComponentLogic::Create<LineblastComponentLogic>(scopeId);
    if (entity.IsAlive() && logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    return entity;
}
