#include "core/CJsonArena.h"

#include "JsonCellPool.h"

#include "core/ZvStdLib.h"

#include <cstdint>
#include <cstdlib>

namespace Json
{
namespace
{
constexpr size_t kHeaderSize = 16;

// Chunks given back by documents freed on this thread, kept for the next documents: reading one
// file after another then reuses warm memory instead of returning it to the system and faulting
// it in again. At most kCachedChunks are kept; the rest are freed. Under AddressSanitizer nothing
// is kept, so that a use after free or a leak behind a freed document is still reported.
//
// When the cache is full it keeps the chunks at the highest addresses. The allocator hands memory
// freed at the top of its heap back to the system, so a document of a few megabytes would fault
// in hundreds of fresh pages each time it is read; memory freed below a chunk still held stays
// mapped, and the next document's chunks are carved from it.
#ifdef ZV_JSON_POOL_ASAN
constexpr int kCachedChunks = 0;
#else
constexpr int kCachedChunks = 64;
#endif

struct SChunkCache
{
    void* chunks[kCachedChunks > 0 ? kCachedChunks : 1];
    int count = 0;
    int lowest = -1; // index of the chunk at the lowest address when known, for a full cache

    void* Take()
    {
        lowest = -1;
        return chunks[--count];
    }

    void Keep(void* chunk)
    {
        if (count < kCachedChunks)
        {
            chunks[count++] = chunk;
            lowest = -1;
            return;
        }
        if (count == 0)
        {
            std::free(chunk);
            return;
        }
        const auto address = [](const void* p) { return reinterpret_cast<uintptr_t>(p); };
        if (lowest < 0)
        {
            lowest = 0;
            for (int k = 1; k < count; ++k)
            {
                lowest = address(chunks[k]) < address(chunks[lowest]) ? k : lowest;
            }
        }
        if (address(chunk) < address(chunks[lowest]))
        {
            std::free(chunk);
            return;
        }
        std::free(chunks[lowest]);
        chunks[lowest] = chunk;
        lowest = -1;
    }

    ~SChunkCache()
    {
        while (count > 0)
        {
            std::free(chunks[--count]);
        }
    }
};

thread_local SChunkCache sCache;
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
    SChunkCache& cache = sCache;
    SHeader* chunk;
    if (cache.count > 0)
    {
        chunk = static_cast<SHeader*>(cache.Take());
    }
    else
    {
        chunk = static_cast<SHeader*>(std::aligned_alloc(kChunkSize, kChunkSize));
    }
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
    SChunkCache& cache = sCache;
    for (SHeader* chunk = mChunks; chunk != nullptr;)
    {
        SHeader* next = chunk->next;
        cache.Keep(chunk);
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
