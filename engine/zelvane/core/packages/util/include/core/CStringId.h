#pragma once

#include "core/CFnv.h"

#include <compare>
#include <concepts>

// The 32-bit id of a name: the FNV-1a hash of the name's bytes followed by its terminating zero.
// Name-keyed tables are keyed by it; ids are compared as plain integers and the text is not kept.
// A zero id means no name.
class CStringId
{
public:
    constexpr CStringId() = default;

    // From an id value (already hashed).
    template <std::integral T> constexpr explicit CStringId(T id) : mId(static_cast<unsigned int>(id)) {}

    // From a name: the id of its text (0 for null).
    constexpr explicit CStringId(const char* name) : mId(CalculateFNV(name)) {}

    // From a slice of a larger text, as if it were a NUL-terminated copy.
    constexpr CStringId(const char* data, unsigned int length) : mId(CalculateFNV(data, length)) {}

    constexpr unsigned int GetId() const { return mId; }
    constexpr bool IsEmpty() const { return mId == 0; }

    constexpr bool operator==(const CStringId&) const = default;
    constexpr auto operator<=>(const CStringId&) const = default;

    // 0 for null; otherwise the hash of the name's bytes and its terminating zero byte.
    static constexpr unsigned int CalculateFNV(const char* name)
    {
        if (name == nullptr)
        {
            return 0;
        }
        unsigned int hash = CFnv::OffsetBasis;
        for (;; ++name)
        {
            hash = CFnv::HashByte(hash, *name);
            if (*name == 0)
            {
                return hash;
            }
        }
    }

    // 0 for null; otherwise the hash of length bytes followed by one zero byte, which equals the
    // one-argument form applied to a NUL-terminated copy of the bytes.
    static constexpr unsigned int CalculateFNV(const char* data, unsigned int length)
    {
        if (data == nullptr)
        {
            return 0;
        }
        return CFnv::HashByte(CFnv::CalculateFNV(data, length), 0);
    }

private:
    unsigned int mId = 0;
};
