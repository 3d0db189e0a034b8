/*
 * Stores messages of different types back to back in one aligned block of bytes. Each record is a
 * header followed by its payload, and the header carries the transfer and destroy functions, so
 * records can be moved and destroyed without knowing their type. A walk starts at offset 0 and
 * adds each record's length until it reaches mLength. Push appends and may move the whole block
 * through reserve, so record pointers do not survive it, while offsets do.
 */
#include "Framework/Implementation/MessagesContainer.h"

#include <new>

namespace Engine::Framework
{
namespace
{
constexpr std::size_t kRecordAlignment = alignof(MessagesContainer::RecordHeader);

// Rounds up to a multiple of alignment, which must be a power of two for the mask to work: 13 with
// alignment 8 gives 20 & ~7 = 16.
constexpr std::size_t AlignUp(std::size_t value, std::size_t alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

constexpr bool IsPowerOfTwo(std::size_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

// Where the payload of a record starting at recordOffset begins, relative to the record. The buffer
// start is aligned to kMaxAlignment, so the offset depends only on the record's place and stays the
// same when the records move to a bigger buffer.
std::size_t PayloadOffset(std::size_t recordOffset, std::size_t alignment)
{
    return AlignUp(recordOffset + sizeof(MessagesContainer::RecordHeader), alignment) - recordOffset;
}
} // namespace

static_assert(kRecordAlignment <= MessagesContainer::kMaxAlignment);

MessagesContainer::~MessagesContainer()
{
    DestroyRecords();
    Free(mData);
}

unsigned char* MessagesContainer::Allocate(std::size_t bytes)
{
    return static_cast<unsigned char*>(::operator new(bytes, std::align_val_t(kMaxAlignment), std::nothrow));
}

void MessagesContainer::Free(unsigned char* data)
{
    if (data != nullptr)
    {
        ::operator delete(data, std::align_val_t(kMaxAlignment));
    }
}

bool MessagesContainer::Push(unsigned long senderId, const MessageData& data, const void* message)
{
    if (data.transfer == nullptr || message == nullptr || !IsPowerOfTwo(data.alignment) ||
        data.alignment > kMaxAlignment)
    {
        return false;
    }
    const std::size_t payloadOffset = PayloadOffset(mLength, data.alignment);
    // Rounding the whole record up keeps the next header aligned.
    const std::size_t length = AlignUp(payloadOffset + data.size, kRecordAlignment);
    // The header stores the length in 32 bits, so a longer record is refused. A refusal leaves the
    // records already held untouched.
    if (length > 0xFFFFFFFFu || !reserve(mLength + length))
    {
        return false;
    }
    unsigned char* record = mData + mLength;
    ::new (record) RecordHeader{senderId,
                                data.type,
                                data.transfer,
                                data.destroy,
                                data.size,
                                data.alignment,
                                static_cast<std::uint32_t>(payloadOffset),
                                static_cast<std::uint32_t>(length)};
    data.transfer(record + payloadOffset, message, false);
    // Raised last, so a walk bounded by mLength does not meet a half-built record.
    mLength += length;
    return true;
}

bool MessagesContainer::reserve(std::size_t n)
{
    if (n <= mCapacity)
    {
        return true;
    }
    if (n > static_cast<std::size_t>(-1) / 2)
    {
        return false;
    }
    // Doubling spares later pushes a move: 96 bytes in use plus a record of 64 asks for 160 and
    // allocates 320. The check above keeps 2 * n from overflowing.
    unsigned char* data = Allocate(2 * n);
    if (data == nullptr)
    {
        return false;
    }
    // Every record keeps its offset; its payload is moved across and the old one destroyed.
    for (std::size_t offset = 0; offset < mLength;)
    {
        const RecordHeader* from = GetRecord(offset);
        ::new (data + offset) RecordHeader(*from);
        void* oldPayload = mData + offset + from->payloadOffset;
        from->transfer(data + offset + from->payloadOffset, oldPayload, true);
        if (from->destroy != nullptr)
        {
            from->destroy(oldPayload);
        }
        // The old header is still readable here, because the old block is freed after the loop.
        offset += from->length;
    }
    Free(mData);
    mData = data;
    mCapacity = 2 * n;
    return true;
}

void MessagesContainer::DestroyRecords()
{
    for (std::size_t offset = 0; offset < mLength;)
    {
        const RecordHeader* record = GetRecord(offset);
        if (record->destroy != nullptr)
        {
            record->destroy(mData + offset + record->payloadOffset);
        }
        offset += record->length;
    }
    mLength = 0;
}

// Keeps the block and its capacity, so the next messages can reuse the memory.
void MessagesContainer::clear()
{
    DestroyRecords();
    mDropRequested = false;
}
} // namespace Engine::Framework
