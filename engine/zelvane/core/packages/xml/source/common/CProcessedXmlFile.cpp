#include "core/CProcessedXmlFile.h"

#include "core/CXml.h"

namespace Xml
{
CProcessedXmlFile::CProcessedXmlFile(const SMemoryChunk& source, const STextProcessorCommand& command,
                                     const char* name)
    : mProcessor(source, command), mName(name != nullptr ? name : "")
{
    mDocument.mName = mName.GetText() != nullptr ? mName.GetText() : "";
    // A document cut short would present one of its inner elements as the root: keep none instead.
    if (mProcessor.GetSize() == 0 || !CXml::Parse(mDocument, mProcessor.GetData(), mProcessor.GetSize()))
    {
        mDocument.mNodes.Clear();
        mDocument.mAttributes.Clear();
    }
}
} // namespace Xml
