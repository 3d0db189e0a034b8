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

    // Parse, keeping what a file damaged at its end still holds: when the parse fails, a root element
    // that closed properly (a top-level element is the last one completed) stays with its subtree
    // although the bytes after it are damaged; otherwise the tables are emptied, since a document cut
    // short would present one of its inner elements as the root. Returns what Parse returns.
    static bool ParseKeepingClosedRoot(CXmlDocument& document, const char* text, unsigned int length);
};
} // namespace Xml
