#pragma once

#include "Framework/BaseImplementer.h"
#include "Framework/IComponent.h"
#include "Framework/IEntity.h"
#include "Framework/MessageHandlersContainer.h"

namespace Engine::Framework
{
class ComponentManager;

// The base of every component: behaviour attached to one entity and stepped by the manager of its
// kind (logic, render, input, audio, physics). The kinds implement the Internal hooks; a kind's
// constructor registers the new component with its manager and its InternalDestroy unregisters it.
class Component : public BaseImplementer<void>
{
public:
    Component(unsigned long scopeId, ComponentManager* manager, bool canPreUpdate);
    ~Component() override;

    // Initialises the kind, then marks the component initialised.
    void Initialise();
    // Nothing while the component's scope is paused.
    void PreUpdate(float delta);
    void Update(float delta);
    void Enable();
    void Disable();
    bool IsEnabled() const;
    // Sets the owner, then the kind registers its message handlers.
    void RegisterOwner(const IEntity& owner);
    bool HasOwnerEntity() const { return mOwner.IsAlive(); }
    unsigned long GetOwnerEntityId() const { return mOwner.GetId(); }
    IEntity GetOwnerEntity() const { return mOwner; }
    unsigned long GetId() const { return mId; }
    unsigned long GetScopeId() const { return mScopeId; }
    bool IsInitialised() const { return mInitialised; }
    ComponentManager* GetManager() const { return mManager; }

    virtual bool CanPreUpdate() const { return mCanPreUpdate; }
    virtual void DumpStatistics(IFrameworkStats& stats) const;

    // The render kind answers true and shows or hides what it draws; the entity keeps its first
    // render component and forwards SetVisible to it.
    virtual bool IsRenderComponent() const { return false; }
    virtual void SetVisible(bool visible) { (void)visible; }

    // The manager is going away: the component no longer reports to it.
    void DetachManager() { mManager = nullptr; }

protected:
    void BaseImplementerDestroy() override;

    virtual void InternalInitialise() = 0;
    virtual void InternalDestroy() = 0;
    virtual void InternalPreUpdate(float delta) = 0;
    virtual void InternalUpdate(float delta) = 0;
    virtual void InternalEnable() = 0;
    virtual void InternalDisable() = 0;
    virtual void InternalRegisterMessageHandlers() = 0;

    IEntity mOwner;
    unsigned int mId;
    unsigned int mScopeId;
    unsigned int mReserved = 0;
    MessageHandlersContainer mHandlers;
    ComponentManager* mManager;
    bool mInitialised = false;
    bool mCanPreUpdate;
};
} // namespace Engine::Framework
