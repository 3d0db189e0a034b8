#pragma once

class IFileLocator;

// The lookup every resource reader starts with.
class CFileLocatorUtil
{
public:
    // out (outSize bytes, at least 1) becomes the located path of name, or name itself (cut to fit)
    // when there is no locator or it does not find the name. A null name gives "".
    static void LocateOrName(IFileLocator* locator, const char* name, char* out, unsigned long outSize);
};
