#pragma once

#include "Framework/BaseImplementer.h"

#include <new>

namespace Engine::Common
{
// A counted pointer on an implementation object plus an optional liveness record shared by the
// pointers copied from one another: {holders, object present}. Every holder owns one reference on
// the object and one holder count on the record; the holder that lets the object's count reach 0
// marks the record (the object is gone) and the last holder frees the record.
//
// The object's reference functions are found by argument-dependent lookup, so a class can declare
// its own pair next to a forward declaration of itself; complete classes derived from
// BaseImplementer<void> use the generic pair.
template <typename T> class IntrusiveWithWeakPtr
{
public:
    struct LivenessRecord
    {
        int holders;
        int objectPresent;
    };

    IntrusiveWithWeakPtr() = default;

    // One new reference on object (none for null). The record is optional: when it cannot be
    // allocated the pointer works without it.
    explicit IntrusiveWithWeakPtr(T* object) : mObject(object)
    {
        if (mObject != nullptr)
        {
            AddRef(mObject);
            mRecord = new (std::nothrow) LivenessRecord{1, 1};
        }
    }

    IntrusiveWithWeakPtr(const IntrusiveWithWeakPtr& other) : mObject(other.mObject), mRecord(other.mRecord)
    {
        Acquire();
    }

    IntrusiveWithWeakPtr(IntrusiveWithWeakPtr&& other) noexcept
        : mObject(other.mObject), mRecord(other.mRecord)
    {
        other.mObject = nullptr;
        other.mRecord = nullptr;
    }

    ~IntrusiveWithWeakPtr() { Release(); }

    // Takes the new references before dropping the old ones, so assigning a pointer to itself (or
    // to a copy of itself) never lets the object go.
    IntrusiveWithWeakPtr& operator=(const IntrusiveWithWeakPtr& other)
    {
        IntrusiveWithWeakPtr copy(other);
        Swap(copy);
        return *this;
    }

    IntrusiveWithWeakPtr& operator=(IntrusiveWithWeakPtr&& other) noexcept
    {
        if (this != &other)
        {
            IntrusiveWithWeakPtr taken(static_cast<IntrusiveWithWeakPtr&&>(other));
            Swap(taken);
        }
        return *this;
    }

    // Drops this holder's references; the pointer is empty afterwards.
    void Release()
    {
        T* object = mObject;
        LivenessRecord* record = mRecord;
        mObject = nullptr;
        mRecord = nullptr;
        if (object != nullptr && ReleaseRef(object) == 0 && record != nullptr)
        {
            record->objectPresent = 0;
        }
        if (record != nullptr && --record->holders == 0)
        {
            delete record;
        }
    }

    T* Get() const { return mObject; }
    T* operator->() const { return mObject; }
    explicit operator bool() const { return mObject != nullptr; }

    void Swap(IntrusiveWithWeakPtr& other) noexcept
    {
        T* object = mObject;
        LivenessRecord* record = mRecord;
        mObject = other.mObject;
        mRecord = other.mRecord;
        other.mObject = object;
        other.mRecord = record;
    }

private:
    static int AddRef(T* object)
    {
        using Engine::Framework::intrusiveweak_ptr_add_ref;
        return intrusiveweak_ptr_add_ref(object);
    }

    static int ReleaseRef(T* object)
    {
        using Engine::Framework::intrusiveweak_ptr_release;
        return intrusiveweak_ptr_release(object);
    }

    void Acquire()
    {
        if (mObject != nullptr)
        {
            AddRef(mObject);
        }
        if (mRecord != nullptr)
        {
            ++mRecord->holders;
        }
    }

    T* mObject = nullptr;
    LivenessRecord* mRecord = nullptr;
};
} // namespace Engine::Common
