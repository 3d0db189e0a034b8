#pragma once

#include "Framework/EntityManager.h"
#include "Framework/IEntity.h"
#include "Framework/MessageManager.h"

namespace Orvask::Backend
{
// The backend's message bridge into the component engine: results for everybody go out on the
// application's message manager, results for one entity on that entity's own message manager.
class SorvikMediator
{
public:
    SorvikMediator(Engine::Framework::IMessageManager applicationMessages, Engine::Framework::EntityManager* entities,
                   unsigned long facadeId)
        : mMessages(applicationMessages), mEntities(entities), mFacadeId(facadeId)
    {
    }

    // Broadcasts a backend result on the application's message manager, sent by the facade.
    template <typename M> void EmitMessage(const M& message) { mMessages.EmitMessage(mFacadeId, message); }

    // Emits the message on the target entity's own message manager when that entity still exists;
    // does nothing otherwise.
    template <typename M> void SendMessage(unsigned long sender, unsigned long targetEntityId, const M& message)
    {
        if (mEntities == nullptr)
        {
            return;
        }
        Engine::Framework::IEntity target = mEntities->GetEntity(targetEntityId);
        if (target.IsAlive())
        {
            target.GetMessageManager().EmitMessage(sender, message);
        }
    }

private:
    Engine::Framework::IMessageManager mMessages;
    Engine::Framework::EntityManager* mEntities;
    unsigned long mFacadeId;
};
} // namespace Orvask::Backend
