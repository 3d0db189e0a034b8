#pragma once

#include "Framework/Implementation/ZelvaneWrapper/ZVWPersistanceManager.h"
#include "core/CString.h"

class IFileSystem;

namespace Engine::Framework
{
// The engine-wide handle on small persistent files, held in
// Engine::Common::Internal::SingletonHolder<IPersistanceManager*>: the application creates it in Init
// when the slot is empty and deletes it last at release.
class IPersistanceManager
{
public:
    IPersistanceManager() = default;
    virtual ~IPersistanceManager() = default;
    IPersistanceManager(const IPersistanceManager&) = delete;
    IPersistanceManager& operator=(const IPersistanceManager&) = delete;

    virtual void Initialize() { mManager.Initialize(); }
    virtual void Initialize(IFileSystem* fileSystem) { mManager.Initialize(fileSystem); }
    virtual CString LoadPersistantTextFile(const char* name) const
    {
        return mManager.LoadPersistantTextFile(name);
    }
    virtual bool SavePersistantTextFile(const char* name, const char* text) const
    {
        return mManager.SavePersistantTextFile(name, text);
    }
    virtual bool LoadPersistantBinaryFile(const char* name, void* buffer, unsigned int size) const
    {
        return mManager.LoadPersistantBinaryFile(name, buffer, size);
    }
    virtual bool SavePersistantBinaryFile(const char* name, void* buffer, unsigned int size) const
    {
        return mManager.SavePersistantBinaryFile(name, buffer, size);
    }
    virtual bool Exists(const char* name) const { return mManager.Exists(name); }
    virtual CString LoadCachedFile(const char* name) { return mManager.LoadCachedFile(name); }
    // Answers whether the file was replaced.
    virtual bool SaveCachedFile(const char* name, const char* text) const
    {
        return mManager.SaveCachedFile(name, text);
    }

private:
    ZelvaneWrapper::ZVWPersistanceManager mManager;
};
} // namespace Engine::Framework
