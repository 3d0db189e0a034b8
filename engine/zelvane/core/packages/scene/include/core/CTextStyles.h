#pragma once

#include "core/CStringId.h"
#include "core/CStringIdHashMap.h"
#include "core/SFontTextProperties.h"

// Named text styles: one owned copy of the properties per style name.
class CTextStyles
{
public:
    CTextStyles() : mStyles(128, true) {}
    ~CTextStyles() { Clear(); }

    CTextStyles(const CTextStyles&) = delete;
    CTextStyles& operator=(const CTextStyles&) = delete;

    // Deletes every style.
    void Clear();
    // Stores a copy under the name, replacing an earlier style of that name.
    void SetTextStyle(const CStringId& name, const SFontTextProperties& properties);
    // The style or null.
    const SFontTextProperties* GetTextStyle(const CStringId& name) const;
    int GetNumStyles() const { return mStyles.GetSize(); }

private:
    CStringIdHashMap<SFontTextProperties*> mStyles;
};
