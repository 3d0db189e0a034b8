#pragma once

#include "core/CHashMap.h"
#include "core/CStringId.h"

// The hash map of every name-keyed table: keyed by CStringId, whose id is already a hash, so the
// bucket of a key is the id itself modulo the bucket count and no hashing is done at lookup.
template <typename V> class CStringIdHashMap : public CHashMap<CStringId, V>
{
public:
    explicit CStringIdHashMap(int size = 16, bool grow = true)
        : CHashMap<CStringId, V>(&HashFunction, size, grow)
    {
    }

    // Returns the id itself. The map recognises it and computes it inline.
    static constexpr unsigned long (&HashFunction)(CStringId) = HashMapHash::StringId;
};
