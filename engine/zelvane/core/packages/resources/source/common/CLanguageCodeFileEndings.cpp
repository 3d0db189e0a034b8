/*
 * Keeps a list of heap-allocated pairs, each a language code and a file ending, and fills it from
 * the Language elements of an XML file. Loading empties the table before it opens the file, so a
 * failed load leaves no old entries behind. Lookup is a linear search for the exact code and gives
 * null when there is none.
 */
#include "core/CLanguageCodeFileEndings.h"

#include "core/CLanguageCodeFileEndingsLoader.h"
#include "core/CLocatedXmlFile.h"
#include "core/CXmlNode.h"
#include "core/ZvStdLib.h"

namespace
{
constexpr unsigned int kMaxCode = 16; // 15 bytes and the zero
} // namespace

// Entries are appended without a check for duplicates, and the search stops at its first match, so
// the first ending added for a code wins.
void CLanguageCodeFileEndings::AddTranslation(const char* code, const char* ending)
{
    CLanguageCodeFileEnding* entry = new CLanguageCodeFileEnding{CString(code != nullptr ? code : ""),
                                                                 CString(ending != nullptr ? ending : "")};
    // A negative result means the list did not take the pointer, so the entry is still owned here.
    if (mEntries.PushBack(entry) < 0)
    {
        delete entry;
    }
}

const char* CLanguageCodeFileEndings::GetTranslationFileEndingForLocale(const char* code) const
{
    if (code == nullptr)
    {
        return nullptr;
    }
    for (const CLanguageCodeFileEnding* entry : mEntries)
    {
        if (zvStrCmp(entry->mCode.GetText(), code) == 0)
        {
            return entry->mFileEnding.GetText();
        }
    }
    return nullptr;
}

void CLanguageCodeFileEndings::Clear()
{
    for (CLanguageCodeFileEnding* entry : mEntries)
    {
        delete entry;
    }
    mEntries.Clear();
}

bool CLanguageCodeFileEndingsLoader::Load(CLanguageCodeFileEndings& table, const char* name, IFileLocator* locator)
{
    table.Clear();
    if (name == nullptr)
    {
        return false;
    }
    const Xml::CLocatedXmlFile file(locator, name, nullptr);
    const Xml::CXmlNode& root = file.GetRoot();
    if (!root.IsValid())
    {
        return false;
    }
    for (unsigned int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode language = root[i];
        if (!language.CompareName("Language"))
        {
            continue;
        }
        char code[kMaxCode];
        char ending[kMaxCode];
        language.CopyAttribute("languageCode", code, kMaxCode);
        language.CopyAttribute("localizationFileEnding", ending, kMaxCode);
        table.AddTranslation(code, ending);
    }
    // True says that the root could be read, even if it held no Language element.
    return true;
}
