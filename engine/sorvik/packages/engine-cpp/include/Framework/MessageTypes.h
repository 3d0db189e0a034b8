#pragma once

#include "Common/DataManipulation.h"
#include "Common/MemFun.h"
#include "Common/TypeInfo.h"

#include <cstdint>

namespace Engine::Framework
{
// Stand-ins for "any receiver class" and "any message struct": receivers and messages travel as
// pointers to these and are turned back into their real types only by the typed functions stored
// beside them.
class StubMessageReceiver
{
};

struct StubMessage
{
};

// A handler: a member function void (C::*)(unsigned long senderId, M const&) kept as its two words,
// plus the typed function that calls it on a receiver of class C with a message of type M. Two
// handlers are the same when both parts are equal.
struct MessageHandlerFunction
{
    using Invoker = void (*)(StubMessageReceiver* receiver, const Engine::Common::MemFun2& function,
                             unsigned long senderId, const void* message);

    Engine::Common::MemFun2 memFun;
    Invoker invoker = nullptr;

    template <typename C, typename M>
    static MessageHandlerFunction From(void (C::*handler)(unsigned long, const M&))
    {
        MessageHandlerFunction result;
        result.memFun = Engine::Common::MemFun2::From(handler);
        result.invoker = &Invoke<C, M>;
        return result;
    }

    bool IsNull() const { return invoker == nullptr || memFun.IsNull(); }
    bool operator==(const MessageHandlerFunction& other) const
    {
        return memFun == other.memFun && invoker == other.invoker;
    }

    template <typename C> static StubMessageReceiver* ToStub(C* receiver)
    {
        return reinterpret_cast<StubMessageReceiver*>(receiver);
    }

private:
    template <typename C, typename M>
    static void Invoke(StubMessageReceiver* receiver, const Engine::Common::MemFun2& function,
                       unsigned long senderId, const void* message)
    {
        using Handler = void (C::*)(unsigned long, const M&);
        C* object = reinterpret_cast<C*>(receiver);
        (object->*function.Get<Handler>())(senderId, *static_cast<const M*>(message));
    }
};

// The description of one message type: its identity, its size and alignment and the functions that
// copy and destroy it in a queue.
struct MessageData
{
    using TransferFunction = void (*)(void* destination, const void* source, bool move);
    using DestroyFunction = void (*)(void* data);

    Engine::Common::TypeInfo type;
    std::uint32_t size = 0;
    std::uint32_t alignment = 1;
    TransferFunction transfer = nullptr;
    DestroyFunction destroy = nullptr;

    template <typename M> static MessageData Of()
    {
        MessageData data;
        data.type = Engine::Common::TypeInfo::Of<M>();
        data.size = static_cast<std::uint32_t>(sizeof(M));
        data.alignment = static_cast<std::uint32_t>(alignof(M));
        data.transfer = &Engine::Common::DataManipulation<M>::TransferData;
        data.destroy = &Engine::Common::DataManipulation<M>::DestroyData;
        return data;
    }
};
} // namespace Engine::Framework
