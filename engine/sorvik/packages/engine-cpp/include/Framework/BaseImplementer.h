#pragma once

namespace Engine::Framework
{
template <typename T = void> class BaseImplementer;

// The base of every implementation object that game code reaches through a handle (entities,
// components, message managers, ...). It counts the handles that hold it and knows whether it has
// been torn down: an object stays in memory while any handle holds it, but once torn down
// (BaseImplementerDestroy has run) it reports itself as not alive.
template <> class BaseImplementer<void>
{
public:
    BaseImplementer() = default;
    BaseImplementer(const BaseImplementer&) = delete;
    BaseImplementer& operator=(const BaseImplementer&) = delete;
    virtual ~BaseImplementer() = default;

    bool IsImplementerAlive() const { return mAlive; }
    int GetReferenceCount() const { return mReferenceCount; }

    // Runs the class's tear-down once: nothing when it has run already or is running now (a
    // tear-down that destroys its own object through another handle). The object is alive while
    // its tear-down runs and not alive afterwards.
    void RunBaseImplementerDestroy()
    {
        if (!mAlive || mTearingDown)
        {
            return;
        }
        mTearingDown = true;
        BaseImplementerDestroy();
        mTearingDown = false;
        mAlive = false;
    }

    int mReferenceCount = 0;
    bool mAlive = true;

protected:
    // The class's own tear-down: drops whatever the object holds. Never called from a destructor.
    virtual void BaseImplementerDestroy() {}

private:
    bool mTearingDown = false;
};

// Adds one reference; returns the new count.
inline int intrusiveweak_ptr_add_ref(BaseImplementer<void>* object)
{
    return ++object->mReferenceCount;
}

// Takes one reference away and returns the new count. The last reference tears the object down
// (when that has not happened yet) and deletes it. While the tear-down runs the object holds one
// reference of its own, so a handle taken and dropped on it during its tear-down cannot delete it
// a second time; a handle that is still held when the tear-down ends keeps the (no longer alive)
// object in memory until it lets go.
inline int intrusiveweak_ptr_release(BaseImplementer<void>* object)
{
    if (--object->mReferenceCount > 0)
    {
        return object->mReferenceCount;
    }
    if (object->mAlive)
    {
        ++object->mReferenceCount;
        object->RunBaseImplementerDestroy();
        if (--object->mReferenceCount > 0)
        {
            return object->mReferenceCount;
        }
    }
    delete object;
    return 0;
}
} // namespace Engine::Framework
