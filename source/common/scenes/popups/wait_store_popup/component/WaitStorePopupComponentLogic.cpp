/*
 * Shows a spinner while the store is awaited and turns into an error notice when the connection
 * fails. The error comes either from the opening flag or from a StoreConectionError message, and
 * both end in ShowError. Until then the popup cannot be closed by the user, as the close button is
 * hidden and the back button ignored.
 */
#include "scenes/popups/wait_store_popup/component/WaitStorePopupComponentLogic.h"

#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/StoreMessages.h"

namespace
{
constexpr const char* kCloseButton = "mc_close_btn";
constexpr const char* kErrorPicture = "symbol_error";
constexpr const char* kSpinner = "spinner";

// Differs from the default look by having no appear clip and no curtain.
Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = "LandscapeScene";
    look.appear = nullptr;
    look.curtain = false;
    return look;
}
} // namespace

WaitStorePopupComponentLogic::WaitStorePopupComponentLogic(unsigned long scopeId, bool showErrorAtStart)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_WAITIG_STORE, Look()), mShowErrorAtStart(showErrorAtStart)
{
}

void WaitStorePopupComponentLogic::OnInitialise()
{
    mCloseButton = MakeButtonOn(kCloseButton, Game::ViewPorts::kPopupViewPort, 40.0f);
    // A hidden button takes no touches.
    ShowObject(kCloseButton, false);
    ShowObject(kErrorPicture, false);
    // Must follow the two hides above, which would otherwise undo the error state at once.
    if (mShowErrorAtStart)
    {
        ShowError();
    }
}

void WaitStorePopupComponentLogic::RegisterServiceHandlers()
{
    RegisterApp<Game::Messages::Store::StoreConectionError>(this, &WaitStorePopupComponentLogic::OnStoreConectionError);
}

void WaitStorePopupComponentLogic::OnAppear()
{
    // In the error state the spinner stays hidden while it turns.
    Play("Rotate", kSpinner);
}

void WaitStorePopupComponentLogic::OnStoreConectionError(unsigned long, const Game::Messages::Store::StoreConectionError&)
{
    ShowError();
}

// Switches from waiting to error, and nothing here switches back. A repeated error message just
// sets the same objects and texts again.
void WaitStorePopupComponentLogic::ShowError()
{
    ShowObject(kCloseButton, true);
    ShowObject(kErrorPicture, true);
    ShowObject(kSpinner, false);
    Play("OnIdle", "LandscapeScene");
    Localize("tittle_popup", "store_waiting_popup_error_m");
    Localize("text_body", "store_waiting_popup_could_not_connect_m");
    mErrorShown = true;
}

void WaitStorePopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (Is(mCloseButton, buttonId))
    {
        StartClosing();
    }
}

void WaitStorePopupComponentLogic::OnBackButton()
{
    // While the store is still awaited the back button does nothing. mErrorShown opens this way
    // out together with the close button.
    if (mErrorShown)
    {
        StartClosing();
    }
}

void WaitStorePopupComponentLogic::OnDisappeared()
{
    // This popup, then the one that was open below it.
    CloseNewestPopups(1, 2);
}
