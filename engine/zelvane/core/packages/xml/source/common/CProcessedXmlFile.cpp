#include "core/CProcessedXmlFile.h"

#include "core/CXml.h"

namespace Xml
{
CProcessedXmlFile::CProcessedXmlFile(const SMemoryChunk& source, const STextProcessorCommand& command,
                                     const char* name)
    : mProcessor(source, command), mName(name != nullptr ? name : "")
{
    mDocument.mName = mName.GetText() != nullptr ? mName.GetText() : "";
    // When the parse fails, the node table holds the elements completed so far. A root element that
    // closed properly (a top-level node is the last one completed) is kept although bytes after it
    // are damaged; a document cut short would present one of its inner elements as the root, so it
    // keeps none.
    if (mProcessor.GetSize() == 0 ||
        (!CXml::Parse(mDocument, mProcessor.GetData(), mProcessor.GetSize()) &&
         (mDocument.mNodes.IsEmpty() || mDocument.mNodes.Back().parent >= 0)))
    {
        mDocument.mNodes.Clear();
        mDocument.mAttributes.Clear();
    }
}
} // namespace Xml
