#include "SceneGraph/ScopeLocks.h"

#include <new>
#include <utility>

namespace Engine::Framework
{
IScopeLock& IScopeLock::operator=(const IScopeLock& other)
{
    if (this != &other)
    {
        IScopeLock copy(other);
        Unlock();
        mPointer.Swap(copy.mPointer);
    }
    return *this;
}

IScopeLock& IScopeLock::operator=(IScopeLock&& other) noexcept
{
    if (this != &other)
    {
        Unlock();
        mPointer.Swap(other.mPointer);
    }
    return *this;
}

void IScopeLock::Unlock()
{
    ScopeLock* lock = mPointer.Get();
    if (lock == nullptr)
    {
        return;
    }
    // Decided before this handle lets go, since its reference may be the last one: when only the
    // set's own reference stays, the scope is no longer locked (which lets the lock go).
    ScopeLocks* const owner = lock->mOwner;
    const bool lastHandle = owner != nullptr && lock->GetReferenceCount() == 2;
    const unsigned long scopeId = lock->mScopeId;
    mPointer.Release();
    if (lastHandle)
    {
        owner->Remove(scopeId);
    }
}

ScopeLocks::ScopeLocks() : mLocks(&HashMapHash::Identity<unsigned long>, 20, true) {}

ScopeLocks::~ScopeLocks()
{
    // Handles still held elsewhere must not reach this set any more.
    for (int i = 0; i < mLocks.GetSize(); ++i)
    {
        if (ScopeLock* lock = mLocks.GetValueAt(i).Get())
        {
            lock->mOwner = nullptr;
        }
    }
}

IScopeLock ScopeLocks::Lock(unsigned long scopeId)
{
    if (const auto* held = mLocks.Find(scopeId))
    {
        IScopeLock handle;
        handle.mPointer = *held;
        return handle;
    }
    ScopeLock* lock = new (std::nothrow) ScopeLock(this, scopeId);
    if (lock == nullptr)
    {
        return IScopeLock();
    }
    Engine::Common::IntrusiveWithWeakPtr<ScopeLock> own(lock);
    IScopeLock handle;
    handle.mPointer = own;
    mLocks[scopeId] = std::move(own);
    return handle;
}
} // namespace Engine::Framework
