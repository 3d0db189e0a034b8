#pragma once

#include "core/CFileData.h"
#include "core/CString.h"
#include "core/CXmlDocument.h"

namespace Xml
{
// An XML file loaded whole and parsed; it keeps the text that the document's slices point into.
// A missing or empty file, or one cut short inside its root element, gives a document without a
// root element; a root element that closed properly is kept even when bytes after it are damaged.
class CXmlFile
{
public:
    explicit CXmlFile(const char* path, bool unused = false);
    CXmlFile(const CXmlFile&) = delete;
    CXmlFile& operator=(const CXmlFile&) = delete;

    const CXmlDocument& GetDocument() const { return mDocument; }
    const char* GetSourceName() const
    {
        return mSourceName.GetText() != nullptr ? mSourceName.GetText() : "";
    }

    // The raw text of the file (not zero-terminated) and its size; null and 0 when nothing was loaded.
    const char* GetText() const { return mText; }
    unsigned int GetSize() const { return mSize; }

private:
    CString mSourceName;
    CXmlDocument mDocument;
    CFileData mFileData;
    const char* mText = nullptr;
    unsigned int mSize = 0;
};
} // namespace Xml
