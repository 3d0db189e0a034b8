#pragma once

#include "core/ZvStdLib.h"

#include <cstdint>
#include <new>

// Objects of type T in a chain of blocks of N slots each. The first block is part of the pool; a
// new block is allocated only when every slot of the chain is taken. A free slot's first word
// holds the index of the next free slot of its block (-1 ends the list), and each block's free
// list is kept in ascending order, so a block always hands out its lowest free slot.
template <typename T, int N> class CDynamicObjectPool
{
    static_assert(N > 0, "a pool block needs at least one slot");
    static_assert(sizeof(T) >= sizeof(int), "a free slot must hold the index of the next one");

public:
    CDynamicObjectPool() { mFirst.Init(); }

    // Destroys the objects still allocated and frees the extra blocks.
    ~CDynamicObjectPool()
    {
        SBlock* block = &mFirst;
        while (block != nullptr)
        {
            SBlock* next = block->next;
            block->DestroyAll();
            if (block != &mFirst)
            {
                delete block;
            }
            block = next;
        }
    }

    CDynamicObjectPool(const CDynamicObjectPool&) = delete;
    CDynamicObjectPool& operator=(const CDynamicObjectPool&) = delete;

    // A new object in the lowest free slot of the first block that has one: the slot's bytes are
    // zeroed, then the object is value-constructed. Null when a needed block cannot be allocated.
    T* Allocate()
    {
        SBlock* last = nullptr;
        for (SBlock* block = &mFirst; block != nullptr; block = block->next)
        {
            if (block->firstFree >= 0)
            {
                return block->Take();
            }
            last = block;
        }
        SBlock* block = new (std::nothrow) SBlock;
        if (block == nullptr)
        {
            return nullptr;
        }
        block->Init();
        last->next = block;
        return block->Take();
    }

    // Destroys the object and returns its slot to its block. False, and nothing happens, for a
    // pointer that is not an allocated object of this pool (null, foreign or already freed).
    bool Free(T* object)
    {
        for (SBlock* block = &mFirst; block != nullptr; block = block->next)
        {
            const int index = block->IndexOf(object);
            if (index >= 0)
            {
                return block->Release(index);
            }
        }
        return false;
    }

    int GetNumBlocks() const
    {
        int count = 0;
        for (const SBlock* block = &mFirst; block != nullptr; block = block->next)
        {
            ++count;
        }
        return count;
    }

    // The first free slot of the given block (0 = the pool's own), -1 when it is full or absent.
    int GetFirstFree(int blockIndex) const
    {
        const SBlock* block = &mFirst;
        for (int i = 0; i < blockIndex && block != nullptr; ++i)
        {
            block = block->next;
        }
        return block != nullptr ? block->firstFree : -1;
    }

private:
    struct SBlock
    {
        alignas(T) unsigned char storage[N * sizeof(T)];
        SBlock* next;
        int firstFree;
        unsigned char used[(N + 7) / 8];

        void Init()
        {
            next = nullptr;
            firstFree = 0;
            zvMemSet(used, 0, sizeof(used));
            for (int i = 0; i < N; ++i)
            {
                SetNextFree(i, i + 1 < N ? i + 1 : -1);
            }
        }

        unsigned char* Slot(int index) { return storage + static_cast<unsigned long>(index) * sizeof(T); }
        bool IsUsed(int index) const { return (used[index >> 3] & (1u << (index & 7))) != 0; }
        void SetUsed(int index, bool on)
        {
            const unsigned char bit = static_cast<unsigned char>(1u << (index & 7));
            used[index >> 3] =
                static_cast<unsigned char>(on ? (used[index >> 3] | bit) : (used[index >> 3] & ~bit));
        }
        int GetNextFree(int index)
        {
            int next;
            zvMemCpy(&next, Slot(index), sizeof(int));
            return next;
        }
        void SetNextFree(int index, int next) { zvMemCpy(Slot(index), &next, sizeof(int)); }

        T* Take()
        {
            const int index = firstFree;
            firstFree = GetNextFree(index);
            SetUsed(index, true);
            zvMemSet(Slot(index), 0, sizeof(T));
            return new (Slot(index)) T();
        }

        // The slot index of an object inside this block, -1 when it is not one of its slots.
        int IndexOf(const T* object) const
        {
            const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(object);
            const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(storage);
            if (object == nullptr || address < begin || address >= begin + sizeof(storage) ||
                (address - begin) % sizeof(T) != 0)
            {
                return -1;
            }
            return static_cast<int>((address - begin) / sizeof(T));
        }

        bool Release(int index)
        {
            if (!IsUsed(index))
            {
                return false;
            }
            std::launder(reinterpret_cast<T*>(Slot(index)))->~T();
            SetUsed(index, false);
            // Keep the free list ascending.
            if (firstFree < 0 || index < firstFree)
            {
                SetNextFree(index, firstFree);
                firstFree = index;
                return true;
            }
            int previous = firstFree;
            for (int next = GetNextFree(previous); next >= 0 && next < index; next = GetNextFree(previous))
            {
                previous = next;
            }
            SetNextFree(index, GetNextFree(previous));
            SetNextFree(previous, index);
            return true;
        }

        void DestroyAll()
        {
            for (int i = 0; i < N; ++i)
            {
                if (IsUsed(i))
                {
                    std::launder(reinterpret_cast<T*>(Slot(i)))->~T();
                    SetUsed(i, false);
                }
            }
        }
    };

    SBlock mFirst;
};
