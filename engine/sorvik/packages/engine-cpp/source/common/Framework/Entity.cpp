#include "Framework/Entity.h"

#include "Common/UniqueId.h"
#include "Framework/Component.h"
#include "Framework/EntityManager.h"
#include "Framework/FrameworkStats.h"
#include "Framework/Messages/EntityMessages.h"

#include <algorithm>

namespace Engine::Framework
{
int intrusiveweak_ptr_add_ref(Entity* entity)
{
    return intrusiveweak_ptr_add_ref(static_cast<BaseImplementer<void>*>(entity));
}

int intrusiveweak_ptr_release(Entity* entity)
{
    return intrusiveweak_ptr_release(static_cast<BaseImplementer<void>*>(entity));
}

namespace
{
// The first position whose id is not below id, in a list sorted by id.
template <typename Handle>
typename Engine::Common::Vector<Handle>::iterator LowerBound(Engine::Common::Vector<Handle>& list, unsigned long id)
{
    return std::lower_bound(list.begin(), list.end(), id,
                            [](const Handle& handle, unsigned long key) { return handle.GetId() < key; });
}

template <typename Handle> void InsertById(Engine::Common::Vector<Handle>& list, const Handle& handle)
{
    const unsigned long id = handle.GetId();
    auto place = std::upper_bound(list.begin(), list.end(), id,
                                  [](unsigned long key, const Handle& other) { return key < other.GetId(); });
    list.insert(place, handle);
}

// Calls f on a copy of every handle of list from the last to the first. The list can change while
// f runs (a hook may add a component or a child), so the walk goes by index, re-checking the size.
template <typename Handle, typename F> void ForEachFromLast(const Engine::Common::Vector<Handle>& list, F f)
{
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
    {
        if (i < static_cast<int>(list.size()))
        {
            Handle handle = list[static_cast<std::size_t>(i)];
            f(handle);
        }
    }
}

Math::CMatrix4f MatrixOf(const CSceneObject& node)
{
    Math::CMatrix4f matrix;
    node.GetOwnTransformation().GetMatrix(matrix);
    return matrix;
}
} // namespace

Entity::Entity(unsigned long scopeId, unsigned long id, const IEntity& parent)
    : mId(static_cast<unsigned int>(id)), mScopeId(static_cast<unsigned int>(scopeId))
{
    Construct(parent);
}

Entity::Entity(unsigned long scopeId, const IEntity& parent)
    : mId(Engine::Common::CreateUniqueId()), mScopeId(static_cast<unsigned int>(scopeId))
{
    Construct(parent);
}

void Entity::Construct(const IEntity& parent)
{
    mMessageManager = IMessageManager::Create(true);
    SetParent(parent);
    // The manager's lists hold the entity from now on. Without a manager no handle is taken here,
    // so the caller's handle stays the only one.
    if (EntityManager* manager = EntityManager::Get())
    {
        manager->AddEntity(IEntity(this));
    }
}

Entity::~Entity() = default;

void Entity::SetParent(const IEntity& parent)
{
    if (!parent.IsAlive())
    {
        return;
    }
    const IEntity self(this);
    if (Entity* current = mParent.GetImplementation(); current != nullptr && mParent.IsAlive())
    {
        current->RemoveChild(self);
    }
    mParent = parent;
    parent.GetImplementation()->AddChild(self);
}

void Entity::AddChild(const IEntity& child)
{
    Entity* body = child.GetImplementation();
    if (body == nullptr)
    {
        return;
    }
    InsertById(mChildren, child);
    mSceneObject.AddSceneObject(&body->mSceneObject, -1);
    IMessageManager manager = body->mMessageManager;
    manager.EmitMessage(mId, Messages::EntityAddedAsChild());
}

void Entity::RemoveChild(const IEntity& child)
{
    Entity* body = child.GetImplementation();
    if (body == nullptr)
    {
        return;
    }
    auto place = LowerBound(mChildren, body->mId);
    if (place != mChildren.end() && place->GetId() == body->mId)
    {
        mChildren.erase(place);
    }
    body->mSceneObject.RemoveFromParent();
    IMessageManager manager = body->mMessageManager;
    manager.EmitMessage(mId, Messages::EntityRemovedAsChild());
}

void Entity::DestroyChild(IEntity& child)
{
    IEntity keep = child;
    RemoveChild(keep);
    keep.Destroy();
    // Destroying goes through the caller's handle, which lets its reference go as Destroy does.
    child = IEntity();
}

void Entity::AddComponent(IComponent& component)
{
    Component* body = component.GetImplementation();
    if (body == nullptr)
    {
        return;
    }
    const IComponent keep = component;
    body->RegisterOwner(IEntity(this));
    InsertById(mComponents, keep);
    if (body->IsRenderComponent() && !mRenderComponent.IsAlive())
    {
        mRenderComponent = keep;
    }
    if (mInitialised)
    {
        body->Initialise();
    }
}

void Entity::Initialise()
{
    mInitialised = true;
    ForEachFromLast(mComponents, [](auto& component) { component.Initialise(); });
    DoInitialise();
    if (!mEnabled)
    {
        ForEachFromLast(mComponents, [](auto& component) { component.Disable(); });
    }
}

void Entity::Enable()
{
    if (mEnabled)
    {
        return;
    }
    mEnabled = true;
    mMessageManager.ClearMessages();
    ForEachFromLast(mComponents, [](auto& component) { component.Enable(); });
    ForEachFromLast(mChildren, [](auto& child) { child.Enable(); });
    DoEnable();
}

void Entity::Disable()
{
    if (!mEnabled)
    {
        return;
    }
    mEnabled = false;
    ForEachFromLast(mComponents, [](auto& component) { component.Disable(); });
    ForEachFromLast(mChildren, [](auto& child) { child.Disable(); });
    DoDisable();
}

bool Entity::SendPendingMessages()
{
    if (!mEnabled || !mMessageManager.IsAlive())
    {
        return false;
    }
    IMessageManager manager = mMessageManager;
    return manager.Update();
}

void Entity::SetVisible(bool visible)
{
    if (!mEnabled)
    {
        return;
    }
    if (mRenderComponent.IsAlive())
    {
        mRenderComponent.GetImplementation()->SetVisible(visible);
    }
    ForEachFromLast(mChildren, [visible](auto& child) { child.SetVisible(visible); });
}

Math::CVector3f Entity::GetPosition() const
{
    return mSceneObject.GetOwnTransformation().GetTranslation();
}

Math::CVector3f Entity::GetScale() const
{
    return mSceneObject.GetOwnTransformation().GetScale();
}

Math::CVector3f Entity::GetWorldPosition() const
{
    Math::CVector3f position = GetPosition();
    for (const CSceneObject* node = mSceneObject.GetParent(); node != nullptr; node = node->GetParent())
    {
        position = MatrixOf(*node).TransformPoint(position);
    }
    return position;
}

Math::CVector3f Entity::LocalToWorld(const Math::CVector3f& point) const
{
    Math::CVector3f position = point;
    for (const CSceneObject* node = &mSceneObject; node != nullptr; node = node->GetParent())
    {
        position = MatrixOf(*node).TransformPoint(position);
    }
    return position;
}

Math::CVector3f Entity::WorldToLocal(const Math::CVector3f& point) const
{
    const Math::CVector3f offset = point - GetWorldPosition();
    const Math::CVector3f scale = GetWorldScale();
    // A zero scale has no inverse; that axis maps to 0 instead of an infinity.
    return Math::CVector3f(scale.x != 0.0f ? offset.x / scale.x : 0.0f, scale.y != 0.0f ? offset.y / scale.y : 0.0f,
                           scale.z != 0.0f ? offset.z / scale.z : 0.0f);
}

Math::CVector3f Entity::GetWorldScale() const
{
    Math::CVector3f scale = GetScale();
    for (const CSceneObject* node = mSceneObject.GetParent(); node != nullptr; node = node->GetParent())
    {
        const Math::CVector3f& own = node->GetOwnTransformation().GetScale();
        scale = Math::CVector3f(scale.x * own.x, scale.y * own.y, scale.z * own.z);
    }
    return scale;
}

Math::CQuaternion Entity::GetWorldRotation() const
{
    Math::CQuaternion rotation = mSceneObject.GetOwnTransformation().GetRotation();
    for (const CSceneObject* node = mSceneObject.GetParent(); node != nullptr; node = node->GetParent())
    {
        rotation = node->GetOwnTransformation().GetRotation() * rotation;
    }
    return rotation;
}

void Entity::SetPosition(const Math::CVector3f& position)
{
    mSceneObject.GetOwnTransformation().SetTranslation(position);
}

void Entity::SetScale(const Math::CVector3f& scale)
{
    mSceneObject.GetOwnTransformation().SetScale(scale);
}

void Entity::SetRotation(const Math::CQuaternion& rotation)
{
    mSceneObject.GetOwnTransformation().SetRotation(rotation);
}

void Entity::SetWorldPosition(const Math::CVector3f& position)
{
    const Entity* parent = mParent.GetImplementation();
    SetPosition(parent != nullptr && mParent.IsAlive() ? parent->WorldToLocal(position) : position);
}

void Entity::DumpStatistics(IFrameworkStats& stats) const
{
    stats << FormatDepth << "Entity: id: " << mId << " Num components: " << static_cast<int>(mComponents.size())
          << " Enabled: " << (mEnabled ? 1 : 0) << "\n";
    stats.Push();
    for (const IComponent& component : mComponents)
    {
        stats << FormatDepth << "Component. Enabled: " << (component.IsEnabled() ? 1 : 0) << "\n";
        component.DumpStatistics(stats); // one level deeper again, by its own Push
    }
    stats.Pop();
}

void Entity::BaseImplementerDestroy()
{
    DoDestroy();
    if (EntityManager* manager = EntityManager::Get())
    {
        manager->RemoveEntity(mId);
    }
    RemoveParent();
    // The scene graph must not keep pointing at this node.
    mSceneObject.RemoveFromParent();

    Engine::Common::Vector<IEntity> children;
    children.swap(mChildren);
    for (auto child = children.rbegin(); child != children.rend(); ++child)
    {
        if (child->IsAlive())
        {
            child->Destroy();
        }
    }
    mRenderComponent = IComponent();

    Engine::Common::Vector<IComponent> components;
    components.swap(mComponents);
    for (auto component = components.rbegin(); component != components.rend(); ++component)
    {
        if (component->IsAlive())
        {
            component->Destroy();
        }
    }
    mMessageManager.Destroy();
    mMessageCreator.Destroy();
}
} // namespace Engine::Framework
