/*
 * Walks the XML list once and passes each entry's id and file name to the catalogue. LoadSound and
 * LoadMusic share ReadFile and ReadList and differ only in the EList value, which picks AddSound
 * or AddMusic. Nothing is loaded into the sound output here; that takes a later load call on
 * CSounds.
 */
#include "core/CSoundsLoader.h"

#include "core/CFileUtil.h"
#include "core/CSounds.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"
#include "core/Log.h"

namespace
{
constexpr unsigned int kPathSize = 1024;

enum class EList
{
    Effects,
    Music
};

bool ReadList(CSounds& sounds, const Xml::CXmlDocument& document, const char* source, IFileLocator* locator,
              EList list)
{
    const Xml::CXmlNode root(document);
    if (!root.CompareName("Sounds"))
    {
        ZV_LOG_WARNING("sound", "Sound list %s has no Sounds root; nothing added", source);
        return false;
    }
    for (unsigned int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode entry = root[i];
        if (!entry.CompareName("Sound"))
        {
            continue;
        }
        // An entry without a name goes in under the empty id, so of several nameless entries the
        // last one stays.
        const CStringId id = entry.GetAttributeStringId("name", CStringId());
        char fileName[kPathSize];
        entry.CopyAttribute("filename", fileName, kPathSize);
        char path[kPathSize];
        if (locator != nullptr)
        {
            CFileUtil::LocateOrKeep(locator, fileName, path, kPathSize);
        }
        // The path buffer is written only when there is a locator, so it must not be read without
        // one.
        const char* file = locator != nullptr ? path : fileName;
        if (list == EList::Effects)
        {
            sounds.AddSound(id, file);
        }
        else
        {
            sounds.AddMusic(id, file);
        }
    }
    return true;
}

bool ReadFile(CSounds& sounds, const char* listFile, IFileLocator* locator, EList list)
{
    if (listFile == nullptr)
    {
        return false;
    }
    const Xml::CXmlFile file(listFile);
    return ReadList(sounds, file.GetDocument(), listFile, locator, list);
}

} // namespace

bool CSoundsLoader::LoadSound(CSounds& sounds, const char* listFile, IFileLocator* locator)
{
    return ReadFile(sounds, listFile, locator, EList::Effects);
}

bool CSoundsLoader::LoadMusic(CSounds& sounds, const char* listFile, IFileLocator* locator)
{
    return ReadFile(sounds, listFile, locator, EList::Music);
}
