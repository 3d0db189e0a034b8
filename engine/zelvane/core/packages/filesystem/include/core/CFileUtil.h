#pragma once

class CString;
class IFileLocator;

class CFileUtil
{
public:
    // out = the full path of the resource in the application's bundle when path names one (a
    // relative path under the bundle root), else path itself. A null path gives an empty out.
    static void GetNativePath(const char* path, CString& out);

    // out = the path the locator gives name, or name itself when there is no locator or it does
    // not find the name; cut to outSize - 1 bytes and terminated either way (nothing is written for
    // a null out or an outSize of 0). A null name gives "" without asking the locator. True when
    // the locator found the name.
    static bool LocateOrKeep(IFileLocator* locator, const char* name, char* out, unsigned long outSize);

    // Deletes one file; true when it was deleted.
    static bool RemoveFile(const char* path);

    // Moves the finished file at from over to in one step (both in one folder): a reader of to
    // sees the old file or the new one, never a part. True when it was moved.
    static bool ReplaceFile(const char* from, const char* to);

    // Replaces the file's whole content with size bytes so that a crash or a failure at any
    // point leaves either the old content or the new one, never a mix: the bytes go to a new
    // temporary file in the same folder, are flushed to the disk and the file is renamed over
    // path. On failure the temporary file is removed and the old file is untouched. bytes may be
    // null when size is 0.
    static bool WriteFileAtomically(const char* path, const void* bytes, unsigned int size);
};
