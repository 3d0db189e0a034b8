#pragma once

#include "Framework/BaseInterface.h"
#include "Framework/Implementation/MessageManager.h"
#include "Framework/MessageTypes.h"

#include <type_traits>

namespace Engine::Framework
{
// The handle on a message manager; copies share the manager. Every operation on an empty handle
// does nothing (and reports false).
class IMessageManager : public BaseInterface<MessageManager>
{
public:
    using MessageData = Engine::Framework::MessageData;

    IMessageManager() = default;
    explicit IMessageManager(MessageManager* manager) : BaseInterface<MessageManager>(manager) {}

    // A new deferred manager for true, a new immediate one for false; an empty handle when memory
    // ran out.
    static IMessageManager Create(bool deferred);

    void RegisterHandler(const MessageData& data, StubMessageReceiver* receiver,
                         const MessageHandlerFunction& function)
    {
        if (MessageManager* manager = GetImplementation())
        {
            manager->RegisterHandler(data, receiver, function);
        }
    }

    void UnregisterHandler(Engine::Common::TypeInfo type, StubMessageReceiver* receiver,
                           const MessageHandlerFunction& function)
    {
        if (MessageManager* manager = GetImplementation())
        {
            manager->UnregisterHandler(type, receiver, function);
        }
    }

    // The untyped emission: message is any message struct of the given type, passed by address.
    // Immediate: true when the type has an entry. Deferred: true when the message was queued.
    bool EmitMessage(unsigned long senderId, Engine::Common::TypeInfo type, const StubMessage& message)
    {
        MessageManager* manager = GetImplementation();
        return manager != nullptr && manager->EmitMessage(senderId, type, &message);
    }

    // Delivers queued messages; true when at least one was delivered.
    bool Update()
    {
        MessageManager* manager = GetImplementation();
        return manager != nullptr && manager->Update();
    }

    void ClearMessages()
    {
        if (MessageManager* manager = GetImplementation())
        {
            manager->ClearMessages();
        }
    }

    bool HasPendingMessages() const
    {
        const MessageManager* manager = GetImplementation();
        return manager != nullptr && manager->HasPendingMessages();
    }

    // Typed forms of the three operations above. The receiver class is the handler's class, so a
    // receiver of a derived class registers under its base that declares the handler.
    template <typename C, typename M>
    void RegisterHandler(std::type_identity_t<C>* receiver, void (C::*handler)(unsigned long, const M&))
    {
        RegisterHandler(MessageData::Of<M>(), MessageHandlerFunction::ToStub(receiver),
                        MessageHandlerFunction::From(handler));
    }

    template <typename C, typename M>
    void UnregisterHandler(std::type_identity_t<C>* receiver, void (C::*handler)(unsigned long, const M&))
    {
        UnregisterHandler(Engine::Common::TypeInfo::Of<M>(), MessageHandlerFunction::ToStub(receiver),
                          MessageHandlerFunction::From(handler));
    }

    template <typename M> bool EmitMessage(unsigned long senderId, const M& message)
    {
        return EmitMessage(senderId, Engine::Common::TypeInfo::Of<M>(), ToStubMessage(message));
    }

    template <typename M> static const StubMessage& ToStubMessage(const M& message)
    {
        return *reinterpret_cast<const StubMessage*>(&message);
    }
};
} // namespace Engine::Framework
