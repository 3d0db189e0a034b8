#pragma once

class CTextStyles;
class IFileLocator;
struct SFontTextProperties;

namespace Xml
{
class CXmlNode;
}

// Reads a text styles file: "TextStyle" elements under the root, each with a "name".
class CTextStylesLoader
{
public:
    // Replaces the styles with those of the file; false (no styles) when it has no root element.
    static bool Load(CTextStyles& styles, const char* file, IFileLocator* locator);
    // Overrides in properties what the element states (of a style or of a "Text" element); values
    // that cannot be read leave their field. Always true.
    static bool ParseStyleNode(const Xml::CXmlNode& node, SFontTextProperties& properties);
};
