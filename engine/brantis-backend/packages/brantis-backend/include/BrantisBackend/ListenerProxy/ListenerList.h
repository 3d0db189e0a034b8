#pragma once

#include "core/CVector.h"

namespace BrantisBackend::ListenerProxy
{
// A list of listeners (not owned) in joining order, without duplicates. A dispatch calls every
// listener once, from the first to the last, and reads the list anew before each call: a listener
// that joins during the dispatch is called in it, and one that leaves (itself or another that has
// not been called yet) neither makes the next one miss the dispatch nor is called afterwards.
template <typename L> class CListenerList
{
public:
    // Appends the listener unless it is present already (or null).
    void Add(L* listener)
    {
        if (listener != nullptr && IndexOf(listener) < 0)
        {
            mListeners.PushBack(listener);
        }
    }

    // Removes the first entry equal to listener, keeping the order of the rest.
    void Remove(L* listener)
    {
        const int index = IndexOf(listener);
        if (index >= 0)
        {
            mListeners.RemoveAt(index);
        }
    }

    template <typename F> void Dispatch(F&& call)
    {
        // The listeners called so far; a listener list is short, so a linear search is enough.
        CVector<L*> called;
        for (;;)
        {
            L* next = nullptr;
            for (int i = 0; i < mListeners.GetSize(); ++i)
            {
                if (!Contains(called, mListeners[i]))
                {
                    next = mListeners[i];
                    break;
                }
            }
            if (next == nullptr)
            {
                return;
            }
            called.PushBack(next);
            call(*next);
        }
    }

    int GetSize() const { return mListeners.GetSize(); }
    L* operator[](int index) const { return mListeners[index]; }

private:
    static bool Contains(const CVector<L*>& list, L* listener)
    {
        for (int i = 0; i < list.GetSize(); ++i)
        {
            if (list[i] == listener)
            {
                return true;
            }
        }
        return false;
    }
    int IndexOf(L* listener) const
    {
        for (int i = 0; i < mListeners.GetSize(); ++i)
        {
            if (mListeners[i] == listener)
            {
                return i;
            }
        }
        return -1;
    }

    CVector<L*> mListeners;
};
} // namespace BrantisBackend::ListenerProxy
