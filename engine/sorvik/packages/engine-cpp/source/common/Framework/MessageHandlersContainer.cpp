#include "Framework/MessageHandlersContainer.h"

#include <utility>

namespace Engine::Framework
{
void MessageHandlersContainer::UnregisterHandler(const IMessageManager& manager, const void* receiver,
                                                 const MessageHandlerFunction& function)
{
    for (int i = 0; i < mHandlers.GetSize(); ++i)
    {
        MessageHandlerData& record = mHandlers[i];
        if (record.manager == manager && record.receiver == receiver && record.function == function)
        {
            // Take the record out first: the manager handle it holds may be the last one.
            MessageHandlerData taken = std::move(record);
            mHandlers.RemoveAt(i);
            taken.unregister(taken.manager, taken.receiver, taken.function);
            return;
        }
    }
}

void MessageHandlersContainer::UnregisterAllHandlers()
{
    // Detached first, so the records being undone cannot be disturbed by anything they trigger.
    CVector<MessageHandlerData> records(std::move(mHandlers));
    mHandlers = CVector<MessageHandlerData>();
    for (MessageHandlerData& record : records)
    {
        record.unregister(record.manager, record.receiver, record.function);
    }
}
} // namespace Engine::Framework
