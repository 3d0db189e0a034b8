/*
 * Maps string ids to parameterized texts, which the parser formats into the caller's buffer
 * together with the parameters.
 */
#include "core/CLocalizationSystem.h"

#include "core/CLocalizationParameters.h"
#include "core/CParameterizedStringParser.h"

CLocalizationSystem::CLocalizationSystem(unsigned int size) : mLocaleCode(""), mStrings(static_cast<int>(size), true)
{
}

void CLocalizationSystem::Clear()
{
    mStrings.Clear();
    mLocaleCode.Set("");
}

void CLocalizationSystem::AddString(const CStringId& key, const char* text)
{
    // The index operator finds or creates the entry, so a later text for the same key replaces the
    // earlier one.
    mStrings[key].Set(text);
}

bool CLocalizationSystem::GetString(CVector<char>& out, const CStringId& key,
                                    const CLocalizationParameters& parameters) const
{
    // The cast selects the vector overload; without it this method would call itself without end.
    return GetString(out, key, static_cast<const CVector<const CLocalizationParameter*>&>(parameters));
}

bool CLocalizationSystem::GetString(CVector<char>& out, const CStringId& key,
                                    const CVector<const CLocalizationParameter*>& parameters) const
{
    const CParameterizedString* text = mStrings.Find(key);
    if (text == nullptr)
    {
        // A missing key still gives the caller something to show, and false tells it apart from a
        // real text.
        CParameterizedStringParser::Format(out, "MISSING_KEY", nullptr, 0);
        return false;
    }
    CParameterizedStringParser::GetString(out, text->GetFormat(), text->GetParameterIds(), parameters);
    return true;
}
