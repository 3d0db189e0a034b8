// The language list "languages.xml" over arbitrary bytes (in the fuzz folder): every entry it keeps
// has a code and an ending of at most 15 bytes, and looking a locale up answers the ending of its
// entry or nothing.
#include "testsupport/FuzzLocator.h"

#include "core/CLanguageCodeFileEndings.h"
#include "core/CLanguageCodeFileEndingsLoader.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
    {
        return 0;
    }
    static bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    TestSupport::CFuzzFolder::Get().Write("languages.xml", data, size);
    CLanguageCodeFileEndings table;
    table.AddTranslation("xx", "_old"); // replaced by the file's entries
    CLanguageCodeFileEndingsLoader::Load(table, "languages.xml", &TestSupport::FuzzLocator());
    for (const CLanguageCodeFileEnding* entry : table.GetEntries())
    {
        const char* code = entry->mCode.GetText() != nullptr ? entry->mCode.GetText() : "";
        const char* ending = entry->mFileEnding.GetText() != nullptr ? entry->mFileEnding.GetText() : "";
        if (std::strlen(code) > 15 || std::strlen(ending) > 15)
        {
            __builtin_trap();
        }
        if (entry->mCode.GetText() != nullptr && table.GetTranslationFileEndingForLocale(code) == nullptr)
        {
            __builtin_trap();
        }
    }
    const char* const locales[] = {"en", "de", "de_AT", "zh-Hans", "", "xx"};
    for (const char* locale : locales)
    {
        const char* ending = table.GetTranslationFileEndingForLocale(locale);
        if (ending != nullptr)
        {
            (void)std::strlen(ending);
        }
    }
    (void)table.GetTranslationFileEndingForLocale(nullptr);
    return 0;
}
