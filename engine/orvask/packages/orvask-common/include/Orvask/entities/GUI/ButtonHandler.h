#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Framework/Application.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ButtonMessages.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/InputMessages.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Messages/OrvaskMessages.h"

namespace Orvask
{
// The names of the button animations the handlers play on the pressed render object.
struct ButtonAnimations
{
    static const Engine::Common::StringId kPress;   // "ButtonOnPress"
    static const Engine::Common::StringId kRelease; // "ButtonOnRelease"
    static const Engine::Common::StringId kIdle;    // "ButtonIdle"
};

// The logic of a button entity (a child of the entity whose render component holds the button's
// render object): turns the engine's press, release and cancel on the button entity into
// ButtonPressedMessage, ButtonReleasedMessage or ButtonPressCanceledMessage {button entity id} to
// the parent (the application's manager once the parent is gone), each followed at once by the
// press or release animation on the pressed object; after "ButtonOnRelease" has finished on the
// parent it plays "ButtonIdle" on the object that finished. LogicDisableInput mutes the three
// reactions until LogicEnableInput. It plays no sound.
class ButtonHandler : public Engine::Framework::ComponentLogic
{
public:
    explicit ButtonHandler(unsigned long scopeId);

    bool IsInputEnabled() const { return mInputEnabled; }

protected:
    void DoRegisterMessageHandlers() override;

    void OnMessage(unsigned long sender, const Engine::Framework::Messages::ButtonPressed& message);
    void OnMessage(unsigned long sender, const Engine::Framework::Messages::ButtonReleased& message);
    void OnMessage(unsigned long sender, const Engine::Framework::Messages::ButtonPressCanceled& message);
    void OnMessage(unsigned long sender, const Engine::Framework::Messages::LogicEnableInput& message);
    void OnMessage(unsigned long sender, const Engine::Framework::Messages::LogicDisableInput& message);
    // Any handler registered on the parent answers every "ButtonOnRelease" that ends there.
    void OnRenderAnimationFinishedMessage(unsigned long sender,
                                          const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);

    template <typename M>
    void SendMessageAndPlayAnimation(const Engine::Common::StringId& animation,
                                     const Engine::Common::WeakPtr<Engine::Framework::IRenderObject>& object);

private:
    bool mInputEnabled = true;
};

namespace ButtonHandlerDetail
{
// The direct-object form of the animation request: the object itself and its children.
Engine::Framework::Messages::RenderPlayAnimationForChildrenMessage
PlayOnObject(const Engine::Common::StringId& animation,
             const Engine::Common::WeakPtr<Engine::Framework::IRenderObject>& object);

// Emits the message and then the animation request on the parent's manager, or on the
// application's when the parent is not alive.
template <typename M>
void Report(const Engine::Framework::IEntity& button, unsigned long sender, const M& report,
            const Engine::Framework::Messages::RenderPlayAnimationForChildrenMessage& play)
{
    Engine::Framework::IEntity parent = button.GetParent();
    if (parent.IsAlive())
    {
        Engine::Framework::IMessageManager manager = parent.GetMessageManager();
        manager.EmitMessage(sender, report);
        manager.EmitMessage(sender, play);
        return;
    }
    Engine::Framework::ApplicationUtils::EmitMessage(sender, report);
    Engine::Framework::ApplicationUtils::EmitMessage(sender, play);
}
} // namespace ButtonHandlerDetail

// The handler over three message types of the caller's (each a struct with the one field
// buttonId): the same press, release and cancel as ButtonHandler, with the handler component's
// own id as sender, and no return to idle.
template <typename Pressed, typename Released, typename Canceled>
class GenericButtonHandler : public Engine::Framework::ComponentLogic
{
public:
    explicit GenericButtonHandler(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

    bool IsInputEnabled() const { return mInputEnabled; }

protected:
    using Self = GenericButtonHandler<Pressed, Released, Canceled>;

    void DoRegisterMessageHandlers() override
    {
        namespace M = Engine::Framework::Messages;
        RegisterOwnerHandler<Self, M::ButtonPressed>(this, &Self::OnMessage);
        RegisterOwnerHandler<Self, M::ButtonReleased>(this, &Self::OnMessage);
        RegisterOwnerHandler<Self, M::ButtonPressCanceled>(this, &Self::OnMessage);
        RegisterOwnerHandler<Self, M::LogicEnableInput>(this, &Self::OnMessage);
        RegisterOwnerHandler<Self, M::LogicDisableInput>(this, &Self::OnMessage);
    }

    void OnMessage(unsigned long, const Engine::Framework::Messages::ButtonPressed& message)
    {
        Send<Pressed>(ButtonAnimations::kPress, message.object);
    }
    void OnMessage(unsigned long, const Engine::Framework::Messages::ButtonReleased& message)
    {
        Send<Released>(ButtonAnimations::kRelease, message.object);
    }
    void OnMessage(unsigned long, const Engine::Framework::Messages::ButtonPressCanceled& message)
    {
        Send<Canceled>(ButtonAnimations::kRelease, message.object);
    }
    void OnMessage(unsigned long, const Engine::Framework::Messages::LogicEnableInput&) { mInputEnabled = true; }
    void OnMessage(unsigned long, const Engine::Framework::Messages::LogicDisableInput&) { mInputEnabled = false; }

private:
    template <typename M>
    void Send(const Engine::Common::StringId& animation,
              const Engine::Common::WeakPtr<Engine::Framework::IRenderObject>& object)
    {
        if (!mInputEnabled)
        {
            return;
        }
        M report;
        report.buttonId = mOwner.GetId();
        ButtonHandlerDetail::Report(mOwner, GetId(), report, ButtonHandlerDetail::PlayOnObject(animation, object));
    }

    bool mInputEnabled = true;
};

// The one instance the shared layer uses (the social network's connect button).
using ConnectButtonHandler = GenericButtonHandler<GenericButtonPressed, GenericButtonReleased, GenericButtonCanceled>;
} // namespace Orvask
