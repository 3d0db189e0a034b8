#pragma once

#include <cstddef>
#include <cstdint>

namespace Json
{
// The storage of one parsed document: its nodes, members, member and element arrays and string
// bytes are carved from large chunks and all given back at once when the arena is destroyed, with
// no walk over the tree. Chunks are aligned to their size, so the arena of any node carved from it
// is found from the node's address (Of), which lets a node added later to a parsed tree join the
// same storage. Large blocks (long strings, long arrays) get a block of their own.
class CJsonArena
{
public:
    static constexpr size_t kChunkSize = 32 * 1024; // also the chunks' alignment
    static constexpr size_t kLargeSize = kChunkSize / 8;

    CJsonArena() = default;
    ~CJsonArena() { Release(); }

    CJsonArena(const CJsonArena&) = delete;
    CJsonArena& operator=(const CJsonArena&) = delete;

    // size bytes aligned to 8; null when memory ran out. Blocks below kLargeSize always lie inside
    // a chunk.
    void* Allocate(size_t size)
    {
        size = (size + 7) & ~static_cast<size_t>(7);
        if (size <= static_cast<size_t>(mEnd - mNext))
        {
            void* p = mNext;
            mNext += size;
            return p;
        }
        return AllocateSlow(size);
    }

    // A zero-terminated copy of length bytes; null when memory ran out.
    char* Copy(const char* text, size_t length);

    // The arena of a block below kLargeSize that it gave out.
    static CJsonArena* Of(const void* block)
    {
        auto address = reinterpret_cast<uintptr_t>(block) & ~static_cast<uintptr_t>(kChunkSize - 1);
        return reinterpret_cast<const SHeader*>(address)->owner;
    }

    // Frees every block; the arena can be used again.
    void Release();

private:
    struct SHeader
    {
        CJsonArena* owner;
        SHeader* next;
    };

    void* AllocateSlow(size_t size);

    char* mNext = nullptr;
    char* mEnd = nullptr;
    SHeader* mChunks = nullptr;
    SHeader* mLarge = nullptr;
};
} // namespace Json
