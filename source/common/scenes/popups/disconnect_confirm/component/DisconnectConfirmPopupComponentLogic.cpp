/*
 * Asks the player to confirm a disconnect from the social network and acts on the answer once the
 * popup has gone. The buttons and the back button all end in Answer, which keeps the decision in
 * mConfirmed and starts the closing. OnDisappeared then reads it and sends the disconnect message
 * only after a yes.
 */
#include "scenes/popups/disconnect_confirm/component/DisconnectConfirmPopupComponentLogic.h"

#include "core/Log.h"
#include "messagesdefinitions/BackendMessages.h"

namespace
{
Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = "disconnection_confirmation_popup";
    look.appear = "OnLoad";
    look.disappear = "OnUnload";
    return look;
}
} // namespace

DisconnectConfirmPopupComponentLogic::DisconnectConfirmPopupComponentLogic(unsigned long scopeId)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_DISCONNECT_CONFIRM, Look())
{
}

void DisconnectConfirmPopupComponentLogic::OnInitialise()
{
    mOk = MakeButton("btn_ok", 0.0f);
    mClose = MakeButton("close_btn", 0.0f);
}

void DisconnectConfirmPopupComponentLogic::OnAppear()
{
    Localize("Title", kTextKey);
    Localize("Description", kTextKey);
}

// A released button other than mOk counts as a no, mClose included.
void DisconnectConfirmPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    Answer(Is(mOk, buttonId));
}

void DisconnectConfirmPopupComponentLogic::OnBackButton()
{
    Answer(false);
}

void DisconnectConfirmPopupComponentLogic::Answer(bool confirmed)
{
    if (IsClosing())
    {
        return; // answered already
    }
    // Stored before closing starts, because OnDisappeared reads it.
    mConfirmed = confirmed;
    StartClosing();
}

void DisconnectConfirmPopupComponentLogic::OnDisappeared()
{
    if (mConfirmed)
    {
        ZV_LOG_INFO("Popup", "disconnecting from the social network");
        EmitApp(Game::Messages::Backend::DisconnectFromSocialNetwork{});
    }
    CloseNewestPopups(1);
}
