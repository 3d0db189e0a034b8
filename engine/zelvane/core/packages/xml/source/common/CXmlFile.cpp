#include "core/CXmlFile.h"

#include "core/CXml.h"

namespace Xml
{
CXmlFile::CXmlFile(const char* path, bool unused) : mSourceName(path), mFileData(path, unused, false)
{
    mDocument.mName = GetSourceName();
    mSize = mFileData.GetSize();
    mText = mSize != 0 ? reinterpret_cast<const char*>(mFileData.GetData()) : nullptr;
    if (mText == nullptr)
    {
        mSize = 0;
        return;
    }
    // When the parse fails, the node table holds the elements completed so far. A root element
    // that closed properly (a top-level node is the last one completed) is kept although bytes after
    // it are damaged; a document cut short would present one of its inner elements as the root, so
    // it keeps none.
    if (!CXml::Parse(mDocument, mText, mSize) &&
        (mDocument.mNodes.IsEmpty() || mDocument.mNodes.Back().parent >= 0))
    {
        mDocument.mNodes.Clear();
        mDocument.mAttributes.Clear();
    }
}
} // namespace Xml
