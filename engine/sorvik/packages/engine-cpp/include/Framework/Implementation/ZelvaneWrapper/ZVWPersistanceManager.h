#pragma once

#include "core/CString.h"

class IFileSystem;

namespace Morvane
{
class CSDPersistenceManager;
}

namespace Engine::Framework::ZelvaneWrapper
{
// Text and binary state files in the home folder (through the backend client's per-user store, for
// no user) and plain cached files in the cache folder. Every write replaces its file atomically.
class ZVWPersistanceManager
{
public:
    ZVWPersistanceManager() = default;
    ~ZVWPersistanceManager();
    ZVWPersistanceManager(const ZVWPersistanceManager&) = delete;
    ZVWPersistanceManager& operator=(const ZVWPersistanceManager&) = delete;

    // Over the running application's file system.
    void Initialize();
    // Over the given file system (not owned), replacing an earlier store; null leaves no store.
    void Initialize(IFileSystem* fileSystem);

    // An empty string when the file is missing.
    CString LoadPersistantTextFile(const char* name) const;
    bool SavePersistantTextFile(const char* name, const char* text) const;
    bool LoadPersistantBinaryFile(const char* name, void* buffer, unsigned int size) const;
    bool SavePersistantBinaryFile(const char* name, void* buffer, unsigned int size) const;
    bool Exists(const char* name) const;

    // The whole file "<cache folder><name>", empty when it is missing or empty.
    CString LoadCachedFile(const char* name) const;
    // Replaces that file with the text; nothing when it cannot be written.
    bool SaveCachedFile(const char* name, const char* text) const;

private:
    bool GetCachedFilePath(const char* name, char (&out)[1024]) const;

    Morvane::CSDPersistenceManager* mStore = nullptr;
    IFileSystem* mFileSystem = nullptr;
};
} // namespace Engine::Framework::ZelvaneWrapper
