#pragma once

#include "core/CParameterizedString.h"
#include "core/CString.h"
#include "core/CStringId.h"
#include "core/CStringIdHashMap.h"
#include "core/CVector.h"

class CLocalizationParameter;
class CLocalizationParameters;

// The localised texts by key id, with the code of the current locale.
class CLocalizationSystem
{
public:
    explicit CLocalizationSystem(unsigned int size);

    // Empties the table; the locale code becomes "".
    void Clear();

    // Replaces any earlier text of the key.
    void AddString(const CStringId& key, const char* text);
    bool HasString(const CStringId& key) const { return mStrings.Contains(key); }

    // The key's text filled in with the parameters, written into out (never more than its size;
    // an empty out is first sized to fit): true. An unknown key writes "MISSING_KEY": false.
    bool GetString(CVector<char>& out, const CStringId& key, const CLocalizationParameters& parameters) const;
    bool GetString(CVector<char>& out, const CStringId& key,
                   const CVector<const CLocalizationParameter*>& parameters) const;

    const char* GetLocaleCode() const { return mLocaleCode.GetText() != nullptr ? mLocaleCode.GetText() : ""; }
    void SetLocaleCode(const char* code) { mLocaleCode.Set(code != nullptr ? code : ""); }

    int GetNumStrings() const { return mStrings.GetSize(); }

private:
    CString mLocaleCode;
    CStringIdHashMap<CParameterizedString> mStrings;
};
