#pragma once

#include "Framework/MessageTypes.h"

#include <cstddef>
#include <cstdint>

namespace Engine::Framework
{
// A queue of messages held by value in one contiguous byte buffer: each record is a header
// followed by its payload, copy-constructed in place, records back to back. A frame's messages cost
// no allocation once the buffer is large enough; it only grows, to twice the length it needs.
class MessagesContainer
{
public:
    struct RecordHeader
    {
        unsigned long senderId;
        Engine::Common::TypeInfo type;
        MessageData::TransferFunction transfer;
        MessageData::DestroyFunction destroy;
        std::uint32_t size;
        std::uint32_t alignment;
        std::uint32_t payloadOffset; // from the start of the record
        std::uint32_t length;        // of the whole record, a multiple of the header's alignment
    };

    // The buffer's start is aligned to this; payloads of stricter alignment are refused.
    static constexpr std::size_t kMaxAlignment = 64;

    MessagesContainer() = default;
    MessagesContainer(const MessagesContainer&) = delete;
    MessagesContainer& operator=(const MessagesContainer&) = delete;
    ~MessagesContainer();

    // Appends a record with a copy of message. False (nothing queued) when the type's description is
    // unusable (no copy function, alignment not a power of two or above kMaxAlignment) or memory
    // ran out.
    bool Push(unsigned long senderId, const MessageData& data, const void* message);

    // Makes room for n bytes of records: when n exceeds the capacity the records move to a new buffer
    // of 2 * n bytes. False only when memory ran out (nothing changed then).
    bool reserve(std::size_t n);

    // Destroys every record; the capacity is kept.
    void clear();

    bool IsEmpty() const { return mLength == 0; }
    std::size_t GetLength() const { return mLength; }
    std::size_t GetCapacity() const { return mCapacity; }

    // Records are reached by their byte offset: the first is at 0, the next at offset + length, and
    // the walk ends at GetLength(). Offsets stay valid when the buffer grows.
    const RecordHeader* GetRecord(std::size_t offset) const
    {
        return reinterpret_cast<const RecordHeader*>(mData + offset);
    }
    const void* GetPayload(std::size_t offset) const
    {
        return mData + offset + GetRecord(offset)->payloadOffset;
    }

    // Raised while the records are being delivered.
    int mUseCount = 0;
    // Set by a request to drop the messages while they are being delivered: the walk stops and the
    // records are destroyed when it ends.
    bool mDropRequested = false;

private:
    static unsigned char* Allocate(std::size_t bytes);
    static void Free(unsigned char* data);
    void DestroyRecords();

    unsigned char* mData = nullptr;
    std::size_t mCapacity = 0;
    std::size_t mLength = 0;
};
} // namespace Engine::Framework
