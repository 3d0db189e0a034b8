#pragma once

#include "core/CStaticVector.h"
#include "core/CStringId.h"

// One named value for a localised text's {name} placeholder. The value text is not owned, except
// for numbers, which are written into the parameter's own small buffer.
class CLocalizationParameter
{
public:
    // No name, the empty text.
    CLocalizationParameter() = default;
    // A null value reads as the empty text.
    CLocalizationParameter(const CStringId& name, const char* value);
    // The decimal text of the number, kept in the parameter.
    CLocalizationParameter(const CStringId& name, int value);

    CLocalizationParameter(const CLocalizationParameter& other);
    CLocalizationParameter& operator=(const CLocalizationParameter& other);

    const CStringId& GetName() const { return mName; }
    // Never null.
    const char* GetValue() const { return mValue != nullptr ? mValue : ""; }

private:
    static constexpr int kBufferSize = 16;

    CStringId mName;
    CStaticVector<char, kBufferSize> mBuffer;
    const char* mValue = nullptr;
};
