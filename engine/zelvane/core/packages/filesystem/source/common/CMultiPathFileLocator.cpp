/*
 * Finds the file for a resource name by trying search paths in the order they were added. Locate
 * first swaps the name's ending by each favoured rule that fits and only then tries the name
 * itself; every candidate goes through FindDirectory, which asks Exists for each path whose filter
 * matches. The public lookups start a listing round once, before the first candidate, so that all
 * candidates of one call can share the folder checks. The locator owns the strings in both lists
 * and frees them in its destructor.
 */
#include "core/CMultiPathFileLocator.h"

#include "CFolderListings.h"
#include "FilePathText.h"
#include "core/CFile.h"

namespace
{
void FreeAll(CVector<CMultiPathFileLocator::SDirectoryFilter>& pairs)
{
    for (CMultiPathFileLocator::SDirectoryFilter& pair : pairs)
    {
        delete pair.first;
        delete pair.second;
    }
    pairs.Clear();
}

// Turns a missing string into an empty one, so that callers can measure and join it without a null
// check.
const char* TextOf(const CString* text)
{
    return (text != nullptr && text->GetText() != nullptr) ? text->GetText() : "";
}
} // namespace

CMultiPathFileLocator::CMultiPathFileLocator() : mListings(std::make_unique<CFolderListings>())
{
}

CMultiPathFileLocator::~CMultiPathFileLocator()
{
    FreeAll(mSearchPaths);
    FreeAll(mFavouredExtensions);
}

void CMultiPathFileLocator::AddPath(const char* directory, const char* filter)
{
    SDirectoryFilter path;
    path.first = new CString(filter);
    path.second = new CString(directory != nullptr ? directory : "");
    // A negative result means the pair was not stored, so FreeAll would not reach its strings and
    // they are freed here.
    if (mSearchPaths.PushBack(path) < 0)
    {
        delete path.first;
        delete path.second;
    }
}

void CMultiPathFileLocator::AddFavouredFileExtension(const char* extension, const char* replacement)
{
    if (extension == nullptr)
    {
        return;
    }
    SDirectoryFilter rule;
    rule.first = new CString(extension);
    // A null replacement drops the ending: with the extension ".png", "a.png" is looked for as
    // "a".
    rule.second = new CString(replacement != nullptr ? replacement : "");
    if (mFavouredExtensions.PushBack(rule) < 0)
    {
        delete rule.first;
        delete rule.second;
    }
}

bool CMultiPathFileLocator::Exists(const char* path, unsigned long length) const
{
    switch (mListings->Find(path, length))
    {
    case CFolderListings::EAnswer_Absent:
        return false;
    case CFolderListings::EAnswer_File:
        return true;
    default:
    {
        // Opening the file settles what the listing cannot, such as a link or a folder changed
        // moments ago.
        CFile probe(path, CFile::EFileMode_Read);
        return probe.IsOpen();
    }
    }
}

const char* CMultiPathFileLocator::LocateInDirectories(const char* name) const
{
    mListings->NextRound();
    return FindDirectory(name);
}

// Returns the directory text of the first matching path, which stays the locator's. An empty
// prefix is a valid hit and returns "", so callers must test for null and not for empty text. It
// starts no round itself, because Locate calls it several times within one.
const char* CMultiPathFileLocator::FindDirectory(const char* name) const
{
    if (name == nullptr)
    {
        return nullptr;
    }
    const unsigned long nameLength = FilePathText::Length(name);
    char path[MAX_PATH];
    for (const SDirectoryFilter& searchPath : mSearchPaths)
    {
        const CString* filter = searchPath.first;
        // A filter without text lets every name through. Otherwise the name must be longer than
        // the filter: ".ogg" admits "x.ogg" but not ".ogg" itself.
        if (filter != nullptr && filter->GetText() != nullptr &&
            !FilePathText::EndsWithShorter(name, nameLength, filter->GetText(),
                                           static_cast<unsigned long>(filter->GetSize())))
        {
            continue;
        }
        const char* directory = TextOf(searchPath.second);
        if (!FilePathText::Join(path, sizeof(path), directory, FilePathText::Length(directory), name,
                                nameLength))
        {
            continue; // too long to name a file we could open
        }
        if (Exists(path, FilePathText::Length(path)))
        {
            return directory;
        }
    }
    return nullptr;
}

bool CMultiPathFileLocator::Locate(const char* name, char* out, unsigned long outSize)
{
    if (out == nullptr || outSize == 0)
    {
        return false;
    }
    if (name == nullptr)
    {
        out[0] = 0;
        return false;
    }
    const unsigned long nameLength = FilePathText::Length(name);
    mListings->NextRound();

    // The first favoured ending that finds a file wins, then the name itself.
    char candidate[MAX_PATH];
    const char* found = nullptr;
    const char* foundName = nullptr;
    unsigned long foundLength = 0;
    for (const SDirectoryFilter& rule : mFavouredExtensions)
    {
        const char* extension = TextOf(rule.first);
        const unsigned long extensionLength = FilePathText::Length(extension);
        if (!FilePathText::EndsWithShorter(name, nameLength, extension, extensionLength))
        {
            continue;
        }
        const char* replacement = TextOf(rule.second);
        // For "textures/a.png" and a rule from ".png" to ".vrz", the stem is 14 - 4 = 10
        // characters, which gives "textures/a.vrz".
        const unsigned long stemLength = nameLength - extensionLength;
        const unsigned long replacementLength = FilePathText::Length(replacement);
        if (!FilePathText::Join(candidate, sizeof(candidate), name, stemLength, replacement,
                                replacementLength))
        {
            continue;
        }
        found = FindDirectory(candidate);
        if (found != nullptr)
        {
            // foundName points into candidate, so the loop must end here before another rule
            // overwrites the buffer.
            foundName = candidate;
            foundLength = stemLength + replacementLength;
            break;
        }
    }
    if (found == nullptr)
    {
        found = FindDirectory(name);
        foundName = name;
        foundLength = nameLength;
    }

    // The whole path has to fit with its zero: "res_output/" and "abcdef.xml" need 11 + 10 + 1 =
    // 22 bytes. With 21 the call fails although the file exists.
    if (found != nullptr &&
        FilePathText::Join(out, outSize, found, FilePathText::Length(found), foundName, foundLength))
    {
        return true;
    }
    // Not found, or the path does not fit the caller's buffer.
    FilePathText::WriteFallback(name, out, outSize);
    return false;
}
