#include "scenes/popups/conn_not_available/component/ConnNotAvailableComponentLogic.h"

#include "core/Log.h"

namespace
{
Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = "pop_slices";
    look.appear = "OnLoad";
    look.disappear = "OnUnload";
    look.curtain = false;
    return look;
}
} // namespace

ConnNotAvailableComponentLogic::ConnNotAvailableComponentLogic(unsigned long scopeId)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, Look())
{
}

void ConnNotAvailableComponentLogic::OnInitialise()
{
    mOk = MakeButton("btn_ok", 0.0f);
}

void ConnNotAvailableComponentLogic::RegisterServiceHandlers()
{
    RegisterApp<Engine::Framework::Messages::NetworkReachabilityStateChanged>(
        this, &ConnNotAvailableComponentLogic::OnReachability);
}

void ConnNotAvailableComponentLogic::OnReachability(
    unsigned long, const Engine::Framework::Messages::NetworkReachabilityStateChanged& message)
{
    const bool regained = message.reachable && !mReachable;
    mReachable = message.reachable;
    if (regained && !IsClosed())
    {
        ZV_LOG_INFO("Popup", "the network is reachable again; the no-connection notice closes");
        StartClosing();
    }
}

void ConnNotAvailableComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (Is(mOk, buttonId))
    {
        StartClosing();
    }
}

void ConnNotAvailableComponentLogic::OnDisappeared()
{
    // By its own state: the network may come back while another popup is open over this one.
    CloseOwnPopup();
}
