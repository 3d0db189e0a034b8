#pragma once

#include "core/ZvStdLib.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define ZV_JSON_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_JSON_POOL_ASAN 1
#endif
#endif

#ifdef ZV_JSON_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define ZV_JSON_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ZV_JSON_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ZV_JSON_POOL_POISON(p, n) ((void)(p), (void)(n))
#define ZV_JSON_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Json
{
namespace PoolInternal
{
// Cells of one fixed size carved from large slabs. Each thread keeps its own stack of free cells
// and its own slab being carved, so taking and giving back a cell is a few instructions without
// a lock; a cell freed on another thread than the one that made it simply joins that thread's
// stack. Slabs are never given back to the system: freed cells are reused by later nodes, so the
// pool holds as much memory as the most nodes alive at once needed.
//
// Every slab stays on a shared list, so it remains reachable (leak checkers see only the cells
// really lost). When a thread ends, its free cells and the rest of its slab go to a shared
// reserve, from which any thread takes cells before it makes a new slab.
//
// Under AddressSanitizer free cells are poisoned, so use after delete is still caught.
template <size_t CellSize> class CCellPool
{
public:
    static_assert(CellSize >= sizeof(void*) && CellSize % alignof(std::max_align_t) == 0);

    static void* Take()
    {
        SLocal& local = sLocal;
        SCell* cell = local.free;
        if (cell != nullptr)
        {
            ZV_JSON_POOL_UNPOISON(cell, CellSize);
            SCell* next = cell->next;
            local.free = next;
#ifndef ZV_JSON_POOL_ASAN
            __builtin_prefetch(next, 1); // the next cell taken: usually soon
#endif
            return cell;
        }
        if (local.bump != local.bumpEnd)
        {
            void* p = local.bump;
            local.bump += CellSize;
            ZV_JSON_POOL_UNPOISON(p, CellSize);
            return p;
        }
        return Refill(local);
    }

    // The cell freed last is taken first: it is the likeliest to be in the cache still.
    static void Give(void* p)
    {
        if (p == nullptr)
        {
            return;
        }
        SLocal& local = sLocal;
        auto* cell = static_cast<SCell*>(p);
        cell->next = local.free;
        if (local.free == nullptr)
        {
            local.last = cell;
        }
        local.free = cell;
        ZV_JSON_POOL_POISON(cell, CellSize);
    }

private:
    static constexpr size_t kSlabSize = 64 * 1024;
    static constexpr size_t kHeaderSize = alignof(std::max_align_t) > sizeof(void*) ? alignof(std::max_align_t)
                                                                                      : sizeof(void*);

    struct SCell
    {
        SCell* next;
    };

    struct SLocal
    {
        SCell* free; // the stack of free cells
        SCell* last; // its bottom cell, so that it can be handed on whole
        unsigned char* bump;
        unsigned char* bumpEnd;
    };

    struct SShared
    {
        std::mutex lock;
        void* slabs = nullptr; // every slab, linked through its first word
        SCell* reserve = nullptr; // free cells of ended threads
        SCell* reserveLast = nullptr;
    };

    // Registered the first time a thread makes or takes cells in bulk; hands the thread's cells to
    // the reserve when the thread ends.
    struct SExit
    {
        bool armed = false;
        ~SExit()
        {
            SLocal& local = sLocal;
            // The rest of the slab being carved becomes free cells too.
            while (local.bump != local.bumpEnd)
            {
                void* cell = local.bump;
                local.bump += CellSize;
                ZV_JSON_POOL_UNPOISON(cell, CellSize);
                Give(cell);
            }
            SCell* first = local.free;
            SCell* last = local.last;
            local.free = nullptr;
            local.last = nullptr;
            local.bump = local.bumpEnd = nullptr;
            if (first == nullptr)
            {
                return;
            }
            SShared& shared = Shared();
            std::lock_guard<std::mutex> guard(shared.lock);
            ZV_JSON_POOL_UNPOISON(last, sizeof(SCell));
            last->next = shared.reserve;
            ZV_JSON_POOL_POISON(last, CellSize);
            if (shared.reserve == nullptr)
            {
                shared.reserveLast = last;
            }
            shared.reserve = first;
        }
    };

    static SShared& Shared()
    {
        static SShared shared; // never destroyed before the threads that use it
        return shared;
    }

    [[gnu::noinline]] static void* Refill(SLocal& local)
    {
        thread_local SExit exitHook;
        exitHook.armed = true;
        SShared& shared = Shared();
        {
            std::lock_guard<std::mutex> guard(shared.lock);
            if (shared.reserve != nullptr)
            {
                local.free = shared.reserve;
                local.last = shared.reserveLast;
                shared.reserve = nullptr;
                shared.reserveLast = nullptr;
            }
            else
            {
                auto* slab = static_cast<unsigned char*>(zvMalloc(kSlabSize));
                if (slab == nullptr)
                {
                    return nullptr;
                }
                *reinterpret_cast<void**>(slab) = shared.slabs;
                shared.slabs = slab;
                local.bump = slab + kHeaderSize;
                local.bumpEnd = slab + kHeaderSize + (kSlabSize - kHeaderSize) / CellSize * CellSize;
                ZV_JSON_POOL_POISON(local.bump, static_cast<size_t>(local.bumpEnd - local.bump));
            }
        }
        return Take();
    }

    static thread_local SLocal sLocal;
};

template <size_t CellSize> thread_local typename CCellPool<CellSize>::SLocal CCellPool<CellSize>::sLocal = {};
} // namespace PoolInternal
} // namespace Json
