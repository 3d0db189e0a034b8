#include "scenes/popups/connecting/component/ConnectingPopupSceneComponentLogic.h"

#include "Framework/Application.h"
#include "core/Log.h"
#include "messagesdefinitions/PopupMessages.h"

namespace
{
namespace Backend = Game::Messages::Backend;
using Game::Messages::ConnectingPopup::EConnectionState;
using Game::Messages::ConnectingPopup::RenderState;

Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = "pop_slices";
    look.appear = nullptr; // the appear clips go out in their own order (OnAppear)
    look.disappear = "OnUnload";
    return look;
}
} // namespace

ConnectingPopupSceneComponentLogic::ConnectingPopupSceneComponentLogic(unsigned long scopeId)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_CONNECTING, Look())
{
}

void ConnectingPopupSceneComponentLogic::OnInitialise()
{
    mOk = MakeButton("btn_ok", 0.0f);
    mCanClose = false;
}

void ConnectingPopupSceneComponentLogic::RegisterServiceHandlers()
{
    using Self = ConnectingPopupSceneComponentLogic;
    RegisterApp<Backend::SocialConnectionStateChanged>(this, &Self::OnSocialConnectionStateChanged);
    RegisterOwnerHandler<Self, Backend::GetCurrentSocialConnectionStateResponse>(this, &Self::OnCurrentState);
}

void ConnectingPopupSceneComponentLogic::OnAppear()
{
    Play("Idle", "btn_ok");
    Play("Rotate", "spinner");
    Play("OnLoad", "pop_slices");
    if (!mCanClose)
    {
        mWaiting = true;
        mWaited = 0.0f;
    }
    // The answer comes to the popup's entity.
    Engine::Framework::ApplicationUtils::EmitMessage(mOwner.GetId(), Backend::GetCurrentSocialConnectionStateRequest{});
}

void ConnectingPopupSceneComponentLogic::OnSocialConnectionStateChanged(
    unsigned long, const Backend::SocialConnectionStateChanged& message)
{
    ApplyState(message.state);
}

void ConnectingPopupSceneComponentLogic::OnCurrentState(unsigned long,
                                                        const Backend::GetCurrentSocialConnectionStateResponse& message)
{
    ApplyState(message.state);
}

void ConnectingPopupSceneComponentLogic::ApplyState(int state)
{
    if (state < 0 || state > 2)
    {
        ZV_LOG_WARNING("Popup", "connecting popup: unknown connection state %d ignored", state);
        return;
    }
    mCanClose = false;
    SendLook(state);
    if (state == 0)
    {
        // A new attempt: the time-out starts again once the popup shows.
        mWaiting = IsShown();
        mWaited = 0.0f;
        return;
    }
    mCanClose = true;
    mWaiting = false;
}

void ConnectingPopupSceneComponentLogic::SendLook(int state)
{
    mOwner.GetMessageManager().EmitMessage(GetId(), RenderState{static_cast<EConnectionState>(state)});
}

void ConnectingPopupSceneComponentLogic::OnUpdate(float delta)
{
    if (!mWaiting || IsClosed())
    {
        return;
    }
    mWaited += delta;
    if (mWaited >= kOutcomeTimeoutSeconds)
    {
        ZV_LOG_WARNING("Popup", "connecting popup: no outcome within %.0f s; showing the failed look",
                       static_cast<double>(kOutcomeTimeoutSeconds));
        mWaiting = false;
        SendLook(Game::Messages::ConnectingPopup::Failed);
        mCanClose = true;
    }
}

void ConnectingPopupSceneComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (Is(mOk, buttonId))
    {
        StartClosing();
    }
}

void ConnectingPopupSceneComponentLogic::OnBackButton()
{
    if (mCanClose)
    {
        StartClosing();
    }
}

void ConnectingPopupSceneComponentLogic::OnDisappeared()
{
    CloseNewestPopups(1);
}
