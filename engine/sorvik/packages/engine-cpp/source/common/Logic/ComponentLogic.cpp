/*
 * Registers each ComponentLogic with the LogicComponentManager singleton when it is built and
 * removes it again in InternalDestroy, while IComponentLogic is the handle that callers hold. A
 * null manager is allowed, so both ends test for it.
 */
#include "Logic/ComponentLogic.h"

#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Logic/LogicComponentManager.h"

namespace Engine::Framework
{
LogicComponentManager* LogicComponentManager::Get()
{
    return dynamic_cast<LogicComponentManager*>(Engine::Common::Singleton<IFrameLogicComponentManager*>::Get());
}

IComponentLogic::IComponentLogic(ComponentLogic* component) : IComponent(component) {}

IComponentLogic IComponentLogic::Create(std::unique_ptr<ComponentLogic> component)
{
    if (component == nullptr)
    {
        return IComponentLogic();
    }
    // release() passes ownership to the handle; a unique_ptr that kept the pointer would delete
    // the component under it.
    return IComponentLogic(component.release());
}

ComponentLogic* IComponentLogic::GetLogic() const
{
    return static_cast<ComponentLogic*>(GetImplementation());
}

ComponentLogic::ComponentLogic(unsigned long scopeId, bool canPreUpdate)
    : Component(scopeId, LogicComponentManager::Get(), canPreUpdate)
{
    // The manager's handle keeps the component; without a manager no handle is taken, so the
    // creator's handle stays the only one.
    if (mManager != nullptr)
    {
        mManager->RegisterComponent(IComponent(this));
    }
}

void ComponentLogic::EntityDestroyChild(IEntity& child)
{
    mOwner.DestroyChild(child);
}

void ComponentLogic::InternalDestroy()
{
    // The derived cleanup runs while the component is still registered, since the manager's handle
    // may be the last one.
    DoDestroy();
    if (mManager != nullptr)
    {
        mManager->UnregisterComponent(mId);
    }
}
} // namespace Engine::Framework
