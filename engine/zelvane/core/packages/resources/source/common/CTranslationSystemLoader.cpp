/*
 * Loads the localised texts named by an XML list file into a localisation system. Both public
 * entry points go through LoadPicked and differ only in the function that chooses a translation:
 * one looks for an exact locale match, the other steps to the entry after the current one. The
 * chosen entry supplies the locale code and a suffix, and each listed file name is completed with
 * that suffix and ".csv" before it is parsed.
 */
#include "core/CTranslationSystemLoader.h"

#include "core/CLocalizationParser.h"
#include "core/CLocalizationSystem.h"
#include "core/CLocatedXmlFile.h"
#include "core/CVector.h"
#include "core/CXmlNode.h"
#include "core/ZvStdLib.h"

namespace
{
constexpr int kMaxPath = 1024;
constexpr unsigned int kMaxCode = 16; // 15 bytes and the zero

struct STranslation
{
    char locale[kMaxCode];
    char suffix[kMaxCode];
};

// Which listed translation to load, given the listed ones; -1 for none.
using Pick = int (*)(const CVector<STranslation>& translations, const char* locale);

int FindLocale(const CVector<STranslation>& translations, const char* locale)
{
    for (int i = 0; i < translations.GetSize(); ++i)
    {
        if (zvStrCmp(translations[i].locale, locale) == 0)
        {
            return i;
        }
    }
    return -1;
}

int FindNextLocale(const CVector<STranslation>& translations, const char* locale)
{
    // An empty list must leave here, since the modulo below would otherwise divide by zero.
    if (translations.IsEmpty())
    {
        return -1;
    }
    const int current = FindLocale(translations, locale);
    // Wraps round at the end: of three translations, index 2 gives (2 + 1) % 3 = 0. A current code
    // that is not listed starts at the first.
    return current < 0 ? 0 : (current + 1) % translations.GetSize();
}

bool LoadPicked(CLocalizationSystem& system, const char* listFile, const char* locale, IFileLocator* locator,
                Pick pick)
{
    if (listFile == nullptr)
    {
        return false;
    }
    const Xml::CLocatedXmlFile file(locator, listFile, nullptr);
    const Xml::CXmlNode& root = file.GetRoot();
    if (!root.IsValid())
    {
        return false;
    }
    CVector<STranslation> translations;
    const Xml::CXmlNode list = root.Find("Translations");
    for (unsigned int i = 0; i < list.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode entry = list[i];
        if (!entry.CompareName("Translation"))
        {
            continue;
        }
        STranslation translation;
        entry.CopyAttribute("locale", translation.locale, kMaxCode);
        entry.CopyAttribute("filenameSuffix", translation.suffix, kMaxCode);
        translations.PushBack(translation);
    }
    const int picked = pick(translations, locale != nullptr ? locale : "");
    const char* code = picked >= 0 ? translations[picked].locale : "";
    const char* suffix = picked >= 0 ? translations[picked].suffix : "";
    // With nothing picked, the code is set to the empty string and the files below are still
    // parsed, under their names without a suffix.
    system.SetLocaleCode(code);

    const Xml::CXmlNode files = root.Find("TranslationFiles");
    for (unsigned int i = 0; i < files.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode entry = files[i];
        if (!entry.CompareName("TranslationFile"))
        {
            continue;
        }
        char name[kMaxPath];
        entry.CopyAttribute("filename", name, kMaxPath);
        const int stem = zvStrLen(name);
        const int suffixLength = zvStrLen(suffix);
        // Room is needed for ".csv" and its zero, five bytes: stem and suffix of 1019 together
        // just fit in 1024, while 1020 makes the entry skipped.
        if (stem + suffixLength + 4 >= kMaxPath)
        {
            continue;
        }
        zvMemCpy(name + stem, suffix, static_cast<unsigned long>(suffixLength));
        // The five bytes include the terminating zero, which replaces the one the suffix
        // overwrote.
        zvMemCpy(name + stem + suffixLength, ".csv", 5);
        CLocalizationParser::ParseCsv(&system, name, locator);
    }
    return true;
}
} // namespace

bool CTranslationSystemLoader::Load(CLocalizationSystem& system, const char* listFile, const char* locale,
                                    IFileLocator* locator)
{
    return LoadPicked(system, listFile, locale, locator, &FindLocale);
}

bool CTranslationSystemLoader::LoadNextTranslation(CLocalizationSystem& system, const char* listFile,
                                                   IFileLocator* locator)
{
    // The current code is copied: loading replaces it.
    CString current(system.GetLocaleCode());
    return LoadPicked(system, listFile, current.GetText(), locator, &FindNextLocale);
}
