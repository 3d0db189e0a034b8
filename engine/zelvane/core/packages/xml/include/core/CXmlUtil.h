#pragma once

namespace Xml
{
class CXmlNode;

// Reading attribute text into fixed-size buffers.
class CXmlUtil
{
public:
    // out (outSize bytes, at least 1) becomes the attribute's value cut to outSize - 1 bytes, or
    // defaultText (cut the same way; null counts as "") when the node has no such attribute. True
    // when the attribute exists.
    static bool CopyAttribute(const CXmlNode& node, const char* name, char* out, unsigned int outSize,
                              const char* defaultText = "");
};
} // namespace Xml
