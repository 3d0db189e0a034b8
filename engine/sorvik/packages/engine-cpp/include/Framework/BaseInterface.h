#pragma once

#include "Common/IntrusiveWithWeakPtr.h"

namespace Engine::Framework
{
// The base of every handle: a counted pointer on an implementation object. Handles are values;
// copies share the object. A handle can outlive its object's tear-down: it then keeps the object in
// memory and reports it as not alive.
template <typename T> class BaseInterface
{
public:
    BaseInterface() = default;
    // Takes one reference on an existing object (an empty handle for null).
    explicit BaseInterface(T* object) : mPointer(object) {}
    BaseInterface(const BaseInterface&) = default;
    BaseInterface(BaseInterface&&) noexcept = default;
    BaseInterface& operator=(const BaseInterface&) = default;
    BaseInterface& operator=(BaseInterface&&) noexcept = default;
    virtual ~BaseInterface() = default;

    // True when the handle has an object that has not been torn down.
    bool IsAlive() const { return mPointer.Get() != nullptr && mPointer.Get()->IsImplementerAlive(); }

    // Tears the object down now (once, however many handles call it), then lets this handle's
    // reference go; the handle is empty afterwards. Other handles keep the object in memory and see
    // it as not alive.
    void Destroy()
    {
        if (T* object = mPointer.Get())
        {
            object->RunBaseImplementerDestroy();
            mPointer.Release();
        }
    }

    // Same object (two empty handles are equal).
    bool operator==(const BaseInterface& other) const { return mPointer.Get() == other.mPointer.Get(); }

    // The object, or null for an empty handle. For the engine's own code.
    T* GetImplementation() const { return mPointer.Get(); }

protected:
    Engine::Common::IntrusiveWithWeakPtr<T> mPointer;
};
} // namespace Engine::Framework
