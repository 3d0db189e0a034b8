#pragma once

#include "Framework/Component.h"

#include <memory>
#include <new>
#include <utility>

namespace Engine::Framework
{
class ComponentLogic;

// The handle on a logic component.
class IComponentLogic : public IComponent
{
public:
    IComponentLogic() = default;
    explicit IComponentLogic(ComponentLogic* component);

    // Adopts a new logic component; an empty handle for null.
    static IComponentLogic Create(std::unique_ptr<ComponentLogic> component);
    // A new T(scope, args...); an empty handle when memory ran out.
    template <typename T, typename... Args> static IComponentLogic Create(unsigned long scopeId, Args&&... args)
    {
        return Create(std::unique_ptr<ComponentLogic>(new (std::nothrow) T(scopeId, std::forward<Args>(args)...)));
    }

    ComponentLogic* GetLogic() const;
};

// The base of the game's logic components: each Internal step calls the hook of the same name with
// Do in place of Internal; every hook does nothing here. Constructing one registers it with the
// logic component manager, which steps it from its next pre-update on.
class ComponentLogic : public Component
{
public:
    ComponentLogic(unsigned long scopeId, bool canPreUpdate);

    // Asks the owner entity to destroy that child.
    void EntityDestroyChild(IEntity& child);

protected:
    void InternalInitialise() override { DoInitialise(); }
    // The hook, then the component leaves the logic manager.
    void InternalDestroy() override;
    void InternalPreUpdate(float delta) override { DoPreUpdate(delta); }
    void InternalUpdate(float delta) override { DoUpdate(delta); }
    void InternalEnable() override { DoEnable(); }
    void InternalDisable() override { DoDisable(); }
    void InternalRegisterMessageHandlers() override { DoRegisterMessageHandlers(); }

    virtual void DoInitialise() {}
    virtual void DoPreUpdate(float delta) { (void)delta; }
    virtual void DoUpdate(float delta) { (void)delta; }
    virtual void DoEnable() {}
    virtual void DoDisable() {}
    virtual void DoRegisterMessageHandlers() {}
    virtual void DoDestroy() {}

    // Registers handler for M on the owner entity's own manager, undone when the component goes.
    template <typename C, typename M>
    void RegisterOwnerHandler(std::type_identity_t<C>* receiver, void (C::*handler)(unsigned long, const M&))
    {
        IMessageManager manager = mOwner.GetMessageManager();
        mHandlers.RegisterHandler<C, M>(manager, receiver, handler);
    }

    MessageHandlersContainer& GetHandlers() { return mHandlers; }
};
} // namespace Engine::Framework
