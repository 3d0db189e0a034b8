#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Common/VariantDataMap.h"
#include "Common/Vector.h"
#include "Framework/BaseInterface.h"
#include "Framework/DynamicMessageCreator.h"
#include "Framework/MessageManager.h"
#include "core/CQuaternion.h"
#include "core/CSceneObjectAnimationData.h"
#include "core/CVector3f.h"

namespace Engine::Framework
{
class Entity;
class IComponent;
class IFrameworkStats;
class IRenderObject;
// The data of a named animation event.
using AnimationEventData = CSceneObjectAnimationData::CEventData;

// The table that turns an entity's named animation events into its typed messages.
using DynamicMessageCreator = BasicDynamicMessageCreator<AnimationEventData, IRenderObject>;
using EntityData = Engine::Common::VariantDataMap<Engine::Common::StringId>;

// The handle functions of Entity, so handles work where Entity is only declared.
int intrusiveweak_ptr_add_ref(Entity* entity);
int intrusiveweak_ptr_release(Entity* entity);

// The handle on an entity; copies share it. Every operation on an empty handle, or on one whose
// entity was destroyed, does nothing visible and answers false, zero or an empty handle.
class IEntity : public BaseInterface<Entity>
{
public:
    IEntity() = default;
    explicit IEntity(Entity* entity) : BaseInterface<Entity>(entity) {}

    // A new entity with a new unique id, in the scope, under parent (none for an empty handle).
    static IEntity Create(unsigned long scopeId, const IEntity& parent);

    bool IsAlive() const;
    bool IsInitialized() const;
    void Initialise();
    void Enable();
    void Disable();
    bool IsEnabled() const;
    bool SendPendingMessages();
    void SetVisible(bool visible);

    IEntity GetParent() const;
    Engine::Common::Vector<IEntity> GetChildren() const;
    void DestroyChild(IEntity& child);

    Math::CVector3f GetPosition() const;
    Math::CVector3f GetScale() const;
    Math::CVector3f GetWorldPosition() const;
    Math::CQuaternion GetWorldRotation() const;
    Math::CVector3f GetWorldScale() const;
    Math::CVector3f LocalToWorld(const Math::CVector3f& point) const;
    Math::CVector3f WorldToLocal(const Math::CVector3f& point) const;
    void SetPosition(const Math::CVector3f& position);
    void SetScale(const Math::CVector3f& scale);
    void SetRotation(const Math::CQuaternion& rotation);
    void SetWorldPosition(const Math::CVector3f& position);

    void AddComponent(IComponent& component);
    IComponent GetComponentRender() const;
    IMessageManager GetMessageManager() const;
    DynamicMessageCreator* GetDynamicMessageCreator() const;
    void SendDynamicInternalMessage(unsigned long senderId, const Engine::Common::StringId& name,
                                    const AnimationEventData& event,
                                    Engine::Common::WeakPtr<IRenderObject> renderObject);
    // The entity's named values; null for an empty handle.
    EntityData* GetData() const;

    unsigned long GetId() const;
    unsigned long GetScopeId() const;
    unsigned int GetType() const;
    Engine::Common::StringId GetSubtype() const;
    void DumpStatistics(IFrameworkStats& stats) const;
};
} // namespace Engine::Framework
