/*
 * Holds what controllers share: the subscriptions, switching between control methods, the back and
 * menu buttons, and the change from screen to world positions. Game messages come through the
 * application and input comes through the owner entity.
 */
#include "entities/player/component/controllers/ControlBaseComponentLogic.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "datamodel/ViewPorts.h"

using namespace Game::Messages;

ControlBaseComponentLogic::ControlBaseComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

void ControlBaseComponentLogic::OnWillAppear(unsigned long, const SceneDirector::WillAppear&) {}

void ControlBaseComponentLogic::OnWillDisappear(unsigned long, const SceneDirector::WillDisappear&) {}

// A derived controller with handlers of its own has to call this too, as Control4ComponentLogic
// does, or it gets neither input nor PatternSelected.
void ControlBaseComponentLogic::DoRegisterMessageHandlers()
{
    using Self = ControlBaseComponentLogic;
    RegisterOnApplication(this, &Self::OnChangeControlMethod);
    RegisterOnApplication(this, &Self::OnPatternSelected);
    RegisterOnApplication(this, &Self::OnWillAppear);
    RegisterOnApplication(this, &Self::OnWillDisappear);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::InputMouseUp>(this, &Self::OnMouseUp);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::InputMouseDown>(this, &Self::OnMouseDown);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::InputMouseMove>(this, &Self::OnMouseMove);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::BackButtonReleased>(this, &Self::OnBackButtonReleased);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::MenuButtonReleased>(this, &Self::OnMenuButtonReleased);
}

void ControlBaseComponentLogic::OnChangeControlMethod(unsigned long, const ChangeControlMethod& message)
{
    // Each controller compares the message with its own type, so one message turns the matching
    // controller on and the others off.
    if (GetControlType() == message.controlMethod)
    {
        Enable();
    }
    else
    {
        Disable();
    }
}

void ControlBaseComponentLogic::OnBackButtonReleased(unsigned long, const Engine::Framework::Messages::BackButtonReleased&)
{
    // Passed on without an IsEnabled test, unlike the mouse input in Control4ComponentLogic; the
    // menu button below works the same way.
    Emit(Settings::GoBackButton{});
}

void ControlBaseComponentLogic::OnMenuButtonReleased(unsigned long, const Engine::Framework::Messages::MenuButtonReleased&)
{
    Emit(Settings::MenuButton{});
}

Math::CVector3f ControlBaseComponentLogic::GetPositionViewport(int x, int y) const
{
    const Engine::Framework::ZelvaneWrapper::RenderMng* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    // Without a render manager the screen position passes through unchanged: (120, 45) becomes
    // (120, 45, 0).
    if (render == nullptr)
    {
        return Math::CVector3f(static_cast<float>(x), static_cast<float>(y), 0.0f);
    }
    return render->ScreenToWorld(Math::CVector2i(x, y), Game::ViewPorts::kGameViewPort);
}
