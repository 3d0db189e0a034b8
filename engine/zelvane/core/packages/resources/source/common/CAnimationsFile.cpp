#include "core/CAnimationsFile.h"

#include "core/CXmlFile.h"
#include "core/CXmlNode.h"
#include "core/ZvStdLib.h"

#include <new>

namespace
{
constexpr int kPathSize = 1024;

// out = the located path of name when a locator finds it, else name itself; at most kPathSize - 1
// characters either way.
void LocateOrKeep(const char* name, int length, IFileLocator* locator, char (&out)[kPathSize])
{
    if (length > kPathSize - 1)
    {
        length = kPathSize - 1;
    }
    char raw[kPathSize];
    zvMemCpy(raw, name, static_cast<unsigned long>(length));
    raw[length] = 0;
    if (locator != nullptr && locator->Locate(raw, out, sizeof(out)))
    {
        out[kPathSize - 1] = 0;
        return;
    }
    zvMemCpy(out, raw, static_cast<unsigned long>(length) + 1);
}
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
    LocateOrKeep(path, zvStrLen(path), locator, located);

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
        unsigned int length = 0;
        const char* name = child.GetAttribute("filename", length);
        char filePath[kPathSize];
        LocateOrKeep(name, name != nullptr ? static_cast<int>(length) : 0, locator, filePath);
        list.Add(new (std::nothrow) CAnimationsFile::CAnimationFile(filePath));
    }
    return true;
}
