/*
 * Resolves a name to a path, loads the XML there and keeps the root node only if its name is
 * accepted.
 */
#include "core/CLocatedXmlFile.h"

#include "core/CFileUtil.h"

namespace Xml
{
CLocatedXmlFile::CLocatedXmlFile(IFileLocator* locator, const char* name, const char* rootName,
                                 unsigned long pathSize)
    : mFile(Locate(locator, name, mPath, pathSize))
{
    const CXmlNode root(mFile.GetDocument());
    // A null rootName accepts whatever root was parsed.
    if (root.IsValid() && (rootName == nullptr || root.CompareName(rootName)))
    {
        mRoot = root;
    }
}

const char* CLocatedXmlFile::Locate(IFileLocator* locator, const char* name, char* path, unsigned long pathSize)
{
    CFileUtil::LocateOrKeep(locator, name, path, pathSize < kMaxPath ? pathSize : kMaxPath);
    return path;
}
} // namespace Xml
