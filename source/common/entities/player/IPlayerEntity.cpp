/*
 * Builds the player entity from a control logic and an input component. A part that cannot be
 * created is left out, and an entity that is not alive is returned at once.
 */
#include "entities/player/IPlayerEntity.h"

#include "Input/ComponentInput.h"
#include "entities/player/component/controllers/Control4ComponentLogic.h"

Engine::Framework::IEntity IPlayerEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                 const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic = Engine::Framework::IComponentLogic::Create<Control4ComponentLogic>(scopeId);
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
        // Until it is enabled, the controller's mouse handlers and its update return without doing
        // anything.
        logic.Enable();
    }
    Engine::Framework::IComponent input = Engine::Framework::IComponentInput::Create(scopeId);
    if (input.IsAlive())
    {
        entity.AddComponent(input);
    }
    return entity;
}
