/*
 * Answers a lookup from the map when the name's id is known, and otherwise asks the inner locator
 * and stores the path it returns on success. The id is computed once and serves both the search
 * and the insert.
 */
#include "core/CCachedFileLocator.h"

#include "FilePathText.h"

namespace
{
// Room for the answers of a typical game's resources before the map first grows.
constexpr int INITIAL_CACHE_SIZE = 500;
} // namespace

CCachedFileLocator::CCachedFileLocator(IFileLocator* inner) : mCache(INITIAL_CACHE_SIZE, true), mInner(inner)
{
}

bool CCachedFileLocator::Locate(const char* name, char* out, unsigned long outSize)
{
    if (out == nullptr || outSize == 0)
    {
        return false;
    }
    const CStringId id(name);
    // A null name bypasses the cache both here and when storing, so its answer comes from the
    // inner locator each time.
    if (name != nullptr)
    {
        if (const CString* cached = mCache.Find(id))
        {
            const char* path = cached->GetText();
            if (FilePathText::Join(out, outSize, path, static_cast<unsigned long>(cached->GetSize()), "", 0))
            {
                return true;
            }
            FilePathText::WriteFallback(name, out, outSize);
            return false;
        }
    }
    if (mInner == nullptr)
    {
        FilePathText::WriteFallback(name, out, outSize);
        return false;
    }
    if (!mInner->Locate(name, out, outSize))
    {
        return false;
    }
    if (name != nullptr)
    {
        mCache[id] = out;
    }
    return true;
}
