#include "scenes/popups/purchasefailsucces/component/PurchaseFailSuccesPopupComponentLogic.h"

#include "utils/GameUtils.h"

namespace
{
constexpr const char* kRoot = "popup_layout";

Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = kRoot;
    return look;
}
} // namespace

PurchaseFailSuccesPopupComponentLogic::PurchaseFailSuccesPopupComponentLogic(unsigned long scopeId, bool success)
    : PopupComponentLogic(scopeId, success ? SCENE_LAUNCH_POPUP_PUCHASE_SUCCES : SCENE_LAUNCH_POPUP_PUCHASE_FAIL,
                          Look()),
      mSuccess(success)
{
}

void PurchaseFailSuccesPopupComponentLogic::OnInitialise()
{
    // On the popup's own viewport: a button on "DEFAULT_LAYER" is hit-tested through a layer that
    // has no camera and never takes a touch; its layer depth (0) would also put it behind the gold
    // shop's buttons.
    mButton = MakeButton("try_again_btn", 0.0f);
    ShowObject(mSuccess ? "red_check_mark" : "green_check_mark", false);
    ShowObject(mSuccess ? "pembo_failed" : "pembo_success", false);
    Localize("tittle_failed", mSuccess ? "buy_gold_success" : "buy_gold_fail");
}

void PurchaseFailSuccesPopupComponentLogic::OnAppear()
{
    Play("Idle", kRoot);
}

void PurchaseFailSuccesPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (Is(mButton, buttonId))
    {
        StartClosing();
    }
}

void PurchaseFailSuccesPopupComponentLogic::OnBackButton()
{
    StartClosing();
}

void PurchaseFailSuccesPopupComponentLogic::OnDisappeared()
{
    // This popup and the one it reports for (the gold shop).
    CloseNewestPopups(2);
    GameUtils::TrackSceneLeft(GetState(), false);
}
