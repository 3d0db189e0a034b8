/*
 * Adapts the play-on popup to levels that ended with collect or rescue targets missed. The base
 * class keeps the flow of buttons, store answers and closing, while the methods here choose the
 * texts, booster graphic, package and continue message by game mode.
 */
#include "scenes/popups/endlevelpopup/component/PlayOnMissedTargetLogic.h"

#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"

PlayOnMissedTargetLogic::PlayOnMissedTargetLogic(unsigned long scopeId, int level,
                                                 const Game::Messages::CheckTargetEndOfGame& check,
                                                 Game::StoreConstants::EProductPackage package)
    : EndLevelPopupComponentLogic(scopeId, level, check, package), mOwnCheck(check)
{
}

// Replaces the base version without calling it, so the goal panels are not filled and the orb is
// left to InitializeBoosters.
void PlayOnMissedTargetLogic::InitializeObjectives()
{
    switch (GameMode())
    {
    case Game::DataModel::GAMEMODE_COLLECT:
        Localize("without_moves", "failpopup_collect_mode");
        Localize("fireflies_text", "failpopup_collect_mode_2");
        break;
    case Game::DataModel::GAMEMODE_RESCUE:
        Localize("without_moves", "failpopup_rescue_mode_missed");
        Localize("fireflies_text", "failpopup_rescue_mode_missed_2");
        break;
    default: break;
    }
}

void PlayOnMissedTargetLogic::InitializeBoosters()
{
    switch (GameMode())
    {
    case Game::DataModel::GAMEMODE_COLLECT: ShowObject("booster_toys", true); break;
    case Game::DataModel::GAMEMODE_RESCUE: ShowObject("booster_fireflies", true); break;
    default: break;
    }
    // Created here because the base version of InitializeObjectives, which normally does it, does
    // not run.
    InitializeOrb();
}

// Returning false for other modes tells the base that no request was sent, so the buttons stay
// usable.
bool PlayOnMissedTargetLogic::Buy()
{
    switch (GameMode())
    {
    case Game::DataModel::GAMEMODE_COLLECT: RequestPurchase(Game::StoreConstants::PACKAGE_PLAY_ON_3, 10000, 43); return true;
    case Game::DataModel::GAMEMODE_RESCUE: RequestPurchase(Game::StoreConstants::PACKAGE_PLAY_ON_2, 10001, 43); return true;
    default: return false;
    }
}

void PlayOnMissedTargetLogic::EmitContinueOutcome()
{
    // Passes on the door from the check instead of the extra-moves bonus the base sends.
    EmitApp(Game::Messages::GameBoard::CollectMissingCollectables{static_cast<int>(mOwnCheck.door)});
    EmitApp(Game::Messages::StartLevelPopup::DisableBoosterButtons{false});
}
