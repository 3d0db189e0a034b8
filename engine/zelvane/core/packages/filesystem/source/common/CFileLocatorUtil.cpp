/*
 * Asks the locator for a path and falls back to the name itself, leaving out terminated either
 * way.
 */
#include "core/CFileLocatorUtil.h"

#include "core/IFileLocator.h"
#include "core/ZvStdLib.h"

void CFileLocatorUtil::LocateOrName(IFileLocator* locator, const char* name, char* out, unsigned long outSize)
{
    if (out == nullptr || outSize == 0)
    {
        return;
    }
    if (name == nullptr)
    {
        out[0] = 0;
        return;
    }
    if (locator != nullptr && locator->Locate(name, out, outSize))
    {
        out[outSize - 1] = 0;
        return;
    }
    // With an outSize of 4, the name "abcdef" becomes "abc".
    zvStrnCpy(out, name, outSize - 1);
    out[outSize - 1] = 0;
}
