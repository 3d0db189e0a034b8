/*
 * Navigates a parsed document through light handles, each a document pointer plus a pointer into
 * its flat node table. A null node pointer stands for a missing node, and reads on it return
 * defaults, so a failed lookup can be followed by another without a check. The children and
 * attributes of a node are contiguous runs, given by a first index and a count. Clearing or
 * reallocating the tables leaves existing handles dangling.
 */
#include "core/CXmlNode.h"

#include "core/StringUtil.h"
#include "core/ZvStdLib.h"

namespace Xml
{
namespace
{
// The slice equals the NUL-terminated text exactly; a null text matches nothing.
inline bool SliceEquals(const char* slice, int sliceLength, const char* text)
{
    if (text == nullptr)
    {
        return false;
    }
    int i = 0;
    for (; i < sliceLength; ++i)
    {
        // The test for NUL stops the loop at the end of text even when the slice itself holds a
        // zero byte.
        if (text[i] != slice[i] || text[i] == 0)
        {
            return false;
        }
    }
    // Rejects a text longer than the slice: "ab" against "abc" leaves i at 2, where text still has
    // 'c'.
    return text[i] == 0;
}
} // namespace

CXmlNode::CXmlNode(const CXmlDocument& document) : mDocument(&document)
{
    const int count = document.mNodes.GetSize();
    // An element enters the table only after its descendants, so the root is the last entry.
    mNode = count > 0 ? &document.mNodes[count - 1] : nullptr;
}

unsigned int CXmlNode::GetNumChildren() const
{
    return mNode != nullptr ? static_cast<unsigned int>(mNode->childCount) : 0u;
}

CXmlNode CXmlNode::operator[](unsigned int i) const
{
    if (mNode == nullptr || i >= static_cast<unsigned int>(mNode->childCount))
    {
        return CXmlNode();
    }
    // CXmlParser::CloseCurrent appends all children of a node as one block, so with firstChild 4
    // the child at index 2 is entry 6.
    return CXmlNode(mDocument, &mDocument->mNodes[mNode->firstChild + static_cast<int>(i)]);
}

CXmlNode CXmlNode::Find(const char* name, bool /*warnIfMissing*/) const
{
    if (mNode == nullptr)
    {
        return CXmlNode();
    }
    const CXmlDocument::SNode* child = mDocument->mNodes.GetData() + mNode->firstChild;
    for (int i = 0; i < mNode->childCount; ++i, ++child)
    {
        // Among children of the same name the first in document order wins; later ones are reached
        // by index.
        if (SliceEquals(child->name, child->nameLength, name))
        {
            return CXmlNode(mDocument, child);
        }
    }
    return CXmlNode();
}

CXmlAttribute CXmlNode::FindAttribute(const char* name, bool /*warnIfMissing*/) const
{
    if (mNode == nullptr)
    {
        return CXmlAttribute();
    }
    const CXmlDocument::SAttribute* attribute = mDocument->mAttributes.GetData() + mNode->firstAttribute;
    for (int i = 0; i < mNode->attributeCount; ++i, ++attribute)
    {
        // The first attribute of a repeated name wins.
        if (SliceEquals(attribute->name, attribute->nameLength, name))
        {
            return CXmlAttribute(mDocument, attribute);
        }
    }
    return CXmlAttribute();
}

CStringId CXmlNode::GetNameStringId() const
{
    if (mNode == nullptr || mNode->nameLength == 0)
    {
        return CStringId();
    }
    return CStringId(mNode->name, static_cast<unsigned int>(mNode->nameLength));
}

bool CXmlNode::CompareName(const char* name, bool /*warnIfMissing*/) const
{
    return mNode != nullptr && SliceEquals(mNode->name, mNode->nameLength, name);
}

void CXmlNode::GetValue(CString& out, const char* defaultText, bool /*warnIfMissing*/) const
{
    // A null value selects the default, while a value of length 0 does not.
    if (mNode != nullptr && mNode->value != nullptr)
    {
        out.Set(mNode->value, mNode->valueLength);
    }
    else
    {
        out.Set(defaultText);
    }
}

const char* CXmlNode::GetValue(unsigned int& length, bool /*warnIfMissing*/) const
{
    if (mNode == nullptr || mNode->value == nullptr)
    {
        length = 0;
        return nullptr;
    }
    length = static_cast<unsigned int>(mNode->valueLength);
    return mNode->value;
}

int CXmlNode::GetValueInt(int defaultValue, bool /*warnIfMissing*/) const
{
    // Only a missing or empty value gives the default; text that is not a number still goes to
    // Atoi, whereas the bool read checks its text first.
    if (mNode == nullptr || mNode->value == nullptr || mNode->valueLength == 0)
    {
        return defaultValue;
    }
    return StringUtil::Atoi(mNode->value, mNode->valueLength);
}

bool CXmlNode::GetValueBool(bool defaultValue, bool /*warnIfMissing*/) const
{
    if (mNode == nullptr || mNode->value == nullptr || !StringUtil::IsBool(mNode->value, mNode->valueLength))
    {
        return defaultValue;
    }
    return StringUtil::GetBool(mNode->value, mNode->valueLength);
}

CStringId CXmlNode::GetValueStringId(const CStringId& defaultId, bool /*warnIfMissing*/) const
{
    if (mNode == nullptr || mNode->value == nullptr || mNode->valueLength == 0)
    {
        return defaultId;
    }
    return CStringId(mNode->value, static_cast<unsigned int>(mNode->valueLength));
}

void CXmlNode::GetAttribute(const char* name, CString& out, const char* defaultText, bool warnIfMissing) const
{
    // When the name is not found the lookup returns an empty attribute handle, whose own read then
    // supplies the default.
    FindAttribute(name, warnIfMissing).GetValue(out, defaultText, warnIfMissing);
}

const char* CXmlNode::GetAttribute(const char* name, unsigned int& length, bool warnIfMissing) const
{
    return FindAttribute(name, warnIfMissing).GetValue(length, warnIfMissing);
}

float CXmlNode::GetAttributeFloat(const char* name, float defaultValue, bool warnIfMissing) const
{
    return FindAttribute(name, warnIfMissing).GetValueFloat(defaultValue, warnIfMissing);
}

bool CXmlNode::GetAttributeBool(const char* name, bool defaultValue, bool warnIfMissing) const
{
    return FindAttribute(name, warnIfMissing).GetValueBool(defaultValue, warnIfMissing);
}

CStringId CXmlNode::GetAttributeStringId(const char* name, const CStringId& defaultId,
                                         bool warnIfMissing) const
{
    return FindAttribute(name, warnIfMissing).GetValueStringId(defaultId, warnIfMissing);
}

int CXmlNode::GetAttributeInt(const char* name, int defaultValue, bool warnIfMissing) const
{
    unsigned int length = 0;
    const char* value = FindAttribute(name, warnIfMissing).GetValue(length, warnIfMissing);
    // An attribute that is present but empty gives the default too.
    if (value == nullptr || length == 0)
    {
        return defaultValue;
    }
    return StringUtil::Atoi(value, static_cast<int>(length));
}

// Copies the value as a NUL-terminated string, cut to fit. The result tells whether the attribute
// was found, not whether it fitted: with outSize 4, "hello" is stored as "hel" and the call
// returns true.
bool CXmlNode::CopyAttribute(const char* name, char* out, unsigned int outSize, bool warnIfMissing) const
{
    unsigned int length = 0;
    const char* value = GetAttribute(name, length, warnIfMissing);
    // Without room for even the NUL nothing is written; leaving here also keeps outSize - 1 below
    // from wrapping around.
    if (out == nullptr || outSize == 0)
    {
        return value != nullptr;
    }
    if (value == nullptr)
    {
        length = 0;
    }
    if (length > outSize - 1)
    {
        length = outSize - 1;
    }
    zvMemCpy(out, value, length);
    out[length] = 0;
    return value != nullptr;
}
} // namespace Xml
