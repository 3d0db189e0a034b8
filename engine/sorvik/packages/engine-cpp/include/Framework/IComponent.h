#pragma once

#include "Framework/BaseInterface.h"

namespace Engine::Framework
{
class Component;
class IEntity;
class IFrameworkStats;

int intrusiveweak_ptr_add_ref(Component* component);
int intrusiveweak_ptr_release(Component* component);

// The handle on a component; copies share it. Operations on an empty handle do nothing and answer
// false, zero or an empty handle.
class IComponent : public BaseInterface<Component>
{
public:
    IComponent() = default;
    explicit IComponent(Component* component) : BaseInterface<Component>(component) {}

    bool IsAlive() const;
    void Initialise();
    void PreUpdate(float delta);
    void Update(float delta);
    void RegisterOwner(const IEntity& owner);
    bool HasOwnerEntity() const;
    unsigned long GetId() const;
    unsigned long GetScopeId() const;
    void Enable();
    void Disable();
    bool IsEnabled() const;
    unsigned long GetOwnerEntityId() const;
    IEntity GetOwnerEntity() const;
    bool CanPreUpdate() const;
    void DumpStatistics(IFrameworkStats& stats) const;
};
} // namespace Engine::Framework
