#pragma once

#include "core/CString.h"
#include "core/CStringId.h"
#include "core/CStringIdHashMap.h"

// Named values of four types, each kept in its own name-keyed map. A name lives in the map of the
// type its value was spelled in, so one name may appear in several maps. Callers read integers,
// reals and bools straight from their maps (Find does not insert).
class CHashProperties
{
public:
    // Four empty maps sized for size names; they grow as needed.
    explicit CHashProperties(int size);
    CHashProperties(const CHashProperties&) = delete;
    CHashProperties& operator=(const CHashProperties&) = delete;

    // The text stored under name, or null when the strings map has no such name.
    const char* GetString(const CStringId& name) const;

    CStringIdHashMap<CString> mStrings;
    CStringIdHashMap<float> mReals;
    CStringIdHashMap<int> mIntegers;
    CStringIdHashMap<bool> mBools;
};
