#pragma once

// Bytes in memory that someone else owns: a file read whole, or text built by the caller. The bytes
// carry no terminating zero; readers bound their scans by the size.
struct SMemoryChunk
{
    const unsigned char* mData = nullptr;
    unsigned int mSize = 0;

    SMemoryChunk() = default;
    SMemoryChunk(const void* data, unsigned int size)
        : mData(static_cast<const unsigned char*>(data)), mSize(size)
    {
    }

    bool IsEmpty() const { return mData == nullptr || mSize == 0; }
};
