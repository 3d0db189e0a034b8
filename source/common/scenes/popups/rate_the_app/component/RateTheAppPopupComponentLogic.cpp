/*
 * Asks the player to rate the app. The ok button opens the store and leaves the popup open, while
 * the close and back buttons start the closing, which OnDisappeared completes. Both buttons report
 * to the scene tracking, with false for ok and true for close.
 */
#include "scenes/popups/rate_the_app/component/RateTheAppPopupComponentLogic.h"

#include "core/Log.h"
#include "utils/GameUtils.h"

RateTheAppPopupComponentLogic::RateTheAppPopupComponentLogic(unsigned long scopeId)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_RATE_THE_APP, Popups::SPopupLook{})
{
}

void RateTheAppPopupComponentLogic::OnInitialise()
{
    mOk = MakeButton("btn_ok", 0.0f);
    mClose = MakeButton("close_btn", 0.0f);
}

void RateTheAppPopupComponentLogic::OnAppear()
{
    Localize("text_title", kTitleKey);
    Localize("text_description", kDescriptionKey);
}

void RateTheAppPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (Is(mOk, buttonId))
    {
        // The player comes back from the store to a popup still open and closes it.
        ZV_LOG_INFO("Popup", "rate the app: opening the store page");
        GameUtils::RateApp();
        GameUtils::TrackSceneLeft(SCENE_LAUNCH_POPUP_RATE_THE_APP, false);
        return;
    }
    // The closing check keeps a second tap on close from being tracked twice.
    if (Is(mClose, buttonId) && !IsClosing())
    {
        StartClosing();
        GameUtils::TrackSceneLeft(SCENE_LAUNCH_POPUP_RATE_THE_APP, true);
    }
}

void RateTheAppPopupComponentLogic::OnBackButton()
{
    StartClosing();
}

void RateTheAppPopupComponentLogic::OnDisappeared()
{
    CloseOwnPopup();
}
