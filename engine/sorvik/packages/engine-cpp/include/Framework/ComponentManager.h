#pragma once

#include "Common/UniqueId.h"
#include "Common/Vector.h"
#include "Framework/IComponent.h"
#include "Framework/Platform/PlatformTypes.h"

namespace Engine::Framework
{
// The manager of one component kind: steps its components every frame in ascending id order.
// Registrations and removals never change the lists during a walk: a component registered during a
// frame joins at the next DoPreUpdate, one unregistered is skipped from then on and dropped at the
// next DoPreUpdate.
class ComponentManager
{
public:
    struct ManagedComponent
    {
        IComponent component;
        unsigned long id = 0;
        bool enabled = true;
        bool pendingRemoval = false;
    };

    // Entries in ascending component id.
    class ComponentBuffer
    {
    public:
        using Iterator = Engine::Common::Vector<ManagedComponent>::iterator;
        using ConstIterator = Engine::Common::Vector<ManagedComponent>::const_iterator;

        Iterator begin() { return mEntries.begin(); }
        Iterator end() { return mEntries.end(); }
        ConstIterator begin() const { return mEntries.begin(); }
        ConstIterator end() const { return mEntries.end(); }
        int GetSize() const { return static_cast<int>(mEntries.size()); }
        bool IsEmpty() const { return mEntries.empty(); }
        ManagedComponent& operator[](int index) { return mEntries[static_cast<std::size_t>(index)]; }

        // The entry with that id, or null.
        ManagedComponent* GetComponent(unsigned long id);
        const ManagedComponent* GetComponent(unsigned long id) const;
        // The first entry in [first, last) whose id is not below id.
        static ConstIterator FindComponentById(ConstIterator first, ConstIterator last, unsigned long id);
        // Inserts at the entry's place by id (after equal ids).
        void Insert(const ManagedComponent& entry);
        // Drops the entries marked for removal; the others keep their order.
        void ClearAllPendingToRemove();
        void Clear() { mEntries.clear(); }

    private:
        Engine::Common::Vector<ManagedComponent> mEntries;
    };

    ComponentManager() = default;
    ComponentManager(const ComponentManager&) = delete;
    ComponentManager& operator=(const ComponentManager&) = delete;
    // The components left no longer report to this manager.
    virtual ~ComponentManager();

    void RegisterComponent(const IComponent& component);
    void UnregisterComponent(unsigned long id);
    void SetComponentEnabled(unsigned long id, bool enabled);
    bool IsComponentEnabled(unsigned long id) const;
    IComponent GetComponent(unsigned long id) const;
    // Enables the components of that scope and disables all others; the next walks keep others off.
    void EnableComponentsOnlyFromScope(unsigned long scopeId);
    void EnableAllComponents();
    void AddPendingComponents();
    unsigned long GetScopeFilter() const { return mScopeFilter; }

    // Drops removed components, adds the new ones, then pre-updates the enabled ones.
    virtual void DoPreUpdate(const CTimer& timer);
    // Each kind's update; this base walk updates the enabled ones and every kind calls it.
    virtual void DoUpdate(const CTimer& timer) = 0;

    const ComponentBuffer& GetActiveComponents() const { return mActive; }
    const ComponentBuffer& GetPreUpdateComponents() const { return mPreUpdate; }
    const ComponentBuffer& GetComponentsToAdd() const { return mToAdd; }

protected:
    // Every component in the manager's lists, active or waiting to be added.
    Engine::Common::Vector<IComponent> GetAllComponents() const;
    // The components no longer report to this manager, and the lists are emptied.
    void DetachComponents();

private:
    enum class EWalk
    {
        PreUpdate,
        Update
    };
    void Walk(ComponentBuffer& buffer, EWalk walk, float delta);

    ComponentBuffer mActive;
    ComponentBuffer mPreUpdate;
    ComponentBuffer mToAdd;
    unsigned long mScopeFilter = Engine::Common::InvalidId;
};
} // namespace Engine::Framework
