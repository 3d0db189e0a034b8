#pragma once

#include "core/CString.h"
#include "core/IFileSystem.h"

// The application's folders as the host platform reports them. Each path is asked for once and
// kept; the texts stay valid as long as the object.
class CFileSystemIos : public IFileSystem
{
public:
    const char* GetHomeDirectory() override;
    // Creates the non-synced folder with its parents when missing and marks it as excluded from
    // backup; when it can be neither found nor created, answers the home folder and tries again
    // on the next call.
    const char* GetNonSyncedHomeDirectory() override;
    const char* GetCacheDirectory() override;

private:
    CString mHomeDirectory;
    CString mNonSyncedHomeDirectory;
    CString mCacheDirectory;
};
