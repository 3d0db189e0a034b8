#pragma once

#include "core/CString.h"
#include "core/CVector.h"
#include "core/IFileLocator.h"

#include <memory>

class CFolderListings;

// Finds resources under a list of directory prefixes, preferring substitute file endings: for
// every name it tries each favoured ending (in order of addition) before the name itself, and
// for each candidate each search path (in order of addition) whose filter fits the candidate.
// Paths are built in bounded buffers of MAX_PATH bytes: a candidate that does not fit is never
// probed, and a found path that does not fit the caller's buffer is a failure, never truncated.
// Candidates are answered from listings of their folders where those can be trusted (see
// CFolderListings), so that most missing candidates cost no file system call and a found file is
// not opened just to learn that it is there.
class CMultiPathFileLocator : public IFileLocator
{
public:
    static constexpr int MAX_PATH = 1024;

    // A pair of owned heap strings: {filter, directory} for search paths, {extension,
    // replacement} for favoured endings. The locator frees them.
    struct SDirectoryFilter
    {
        CString* first = nullptr;
        CString* second = nullptr;
    };

    CMultiPathFileLocator();
    ~CMultiPathFileLocator() override;

    CMultiPathFileLocator(const CMultiPathFileLocator&) = delete;
    CMultiPathFileLocator& operator=(const CMultiPathFileLocator&) = delete;

    // Appends a search path: directory is a prefix put before names (null counts as ""); with a
    // filter the path is only tried for names that end with it and are longer than it.
    void AddPath(const char* directory, const char* filter = nullptr);

    // Appends a substitution: a name ending in extension (and longer than it) is first looked
    // for with that ending replaced by replacement.
    void AddFavouredFileExtension(const char* extension, const char* replacement);

    // The directory prefix under which name exists, or null.
    const char* LocateInDirectories(const char* name) const;

    // out = directory + the first candidate found, true; otherwise out = name unchanged, false
    // (empty when name is null or does not fit out).
    bool Locate(const char* name, char* out, unsigned long outSize) override;

private:
    const char* FindDirectory(const char* name) const;
    bool Exists(const char* path, unsigned long length) const;

    CVector<SDirectoryFilter> mSearchPaths;
    CVector<SDirectoryFilter> mFavouredExtensions;
    // Kept across lookups, which are const to callers.
    std::unique_ptr<CFolderListings> mListings;
};
