#pragma once

#include <new>
#include <type_traits>

namespace Engine::Common
{
namespace Internal
{
// The process-wide slot of one engine singleton: a pointer, or a handle for systems reached through
// handles. Empty (null or an empty handle) until the system is created or injected.
template <typename T> struct SingletonHolder
{
    static inline T ms_instance{};
};
} // namespace Internal

// Creation, injection and release of the system held in SingletonHolder<T>. A system is created only
// while its slot is empty, so an application subclass can inject its own instance first.
template <typename T> class Singleton
{
public:
    using Holder = Internal::SingletonHolder<T>;

    static T& Get() { return Holder::ms_instance; }

    // A pointer slot is alive when not null; a handle slot when its handle is not the empty one.
    static bool IsAlive()
    {
        if constexpr (std::is_pointer_v<T>)
        {
            return Holder::ms_instance != nullptr;
        }
        else
        {
            return !(Holder::ms_instance == T());
        }
    }

    static bool IsInjected() { return ms_injected; }

    // Puts an instance into the slot (replacing nothing: an occupied slot keeps its system) and marks
    // it injected. Answers whether it was taken.
    static bool Inject(T instance)
    {
        if (IsAlive())
        {
            return false;
        }
        Holder::ms_instance = instance;
        ms_injected = IsAlive();
        return ms_injected;
    }

    // Fills an empty slot with creator(); an occupied slot is left alone. Answers IsAlive().
    template <typename Creator> static bool CreateInstance(Creator creator)
    {
        if (!IsAlive())
        {
            Holder::ms_instance = creator();
        }
        return IsAlive();
    }

    // Deletes (or destroys, for a handle) the held system, empties the slot and clears the injected
    // flag.
    static void DestroySingleton()
    {
        if constexpr (std::is_pointer_v<T>)
        {
            T instance = Holder::ms_instance;
            Holder::ms_instance = nullptr;
            delete instance;
        }
        else
        {
            T instance = Holder::ms_instance;
            Holder::ms_instance = T();
            instance.Destroy();
        }
        ms_injected = false;
    }

private:
    static inline bool ms_injected = false;
};

// The creator of a pointer slot: a new default-constructed object, or null when memory ran out.
template <typename T> struct SingletonCreatorNew
{
    T* operator()() const { return new (std::nothrow) T(); }
};
} // namespace Engine::Common
