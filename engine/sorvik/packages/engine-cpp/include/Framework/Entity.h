#pragma once

#include "Framework/BaseImplementer.h"
#include "Framework/IComponent.h"
#include "Framework/IEntity.h"
#include "core/CSceneObject.h"

namespace Engine::Framework
{
// A game object: a node of the entity tree with a transform (its scene object), an ordered set of
// components, its own deferred message manager and a table of named values. Made through
// IEntity::Create (or a subclass such as a scene), listed and initialised by the entity manager
// between frames, and torn down with its whole subtree by Destroy.
class Entity : public BaseImplementer<void>
{
public:
    // With the given id, or a new unique id; the entity manager queues it for listing and
    // initialisation.
    Entity(unsigned long scopeId, unsigned long id, const IEntity& parent);
    Entity(unsigned long scopeId, const IEntity& parent);
    ~Entity() override;

    // Initialises the components, newest first, then the subclass.
    void Initialise();
    bool IsInitialized() const { return mInitialised; }
    // Enabling drops the messages queued while the entity was disabled.
    void Enable();
    void Disable();
    bool IsEnabled() const { return mEnabled; }
    // Delivers the entity's deferred messages while it is enabled; true when any was delivered.
    bool SendPendingMessages();
    void SetVisible(bool visible);

    const IEntity& GetParent() const { return mParent; }
    const Engine::Common::Vector<IEntity>& GetChildren() const { return mChildren; }
    void DestroyChild(IEntity& child);
    void SetParent(const IEntity& parent);

    Math::CVector3f GetPosition() const;
    Math::CVector3f GetScale() const;
    Math::CVector3f GetWorldPosition() const;
    Math::CQuaternion GetWorldRotation() const;
    Math::CVector3f GetWorldScale() const;
    Math::CVector3f LocalToWorld(const Math::CVector3f& point) const;
    // The offset from the world position divided by the world scale; rotation is not undone.
    Math::CVector3f WorldToLocal(const Math::CVector3f& point) const;
    void SetPosition(const Math::CVector3f& position);
    void SetScale(const Math::CVector3f& scale);
    void SetRotation(const Math::CQuaternion& rotation);
    void SetWorldPosition(const Math::CVector3f& position);

    void AddComponent(IComponent& component);
    const Engine::Common::Vector<IComponent>& GetComponents() const { return mComponents; }
    const IComponent& GetComponentRender() const { return mRenderComponent; }
    const IMessageManager& GetMessageManager() const { return mMessageManager; }
    DynamicMessageCreator& GetDynamicMessageCreator() { return mMessageCreator; }
    EntityData& GetData() { return mData; }
    CSceneObject& GetSceneObject() { return mSceneObject; }
    const CSceneObject& GetSceneObject() const { return mSceneObject; }

    unsigned long GetId() const { return mId; }
    unsigned long GetScopeId() const { return mScopeId; }
    unsigned int GetType() const { return mType; }
    const Engine::Common::StringId& GetSubtype() const { return mSubtype; }

    virtual void DumpStatistics(IFrameworkStats& stats) const;

protected:
    void BaseImplementerDestroy() override;
    virtual void DoInitialise() {}
    virtual void DoDestroy() {}
    virtual void DoEnable() {}
    virtual void DoDisable() {}

    unsigned int mType = 0;
    Engine::Common::StringId mSubtype = Engine::Common::StringId::Empty;

private:
    void Construct(const IEntity& parent);
    void AddChild(const IEntity& child);
    void RemoveChild(const IEntity& child);
    void RemoveParent() { mParent = IEntity(); }

    IEntity mParent;
    CSceneObject mSceneObject;
    Engine::Common::Vector<IComponent> mComponents;
    IMessageManager mMessageManager;
    IComponent mRenderComponent;
    Engine::Common::Vector<IEntity> mChildren;
    DynamicMessageCreator mMessageCreator;
    unsigned int mId;
    unsigned int mScopeId;
    EntityData mData;
    bool mEnabled = true;
    bool mInitialised = false;
};
} // namespace Engine::Framework
