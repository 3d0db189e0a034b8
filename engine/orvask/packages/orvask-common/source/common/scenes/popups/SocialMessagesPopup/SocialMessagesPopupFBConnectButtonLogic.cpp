/*
 * Runs the connect button of the message popup: it shows the button's scene object while no social
 * network is connected and reports presses on the owner's manager. The connection state is read
 * once at initialisation and then followed through messages on the application's manager. When a
 * connection is made, the object is hidden and the message list is cleared.
 */
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupFBConnectButtonLogic.h"

#include "Framework/Application.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/ITrackingServiceProxy.h"
#include "Orvask/entities/GUI/ButtonHandler.h"
#include "PopupButtons.h"

using Engine::Framework::RenderObjectFinder;
namespace Popup = Orvask::Messages::SocialMessagesPopupMessages;

SocialMessagesPopupFBConnectButtonLogic::SocialMessagesPopupFBConnectButtonLogic(
    unsigned long scopeId, const Engine::Common::StringId& object, bool enabled)
    : ComponentLogic(scopeId, false), mObject(object), mEnabled(enabled)
{
}

// With mEnabled false no handler is registered, so neither presses nor connection changes reach
// this component.
void SocialMessagesPopupFBConnectButtonLogic::DoRegisterMessageHandlers()
{
    if (!mEnabled)
    {
        return;
    }
    using Self = SocialMessagesPopupFBConnectButtonLogic;
    RegisterOwnerHandler<Self, GenericButtonReleased>(this, &Self::OnReleased);
    Engine::Framework::IMessageManager app =
        Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<Self, Orvask::Backend::Messages::ConnectionStateChanged>(
        app, this, &Self::OnConnectionStateChanged);
}

void SocialMessagesPopupFBConnectButtonLogic::DoInitialise()
{
    Show(mEnabled);
    Orvask::Backend::Context* context = Orvask::Backend::Context::Get();
    Orvask::Backend::IConnectionServiceProxy* connection =
        context != nullptr ? context->GetConnectionServiceProxy() : nullptr;
    // A missing context or connection service counts as disconnected, so the popup still works
    // without a backend.
    const Tessun::EConnectionState state =
        connection != nullptr ? connection->GetConnectionState() : Tessun::Disconnected;
    // Any state other than ConnectedSocialNetwork counts as not connected here.
    const bool connected = state == Tessun::ConnectedSocialNetwork;
    if (mEnabled && !connected)
    {
        mButton = Orvask::PopupButtons::Make<Orvask::ConnectButtonHandler>(
            GetScopeId(), mOwner, RenderObjectFinder::CreateRenderableAgnostic(mObject),
            Orvask::PopupButtons::kDefaultLayer, 0.0f, true, true);
    }
    Show(!connected);
}

void SocialMessagesPopupFBConnectButtonLogic::Show(bool visible)
{
    Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
    manager.EmitMessage(GetId(), Engine::Framework::Messages::SetRenderObjectVisibility(
                                     RenderObjectFinder::CreateRenderableAgnostic(mObject), visible));
}

void SocialMessagesPopupFBConnectButtonLogic::OnReleased(unsigned long, const GenericButtonReleased& message)
{
    // The owner's manager may carry releases of other buttons, so the id must match. The IsAlive
    // test covers the case where no button was made.
    if (!mButton.IsAlive() || message.buttonId != mButton.GetId())
    {
        return;
    }
    Orvask::Backend::Context* context = Orvask::Backend::Context::Get();
    // Tracking is optional: without the service the click goes uncounted, but
    // FBConnectButtonReleased is still sent.
    if (Orvask::Backend::ITrackingServiceProxy* tracking =
            context != nullptr ? context->GetTrackingServiceProxy() : nullptr)
    {
        tracking->SendCustomTrack("FBConnect", "MessageCenter", "click");
    }
    Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
    manager.EmitMessage(GetId(), Popup::FBConnectButtonReleased{});
}

void SocialMessagesPopupFBConnectButtonLogic::OnConnectionStateChanged(
    unsigned long, const Orvask::Backend::Messages::ConnectionStateChanged& message)
{
    const bool connected = message.state == Tessun::ConnectedSocialNetwork;
    if (connected)
    {
        // ClearMessageList makes the popup's render component release and drop its rows, so a list
        // from before the connection does not stay up.
        Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
        manager.EmitMessage(GetId(), Popup::ClearMessageList{});
    }
    Show(!connected);
}
