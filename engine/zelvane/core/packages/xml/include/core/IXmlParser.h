#pragma once

// Receives the items that CXmlReader finds in a text, in document order. Names, texts and values
// are slices of the text (not terminated); line numbers count from 1.
class IXmlParser
{
public:
    virtual ~IXmlParser() = default;

    virtual void StartTag(const char* name, unsigned int length, unsigned int line) = 0;
    virtual void SetTagValue(const char* text, unsigned int length, unsigned int line) = 0;
    virtual void SetTagAttribute(const char* name, unsigned int nameLength, const char* value,
                                 unsigned int valueLength) = 0;
    virtual void EndTag(const char* name, unsigned int length, unsigned int line) = 0;
};
