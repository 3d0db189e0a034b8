#include "core/CXml.h"

#include "XmlReading.h"
#include "core/CXmlParser.h"

#include <climits>

namespace Xml
{
bool CXml::Parse(CXmlDocument& document, const char* text, unsigned int length)
{
    if (text == nullptr || length == 0 || length > static_cast<unsigned int>(INT_MAX))
    {
        return false;
    }
    document.mNodes.Clear();
    document.mAttributes.Clear();
    document.mNodes.Reserve(static_cast<int>(length / 8));
    document.mAttributes.Reserve(static_cast<int>(length / 8));
    CXmlParser builder(document);
    const bool terminated = XmlReading::ReadXml(builder, text, static_cast<int>(length), document.mName);
    // The room made for reading is several times what a file fills; a document is often kept (the
    // scene loader caches the files it reads), so the tables keep only what they hold.
    if (document.mNodes.IsEmpty())
    {
        document.mNodes = CVector<CXmlDocument::SNode>();
    }
    if (document.mAttributes.IsEmpty())
    {
        document.mAttributes = CVector<CXmlDocument::SAttribute>();
    }
    document.mNodes.ShrinkToSize();
    document.mAttributes.ShrinkToSize();
    return terminated && builder.IsComplete();
}

bool CXml::ParseKeepingClosedRoot(CXmlDocument& document, const char* text, unsigned int length)
{
    if (Parse(document, text, length))
    {
        return true;
    }
    // Parse leaves the tables as they were for text it does not read at all.
    const bool unread = text == nullptr || length == 0 || length > static_cast<unsigned int>(INT_MAX);
    if (unread || document.mNodes.IsEmpty() || document.mNodes.Back().parent >= 0)
    {
        document.mNodes.Clear();
        document.mAttributes.Clear();
    }
    return false;
}
} // namespace Xml
