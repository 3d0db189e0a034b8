#include "Orvask/entities/GUI/ButtonHandler.h"

namespace FrameworkMessages = Engine::Framework::Messages;
using Engine::Common::StringId;
using Engine::Common::WeakPtr;
using Engine::Framework::IRenderObject;

namespace Orvask
{
const StringId ButtonAnimations::kPress("ButtonOnPress");
const StringId ButtonAnimations::kRelease("ButtonOnRelease");
const StringId ButtonAnimations::kIdle("ButtonIdle");

FrameworkMessages::RenderPlayAnimationForChildrenMessage ButtonHandlerDetail::PlayOnObject(const StringId& animation,
                                                                                 const WeakPtr<IRenderObject>& object)
{
    FrameworkMessages::RenderPlayAnimationForChildrenMessage play;
    play.renderObject = object;
    play.renderObjectName = StringId::Empty;
    play.animation = animation;
    play.crossFadeTime = 0.0f;
    play.useObject = true;
    return play;
}

ButtonHandler::ButtonHandler(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

void ButtonHandler::DoRegisterMessageHandlers()
{
    using Self = ButtonHandler;
    RegisterOwnerHandler<Self, FrameworkMessages::ButtonPressed>(this, &Self::OnMessage);
    RegisterOwnerHandler<Self, FrameworkMessages::ButtonReleased>(this, &Self::OnMessage);
    RegisterOwnerHandler<Self, FrameworkMessages::ButtonPressCanceled>(this, &Self::OnMessage);
    RegisterOwnerHandler<Self, FrameworkMessages::LogicEnableInput>(this, &Self::OnMessage);
    RegisterOwnerHandler<Self, FrameworkMessages::LogicDisableInput>(this, &Self::OnMessage);
    // The parent as it is now: a button moved to another parent later keeps listening here.
    Engine::Framework::IEntity parent = mOwner.GetParent();
    if (parent.IsAlive())
    {
        Engine::Framework::IMessageManager manager = parent.GetMessageManager();
        mHandlers.RegisterHandler<Self, FrameworkMessages::RenderAnimationFinishedMessage>(
            manager, this, &Self::OnRenderAnimationFinishedMessage);
    }
}

template <typename M>
void ButtonHandler::SendMessageAndPlayAnimation(const StringId& animation, const WeakPtr<IRenderObject>& object)
{
    if (!mInputEnabled)
    {
        return;
    }
    M report;
    report.buttonId = mOwner.GetId();
    ButtonHandlerDetail::Report(mOwner, mOwner.GetId(), report, ButtonHandlerDetail::PlayOnObject(animation, object));
}

template void ButtonHandler::SendMessageAndPlayAnimation<Orvask::Messages::ButtonPressedMessage>(
    const StringId&, const WeakPtr<IRenderObject>&);
template void ButtonHandler::SendMessageAndPlayAnimation<Orvask::Messages::ButtonReleasedMessage>(
    const StringId&, const WeakPtr<IRenderObject>&);
template void ButtonHandler::SendMessageAndPlayAnimation<Orvask::Messages::ButtonPressCanceledMessage>(
    const StringId&, const WeakPtr<IRenderObject>&);

void ButtonHandler::OnMessage(unsigned long, const FrameworkMessages::ButtonPressed& message)
{
    SendMessageAndPlayAnimation<Orvask::Messages::ButtonPressedMessage>(ButtonAnimations::kPress, message.object);
}

void ButtonHandler::OnMessage(unsigned long, const FrameworkMessages::ButtonReleased& message)
{
    SendMessageAndPlayAnimation<Orvask::Messages::ButtonReleasedMessage>(ButtonAnimations::kRelease, message.object);
}

void ButtonHandler::OnMessage(unsigned long, const FrameworkMessages::ButtonPressCanceled& message)
{
    SendMessageAndPlayAnimation<Orvask::Messages::ButtonPressCanceledMessage>(ButtonAnimations::kRelease,
                                                                             message.object);
}

void ButtonHandler::OnMessage(unsigned long, const FrameworkMessages::LogicEnableInput&)
{
    mInputEnabled = true;
}

void ButtonHandler::OnMessage(unsigned long, const FrameworkMessages::LogicDisableInput&)
{
    mInputEnabled = false;
}

void ButtonHandler::OnRenderAnimationFinishedMessage(unsigned long, const FrameworkMessages::RenderAnimationFinishedMessage& message)
{
    if (message.animation != ButtonAnimations::kRelease)
    {
        return;
    }
    Engine::Framework::IEntity parent = mOwner.GetParent();
    if (!parent.IsAlive())
    {
        return;
    }
    Engine::Framework::IMessageManager manager = parent.GetMessageManager();
    manager.EmitMessage(mOwner.GetId(), ButtonHandlerDetail::PlayOnObject(ButtonAnimations::kIdle, message.renderObject));
}
} // namespace Orvask
