/*
 * Decides where a line of text may break and prints text into the CSceneObjectText component of a
 * scene object. The printing functions find the component through TextOf and do nothing when there
 * is none. Text comes ready made, from a localization lookup by key, or from the key or raw text
 * that an earlier print left in the component.
 */
#include "core/CSceneObjectTextUtil.h"

#include "core/CLocalizationSystem.h"
#include "core/CParameterizedStringUtil.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectText.h"

namespace
{
// Characters that never end a line (opening brackets, quotes and currency signs).
constexpr unsigned int kNoLineEnd[] = {0x0024, 0x0028, 0x005B, 0x005C, 0x007B, 0x00A3, 0x00A5, 0x2018,
                                       0x201C, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0xFF04,
                                       0xFF08, 0xFF3B, 0xFF5B, 0xFF62, 0xFFE1, 0xFFE5};
// Characters that never begin a line (closing punctuation, small kana, prolonged sound marks).
constexpr unsigned int kNoLineStart[] = {
    0x0021, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x00A2, 0x00B0,
    0x2019, 0x201D, 0x2030, 0x2032, 0x2033, 0x2103, 0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D,
    0x300F, 0x3011, 0x3015, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087,
    0x308E, 0x309B, 0x309C, 0x309D, 0x309E, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3,
    0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE, 0xFF01, 0xFF05, 0xFF09,
    0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF67,
    0xFF68, 0xFF69, 0xFF6A, 0xFF6B, 0xFF6C, 0xFF6D, 0xFF6E, 0xFF6F, 0xFF70, 0xFF9E, 0xFF9F, 0xFFE0};
// The arrays take their size from their lists, so without these checks a lost or doubled entry
// would go unnoticed.
static_assert(sizeof(kNoLineEnd) / sizeof(kNoLineEnd[0]) == 22);
static_assert(sizeof(kNoLineStart) / sizeof(kNoLineStart[0]) == 84);

template <size_t N> bool Contains(const unsigned int (&table)[N], unsigned int c)
{
    for (unsigned int entry : table)
    {
        if (entry == c)
        {
            return true;
        }
    }
    return false;
}

CSceneObjectText* TextOf(CSceneObject* object)
{
    return object != nullptr ? object->GetComponent<CSceneObjectText>() : nullptr;
}
} // namespace

// The terminating zero counts as a space, so the end of the text is a valid place to break. Tab
// and the no-break space 0x00A0 do not count.
bool CSceneObjectTextUtil::IsBreakableSpaceCharacter(unsigned int c)
{
    return c == 0x0000 || c == 0x000A || c == 0x000D || c == 0x0020;
}

bool CSceneObjectTextUtil::CanBreakLineBetween(unsigned int a, unsigned int b)
{
    // Tested first, so a space permits a break even beside a character from the tables.
    if (IsBreakableSpaceCharacter(a) || IsBreakableSpaceCharacter(b))
    {
        return true;
    }
    // Two characters below 0x0530, which covers Latin, Greek and Cyrillic, break only at spaces.
    // The tables matter once one of the pair lies above: 0x3042 then 0x3044 may break, 0x3042 then
    // 0x3002 may not, and neither may 0x0028 then 0x3042.
    if (a < 0x0530 && b < 0x0530)
    {
        return false;
    }
    return !Contains(kNoLineEnd, a) && !Contains(kNoLineStart, b);
}

void CSceneObjectTextUtil::Print(CSceneObject* object, const CStringId& key, const char* rawText, const char* text)
{
    if (CSceneObjectText* component = TextOf(object))
    {
        component->Print(key, rawText, text);
    }
}

void CSceneObjectTextUtil::PrintRaw(CSceneObject* object, const char* text)
{
    // The empty key and raw text replace the stored ones, so the overload that takes only
    // parameters finds nothing to print again afterwards.
    Print(object, CStringId(), nullptr, text);
}

void CSceneObjectTextUtil::Print(const CLocalizationSystem* localization, CSceneObject* object, const CStringId& key,
                                 const CVector<const CLocalizationParameter*>& parameters)
{
    CSceneObjectText* component = TextOf(object);
    if (component == nullptr || localization == nullptr)
    {
        return;
    }
    // An empty buffer is sized to the whole text by the lookup, so long translations are not cut.
    CVector<char> buffer;
    // When the lookup fails the component keeps its earlier text. Success clears the raw text, as
    // null is passed for it.
    if (localization->GetString(buffer, key, parameters))
    {
        component->Print(key, nullptr, buffer.GetData());
    }
}

// Prints again what the component already holds, with new parameters. A stored key takes
// precedence over raw text; with neither, nothing happens.
void CSceneObjectTextUtil::Print(const CLocalizationSystem* localization, CSceneObject* object,
                                 const CVector<const CLocalizationParameter*>& parameters)
{
    CSceneObjectText* component = TextOf(object);
    if (component == nullptr)
    {
        return;
    }
    // The component's texts are replaced by the print: work on copies.
    const CString raw(component->GetRawText());
    if (!component->GetKeyId().IsEmpty())
    {
        const CStringId key = component->GetKeyId();
        CVector<char> buffer;
        if (localization != nullptr && localization->GetString(buffer, key, parameters))
        {
            component->Print(key, raw.GetText(), buffer.GetData());
        }
        else
        {
            // Unlike the overload with a key, a failed lookup is made visible here. Key and raw
            // text are passed back in, so a later call can still find the string.
            component->Print(key, raw.GetText(), "UNKNOWN_STRING_ID");
        }
        return;
    }
    // Without a key the raw text itself is the template, and no localization system is needed. It
    // is stored again unexpanded, so the next call can fill in other parameters.
    if (raw.GetText() != nullptr && raw.GetText()[0] != 0)
    {
        CVector<char> out;
        CVector<char> scratch;
        CParameterizedStringUtil::GetString(out, scratch, raw.GetText(), parameters);
        component->Print(CStringId(), raw.GetText(), out.IsEmpty() ? "" : out.GetData());
    }
}
