#pragma once

#include <deque>
#include <utility>

namespace Engine::Common
{
// A pool of T slots that grows and never shrinks, kept as pairs {value, next free position} in a
// double-ended queue so slots never move. The pair at position 0 is the head of the free list: its
// next field holds the position of the first free pair (0: none free). A slot is named by its
// handle, the pair's position minus one.
template <typename T> class PoolFactory
{
public:
    // The head and freeSlots free, zeroed pairs, each linked to the following one.
    explicit PoolFactory(int freeSlots = 0)
    {
        mSlots.emplace_back(T{}, freeSlots > 0 ? 1 : 0);
        for (int i = 1; i <= freeSlots; ++i)
        {
            mSlots.emplace_back(T{}, i < freeSlots ? i + 1 : 0);
        }
    }

    // The handle of a free slot: the first of the free list, or a new zeroed slot when none is free.
    int Get()
    {
        int position = mSlots[0].second;
        if (position != 0)
        {
            mSlots[0].second = mSlots[position].second;
        }
        else
        {
            mSlots.emplace_back(T{}, 0);
            position = static_cast<int>(mSlots.size()) - 1;
        }
        mSlots[position].second = kInUse;
        ++mInUse;
        return position - 1;
    }

    // Gives a slot back: it becomes the first of the free list. A handle that names no slot in use
    // (out of range, or given back already) is ignored, so the free list never loops.
    void Release(int handle)
    {
        const int position = handle + 1;
        if (handle < 0 || position >= static_cast<int>(mSlots.size()) || mSlots[position].second != kInUse)
        {
            return;
        }
        mSlots[position].second = mSlots[0].second;
        mSlots[0].second = position;
        --mInUse;
    }

    // The slot's value; the handle must be one Get gave.
    T& operator[](int handle) { return mSlots[handle + 1].first; }
    const T& operator[](int handle) const { return mSlots[handle + 1].first; }

    bool IsInUse(int handle) const
    {
        const int position = handle + 1;
        return handle >= 0 && position < static_cast<int>(mSlots.size()) && mSlots[position].second == kInUse;
    }

    int GetInUseCount() const { return mInUse; }
    // Slots made so far, in use or free (the head not counted).
    int GetSlotCount() const { return static_cast<int>(mSlots.size()) - 1; }

private:
    // The next field of a slot in use.
    static constexpr int kInUse = -1;

    std::deque<std::pair<T, int>> mSlots;
    int mInUse = 0;
};
} // namespace Engine::Common
