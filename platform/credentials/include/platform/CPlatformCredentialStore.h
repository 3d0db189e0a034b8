#pragma once

#include "core/CString.h"

#include <string>

// The application's secure store of secrets (passwords, session keys) by key, private to this
// application. On Linux it is a file of its own, "credentials.json" in the application's folder
// below the user's data folder ($XDG_DATA_HOME/quarrox/, or the folder given), mode 0600 in a folder of
// mode 0700, replaced atomically on every change. A damaged file is set aside as "credentials.json.damaged" and the
// store starts empty. Neither keys' values nor the file's content are ever logged. Main thread only.
//
// The file: {"version": 1, "entries": {"<key>": "<text>", ...}}.
class CPlatformCredentialStore
{
public:
    // The store in the application's home folder (CPlatformFolders::GetHomeFolder()).
    CPlatformCredentialStore();
    // The store in folder (created when missing; a missing trailing '/' is added).
    explicit CPlatformCredentialStore(const char* folder);

    const std::string& GetFilePath() const { return mFilePath; }

    // The text stored under key; false (out untouched) when there is none.
    bool Get(const char* key, CString& out) const;
    // Stores text under key, replacing an older one; written through before it returns. False
    // when the file could not be written (the old content stays).
    bool Set(const char* key, const char* text);
    // Removes key; true when it is gone afterwards.
    bool Remove(const char* key);

private:
    bool Write(const char* key, const char* text);

    std::string mFilePath;
};
