/*
 * Keeps text styles by name as heap copies it owns; a pointer from GetTextStyle lasts until that
 * style is replaced or cleared.
 */
#include "core/CTextStyles.h"

#include <new>

void CTextStyles::Clear()
{
    for (int i = 0; i < mStyles.GetSize(); ++i)
    {
        delete mStyles.GetValueAt(i);
    }
    mStyles = CStringIdHashMap<SFontTextProperties*>(128, true);
}

void CTextStyles::SetTextStyle(const CStringId& name, const SFontTextProperties& properties)
{
    // Copied before the map is touched, so a failed allocation leaves the earlier style in place.
    SFontTextProperties* copy = new (std::nothrow) SFontTextProperties(properties);
    if (copy == nullptr)
    {
        return;
    }
    SFontTextProperties*& slot = mStyles[name];
    if (!mStyles.Contains(name))
    {
        delete copy; // out of memory: the map handed out a scratch slot
        return;
    }
    delete slot;
    slot = copy;
}

const SFontTextProperties* CTextStyles::GetTextStyle(const CStringId& name) const
{
    SFontTextProperties* const* style = mStyles.Find(name);
    return style != nullptr ? *style : nullptr;
}
