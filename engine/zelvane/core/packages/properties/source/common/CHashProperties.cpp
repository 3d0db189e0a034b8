/*
 * Builds the four typed maps at one initial size and looks up text without inserting missing
 * names.
 */
#include "core/CHashProperties.h"

CHashProperties::CHashProperties(int size)
    : mStrings(size, true), mReals(size, true), mIntegers(size, true), mBools(size, true)
{
}

const char* CHashProperties::GetString(const CStringId& name) const
{
    const CString* text = mStrings.Find(name);
    return text != nullptr ? text->GetText() : nullptr;
}
