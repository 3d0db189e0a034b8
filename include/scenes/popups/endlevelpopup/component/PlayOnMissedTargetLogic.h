#pragma once

#include "scenes/popups/endlevelpopup/component/EndLevelPopupComponentLogic.h"

// The offer for a door of a collect or rescue level reached without enough objects (end reason
// 3): the missing objects, after which the board counts them in and the player goes on through the
// door. It keeps its own copy of the check. In the other modes it shows no text and no booster,
// and its continue button does nothing while online.
class PlayOnMissedTargetLogic : public EndLevelPopupComponentLogic
{
public:
    PlayOnMissedTargetLogic(unsigned long scopeId, int level, const Game::Messages::CheckTargetEndOfGame& check,
                            Game::StoreConstants::EProductPackage package);

protected:
    void InitializeObjectives() override;
    void InitializeBoosters() override;
    bool Buy() override;
    void EmitContinueOutcome() override;

private:
    Game::Messages::CheckTargetEndOfGame mOwnCheck;
};
