#pragma once

#include "core/CString.h"
#include "core/CVector.h"

// One locale code and the ending of its translation files.
struct CLanguageCodeFileEnding
{
    CString mCode;
    CString mFileEnding;
};

// The table of "languages.xml": locale codes and their file endings, in file order.
class CLanguageCodeFileEndings
{
public:
    CLanguageCodeFileEndings() = default;
    ~CLanguageCodeFileEndings() { Clear(); }

    CLanguageCodeFileEndings(const CLanguageCodeFileEndings&) = delete;
    CLanguageCodeFileEndings& operator=(const CLanguageCodeFileEndings&) = delete;

    void AddTranslation(const char* code, const char* ending);
    // The ending of the first entry whose code equals code exactly, or null.
    const char* GetTranslationFileEndingForLocale(const char* code) const;
    void Clear();

    const CVector<CLanguageCodeFileEnding*>& GetEntries() const { return mEntries; }

private:
    CVector<CLanguageCodeFileEnding*> mEntries;
};
