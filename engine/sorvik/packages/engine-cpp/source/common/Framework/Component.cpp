#include "Framework/Component.h"

#include "Common/UniqueId.h"
#include "Framework/Application.h"
#include "Framework/ComponentManager.h"
#include "Framework/Entity.h"
#include "Framework/FrameworkStats.h"

namespace Engine::Framework
{
int intrusiveweak_ptr_add_ref(Component* component)
{
    return intrusiveweak_ptr_add_ref(static_cast<BaseImplementer<void>*>(component));
}

int intrusiveweak_ptr_release(Component* component)
{
    return intrusiveweak_ptr_release(static_cast<BaseImplementer<void>*>(component));
}

namespace
{
bool IsScopePaused(unsigned long scopeId)
{
    return Application::ms_pInstance != nullptr && Application::ms_pInstance->IsScopePaused(scopeId);
}
} // namespace

Component::Component(unsigned long scopeId, ComponentManager* manager, bool canPreUpdate)
    : mId(Engine::Common::CreateUniqueId()), mScopeId(static_cast<unsigned int>(scopeId)), mManager(manager),
      mCanPreUpdate(canPreUpdate)
{
}

Component::~Component() = default;

void Component::Initialise()
{
    InternalInitialise();
    mInitialised = true;
}

void Component::PreUpdate(float delta)
{
    if (!IsScopePaused(mScopeId))
    {
        InternalPreUpdate(delta);
    }
}

void Component::Update(float delta)
{
    if (!IsScopePaused(mScopeId))
    {
        InternalUpdate(delta);
    }
}

void Component::Enable()
{
    if (mManager != nullptr)
    {
        mManager->SetComponentEnabled(mId, true);
    }
    InternalEnable();
}

void Component::Disable()
{
    InternalDisable();
    if (mManager != nullptr)
    {
        mManager->SetComponentEnabled(mId, false);
    }
}

bool Component::IsEnabled() const
{
    return mManager != nullptr && mManager->IsComponentEnabled(mId);
}

void Component::RegisterOwner(const IEntity& owner)
{
    mOwner = owner;
    InternalRegisterMessageHandlers();
}

void Component::DumpStatistics(IFrameworkStats& stats) const
{
    stats.Push();
    stats << FormatDepth << "UnknownComponent" << "\n";
    stats.Pop();
}

void Component::BaseImplementerDestroy()
{
    InternalDestroy();
    mOwner = IEntity();
    mHandlers.UnregisterAllHandlers();
    mReserved = 0;
    if (mManager != nullptr)
    {
        mManager->SetComponentEnabled(mId, false);
    }
}

// The handle.
bool IComponent::IsAlive() const
{
    const Component* component = GetImplementation();
    return component != nullptr && component->IsImplementerAlive();
}

void IComponent::Initialise()
{
    if (Component* component = GetImplementation())
    {
        component->Initialise();
    }
}

void IComponent::PreUpdate(float delta)
{
    if (Component* component = GetImplementation())
    {
        component->PreUpdate(delta);
    }
}

void IComponent::Update(float delta)
{
    if (Component* component = GetImplementation())
    {
        component->Update(delta);
    }
}

void IComponent::RegisterOwner(const IEntity& owner)
{
    if (Component* component = GetImplementation())
    {
        component->RegisterOwner(owner);
    }
}

bool IComponent::HasOwnerEntity() const
{
    const Component* component = GetImplementation();
    return component != nullptr && component->HasOwnerEntity();
}

unsigned long IComponent::GetId() const
{
    const Component* component = GetImplementation();
    return component != nullptr ? component->GetId() : 0;
}

unsigned long IComponent::GetScopeId() const
{
    const Component* component = GetImplementation();
    return component != nullptr ? component->GetScopeId() : 0;
}

void IComponent::Enable()
{
    if (Component* component = GetImplementation())
    {
        component->Enable();
    }
}

void IComponent::Disable()
{
    if (Component* component = GetImplementation())
    {
        component->Disable();
    }
}

bool IComponent::IsEnabled() const
{
    const Component* component = GetImplementation();
    return component != nullptr && component->IsEnabled();
}

unsigned long IComponent::GetOwnerEntityId() const
{
    const Component* component = GetImplementation();
    return component != nullptr ? component->GetOwnerEntityId() : 0;
}

IEntity IComponent::GetOwnerEntity() const
{
    const Component* component = GetImplementation();
    return component != nullptr ? component->GetOwnerEntity() : IEntity();
}

bool IComponent::CanPreUpdate() const
{
    const Component* component = GetImplementation();
    return component != nullptr && component->CanPreUpdate();
}

void IComponent::DumpStatistics(IFrameworkStats& stats) const
{
    if (const Component* component = GetImplementation())
    {
        component->DumpStatistics(stats);
    }
}
} // namespace Engine::Framework
