#include "core/CJsonArena.h"

#include "core/ZvStdLib.h"

#include <cstdlib>

namespace Json
{
namespace
{
constexpr size_t kHeaderSize = 16;
} // namespace

void* CJsonArena::AllocateSlow(size_t size)
{
    if (size >= kLargeSize)
    {
        if (size > SIZE_MAX - kHeaderSize)
        {
            return nullptr;
        }
        auto* block = static_cast<SHeader*>(zvMalloc(size + kHeaderSize));
        if (block == nullptr)
        {
            return nullptr;
        }
        block->owner = this;
        block->next = mLarge;
        mLarge = block;
        return reinterpret_cast<char*>(block) + kHeaderSize;
    }
    auto* chunk = static_cast<SHeader*>(std::aligned_alloc(kChunkSize, kChunkSize));
    if (chunk == nullptr)
    {
        return nullptr;
    }
    chunk->owner = this;
    chunk->next = mChunks;
    mChunks = chunk;
    mNext = reinterpret_cast<char*>(chunk) + kHeaderSize;
    mEnd = reinterpret_cast<char*>(chunk) + kChunkSize;
    void* p = mNext;
    mNext += size;
    return p;
}

char* CJsonArena::Copy(const char* text, size_t length)
{
    auto* copy = static_cast<char*>(Allocate(length + 1));
    if (copy != nullptr)
    {
        if (length > 0)
        {
            zvMemCpy(copy, text, length);
        }
        copy[length] = 0;
    }
    return copy;
}

void CJsonArena::Release()
{
    for (SHeader* chunk = mChunks; chunk != nullptr;)
    {
        SHeader* next = chunk->next;
        std::free(chunk);
        chunk = next;
    }
    for (SHeader* block = mLarge; block != nullptr;)
    {
        SHeader* next = block->next;
        zvFree(block);
        block = next;
    }
    mChunks = mLarge = nullptr;
    mNext = mEnd = nullptr;
}
} // namespace Json
