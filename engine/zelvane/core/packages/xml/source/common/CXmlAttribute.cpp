/*
 * Reads one attribute as text, id, bool or float, falling back to the caller's default where the
 * value is missing or unusable. The value is a pointer and length into the document's text, not a
 * NUL-terminated string, so the length goes along with each read. A null mAttribute stands for a
 * missing attribute.
 */
#include "core/CXmlAttribute.h"

#include "core/StringUtil.h"
#include "core/ZvStdLib.h"

namespace Xml
{
void CXmlAttribute::GetValue(CString& out, const char* defaultText, bool /*warnIfMissing*/) const
{
    if (mAttribute != nullptr)
    {
        // An attribute that is present but empty does not take the default.
        out.Set(mAttribute->value, mAttribute->valueLength);
    }
    else
    {
        out.Set(defaultText);
    }
}

const char* CXmlAttribute::GetValue(unsigned int& length, bool /*warnIfMissing*/) const
{
    if (mAttribute == nullptr)
    {
        length = 0;
        return nullptr;
    }
    length = static_cast<unsigned int>(mAttribute->valueLength);
    return mAttribute->value;
}

CStringId CXmlAttribute::GetValueStringId(const CStringId& defaultId, bool /*warnIfMissing*/) const
{
    // Here an empty value counts as missing, unlike in the text reads.
    if (mAttribute == nullptr || mAttribute->valueLength == 0)
    {
        return defaultId;
    }
    return CStringId(mAttribute->value, static_cast<unsigned int>(mAttribute->valueLength));
}

bool CXmlAttribute::GetValueBool(bool defaultValue, bool /*warnIfMissing*/) const
{
    if (mAttribute == nullptr || !StringUtil::IsBool(mAttribute->value, mAttribute->valueLength))
    {
        return defaultValue;
    }
    return StringUtil::GetBool(mAttribute->value, mAttribute->valueLength);
}

float CXmlAttribute::GetValueFloat(float defaultValue, bool /*warnIfMissing*/) const
{
    if (mAttribute == nullptr || mAttribute->valueLength == 0 ||
        !StringUtil::IsFloat(mAttribute->value, mAttribute->valueLength))
    {
        return defaultValue;
    }
    return StringUtil::Atof(mAttribute->value, mAttribute->valueLength);
}

bool CXmlAttribute::CompareValue(const char* text) const
{
    if (mAttribute == nullptr || text == nullptr)
    {
        return false;
    }
    const int length = zvStrLen(text);
    // Equal lengths are required first, so "ab" does not match "abc" and the comparison stays
    // inside both texts.
    return length == mAttribute->valueLength &&
           zvMemCmp(mAttribute->value, text, static_cast<unsigned long>(length)) == 0;
}
} // namespace Xml
