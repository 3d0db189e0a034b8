/*
 * Shows the unlocked booster's picture, name and description, and closes on the OK button or the
 * back button. Both ways go through StartClosing, and the rest of the game hears of it only in
 * OnDisappeared, once the popup is gone.
 */
#include "scenes/popups/unlocked_booster/component/UnlockedBoosterPopupComponentLogic.h"

#include "utils/GameUtils.h"

#include <cstdio>

UnlockedBoosterPopupComponentLogic::UnlockedBoosterPopupComponentLogic(unsigned long scopeId,
                                                                       Game::BoosterConstants::EBooster booster)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_UNLOCKED_BOOSTER, Popups::SPopupLook{}), mBooster(booster)
{
}

void UnlockedBoosterPopupComponentLogic::OnInitialise()
{
    mOk = MakeButton("btn_ok", 40.0f);
    ShowBooster(mBooster);
}

// Everything shown comes from the booster's data row, so a booster's look is changed there, not
// here.
void UnlockedBoosterPopupComponentLogic::ShowBooster(Game::BoosterConstants::EBooster booster)
{
    const Game::BoosterConstants::BoosterData& row = Game::BoosterConstants::GetBoosterData(booster);
    GameUtils::SetTexture(mOwner, "booster_default", row.commonTexture);
    Localize("boosters_name", row.nameText);
    // The flag has to agree with the localized description: only a text with a place for a number
    // gets effectAmount.
    if (row.textsTakeACount)
    {
        char amount[16];
        std::snprintf(amount, sizeof(amount), "%d", row.effectAmount);
        GameUtils::LocalizeText1(mOwner, "description", row.descriptionText, amount);
    }
    else
    {
        Localize("description", row.descriptionText);
    }
}

void UnlockedBoosterPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (Is(mOk, buttonId))
    {
        StartClosing();
    }
}

void UnlockedBoosterPopupComponentLogic::OnBackButton()
{
    StartClosing();
}

void UnlockedBoosterPopupComponentLogic::OnDisappeared()
{
    // The popup is closed before the message goes out, so the close request precedes whatever the
    // listeners do in reply.
    CloseOwnPopup();
    EmitApp(Game::Messages::SceneDirector::BoosterUnlockedPopupCLosed{});
}
