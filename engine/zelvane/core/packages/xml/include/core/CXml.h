#pragma once

#include "core/CXmlDocument.h"

namespace Xml
{
class CXml
{
public:
    // Replaces the document's tables with the parse of length bytes of text (not necessarily
    // zero-terminated). False for null text, a length of 0 or above the largest int, and when elements
    // were left open at the end or the last tag has no closing '>'; the tables then hold the elements
    // completed so far. A text without elements parses (to an empty table).
    static bool Parse(CXmlDocument& document, const char* text, unsigned int length);
};
} // namespace Xml
