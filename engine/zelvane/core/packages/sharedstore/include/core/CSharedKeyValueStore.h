#pragma once

#include "core/CString.h"

#include <string>

// A small store of UTF-8 texts by key, shared by every application that opens it under the same
// service name. It lives in the user's data folder (not the game's own folder, so it survives the
// game's removal) as "<service name>/shared-values.json", a file only the user may read (mode
// 0600, folder 0700), replaced atomically on every write. Every read looks at the file as it is
// now, so a value another application wrote is seen at once; writes from several applications are
// serialised by a lock file beside it. Values are never logged.
//
// The file: {"version": 1, "values": {"<key>": "<text>", ...}}.
class CSharedKeyValueStore
{
public:
    // A service name is one folder name: not empty, no "/", not starting with ".". Any other name
    // gives a store that is not open.
    explicit CSharedKeyValueStore(const char* serviceName);

    bool IsOpen() const { return mOpen; }
    const std::string& GetFilePath() const { return mFilePath; }

    // The text stored under key; false (out left null) when there is none, the file cannot be
    // read or the store is not open.
    bool Get(const char* key, CString& out) const;
    // Stores value under key (null value: removes the key), written through to the disk before
    // it returns. False when it could not be written.
    bool Set(const char* key, const char* value);

private:
    std::string mFolder;
    std::string mFilePath;
    std::string mLockPath;
    bool mOpen = false;
};
