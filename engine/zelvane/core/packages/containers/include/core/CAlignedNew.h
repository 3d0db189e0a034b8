#pragma once

#include <cstddef>
#include <new>

// A base that makes new and delete of the derived class (single objects, plain and nothrow) place
// each object at a multiple of Alignment, such as the start of a cache line. Only heap objects made
// with new are aligned: the class itself keeps its natural alignment, so it stays safe as a member,
// on the stack and in any container.
template <std::size_t Alignment> class CAlignedNew
{
public:
    static void* operator new(std::size_t size) { return ::operator new(size, std::align_val_t(Alignment)); }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept
    {
        return ::operator new(size, std::align_val_t(Alignment), std::nothrow);
    }
    static void operator delete(void* p) noexcept { ::operator delete(p, std::align_val_t(Alignment)); }
    static void operator delete(void* p, const std::nothrow_t&) noexcept
    {
        ::operator delete(p, std::align_val_t(Alignment));
    }
};
