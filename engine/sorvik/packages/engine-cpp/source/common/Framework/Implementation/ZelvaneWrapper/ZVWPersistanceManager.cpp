/*
 * Reads and writes files in two places: persistent ones through a store rooted in the home
 * directory, cached ones by path in the cache directory. Initialize sets up both and may be called
 * again. Without a store the persistent calls return false or an empty string, and without a file
 * system the cached ones do the same.
 */
#include "Framework/Implementation/ZelvaneWrapper/ZVWPersistanceManager.h"

#include "Framework/Application.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/IFileSystem.h"
#include "core/Printf.h"
#include "core/ZvStdLib.h"
#include "morvane/CSDPersistenceManager.h"

#include <new>

namespace Engine::Framework::ZelvaneWrapper
{
namespace
{
// Files of the engine itself belong to no backend user.
constexpr Morvane::CCoreUserId kNoUser = 0;
} // namespace

ZVWPersistanceManager::~ZVWPersistanceManager()
{
    delete mStore;
}

void ZVWPersistanceManager::Initialize()
{
    Application* application = Application::ms_pInstance;
    ISystem* system = application != nullptr ? application->GetSystem() : nullptr;
    Initialize(system != nullptr ? system->GetFileSystem() : nullptr);
}

void ZVWPersistanceManager::Initialize(IFileSystem* fileSystem)
{
    // The pointer is cleared before the null check below, so a null file system leaves no pointer
    // to the deleted store behind.
    delete mStore;
    mStore = nullptr;
    mFileSystem = fileSystem;
    if (fileSystem != nullptr)
    {
        // When the allocation fails mStore stays null, yet cached files still work because they
        // need only mFileSystem.
        mStore = new (std::nothrow) Morvane::CSDPersistenceManager(fileSystem->GetHomeDirectory(), false);
    }
}

CString ZVWPersistanceManager::LoadPersistantTextFile(const char* name) const
{
    CString text;
    if (mStore == nullptr || !mStore->LoadText(name, text, kNoUser))
    {
        // The caller cannot tell a failed load from an empty file.
        return CString("");
    }
    return text;
}

bool ZVWPersistanceManager::SavePersistantTextFile(const char* name, const char* text) const
{
    return mStore != nullptr && mStore->SaveText(name, text, 0, kNoUser);
}

bool ZVWPersistanceManager::LoadPersistantBinaryFile(const char* name, void* buffer, unsigned int size) const
{
    return mStore != nullptr && mStore->LoadBinary(name, buffer, size, kNoUser);
}

bool ZVWPersistanceManager::SavePersistantBinaryFile(const char* name, void* buffer, unsigned int size) const
{
    return mStore != nullptr && mStore->SaveBinary(name, buffer, size, kNoUser);
}

bool ZVWPersistanceManager::Exists(const char* name) const
{
    return mStore != nullptr && mStore->Exists(name, kNoUser);
}

bool ZVWPersistanceManager::GetCachedFilePath(const char* name, char (&out)[1024]) const
{
    out[0] = 0;
    if (mFileSystem == nullptr || name == nullptr || name[0] == 0)
    {
        return false;
    }
    const char* folder = mFileSystem->GetCacheDirectory();
    // No separator is put between the parts: the folder /c/ and the name a.txt give /c/a.txt. A
    // path of 1023 characters still fits with its closing null, one of 1024 is refused below.
    const int written = GetSnprintf()(out, sizeof(out), "%s%s", folder != nullptr ? folder : "", name);
    zvNullTerminateSnprintf(written, static_cast<int>(sizeof(out)), out);
    return written >= 0 && written < static_cast<int>(sizeof(out)); // never a cut path
}

CString ZVWPersistanceManager::LoadCachedFile(const char* name) const
{
    char path[1024];
    CFileData data;
    if (!GetCachedFilePath(name, path) || !data.LoadFile(path, false, false) || data.GetSize() == 0)
    {
        return CString("");
    }
    // The size is passed along, so the loaded data needs no closing null.
    return CString(reinterpret_cast<const char*>(data.GetData()), static_cast<int>(data.GetSize()));
}

bool ZVWPersistanceManager::SaveCachedFile(const char* name, const char* text) const
{
    char path[1024];
    if (text == nullptr || !GetCachedFilePath(name, path))
    {
        return false;
    }
    // The length ends at the first null, so this suits text and not binary data.
    return CFileUtil::WriteFileAtomically(path, text, static_cast<unsigned int>(zvStrLen(text)));
}
} // namespace Engine::Framework::ZelvaneWrapper
