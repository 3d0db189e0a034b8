#pragma once

#include "datamodel/BoosterConstants.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

// The unlocked-booster popup's logic: fills the picture, name and description from the booster's
// catalogue row (the fallback row for a value no row has) as soon as it is built; the ok button
// and the back key close it, and once it has asked to be closed it emits
// BoosterUnlockedPopupCLosed, so the level map can serve its next request. Never covered or
// uncovered.
class UnlockedBoosterPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    UnlockedBoosterPopupComponentLogic(unsigned long scopeId, Game::BoosterConstants::EBooster booster);

    Game::BoosterConstants::EBooster GetBooster() const { return mBooster; }

protected:
    void OnInitialise() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;

private:
    void ShowBooster(Game::BoosterConstants::EBooster booster);

    Game::BoosterConstants::EBooster mBooster;
    Engine::Framework::IEntity mOk;
};
