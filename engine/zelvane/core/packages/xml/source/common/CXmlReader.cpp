/*
 * Runs the shared tokenizer for receivers called through IXmlParser.
 */
#include "core/CXmlReader.h"

#include "XmlReading.h"

bool CXmlReader::ReadXml(IXmlParser& parser, const char* text, int length, const char* sourceName)
{
    return XmlReading::ReadXml(parser, text, length, sourceName);
}
