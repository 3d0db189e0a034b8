/*
 * Reads a list of animation file paths from XML into a list that owns its heap objects. The loader
 * resolves each entry's path through the locator and passes a new object to Add, which owns it
 * from then on; Clear and the destructor free them.
 */
#include "core/CAnimationsFile.h"

#include "core/CFileUtil.h"
#include "core/CLocatedXmlFile.h"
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
    // A negative result from PushBack means the pointer was not stored; the object is deleted here
    // because the caller has already given it up.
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
    const Xml::CLocatedXmlFile file(locator, path, "AnimationFiles");
    const Xml::CXmlNode& root = file.GetRoot();
    if (!root.IsValid())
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
        // A failed allocation gives null, which Add ignores, so the entry is dropped and loading
        // goes on.
        list.Add(new (std::nothrow) CAnimationsFile::CAnimationFile(filePath));
    }
    return true;
}
