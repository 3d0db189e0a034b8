/*
 * Copies an attribute, or a default text when it is missing, into a caller's fixed buffer.
 */
#include "core/CXmlUtil.h"

#include "core/CXmlNode.h"
#include "core/ZvStdLib.h"

namespace Xml
{
bool CXmlUtil::CopyAttribute(const CXmlNode& node, const char* name, char* out, unsigned int outSize,
                             const char* defaultText)
{
    if (out == nullptr || outSize == 0)
    {
        return false;
    }
    unsigned int length = 0;
    const char* value = node.GetAttribute(name, length);
    // Validity decides, not the value pointer, so an attribute that exists never takes the
    // default.
    const bool found = node.FindAttribute(name).IsValid();
    if (!found)
    {
        value = defaultText != nullptr ? defaultText : "";
        length = static_cast<unsigned int>(zvStrLen(value));
    }
    else if (value == nullptr)
    {
        length = 0;
    }
    if (length > outSize - 1)
    {
        // Keeps one byte for the NUL; longer text is cut without changing the result.
        length = outSize - 1;
    }
    if (length > 0)
    {
        zvMemCpy(out, value, length);
    }
    out[length] = 0;
    return found;
}
} // namespace Xml
