#pragma once

#include "Framework/Application.h"
#include "Framework/Messages/InputMessages.h"
#include "Logic/ComponentLogic.h"
#include "core/CVector2i.h"
#include "core/CVector3f.h"
#include "messagesdefinitions/MessagesCatalogue.h"

// The base of the touch controllers: registers the messages every controller takes, switches a
// controller on or off by its control type, relays the device's back and menu buttons and converts
// a touch point into the board's viewport.
class ControlBaseComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    explicit ControlBaseComponentLogic(unsigned long scopeId);

    virtual int GetControlType() const = 0;
    virtual void OnWillAppear(unsigned long sender, const Game::Messages::SceneDirector::WillAppear& message);
    virtual void OnWillDisappear(unsigned long sender, const Game::Messages::SceneDirector::WillDisappear& message);
    virtual void OnMouseDown(unsigned long sender, const Engine::Framework::Messages::InputMouseDown& message) = 0;
    virtual void OnMouseUp(unsigned long sender, const Engine::Framework::Messages::InputMouseUp& message) = 0;
    virtual void OnMouseMove(unsigned long sender, const Engine::Framework::Messages::InputMouseMove& message) = 0;
    virtual void OnPatternSelected(unsigned long sender, const Game::Messages::PatternSelected& message) = 0;

    void OnChangeControlMethod(unsigned long sender, const Game::Messages::ChangeControlMethod& message);
    void OnBackButtonReleased(unsigned long sender, const Engine::Framework::Messages::BackButtonReleased& message);
    void OnMenuButtonReleased(unsigned long sender, const Engine::Framework::Messages::MenuButtonReleased& message);
    // The screen point in the world coordinates of "GameViewPort"; the point itself while there is
    // no render manager.
    Math::CVector3f GetPositionViewport(int x, int y) const;

protected:
    void DoRegisterMessageHandlers() override;

    template <typename C, typename M> void RegisterOnApplication(C* receiver, void (C::*handler)(unsigned long, const M&))
    {
        if (Engine::Framework::Application::ms_pInstance == nullptr)
        {
            return;
        }
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<C, M>(manager, receiver, handler);
    }
    // On the application's manager, with the component's id as sender.
    template <typename M> void Emit(const M& message) const
    {
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), message);
    }
};
