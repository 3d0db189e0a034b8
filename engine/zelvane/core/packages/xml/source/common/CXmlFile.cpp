/*
 * Loads a file and parses its bytes in place, so attribute slices point into mFileData.
 */
#include "core/CXmlFile.h"

#include "core/CXml.h"

namespace Xml
{
CXmlFile::CXmlFile(const char* path, bool unused) : mSourceName(path), mFileData(path, unused, false)
{
    // Set before parsing because the reader logs errors under this name.
    mDocument.mName = GetSourceName();
    mSize = mFileData.GetSize();
    mText = mSize != 0 ? reinterpret_cast<const char*>(mFileData.GetData()) : nullptr;
    if (mText == nullptr)
    {
        mSize = 0;
        return;
    }
    CXml::ParseKeepingClosedRoot(mDocument, mText, mSize);
}
} // namespace Xml
