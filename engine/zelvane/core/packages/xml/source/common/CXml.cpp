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
    const bool terminated = XmlReading::ReadXml(builder, text, static_cast<int>(length));
    return terminated && builder.IsComplete();
}
} // namespace Xml
