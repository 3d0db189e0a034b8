#pragma once

#include <new>
#include <utility>

namespace SPImplementation
{
// The reference counter behind SP. A counter whose keep flag is set outlives its last reference:
// the object is destroyed but the counter itself stays.
class RCBase
{
public:
    constexpr RCBase(int referenceCount, int keepCounter)
        : mReferenceCount(referenceCount), mKeepCounter(keepCounter)
    {
    }

    virtual void DeleteThis() = 0;
    virtual void Destroy(const void* object) const = 0;
    virtual void DestroyAndDeleteThis(const void* object)
    {
        Destroy(object);
        DeleteThis();
    }
    virtual ~RCBase() = default;

    // The count is stepped in unsigned arithmetic so that the shared null counter, which starts
    // at the largest int, wraps instead of overflowing; it never reaches zero in practice and its
    // operations do nothing anyway.
    void AddReference()
    {
        mReferenceCount = static_cast<int>(static_cast<unsigned int>(mReferenceCount) + 1u);
    }

    void Release(const void* object)
    {
        mReferenceCount = static_cast<int>(static_cast<unsigned int>(mReferenceCount) - 1u);
        if (mReferenceCount == 0)
        {
            if (mKeepCounter != 0)
            {
                Destroy(object);
            }
            else
            {
                DestroyAndDeleteThis(object);
            }
        }
    }

    int GetReferenceCount() const { return mReferenceCount; }
    int GetKeepCounter() const { return mKeepCounter; }

protected:
    RCBase(const RCBase&) = delete;
    RCBase& operator=(const RCBase&) = delete;

    int mReferenceCount;
    int mKeepCounter;
};

// The counter SP allocates for an object of type T: deletes the object as a T.
template <typename T> class RCType final : public RCBase
{
public:
    RCType() : RCBase(1, 0) {}

    void DeleteThis() override { delete this; }
    void Destroy(const void* object) const override { delete static_cast<T*>(const_cast<void*>(object)); }
};

// The counter of null pointers: all operations do nothing.
class NullReferenceCounter final : public RCBase
{
public:
    constexpr NullReferenceCounter() : RCBase(0x7FFFFFFF, 0x7FFFFFFF) {}

    void DeleteThis() override {}
    void Destroy(const void*) const override {}
    void DestroyAndDeleteThis(const void*) override {}
};

// The one counter shared by every null SP.
extern NullReferenceCounter NullReferenceCounterObject;
} // namespace SPImplementation

// A reference-counted pointer. Both pointers are always set: a null SP holds a null object and the
// shared null counter. The last release of an object deletes it (and a counter made by SP).
template <typename T> class SP
{
public:
    SP() : mObject(nullptr), mCounter(&SPImplementation::NullReferenceCounterObject)
    {
        mCounter->AddReference();
    }

    // Takes ownership of a newly created object (null gives a null SP). If the counter cannot be
    // allocated the object is deleted and the pointer is null.
    explicit SP(T* object) : SP()
    {
        if (object != nullptr)
        {
            SPImplementation::RCBase* counter = new (std::nothrow) SPImplementation::RCType<T>();
            if (counter == nullptr)
            {
                delete object;
                return;
            }
            mCounter->Release(nullptr);
            mObject = object;
            mCounter = counter;
        }
    }

    // Shares an object whose counter was made elsewhere (for instance one that keeps itself);
    // takes one reference. A null counter gives a null SP.
    SP(T* object, SPImplementation::RCBase* counter)
        : mObject(counter != nullptr ? object : nullptr),
          mCounter(counter != nullptr ? counter : &SPImplementation::NullReferenceCounterObject)
    {
        mCounter->AddReference();
    }

    SP(const SP& other) : mObject(other.mObject), mCounter(other.mCounter) { mCounter->AddReference(); }

    SP(SP&& other) noexcept : mObject(other.mObject), mCounter(other.mCounter)
    {
        other.mObject = nullptr;
        other.mCounter = &SPImplementation::NullReferenceCounterObject;
        other.mCounter->AddReference();
    }

    ~SP() { mCounter->Release(mObject); }

    SP& operator=(const SP& other)
    {
        if (this != &other)
        {
            // Take the new reference first, so that assigning a copy of the same object is safe.
            other.mCounter->AddReference();
            mCounter->Release(mObject);
            mObject = other.mObject;
            mCounter = other.mCounter;
        }
        return *this;
    }

    // The old reference is released on return, after the new one has been taken over.
    SP& operator=(SP&& other) noexcept
    {
        if (this != &other)
        {
            SP taken(std::move(other));
            std::swap(mObject, taken.mObject);
            std::swap(mCounter, taken.mCounter);
        }
        return *this;
    }

    // Drops the reference; the pointer becomes null.
    void Reset() { *this = SP(); }

    T* Get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    bool IsNull() const { return mObject == nullptr; }
    explicit operator bool() const { return mObject != nullptr; }

    SPImplementation::RCBase* GetCounter() const { return mCounter; }
    int GetReferenceCount() const { return mCounter->GetReferenceCount(); }

    // Two pointers are equal when they point at the same object.
    friend bool operator==(const SP& a, const SP& b) { return a.mObject == b.mObject; }

private:
    T* mObject;
    SPImplementation::RCBase* mCounter;
};
