#pragma once

#include <new>
#include <type_traits>
#include <utility>

namespace Engine::Common
{
// Copies and destroys values of a message type through untyped pointers, so queues can hold
// messages of any type by value (strings, vectors and shared members included).
template <typename M> struct DataManipulation
{
    static_assert(std::is_copy_constructible_v<M>, "a message must be copyable");

    // Constructs an M at destination from source: a copy, or a move (source keeps a valid, emptied
    // value) when move is true. Nothing when either pointer is null.
    static void TransferData(void* destination, const void* source, bool move)
    {
        if (destination == nullptr || source == nullptr)
        {
            return;
        }
        if (move)
        {
            ::new (destination) M(std::move(*static_cast<M*>(const_cast<void*>(source))));
        }
        else
        {
            ::new (destination) M(*static_cast<const M*>(source));
        }
    }

    // Runs M's destructor (nothing for null).
    static void DestroyData(void* data)
    {
        if (data != nullptr)
        {
            static_cast<M*>(data)->~M();
        }
    }
};
} // namespace Engine::Common
