#pragma once

// Two values kept together, such as a key and its value.
template <typename A, typename B> struct CPair
{
    A mFirst{};
    B mSecond{};
};
