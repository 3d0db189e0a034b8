#pragma once

class CFonts;
class IFileLocator;

// Reads a fonts file ("Fonts" with "BitmapFont", "UnicodeFont" and "SystemFont" elements, each
// optionally limited by "onlyForLocales" or "notForLocales") into the registry.
class CFontsLoader
{
public:
    // False for a missing file or another root than "Fonts" (nothing added), and when an unknown
    // element was met (the others are still added). A null or empty locale counts as "en".
    static bool Load(CFonts& fonts, const char* file, const char* locale, IFileLocator* locator);
};

// True when locale is one whole item of the comma-separated list, compared byte for byte.
bool IsLocaleInList(const char* locale, const char* list);
