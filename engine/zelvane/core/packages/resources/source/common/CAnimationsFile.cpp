#include "core/CAnimationsFile.h"

#include "core/CFileUtil.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"

#include <new>

namespace
{
constexpr int kPathSize = 1024;
} // namespace

CAnimationsFile::~CAnimationsFile()
{
    Clear();
}

void CAnimationsFile::Add(CAnimationFile* file)
{
    if (file != nullptr && mFiles.PushBack(file) < 0)
    {
        delete file;
    }
}

void CAnimationsFile::Clear()
{
    for (CAnimationFile* file : mFiles)
    {
        delete file;
    }
    mFiles.Clear();
}

bool CAnimationsFileLoader::Load(CAnimationsFile& list, const char* path, IFileLocator* locator)
{
    if (path == nullptr)
    {
        return false;
    }
    char located[kPathSize];
    CFileUtil::LocateOrKeep(locator, path, located, sizeof(located));

    const Xml::CXmlFile file(located);
    const Xml::CXmlNode root(file.GetDocument());
    if (!root.IsValid() || !root.CompareName("AnimationFiles"))
    {
        return false;
    }
    for (unsigned int i = 0, count = root.GetNumChildren(); i < count; ++i)
    {
        const Xml::CXmlNode child = root[i];
        if (!child.CompareName("AnimationFile"))
        {
            continue;
        }
        char name[kPathSize];
        child.CopyAttribute("filename", name, sizeof(name));
        char filePath[kPathSize];
        CFileUtil::LocateOrKeep(locator, name, filePath, sizeof(filePath));
        list.Add(new (std::nothrow) CAnimationsFile::CAnimationFile(filePath));
    }
    return true;
}
