#pragma once

#include "core/IXmlParser.h"

// A small non-validating XML tokenizer: start tags with their attributes, text and end tags are
// handed to an IXmlParser as slices of the source. Comments, processing instructions and DOCTYPE
// declarations are skipped. Entities, character references, CDATA sections, namespaces and single-
// quoted attribute values are not interpreted. Never reads outside the given length.
class CXmlReader
{
public:
    // Tokenizes length bytes of text (which need not be zero-terminated). False, reporting nothing,
    // for null text or a length below 1; false when the text ends inside a tag, whose items are then
    // not reported. The source name is for diagnostics only.
    static bool ReadXml(IXmlParser& parser, const char* text, int length, const char* sourceName);
};
