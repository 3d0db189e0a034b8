#pragma once

#include "Framework/BaseImplementer.h"
#include "Framework/Implementation/MessagesContainer.h"
#include "Framework/MessageTypes.h"
#include "core/CVector.h"

namespace Engine::Framework
{
// The immediate message manager: keeps, per message type, the handlers registered for it and calls
// them inside the emission. Handler tables are walked by index and re-read after every call, so a
// handler may register, unregister, emit or destroy the manager while it is being called.
class MessageManager : public BaseImplementer<void>
{
public:
    struct MessageHandler
    {
        StubMessageReceiver* receiver = nullptr; // null: removed, waiting to be compacted
        MessageHandlerFunction function;
    };

    struct HandlerEntry
    {
        MessageData data;
        CVector<MessageHandler> handlers;
    };

    struct PendingRegistration
    {
        MessageData data;
        StubMessageReceiver* receiver = nullptr;
        MessageHandlerFunction function;
    };

    MessageManager();
    ~MessageManager() override;

    // The id drawn from the program's unique ids when the manager was made.
    unsigned int GetId() const { return mId; }

    // Applied at once when the table is not in use, otherwise kept pending (see the bodies). Nothing
    // once the manager has been torn down, or for a null receiver or handler.
    void RegisterHandler(const MessageData& data, StubMessageReceiver* receiver,
                         const MessageHandlerFunction& function);
    void UnregisterHandler(Engine::Common::TypeInfo type, StubMessageReceiver* receiver,
                           const MessageHandlerFunction& function);

    // The public operations keep the manager in memory while they run, so a handler may let the
    // last handle on it go.
    bool EmitMessage(unsigned long senderId, Engine::Common::TypeInfo type, const void* message);
    bool Update();
    void ClearMessages() { DoClearMessages(); }
    bool HasPendingMessages() const { return DoHasPendingMessages(); }

    // For tests and statistics: the live handlers of a type and the registrations still pending.
    int GetHandlerCount(Engine::Common::TypeInfo type) const;
    int GetPendingRegistrationCount() const { return mPending.GetSize(); }

protected:
    void BaseImplementerDestroy() override;

    virtual bool DoUpdate() { return false; }
    virtual void DoDestroy() {}
    virtual void DoClearMessages() {}
    virtual bool DoHasPendingMessages() const { return false; }
    virtual bool DoEmitMessage(unsigned long senderId, Engine::Common::TypeInfo type, const void* message);

    // Calls the live handlers of the type in order; false when the type has no entry.
    bool Dispatch(unsigned long senderId, Engine::Common::TypeInfo type, const void* message);
    // Applies the pending registrations in arrival order and empties the list.
    void ApplyPendingRegistrations();
    bool IsTableInUse() const { return mLookupCount != 0 || mInsertionCount != 0 || mPassCount != 0; }

    // Index of the type's entry, or -1 with insertAt set to where it belongs.
    int FindEntry(Engine::Common::TypeInfo type, int* insertAt = nullptr) const;
    const MessageData* FindPendingData(Engine::Common::TypeInfo type) const;
    const MessageData& GetEntryData(int entry) const { return mTable[entry].data; }

    int mLookupCount = 0;
    int mInsertionCount = 0;
    int mPassCount = 0;

private:
    void RegisterHandlerInternal(const MessageData& data, StubMessageReceiver* receiver,
                                 const MessageHandlerFunction& function);

    // Below kSmallTable types the table grows by kTableStep entries at a time.
    static constexpr int kSmallTable = 64;
    static constexpr int kTableStep = 4;
    CVector<HandlerEntry> mTable;
    CVector<PendingRegistration> mPending;
    unsigned int mId;
};

// The deferred message manager: an emission copies the message into the buffer that is not being
// delivered, and Update delivers the current buffer and then swaps, so a message is delivered by
// the second Update after its emission. Messages emitted during a delivery land in the other buffer.
class DeferredMessageManager : public MessageManager
{
public:
    DeferredMessageManager() = default;
    ~DeferredMessageManager() override;

    // For tests: the two queues and which one Update delivers next.
    const MessagesContainer& GetBuffer(int index) const { return mBuffers[index & 1]; }
    int GetCurrentBufferIndex() const { return mCurrent; }

protected:
    bool DoUpdate() override;
    void DoDestroy() override;
    void DoClearMessages() override;
    bool DoHasPendingMessages() const override;
    bool DoEmitMessage(unsigned long senderId, Engine::Common::TypeInfo type, const void* message) override;

private:
    void ClearBuffer(MessagesContainer& buffer);

    int mCurrent = 0;
    MessagesContainer mBuffers[2];
};
} // namespace Engine::Framework
