/*
 * Turns pointer, touch and key calls from the input manager into messages on the owning entity.
 * IComponentInput is a handle over ComponentInput whose getters fall back to neutral values when
 * it holds nothing. A component registers itself with InputComponentManager on construction and
 * leaves it in InternalDestroy. The bool returned by the pointer handlers tells the manager
 * whether components further down may still get the event, and messages can change that flag, the
 * mouse lock and the enabled state.
 */
#include "Input/ComponentInput.h"

#include "Framework/Entity.h"
#include "Framework/FrameworkStats.h"
#include "Input/InputComponentManager.h"

#include <new>

namespace Engine::Framework
{
IComponentInput::IComponentInput(ComponentInput* component) : IComponent(component) {}

IComponentInput IComponentInput::Create(unsigned long scopeId)
{
    // By default events pass through, the mouse is not locked, and z is the lowest finite float,
    // so the component sorts behind higher z values of its layer depth.
    return Create(scopeId, true, false, -FLT_MAX);
}

IComponentInput IComponentInput::Create(unsigned long scopeId, bool propagate, bool lockOnMouseDown, float z)
{
    // A failed allocation gives a null pointer here instead of an exception, which is why the
    // accessors below check GetInput.
    return IComponentInput(new (std::nothrow)
                               ComponentInput(scopeId, propagate, lockOnMouseDown, z, 0, false));
}

IComponentInput IComponentInput::Create(std::unique_ptr<ComponentInput> component)
{
    // release() ends the unique_ptr's ownership, so the component is not deleted when the argument
    // goes out of scope. A null argument gives an empty handle.
    return component != nullptr ? IComponentInput(component.release()) : IComponentInput();
}

ComponentInput* IComponentInput::GetInput() const
{
    return static_cast<ComponentInput*>(GetImplementation());
}

void IComponentInput::SetLayerDepth(int depth)
{
    if (ComponentInput* input = GetInput())
    {
        input->SetLayerDepth(depth);
    }
}

int IComponentInput::GetLayerDepth() const
{
    const ComponentInput* input = GetInput();
    return input != nullptr ? input->GetLayerDepth() : 0;
}

float IComponentInput::GetZ() const
{
    const ComponentInput* input = GetInput();
    return input != nullptr ? input->GetZ() : -FLT_MAX;
}

bool IComponentInput::IsLockOnMouseDown() const
{
    const ComponentInput* input = GetInput();
    return input != nullptr && input->IsLockOnMouseDown();
}

ComponentInput::ComponentInput(unsigned long scopeId, bool propagate, bool lockOnMouseDown, float z,
                               int layerDepth, bool canPreUpdate)
    : Component(scopeId, InputComponentManager::Get(), canPreUpdate), mLayerDepth(layerDepth), mZ(z),
      mPropagate(propagate), mLockOnMouseDown(lockOnMouseDown)
{
    // Registration runs inside the base constructor, when the fields of a derived class are not
    // built yet. Without a manager the component exists but is not registered.
    if (mManager != nullptr)
    {
        mManager->RegisterComponent(IComponent(this));
    }
}

// The base class has no area of its own and counts as hit everywhere; a derived class overrides
// this to narrow it down.
bool ComponentInput::IsMouseOver(const Math::CVector2i&)
{
    return true;
}

bool ComponentInput::OnMouseDown(const Math::CVector2i& point)
{
    EmitOnOwner(Messages::InputMouseDown{point});
    // The flag is read after the message has gone out, so a handler that changes it during the
    // emit decides the result for this very event.
    return mPropagate;
}

bool ComponentInput::OnMouseUp(const Math::CVector2i& point, bool over)
{
    // A component that holds the mouse lock also gets releases outside its area, and listeners can
    // tell these by over being false.
    EmitOnOwner(Messages::InputMouseUp{point, over});
    return mPropagate;
}

bool ComponentInput::OnMouseMove(const Math::CVector2i& point, bool mouseDown, bool over)
{
    EmitOnOwner(Messages::InputMouseMove{point, mouseDown, over});
    return mPropagate;
}

bool ComponentInput::OnTouch(const Engine::Input::TouchData& touch)
{
    EmitOnOwner(Messages::Touch{touch});
    return mPropagate;
}

void ComponentInput::OnBackButtonPressed()
{
    EmitOnOwner(Messages::BackButtonPressed{});
}

void ComponentInput::OnBackButtonReleased()
{
    EmitOnOwner(Messages::BackButtonReleased{});
}

void ComponentInput::OnMenuButtonPressed()
{
    EmitOnOwner(Messages::MenuButtonPressed{});
}

void ComponentInput::OnMenuButtonReleased()
{
    EmitOnOwner(Messages::MenuButtonReleased{});
}

void ComponentInput::OnKeyPressed(int key)
{
    EmitOnOwner(Messages::KeyPressed{key});
}

void ComponentInput::OnKeyReleased(int key)
{
    EmitOnOwner(Messages::KeyReleased{key});
}

void ComponentInput::InternalEnable()
{
    // Listeners are told before DoEnable runs; InternalDisable keeps the same order.
    EmitOnOwner(Messages::InputEnabled{});
    DoEnable();
}

void ComponentInput::InternalDisable()
{
    EmitOnOwner(Messages::InputDisabled{});
    DoDisable();
}

void ComponentInput::InternalRegisterMessageHandlers()
{
    // Handlers are bound through the owner's message manager, so the owner must be set before this
    // runs.
    IMessageManager manager = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<ComponentInput, Messages::InputSetPropagateEvent>(manager, this,
                                                                                &ComponentInput::OnMessage);
    mHandlers.RegisterHandler<ComponentInput, Messages::InputSetLockOnMouseDown>(manager, this,
                                                                                 &ComponentInput::OnMessage);
    mHandlers.RegisterHandler<ComponentInput, Messages::LogicEnableInput>(manager, this,
                                                                          &ComponentInput::OnMessage);
    mHandlers.RegisterHandler<ComponentInput, Messages::LogicDisableInput>(manager, this,
                                                                           &ComponentInput::OnMessage);
    DoRegisterMessageHandlers();
}

void ComponentInput::OnMessage(unsigned long, const Messages::InputSetPropagateEvent& message)
{
    mPropagate = message.propagate;
}

void ComponentInput::OnMessage(unsigned long, const Messages::InputSetLockOnMouseDown& message)
{
    mLockOnMouseDown = message.lock;
}

void ComponentInput::OnMessage(unsigned long, const Messages::LogicEnableInput&)
{
    Enable();
}

void ComponentInput::OnMessage(unsigned long, const Messages::LogicDisableInput&)
{
    Disable();
}

void ComponentInput::InternalDestroy()
{
    // The derived class cleans up while the component is still registered, and only then does the
    // manager drop it by id.
    DoDestroy();
    if (mManager != nullptr)
    {
        mManager->UnregisterComponent(mId);
    }
}

void ComponentInput::DumpStatistics(IFrameworkStats& stats) const
{
    stats.Push();
    stats << FormatDepth << "ComponentInput"
          << "\n";
    stats.Pop();
}
} // namespace Engine::Framework
