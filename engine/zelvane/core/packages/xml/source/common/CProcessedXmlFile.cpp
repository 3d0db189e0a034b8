/*
 * Replaces the parameters in a text chunk and parses the result.
 */
#include "core/CProcessedXmlFile.h"

#include "core/CXml.h"

namespace Xml
{
CProcessedXmlFile::CProcessedXmlFile(const SMemoryChunk& source, const STextProcessorCommand& command,
                                     const char* name)
    : mProcessor(source, command), mName(name != nullptr ? name : "")
{
    mDocument.mName = mName.GetText() != nullptr ? mName.GetText() : "";
    // Attribute slices point into this text, which is the source chunk itself when nothing was
    // replaced.
    CXml::ParseKeepingClosedRoot(mDocument, mProcessor.GetData(), mProcessor.GetSize());
}
} // namespace Xml
