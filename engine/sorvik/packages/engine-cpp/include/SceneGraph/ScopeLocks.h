#pragma once

#include "Common/IntrusiveWithWeakPtr.h"
#include "Framework/ApplicationSystems.h"
#include "Framework/BaseInterface.h"
#include "core/CHashMap.h"

namespace Engine::Framework
{
class ScopeLocks;

// The lock of one scope, shared by the handles that hold it.
class ScopeLock : public BaseImplementer<void>
{
public:
    ScopeLock(ScopeLocks* owner, unsigned long scopeId) : mOwner(owner), mScopeId(scopeId) {}
    unsigned long GetScopeId() const { return mScopeId; }

private:
    friend class ScopeLocks;
    friend class IScopeLock;
    ScopeLocks* mOwner;
    unsigned long mScopeId;
};

// A handle on a scope's lock: the scope stays locked while any handle on its lock is held.
class IScopeLock : public BaseInterface<ScopeLock>
{
public:
    IScopeLock() = default;
    IScopeLock(const IScopeLock& other) = default;
    IScopeLock(IScopeLock&& other) noexcept = default;
    IScopeLock& operator=(const IScopeLock& other);
    IScopeLock& operator=(IScopeLock&& other) noexcept;
    ~IScopeLock() override { Unlock(); }

    // Lets this handle go; the last one unlocks the scope.
    void Unlock();

private:
    friend class ScopeLocks;
    explicit IScopeLock(ScopeLock* lock) : BaseInterface<ScopeLock>(lock) {}
};

// The set of locked (paused) scopes: one lock per scope, kept while handles on it are held.
class ScopeLocks : public IFrameScopeLocks
{
public:
    ScopeLocks();
    ~ScopeLocks() override;

    // A handle on the scope's lock, made when the scope is not locked yet.
    IScopeLock Lock(unsigned long scopeId);
    bool IsLocked(unsigned long scopeId) const override { return mLocks.Contains(scopeId); }
    int GetLockedCount() const { return mLocks.GetSize(); }

private:
    friend class IScopeLock;
    void Remove(unsigned long scopeId) { mLocks.Remove(scopeId); }

    CHashMap<unsigned long, Engine::Common::IntrusiveWithWeakPtr<ScopeLock>> mLocks;
};
} // namespace Engine::Framework
