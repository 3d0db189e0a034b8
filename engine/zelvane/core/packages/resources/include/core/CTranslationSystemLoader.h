#pragma once

class CLocalizationSystem;
class IFileLocator;

// Loads the translations that a list file names: "Translations" with the file stems of
// "TranslationFiles" and the locales and file suffixes of "Translations"; a locale reads
// "<stem><suffix>.csv" for each stem in order.
class CTranslationSystemLoader
{
public:
    // Loads the locale's files into the system (adding to what it holds) and makes it the current
    // locale; an unlisted (or null) locale sets the code "" and reads the stems without a suffix.
    // False when the list file has no root element.
    static bool Load(CLocalizationSystem& system, const char* listFile, const char* locale, IFileLocator* locator);
    // The same for the locale listed after the system's current one, wrapping to the first (also
    // when the current one is not listed).
    static bool LoadNextTranslation(CLocalizationSystem& system, const char* listFile, IFileLocator* locator);
};
