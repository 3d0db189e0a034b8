#include "scenes/popups/purchasefailsucces/component/PurchaseFailSuccesPopupComponentLogic.h"

#include "datamodel/ViewPorts.h"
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
    // Input layer depth 0: the gold shop's buttons below sit deeper, but the newest popup's scene
    // takes the touches alone, so a tap still reaches this button first.
    mButton = MakeButtonOn("try_again_btn", Game::ViewPorts::kDefaultLayer, 0.0f);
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
