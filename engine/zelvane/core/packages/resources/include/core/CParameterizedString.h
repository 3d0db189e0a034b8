#pragma once

#include "core/CString.h"
#include "core/CStringId.h"
#include "core/CVector.h"

// A translation ready to be filled in: its format (the text with every '%' doubled and every
// {name} replaced by %s; null for an empty text) and the ids of the placeholder names in order of
// appearance (at most MAX_PARAMETERS).
class CParameterizedString
{
public:
    static constexpr int MAX_PARAMETERS = 8;

    // Parses text (null or empty gives a null format and no ids).
    void Set(const char* text);

    const char* GetFormat() const { return mFormat.GetText(); }
    const CVector<CStringId>& GetParameterIds() const { return mParameterIds; }

private:
    CString mFormat;
    CVector<CStringId> mParameterIds;
};
