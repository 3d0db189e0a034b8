#pragma once

#include "core/ZvStdLib.h"

#include <cstdint>

namespace Engine::Common
{
// A member-function pointer of any class, kept as its two-word representation so that pointers of
// different classes can be stored and compared alike. The words are only ever turned back into a
// member-function pointer of the very type they came from (see Get).
struct MemFun2
{
    std::uintptr_t words[2] = {0, 0};

    template <typename F> static MemFun2 From(F function)
    {
        static_assert(sizeof(F) <= sizeof(words), "a member-function pointer must fit in two words");
        MemFun2 result;
        zvMemCpy(result.words, &function, sizeof(F));
        return result;
    }

    template <typename F> F Get() const
    {
        static_assert(sizeof(F) <= sizeof(words), "a member-function pointer must fit in two words");
        F function;
        zvMemCpy(&function, words, sizeof(F));
        return function;
    }

    bool IsNull() const { return words[0] == 0 && words[1] == 0; }
    bool operator==(const MemFun2& other) const
    {
        return words[0] == other.words[0] && words[1] == other.words[1];
    }
};
} // namespace Engine::Common
