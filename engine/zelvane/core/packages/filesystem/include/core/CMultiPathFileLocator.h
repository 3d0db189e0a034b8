#pragma once

#include "core/CString.h"
#include "core/CVector.h"
#include "core/IFileLocator.h"

// Finds resources under a list of directory prefixes, preferring substitute file endings: for
// every name it tries each favoured ending (in order of addition) before the name itself, and
// for each candidate each search path (in order of addition) whose filter fits the candidate.
// Paths are built in bounded buffers of MAX_PATH bytes: a candidate that does not fit is never
// probed, and a found path that does not fit the caller's buffer is a failure, never truncated.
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

    CMultiPathFileLocator() = default;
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
    CVector<SDirectoryFilter> mSearchPaths;
    CVector<SDirectoryFilter> mFavouredExtensions;
};
