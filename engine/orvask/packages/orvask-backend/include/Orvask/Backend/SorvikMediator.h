#pragma once

#include "Framework/EntityManager.h"
#include "Framework/IEntity.h"
#include "Framework/MessageManager.h"

namespace Orvask::Backend
{
// The backend's message bridge into the component engine. As a message-manager handle it refers to
// the application's own message manager, so EmitMessage broadcasts a result to the whole game;
// SendMessage directs one to a single entity's own message manager. Both are delivered in the
// message passes of the frame after the one that posted them. Requester id 0 means nobody asked:
// what is sent to it reaches no entity.
class SorvikMediator : public Engine::Framework::IMessageManager
{
public:
    // entities: the engine's entity registry, by default the one in its process-wide holder (not
    // owned; null means no entity is ever reached).
    explicit SorvikMediator(Engine::Framework::IMessageManager applicationMessages,
                            Engine::Framework::EntityManager* entities = Engine::Framework::EntityManager::Get())
        : Engine::Framework::IMessageManager(applicationMessages), mEntities(entities)
    {
    }

    // Emits the message with the sender id on the target entity's own message manager when such an
    // entity is listed and alive; drops it without a trace otherwise.
    template <typename M> void SendMessage(unsigned long senderId, unsigned long targetEntityId, const M& message)
    {
        if (mEntities == nullptr || targetEntityId == 0)
        {
            return;
        }
        Engine::Framework::IEntity target = mEntities->GetEntity(targetEntityId);
        if (target.IsAlive())
        {
            target.GetMessageManager().EmitMessage(senderId, message);
        }
    }

    Engine::Framework::EntityManager* GetEntityManager() const { return mEntities; }

private:
    Engine::Framework::EntityManager* mEntities;
};
} // namespace Orvask::Backend
