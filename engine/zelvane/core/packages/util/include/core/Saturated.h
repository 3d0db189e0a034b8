#pragma once

// Sums, differences and products of integers held at the ends of their type's range instead of
// overflowing: for moments and durations read from files and answers, which may hold any value.

#include <limits>
#include <type_traits>

namespace Saturated
{
template <typename T>
constexpr T Add(T a, T b)
{
    static_assert(std::is_integral_v<T>);
    T result{};
    if (__builtin_add_overflow(a, b, &result))
    {
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    return result;
}

template <typename T>
constexpr T Sub(T a, T b)
{
    static_assert(std::is_integral_v<T>);
    T result{};
    if (__builtin_sub_overflow(a, b, &result))
    {
        return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    return result;
}

template <typename T>
constexpr T Mul(T a, T b)
{
    static_assert(std::is_integral_v<T>);
    T result{};
    if (__builtin_mul_overflow(a, b, &result))
    {
        return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    return result;
}
} // namespace Saturated
