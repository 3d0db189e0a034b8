#pragma once

#include "Framework/MessageManager.h"
#include "core/CVector.h"

#include <type_traits>

namespace Engine::Framework
{
// Records a receiver's handler registrations, each with the manager it was made on, so they can be
// undone one by one or all together (the destructor undoes whatever is left). Each record holds a
// strong handle on its manager.
class MessageHandlersContainer
{
public:
    using UnregisterCaller = void (*)(IMessageManager& manager, StubMessageReceiver* receiver,
                                      const MessageHandlerFunction& function);

    struct MessageHandlerData
    {
        IMessageManager manager;
        StubMessageReceiver* receiver = nullptr;
        MessageHandlerFunction function;
        UnregisterCaller unregister = nullptr;
    };

    MessageHandlersContainer() = default;
    MessageHandlersContainer(const MessageHandlersContainer&) = delete;
    MessageHandlersContainer& operator=(const MessageHandlersContainer&) = delete;
    ~MessageHandlersContainer() { UnregisterAllHandlers(); }

    // Registers handler for messages of type M on manager and records it.
    template <typename C, typename M>
    void RegisterHandler(IMessageManager& manager, std::type_identity_t<C>* receiver,
                         void (C::*handler)(unsigned long, const M&))
    {
        const MessageHandlerFunction function = MessageHandlerFunction::From(handler);
        StubMessageReceiver* stub = MessageHandlerFunction::ToStub(receiver);
        manager.RegisterHandler(IMessageManager::MessageData::Of<M>(), stub, function);
        // A component registers a handful of handlers, once: a short list grows a few records at
        // a time rather than doubling from sixteen.
        const int size = mHandlers.GetSize();
        if (size == mHandlers.GetCapacity() && size < kShortList)
        {
            mHandlers.Reserve(size + kListStep);
        }
        mHandlers.PushBack(MessageHandlerData{manager, stub, function, &UnregisterHandlerCaller<C, M>});
    }

    // Undoes one registration of type M (nothing when the receiver or the handler is null).
    template <typename C, typename M>
    static void UnregisterHandlerCaller(IMessageManager& manager, StubMessageReceiver* receiver,
                                        const MessageHandlerFunction& function)
    {
        if (receiver != nullptr && !function.IsNull())
        {
            manager.UnregisterHandler(Engine::Common::TypeInfo::Of<M>(), receiver, function);
        }
    }

    // Undoes and forgets the first record with an equal manager, the same receiver and the same
    // member function; nothing when there is none.
    void UnregisterHandler(const IMessageManager& manager, const void* receiver,
                           const MessageHandlerFunction& function);

    template <typename C, typename M>
    void UnregisterHandler(const IMessageManager& manager, std::type_identity_t<C>* receiver,
                           void (C::*handler)(unsigned long, const M&))
    {
        UnregisterHandler(manager, MessageHandlerFunction::ToStub(receiver),
                          MessageHandlerFunction::From(handler));
    }

    // Undoes every registration in order, then drops the records and their manager handles.
    void UnregisterAllHandlers();

    int GetSize() const { return mHandlers.GetSize(); }

private:
    // Below kShortList records the list grows by kListStep records at a time.
    static constexpr int kShortList = 64;
    static constexpr int kListStep = 4;
    CVector<MessageHandlerData> mHandlers;
};
} // namespace Engine::Framework
