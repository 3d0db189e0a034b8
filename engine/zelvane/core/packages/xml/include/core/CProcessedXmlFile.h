#pragma once

#include "core/CString.h"
#include "core/CTextProcessor.h"
#include "core/CXmlDocument.h"
#include "core/CXmlNode.h"

namespace Xml
{
// XML text after parameter substitution, parsed. The document's strings are slices of the processed
// text (or of the source bytes when nothing was replaced, which must then outlive this object).
// A text that does not parse completely gives a document without a root element.
class CProcessedXmlFile
{
public:
    CProcessedXmlFile(const SMemoryChunk& source, const STextProcessorCommand& command, const char* name);
    CProcessedXmlFile(const CProcessedXmlFile&) = delete;
    CProcessedXmlFile& operator=(const CProcessedXmlFile&) = delete;

    const CTextProcessor& GetProcessor() const { return mProcessor; }
    const CXmlDocument& GetDocument() const { return mDocument; }
    // The root element; absent when the text gave none.
    CXmlNode GetRoot() const { return CXmlNode(mDocument); }

private:
    CTextProcessor mProcessor;
    CString mName;
    CXmlDocument mDocument;
};
} // namespace Xml
