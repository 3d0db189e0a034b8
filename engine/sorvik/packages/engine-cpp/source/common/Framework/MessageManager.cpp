#include "Framework/Implementation/MessageManager.h"

#include "Common/UniqueId.h"
#include "Framework/MessageManager.h"

#include <new>

namespace Engine::Framework
{
namespace
{
// Holds one reference on a manager for the length of a call that runs handlers, which may drop
// every handle on it.
class KeepAlive
{
public:
    explicit KeepAlive(MessageManager* manager) : mManager(manager) { intrusiveweak_ptr_add_ref(mManager); }
    ~KeepAlive() { intrusiveweak_ptr_release(mManager); }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    MessageManager* mManager;
};

bool SameHandler(const MessageManager::MessageHandler& handler, StubMessageReceiver* receiver,
                 const MessageHandlerFunction& function)
{
    return handler.receiver == receiver && handler.function == function;
}
} // namespace

MessageManager::MessageManager() : mId(Engine::Common::CreateUniqueId()) {}

MessageManager::~MessageManager() = default;

int MessageManager::FindEntry(Engine::Common::TypeInfo type, int* insertAt) const
{
    const std::uintptr_t key = type.GetKey();
    int low = 0;
    int high = mTable.GetSize();
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        if (mTable[middle].data.type.GetKey() < key)
        {
            low = middle + 1;
        }
        else
        {
            high = middle;
        }
    }
    if (insertAt != nullptr)
    {
        *insertAt = low;
    }
    return low < mTable.GetSize() && mTable[low].data.type.GetKey() == key ? low : -1;
}

const MessageData* MessageManager::FindPendingData(Engine::Common::TypeInfo type) const
{
    for (const PendingRegistration& pending : mPending)
    {
        if (pending.data.type == type)
        {
            return &pending.data;
        }
    }
    return nullptr;
}

int MessageManager::GetHandlerCount(Engine::Common::TypeInfo type) const
{
    const int entry = FindEntry(type);
    if (entry < 0)
    {
        return 0;
    }
    int count = 0;
    for (const MessageHandler& handler : mTable[entry].handlers)
    {
        count += handler.receiver != nullptr ? 1 : 0;
    }
    return count;
}

void MessageManager::RegisterHandler(const MessageData& data, StubMessageReceiver* receiver,
                                     const MessageHandlerFunction& function)
{
    if (!mAlive || receiver == nullptr || function.IsNull())
    {
        return;
    }
    if (!IsTableInUse())
    {
        RegisterHandlerInternal(data, receiver, function);
        return;
    }
    // The table is being walked (a handler registers another one): apply it later.
    mPending.PushBack(PendingRegistration{data, receiver, function});
}

void MessageManager::RegisterHandlerInternal(const MessageData& data, StubMessageReceiver* receiver,
                                             const MessageHandlerFunction& function)
{
    ++mInsertionCount;
    int insertAt = 0;
    const int entry = FindEntry(data.type, &insertAt);
    if (entry < 0)
    {
        HandlerEntry created;
        created.data = data;
        // Most types have a single handler on a manager (an entity's own manager has one per
        // component that listens): an entry starts with room for one rather than the vector's
        // first growth of sixteen, which across every entity's table came to megabytes.
        if (created.handlers.Reserve(1) && created.handlers.PushBack(MessageHandler{receiver, function}) >= 0)
        {
            // An entity's own table holds the few types its components listen to and is filled
            // once, when they are added: a small table grows a few entries at a time rather than
            // doubling from sixteen.
            const int size = mTable.GetSize();
            if (size == mTable.GetCapacity() && size < kSmallTable)
            {
                mTable.Reserve(size + kTableStep);
            }
            mTable.Insert(insertAt, created);
        }
    }
    else
    {
        CVector<MessageHandler>& handlers = mTable[entry].handlers;
        bool present = false;
        for (const MessageHandler& handler : handlers)
        {
            present = present || SameHandler(handler, receiver, function);
        }
        if (!present)
        {
            handlers.PushBack(MessageHandler{receiver, function});
        }
    }
    --mInsertionCount;
}

void MessageManager::UnregisterHandler(Engine::Common::TypeInfo type, StubMessageReceiver* receiver,
                                       const MessageHandlerFunction& function)
{
    // With no walk running the slot can go at once; during one it is only marked, so the walk's
    // positions stay valid, and the walk compacts it.
    const bool walking = mPassCount != 0;
    ++mPassCount;
    const int entry = FindEntry(type);
    if (entry >= 0)
    {
        CVector<MessageHandler>& handlers = mTable[entry].handlers;
        for (int i = 0; i < handlers.GetSize(); ++i)
        {
            if (SameHandler(handlers[i], receiver, function))
            {
                if (walking)
                {
                    handlers[i].receiver = nullptr;
                }
                else
                {
                    handlers.RemoveAt(i);
                }
                break;
            }
        }
    }
    for (int i = 0; i < mPending.GetSize();)
    {
        if (mPending[i].receiver == receiver && mPending[i].function == function)
        {
            mPending.RemoveAt(i);
        }
        else
        {
            ++i;
        }
    }
    --mPassCount;
}

bool MessageManager::Dispatch(unsigned long senderId, Engine::Common::TypeInfo type, const void* message)
{
    ++mPassCount;
    const int entry = FindEntry(type);
    if (entry < 0)
    {
        --mPassCount;
        return false;
    }
    // Entries are never inserted while the pass counter is raised, and the table is only ever
    // dropped as a whole, so the entry index stays meaningful; sizes are read afresh every step.
    for (int i = 0; entry < mTable.GetSize() && i < mTable[entry].handlers.GetSize();)
    {
        CVector<MessageHandler>& handlers = mTable[entry].handlers;
        const MessageHandler handler = handlers[i];
        if (handler.receiver == nullptr)
        {
            // Only the outermost walk compacts; a nested one would shift the outer walk's place.
            if (mPassCount == 1)
            {
                handlers.RemoveAt(i);
            }
            else
            {
                ++i;
            }
            continue;
        }
        handler.function.invoker(handler.receiver, handler.function.memFun, senderId, message);
        ++i;
    }
    --mPassCount;
    return true;
}

bool MessageManager::DoEmitMessage(unsigned long senderId, Engine::Common::TypeInfo type, const void* message)
{
    const bool result = Dispatch(senderId, type, message);
    // Registrations made by handlers during the outermost delivery take effect once it ends.
    if (!IsTableInUse() && !mPending.IsEmpty())
    {
        ApplyPendingRegistrations();
    }
    return result;
}

void MessageManager::ApplyPendingRegistrations()
{
    if (mPending.IsEmpty())
    {
        return;
    }
    CVector<PendingRegistration> pending(std::move(mPending));
    mPending = CVector<PendingRegistration>();
    for (const PendingRegistration& registration : pending)
    {
        RegisterHandlerInternal(registration.data, registration.receiver, registration.function);
    }
}

bool MessageManager::EmitMessage(unsigned long senderId, Engine::Common::TypeInfo type, const void* message)
{
    if (!mAlive || message == nullptr)
    {
        return false;
    }
    KeepAlive keep(this);
    return DoEmitMessage(senderId, type, message);
}

bool MessageManager::Update()
{
    if (!mAlive)
    {
        return false;
    }
    KeepAlive keep(this);
    return DoUpdate();
}

void MessageManager::BaseImplementerDestroy()
{
    DoDestroy();
    DoClearMessages();
    ++mInsertionCount;
    mTable = CVector<HandlerEntry>();
    mPending = CVector<PendingRegistration>();
    --mInsertionCount;
}

DeferredMessageManager::~DeferredMessageManager() = default;

bool DeferredMessageManager::DoEmitMessage(unsigned long senderId, Engine::Common::TypeInfo type,
                                           const void* message)
{
    ++mLookupCount;
    const int entry = FindEntry(type);
    const MessageData* data = entry >= 0 ? &GetEntryData(entry) : FindPendingData(type);
    --mLookupCount;
    if (data == nullptr)
    {
        return false;
    }
    MessagesContainer& collecting = mBuffers[mCurrent ^ 1];
    ++collecting.mUseCount;
    const bool queued = collecting.Push(senderId, *data, message);
    --collecting.mUseCount;
    return queued;
}

bool DeferredMessageManager::DoUpdate()
{
    MessagesContainer& current = mBuffers[mCurrent];
    if (current.mUseCount != 0)
    {
        // Update called by a handler during this manager's own delivery: the walk under way
        // finishes the buffer, and the messages emitted meanwhile wait for the next Update.
        return false;
    }
    ApplyPendingRegistrations();

    bool delivered = false;
    ++current.mUseCount;
    for (std::size_t offset = 0; offset < current.GetLength() && !current.mDropRequested;)
    {
        const MessagesContainer::RecordHeader* record = current.GetRecord(offset);
        Dispatch(record->senderId, record->type, current.GetPayload(offset));
        delivered = true;
        offset += current.GetRecord(offset)->length;
    }
    --current.mUseCount;
    current.clear();
    mCurrent ^= 1;
    return delivered;
}

void DeferredMessageManager::ClearBuffer(MessagesContainer& buffer)
{
    if (buffer.mUseCount != 0)
    {
        // Being delivered: stop the walk after the current message; its end destroys the records.
        buffer.mDropRequested = true;
        return;
    }
    buffer.clear();
}

void DeferredMessageManager::DoDestroy()
{
    ClearBuffer(mBuffers[0]);
    ClearBuffer(mBuffers[1]);
}

void DeferredMessageManager::DoClearMessages()
{
    ClearBuffer(mBuffers[0]);
    ClearBuffer(mBuffers[1]);
}

bool DeferredMessageManager::DoHasPendingMessages() const
{
    return !mBuffers[0].IsEmpty() || !mBuffers[1].IsEmpty();
}
IMessageManager IMessageManager::Create(bool deferred)
{
    MessageManager* manager =
        deferred ? new (std::nothrow) DeferredMessageManager() : new (std::nothrow) MessageManager();
    return IMessageManager(manager);
}
} // namespace Engine::Framework
