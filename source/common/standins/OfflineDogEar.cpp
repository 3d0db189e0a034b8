/*
 * Creates an entity whose logic component, once its handlers are registered, reacts to ShowDogEar
 * messages on its owner.
 */
#include "standins/OfflineDogEar.h"

#include "messagesdefinitions/BackendMessages.h"

namespace Standins
{
void OfflineDogEarComponentLogic::DoRegisterMessageHandlers()
{
    RegisterOwnerHandler<OfflineDogEarComponentLogic, Game::Messages::CrossPromo::ShowDogEar>(
        this, &OfflineDogEarComponentLogic::OnShowDogEar);
}

Engine::Framework::IEntity OfflineDogEar::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                 const Engine::Common::GenericParameters&)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    Engine::Framework::IComponent logic =
        Engine::Framework::IComponentLogic::Create<OfflineDogEarComponentLogic>(scopeId);
    // A component that could not be created is left out; the caller still gets a live entity, just
    // one without a ShowDogEar handler.
    if (logic.IsAlive())
    {
        entity.AddComponent(logic);
    }
    return entity;
}
} // namespace Standins
