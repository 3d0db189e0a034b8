#pragma once

#include "core/CXmlFile.h"
#include "core/CXmlNode.h"

class IFileLocator;

namespace Xml
{
// The opening that the XML loaders share: the name is located through the locator (kept as given
// when there is no locator or it does not find the name, either way cut to pathSize - 1 bytes),
// the file is loaded and parsed, and its root element is taken when there is one and, when a root
// name is given, it has that name.
class CLocatedXmlFile
{
public:
    static constexpr unsigned long kMaxPath = 1024;

    // pathSize is capped at kMaxPath; a null name loads nothing.
    CLocatedXmlFile(IFileLocator* locator, const char* name, const char* rootName, unsigned long pathSize = kMaxPath);
    CLocatedXmlFile(const CLocatedXmlFile&) = delete;
    CLocatedXmlFile& operator=(const CLocatedXmlFile&) = delete;

    // The root element; absent when the file did not give one or its name is not the one asked for.
    const CXmlNode& GetRoot() const { return mRoot; }
    // The path the file was read from.
    const char* GetPath() const { return mPath; }

private:
    static const char* Locate(IFileLocator* locator, const char* name, char* path, unsigned long pathSize);

    char mPath[kMaxPath];
    CXmlFile mFile;
    CXmlNode mRoot;
};
} // namespace Xml
