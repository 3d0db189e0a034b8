#pragma once

#include "core/CString.h"

class IFileSystem;

// A folder in the cache directory where font files are copied before they are opened.
class CFileCache
{
public:
    // Creates the folder "zv_fonts/" in the file system's cache directory.
    explicit CFileCache(IFileSystem* fileSystem);

    // Copies the file to the cache under the MD5 digest of its path (every time) and writes the
    // copy's path into result; on failure result gets the source path and the answer is false.
    bool CopyFileToCache(const char* path, char* result, int resultSize);

    const char* GetFolder() const { return mFolder.GetText() != nullptr ? mFolder.GetText() : ""; }

private:
    CString mFolder;
};
