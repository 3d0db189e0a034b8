#pragma once

#include "core/CString.h"

// One remembered value of a store ("storestate.dat": the Google Play purchase in flight). Binary,
// 32-bit little-endian: the set flag (1 set, anything else not set), the value's length N (0 for a
// null value), then N bytes of the value.
class CSavedStoreState
{
public:
    explicit CSavedStoreState(const char* path);

    // Reads the file; a missing or short file leaves the state as it is.
    void Load();
    // Rewrites the file atomically; false (logged) when it cannot be written.
    bool Save();
    void Set(bool isSet, const char* value);
    void Clear() { Set(false, nullptr); }

    CString mPath;
    bool mIsSet = false;
    CString mValue;
};
