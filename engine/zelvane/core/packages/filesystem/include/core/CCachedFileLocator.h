#pragma once

#include "core/CString.h"
#include "core/CStringIdHashMap.h"
#include "core/IFileLocator.h"

// Remembers the answers of another locator by the name's id. Only successful lookups are kept,
// so a name that was not found is asked again next time (it may have appeared since).
class CCachedFileLocator : public IFileLocator
{
public:
    // inner is not owned and must outlive the cache; it is not used during construction.
    explicit CCachedFileLocator(IFileLocator* inner);
    ~CCachedFileLocator() override = default;

    CCachedFileLocator(const CCachedFileLocator&) = delete;
    CCachedFileLocator& operator=(const CCachedFileLocator&) = delete;

    // A cached path that does not fit out is a failure (out = name when that fits, else empty),
    // never a truncated path.
    bool Locate(const char* name, char* out, unsigned long outSize) override;

private:
    CStringIdHashMap<CString> mCache;
    IFileLocator* mInner;
};
