#pragma once

#include "core/CVector.h"

#include <utility>

namespace Sort
{
namespace Internal
{
// Sorts the range first..last (inclusive, both inside the vector). The smaller side of each
// partition is sorted by recursion and the larger one by the loop, so the stack depth stays
// logarithmic even for input that is already sorted.
template <typename T, typename Functor>
void QuickSortRange(CVector<T>& list, Functor& less, int first, int last)
{
    while (first < last)
    {
        int store = first;
        for (int i = first; i < last; ++i)
        {
            if (less(list[i], list[last]))
            {
                if (i != store)
                {
                    std::swap(list[i], list[store]);
                }
                ++store;
            }
        }
        if (store != last)
        {
            std::swap(list[store], list[last]);
        }
        if (store - first < last - store)
        {
            QuickSortRange(list, less, first, store - 1);
            first = store + 1;
        }
        else
        {
            QuickSortRange(list, less, store + 1, last);
            last = store - 1;
        }
    }
}
} // namespace Internal

// In-place quicksort of the elements first to last (inclusive) of a vector. The last element of
// each range is the pivot; an element goes before it when less(element, pivot) is true. A
// negative last means the vector's last index; the range is clipped to the vector. Not stable.
template <typename T, typename Functor>
void QuickSortList(CVector<T>& list, Functor& less, int first, int last)
{
    if (last < 0 || last >= list.GetSize())
    {
        last = list.GetSize() - 1;
    }
    Internal::QuickSortRange(list, less, first < 0 ? 0 : first, last);
}
} // namespace Sort
