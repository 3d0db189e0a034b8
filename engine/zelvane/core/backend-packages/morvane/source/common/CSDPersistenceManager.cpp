/*
 * Stores named content per user in files whose path joins a directory, the name and the user id.
 * Text is XORed with its own name on the way out and again on the way in, while binary content is
 * stored as given. Both loads turn to a file opened under the bare name when the user's own file
 * cannot be used. No content is kept between calls, so each call works on the files directly. In
 * debug mode a saved text also gets a second, readable file, which is removed together with the
 * main one.
 */
#include "morvane/CSDPersistenceManager.h"

#include "core/CFile.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/Printf.h"
#include "core/ZvStdLib.h"

#include <new>

namespace Morvane
{
namespace
{
// Formats into out and answers whether the whole text fit.
template <int N>
bool FormatPath(char (&out)[N], const char* format, const char* a, const char* b, long long id)
{
    const int written = GetSnprintf()(out, N, format, a, b, id);
    zvNullTerminateSnprintf(written, N, out);
    // A count equal to N already means failure, because the terminating zero needs a byte too:
    // with N = 10, nine characters fit and ten do not.
    return written >= 0 && written < N;
}

// The whole content of a file, or nothing when it is missing or empty.
bool ReadWholeFile(const char* path, CFileData& data)
{
    return data.LoadFile(path, false, false) && data.GetSize() > 0;
}
} // namespace

CSDPersistenceManager::CSDPersistenceManager(const char* directory, bool debugCopies)
    : mDirectory(directory != nullptr ? directory : ""), mDebugCopies(debugCopies)
{
}

// Directory "save/", name "a.json" and id 7 give "save/a.json.7". No separator is inserted, so the
// directory text has to bring its own. On failure out is left as an empty string, never as a cut
// path.
bool CSDPersistenceManager::GetFilePath(const char* name, CCoreUserId id,
                                        char (&out)[kMaxPathLength + 1]) const
{
    out[0] = 0;
    if (name == nullptr || name[0] == 0)
    {
        return false;
    }
    if (!FormatPath(out, "%s%s.%lld", GetDirectory(), name, id))
    {
        out[0] = 0;
        return false;
    }
    return true;
}

// The suffix makes this path six characters longer than the one from GetFilePath, so it can fail
// for a name whose main path still fits.
bool CSDPersistenceManager::GetDebugFilePath(const char* name, CCoreUserId id,
                                             char (&out)[kMaxPathLength + 1]) const
{
    out[0] = 0;
    if (name == nullptr || name[0] == 0)
    {
        return false;
    }
    if (!FormatPath(out, "%s%s.%lld.debug", GetDirectory(), name, id))
    {
        out[0] = 0;
        return false;
    }
    return true;
}

// Works in place and is its own inverse, so saving and loading share it as long as both pass the
// same name. With the name "ab" the key has three bytes: bytes 0 and 3 are XORed with 'a', 1 and 4
// with 'b', and 2 and 5 with zero.
void CSDPersistenceManager::Scramble(const char* name, unsigned char* bytes, unsigned int size)
{
    if (name == nullptr || bytes == nullptr)
    {
        return;
    }
    // The key includes the name's terminating zero, so every (length + 1)-th byte stays as it is.
    const unsigned int keyLength = static_cast<unsigned int>(zvStrLen(name)) + 1;
    unsigned int key = 0;
    for (unsigned int i = 0; i < size; ++i)
    {
        bytes[i] ^= static_cast<unsigned char>(name[key]);
        if (++key == keyLength)
        {
            key = 0;
        }
    }
}

bool CSDPersistenceManager::SaveText(const char* name, const char* data, unsigned int size,
                                     CCoreUserId id) const
{
    char path[kMaxPathLength + 1];
    if (data == nullptr || !GetFilePath(name, id, path))
    {
        return false;
    }
    // Size 0 means that data is zero-terminated text to be measured here. An empty text therefore
    // writes an empty file, which LoadText later treats like a missing one.
    if (size == 0)
    {
        size = static_cast<unsigned int>(zvStrLen(data));
    }
    unsigned char* scrambled = nullptr;
    if (size > 0)
    {
        // The work is done on a copy because data is const and the debug file below still needs
        // the plain bytes.
        scrambled = new (std::nothrow) unsigned char[size];
        if (scrambled == nullptr)
        {
            return false;
        }
        zvMemCpy(scrambled, data, size);
        Scramble(name, scrambled, size);
    }
    const bool written = CFileUtil::WriteFileAtomically(path, scrambled, size);
    delete[] scrambled;

    if (mDebugCopies)
    {
        char debugPath[kMaxPathLength + 1];
        if (GetDebugFilePath(name, id, debugPath))
        {
            (void)CFileUtil::WriteFileAtomically(debugPath, data, size); // a debug copy may fail
        }
    }
    return written;
}

// Tries the user's file first and the file under the bare name second. When it answers false,
// contents has not been touched.
bool CSDPersistenceManager::LoadText(const char* name, CString& contents, CCoreUserId id) const
{
    char path[kMaxPathLength + 1];
    if (!GetFilePath(name, id, path))
    {
        return false;
    }
    CFileData data;
    if (ReadWholeFile(path, data))
    {
        const unsigned int size = data.GetSize();
        unsigned char* plain = new (std::nothrow) unsigned char[size];
        if (plain == nullptr)
        {
            return false;
        }
        zvMemCpy(plain, data.GetData(), size);
        Scramble(name, plain, size);
        // The size is passed along because the buffer has no terminating zero of its own.
        contents.Set(reinterpret_cast<const char*>(plain), static_cast<int>(size));
        delete[] plain;
        return true;
    }
    // The plain default packed with the application.
    CFileData fallback;
    if (ReadWholeFile(name, fallback))
    {
        contents.Set(reinterpret_cast<const char*>(fallback.GetData()), static_cast<int>(fallback.GetSize()));
        return true;
    }
    return false;
}

// A null buffer is accepted only with size 0. Here 0 really means no bytes, unlike in SaveText.
bool CSDPersistenceManager::SaveBinary(const char* name, void* buffer, unsigned int size,
                                       CCoreUserId id) const
{
    char path[kMaxPathLength + 1];
    if ((buffer == nullptr && size != 0) || !GetFilePath(name, id, path))
    {
        return false;
    }
    return CFileUtil::WriteFileAtomically(path, buffer, size);
}

// Succeeds only when exactly size bytes could be read, so the caller must know the size
// beforehand. The bare name is tried only if the user's file cannot be opened; one that opens but
// is too short ends in false.
bool CSDPersistenceManager::LoadBinary(const char* name, void* buffer, unsigned int size,
                                       CCoreUserId id) const
{
    char path[kMaxPathLength + 1];
    if ((buffer == nullptr && size != 0) || !GetFilePath(name, id, path))
    {
        return false;
    }
    CFile file(path, CFile::EFileMode_Read);
    if (file.IsOpen())
    {
        return file.Read(buffer, size) == size;
    }
    CFile fallback(name, CFile::EFileMode_Read);
    return fallback.IsOpen() && fallback.Read(buffer, size) == size;
}

// Looks at the user's file alone, so it can answer false for a name that LoadText would still
// serve from the packed default.
bool CSDPersistenceManager::Exists(const char* name, CCoreUserId id) const
{
    char path[kMaxPathLength + 1];
    if (!GetFilePath(name, id, path))
    {
        return false;
    }
    CFile file(path, CFile::EFileMode_Read);
    return file.IsOpen();
}

bool CSDPersistenceManager::Remove(const char* name, CCoreUserId id) const
{
    char path[kMaxPathLength + 1];
    if (!GetFilePath(name, id, path))
    {
        return false;
    }
    const bool removed = CFileUtil::RemoveFile(path);
    // The debug file goes only after the main file is gone, and its own outcome does not change
    // the answer.
    if (removed && mDebugCopies)
    {
        char debugPath[kMaxPathLength + 1];
        if (GetDebugFilePath(name, id, debugPath))
        {
            (void)CFileUtil::RemoveFile(debugPath);
        }
    }
    return removed;
}
} // namespace Morvane
