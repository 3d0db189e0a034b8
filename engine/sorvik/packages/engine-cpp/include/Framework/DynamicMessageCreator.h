#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Framework/MessageManager.h"
#include "core/CVector.h"

namespace Engine::Framework
{
// The table that turns named events (an animation's event data) into typed messages: one sending
// function per name id, kept in ascending name order, each building its message from the event
// and emitting it on the manager it is given. The event data and the render object it refers to
// are template parameters so the table does not depend on the scene graph's types; each entity owns
// one table over the animation event data.
template <typename EventData, typename RenderObject> class BasicDynamicMessageCreator
{
public:
    using SendingFunction = void (*)(unsigned long senderId, IMessageManager& manager, const EventData& event,
                                     Engine::Common::WeakPtr<RenderObject> renderObject);

    struct MessageData
    {
        Engine::Common::StringId name;
        SendingFunction send = nullptr;
    };

    // Inserts {name, send} at its sorted place. False, leaving the table as it was, when the name is
    // present already (the first registration stays), when send is null or memory ran out.
    bool AddMessage(const Engine::Common::StringId& name, SendingFunction send)
    {
        if (send == nullptr)
        {
            return false;
        }
        const int index = LowerBound(name);
        if (index < mMessages.GetSize() && mMessages[index].name == name)
        {
            return false;
        }
        return mMessages.Insert(index, MessageData{name, send});
    }

    bool HasMessage(const Engine::Common::StringId& name) const
    {
        const int index = LowerBound(name);
        return index < mMessages.GetSize() && mMessages[index].name == name;
    }

    // Calls the sending function of name with the same arguments; an unknown name does nothing.
    void SendDynamicMessage(unsigned long senderId, IMessageManager& manager,
                            const Engine::Common::StringId& name, const EventData& event,
                            Engine::Common::WeakPtr<RenderObject> renderObject) const
    {
        const int index = LowerBound(name);
        if (index < mMessages.GetSize() && mMessages[index].name == name)
        {
            const SendingFunction send = mMessages[index].send;
            send(senderId, manager, event, renderObject);
        }
    }

    // The sending function of message type M: builds an M from the event and the render object it
    // concerns (M's constructor from the two) and emits it on the given manager.
    template <typename M>
    static void MessageSendingFunction(unsigned long senderId, IMessageManager& manager, const EventData& event,
                                       Engine::Common::WeakPtr<RenderObject> renderObject)
    {
        manager.EmitMessage(senderId, M(renderObject, event));
    }

    // Empties the table.
    void Destroy() { mMessages = CVector<MessageData>(); }

    int GetSize() const { return mMessages.GetSize(); }

private:
    int LowerBound(const Engine::Common::StringId& name) const
    {
        int low = 0;
        int high = mMessages.GetSize();
        while (low < high)
        {
            const int middle = low + (high - low) / 2;
            if (mMessages[middle].name.GetId() < name.GetId())
            {
                low = middle + 1;
            }
            else
            {
                high = middle;
            }
        }
        return low;
    }

    CVector<MessageData> mMessages;
};
} // namespace Engine::Framework
