#include "Framework/ComponentManager.h"

#include "Framework/Component.h"

#include <algorithm>

namespace Engine::Framework
{
ComponentManager::ManagedComponent* ComponentManager::ComponentBuffer::GetComponent(unsigned long id)
{
    auto place = std::lower_bound(mEntries.begin(), mEntries.end(), id,
                                  [](const ManagedComponent& entry, unsigned long key) { return entry.id < key; });
    return place != mEntries.end() && place->id == id ? &*place : nullptr;
}

const ComponentManager::ManagedComponent* ComponentManager::ComponentBuffer::GetComponent(unsigned long id) const
{
    auto place = FindComponentById(mEntries.begin(), mEntries.end(), id);
    return place != mEntries.end() && place->id == id ? &*place : nullptr;
}

ComponentManager::ComponentBuffer::ConstIterator
ComponentManager::ComponentBuffer::FindComponentById(ConstIterator first, ConstIterator last, unsigned long id)
{
    return std::lower_bound(first, last, id,
                            [](const ManagedComponent& entry, unsigned long key) { return entry.id < key; });
}

void ComponentManager::ComponentBuffer::Insert(const ManagedComponent& entry)
{
    // New components have ever larger ids, so they mostly go to the end.
    if (mEntries.empty() || mEntries.back().id <= entry.id)
    {
        mEntries.push_back(entry);
        return;
    }
    auto place = std::upper_bound(mEntries.begin(), mEntries.end(), entry.id,
                                  [](unsigned long key, const ManagedComponent& other) { return key < other.id; });
    mEntries.insert(place, entry);
}

void ComponentManager::ComponentBuffer::ClearAllPendingToRemove()
{
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(),
                                  [](const ManagedComponent& entry) { return entry.pendingRemoval; }),
                   mEntries.end());
}

ComponentManager::~ComponentManager()
{
    DetachComponents();
}

Engine::Common::Vector<IComponent> ComponentManager::GetAllComponents() const
{
    Engine::Common::Vector<IComponent> components;
    for (const ComponentBuffer* buffer : {&mActive, &mToAdd})
    {
        for (const ManagedComponent& entry : *buffer)
        {
            components.push_back(entry.component);
        }
    }
    return components;
}

void ComponentManager::DetachComponents()
{
    for (ComponentBuffer* buffer : {&mActive, &mPreUpdate, &mToAdd})
    {
        for (ManagedComponent& entry : *buffer)
        {
            if (Component* component = entry.component.GetImplementation())
            {
                if (component->GetManager() == this)
                {
                    component->DetachManager();
                }
            }
        }
    }
    // Dropping the handles may tear components down; they no longer reach this manager.
    mActive.Clear();
    mPreUpdate.Clear();
    mToAdd.Clear();
}

void ComponentManager::RegisterComponent(const IComponent& component)
{
    if (component.GetImplementation() == nullptr)
    {
        return;
    }
    mToAdd.Insert(ManagedComponent{component, component.GetId(), true, false});
}

void ComponentManager::UnregisterComponent(unsigned long id)
{
    for (ComponentBuffer* buffer : {&mActive, &mToAdd, &mPreUpdate})
    {
        if (ManagedComponent* entry = buffer->GetComponent(id))
        {
            entry->pendingRemoval = true;
        }
    }
}

void ComponentManager::SetComponentEnabled(unsigned long id, bool enabled)
{
    ManagedComponent* entry = mActive.GetComponent(id);
    if (entry == nullptr)
    {
        entry = mToAdd.GetComponent(id);
    }
    if (entry != nullptr)
    {
        entry->enabled = enabled;
    }
    if (ManagedComponent* preUpdate = mPreUpdate.GetComponent(id))
    {
        preUpdate->enabled = enabled;
    }
}

bool ComponentManager::IsComponentEnabled(unsigned long id) const
{
    const ManagedComponent* entry = mActive.GetComponent(id);
    if (entry == nullptr)
    {
        entry = mToAdd.GetComponent(id);
    }
    return entry != nullptr && entry->enabled;
}

IComponent ComponentManager::GetComponent(unsigned long id) const
{
    const ManagedComponent* entry = mActive.GetComponent(id);
    if (entry == nullptr)
    {
        entry = mToAdd.GetComponent(id);
    }
    return entry != nullptr ? entry->component : IComponent();
}

void ComponentManager::EnableComponentsOnlyFromScope(unsigned long scopeId)
{
    mScopeFilter = scopeId;
    for (ComponentBuffer* buffer : {&mActive, &mToAdd})
    {
        for (int i = 0; i < buffer->GetSize(); ++i)
        {
            if ((*buffer)[i].pendingRemoval)
            {
                continue;
            }
            IComponent component = (*buffer)[i].component;
            if (component.GetScopeId() == scopeId)
            {
                component.Enable();
            }
            else
            {
                component.Disable();
            }
        }
    }
}

void ComponentManager::EnableAllComponents()
{
    mScopeFilter = Engine::Common::InvalidId;
    for (ComponentBuffer* buffer : {&mActive, &mToAdd})
    {
        for (int i = 0; i < buffer->GetSize(); ++i)
        {
            if (!(*buffer)[i].pendingRemoval)
            {
                IComponent component = (*buffer)[i].component;
                component.Enable();
            }
        }
    }
}

void ComponentManager::AddPendingComponents()
{
    ComponentBuffer additions;
    std::swap(additions, mToAdd);
    for (ManagedComponent& entry : additions)
    {
        mActive.Insert(entry);
        if (entry.component.CanPreUpdate())
        {
            mPreUpdate.Insert(entry);
        }
    }
}

void ComponentManager::DoPreUpdate(const CTimer& timer)
{
    mActive.ClearAllPendingToRemove();
    mToAdd.ClearAllPendingToRemove();
    mPreUpdate.ClearAllPendingToRemove();
    AddPendingComponents();
    Walk(mPreUpdate, EWalk::PreUpdate, timer.delta);
}

void ComponentManager::DoUpdate(const CTimer& timer)
{
    Walk(mActive, EWalk::Update, timer.delta);
}

// The buffer does not change shape during the walk (registrations go to the list to add, removals
// only mark entries), so it is walked by index; each entry's flags are read as they are when it is
// reached.
void ComponentManager::Walk(ComponentBuffer& buffer, EWalk walk, float delta)
{
    for (int i = 0; i < buffer.GetSize(); ++i)
    {
        ManagedComponent& entry = buffer[i];
        Component* component = entry.component.GetImplementation();
        if (component == nullptr)
        {
            continue;
        }
        if (mScopeFilter != Engine::Common::InvalidId && component->GetScopeId() != mScopeFilter && entry.enabled)
        {
            component->Disable();
        }
        else if (entry.enabled && !entry.pendingRemoval)
        {
            if (walk == EWalk::PreUpdate)
            {
                component->PreUpdate(delta);
            }
            else
            {
                component->Update(delta);
            }
        }
    }
}
} // namespace Engine::Framework
