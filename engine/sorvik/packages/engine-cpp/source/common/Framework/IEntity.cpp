/*
 * Forwards each call on an entity handle to the Entity behind it, and gives a neutral answer when
 * there is none. Callers can thus use an empty handle without checking it: commands do nothing,
 * queries return zero, false, an empty handle or an empty list. Most calls test only that an
 * implementation exists, while IsAlive also asks whether that implementation still counts as
 * alive. Code that must not touch a destroyed entity has to ask IsAlive first.
 */
#include "Framework/Component.h"
#include "Framework/Entity.h"

#include <new>

namespace Engine::Framework
{
IEntity IEntity::Create(unsigned long scopeId, const IEntity& parent)
{
    // With nothrow, a failed allocation gives a handle around null, which then behaves like any
    // empty handle, instead of an exception.
    return IEntity(new (std::nothrow) Entity(scopeId, parent));
}

bool IEntity::IsAlive() const
{
    const Entity* entity = GetImplementation();
    // Both tests are needed: a handle can still have an implementation that is no longer alive.
    return entity != nullptr && entity->IsImplementerAlive();
}

bool IEntity::IsInitialized() const
{
    const Entity* entity = GetImplementation();
    return entity != nullptr && entity->IsInitialized();
}

void IEntity::Initialise()
{
    if (Entity* entity = GetImplementation())
    {
        entity->Initialise();
    }
}

void IEntity::Enable()
{
    if (Entity* entity = GetImplementation())
    {
        entity->Enable();
    }
}

void IEntity::Disable()
{
    if (Entity* entity = GetImplementation())
    {
        entity->Disable();
    }
}

bool IEntity::IsEnabled() const
{
    const Entity* entity = GetImplementation();
    return entity != nullptr && entity->IsEnabled();
}

bool IEntity::SendPendingMessages()
{
    Entity* entity = GetImplementation();
    // False can mean that there is no entity as well as that the entity reported no delivery.
    return entity != nullptr && entity->SendPendingMessages();
}

void IEntity::SetVisible(bool visible)
{
    if (Entity* entity = GetImplementation())
    {
        entity->SetVisible(visible);
    }
}

IEntity IEntity::GetParent() const
{
    const Entity* entity = GetImplementation();
    // The empty handle ends a walk up the tree, since its IsAlive is false.
    // EntityManager::DumpEntities finds the roots this way.
    return entity != nullptr ? entity->GetParent() : IEntity();
}

Engine::Common::Vector<IEntity> IEntity::GetChildren() const
{
    const Entity* entity = GetImplementation();
    // Without an entity the list is empty, so loops over the children simply do not run.
    return entity != nullptr ? entity->GetChildren() : Engine::Common::Vector<IEntity>();
}

void IEntity::DestroyChild(IEntity& child)
{
    if (Entity* entity = GetImplementation())
    {
        entity->DestroyChild(child);
    }
}

Math::CVector3f IEntity::GetPosition() const
{
    const Entity* entity = GetImplementation();
    return entity != nullptr ? entity->GetPosition() : Math::CVector3f(0.0f, 0.0f, 0.0f);
}

Math::CVector3f IEntity::GetScale() const
{
    const Entity* entity = GetImplementation();
    // The fallback scale is one, not zero, so that multiplying by it changes nothing.
    return entity != nullptr ? entity->GetScale() : Math::CVector3f(1.0f, 1.0f, 1.0f);
}

Math::CVector3f IEntity::GetWorldPosition() const
{
    const Entity* entity = GetImplementation();
    return entity != nullptr ? entity->GetWorldPosition() : Math::CVector3f(0.0f, 0.0f, 0.0f);
}

Math::CQuaternion IEntity::GetWorldRotation() const
{
    const Entity* entity = GetImplementation();
    return entity != nullptr ? entity->GetWorldRotation() : Math::CQuaternion();
}

Math::CVector3f IEntity::GetWorldScale() const
{
    const Entity* entity = GetImplementation();
    return entity != nullptr ? entity->GetWorldScale() : Math::CVector3f(1.0f, 1.0f, 1.0f);
}

Math::CVector3f IEntity::LocalToWorld(const Math::CVector3f& point) const
{
    const Entity* entity = GetImplementation();
    // Without an entity the point comes back unchanged, which agrees with the fallback position of
    // zero and scale of one.
    return entity != nullptr ? entity->LocalToWorld(point) : point;
}

Math::CVector3f IEntity::WorldToLocal(const Math::CVector3f& point) const
{
    const Entity* entity = GetImplementation();
    return entity != nullptr ? entity->WorldToLocal(point) : point;
}

void IEntity::SetPosition(const Math::CVector3f& position)
{
    if (Entity* entity = GetImplementation())
    {
        entity->SetPosition(position);
    }
}

void IEntity::SetScale(const Math::CVector3f& scale)
{
    if (Entity* entity = GetImplementation())
    {
        entity->SetScale(scale);
    }
}

void IEntity::SetRotation(const Math::CQuaternion& rotation)
{
    if (Entity* entity = GetImplementation())
    {
        entity->SetRotation(rotation);
    }
}

void IEntity::SetWorldPosition(const Math::CVector3f& position)
{
    if (Entity* entity = GetImplementation())
    {
        entity->SetWorldPosition(position);
    }
}

void IEntity::AddComponent(IComponent& component)
{
    if (Entity* entity = GetImplementation())
    {
        entity->AddComponent(component);
    }
}

IComponent IEntity::GetComponentRender() const
{
    const Entity* entity = GetImplementation();
    return entity != nullptr ? entity->GetComponentRender() : IComponent();
}

IMessageManager IEntity::GetMessageManager() const
{
    const Entity* entity = GetImplementation();
    return entity != nullptr ? entity->GetMessageManager() : IMessageManager();
}

DynamicMessageCreator* IEntity::GetDynamicMessageCreator() const
{
    Entity* entity = GetImplementation();
    // The pointer refers to something the entity hands out by reference, so callers should not
    // keep it beyond the entity's life. It is null for an empty handle and has to be checked.
    return entity != nullptr ? &entity->GetDynamicMessageCreator() : nullptr;
}

void IEntity::SendDynamicInternalMessage(unsigned long senderId, const Engine::Common::StringId& name,
                                         const AnimationEventData& event,
                                         Engine::Common::WeakPtr<IRenderObject> renderObject)
{
    if (Entity* entity = GetImplementation())
    {
        // Both the manager and the creator are taken from this same entity. On an empty handle the
        // message is dropped without notice.
        IMessageManager manager = entity->GetMessageManager();
        entity->GetDynamicMessageCreator().SendDynamicMessage(senderId, manager, name, event, renderObject);
    }
}

EntityData* IEntity::GetData() const
{
    Entity* entity = GetImplementation();
    // Borrowed from the entity like the message creator above, and null without one.
    return entity != nullptr ? &entity->GetData() : nullptr;
}

unsigned long IEntity::GetId() const
{
    const Entity* entity = GetImplementation();
    // Zero stands for no entity. EntityManager sorts and searches its list by this value, so the
    // id must not change while the entity is in that list.
    return entity != nullptr ? entity->GetId() : 0;
}

unsigned long IEntity::GetScopeId() const
{
    const Entity* entity = GetImplementation();
    return entity != nullptr ? entity->GetScopeId() : 0;
}

unsigned int IEntity::GetType() const
{
    const Entity* entity = GetImplementation();
    return entity != nullptr ? entity->GetType() : 0;
}

Engine::Common::StringId IEntity::GetSubtype() const
{
    const Entity* entity = GetImplementation();
    // An empty handle reports the shared empty id, in line with the zero from GetType.
    return entity != nullptr ? entity->GetSubtype() : Engine::Common::StringId::Empty;
}

void IEntity::DumpStatistics(IFrameworkStats& stats) const
{
    if (const Entity* entity = GetImplementation())
    {
        entity->DumpStatistics(stats);
    }
}
} // namespace Engine::Framework
