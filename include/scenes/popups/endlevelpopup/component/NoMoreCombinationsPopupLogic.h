#pragma once

#include "Orvask/Backend/Messages/BackendMessages.h"
#include "datamodel/StoreConstants.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/StoreMessages.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

namespace Orvask::Backend
{
class IStoreService;
}

// The end-level popup for a board with no group left (end reason 8): the header, the level's goals
// and "price_gold", the gold price of the popup's package (never a price of 0; after a failed
// refresh without a price, the waiting popup's error). Continue opens the buy-booster popup for the
// extra moves (booster 3, package 3) over this one; close and back give the level up, with
// PlayerDecidedToLoose once "OnDisappear" has ended. A button locks both until a purchase fails, or
// until the popup is uncovered without a purchase granted; the back key always works, once per
// closing. A granted purchase (any VirtualPurchaseSuccess while it is up) keeps the level going:
// the buy-booster popup closes this one, or, uncovered, it closes itself without giving up.
class NoMoreCombinationsPopupLogic : public Popups::PopupComponentLogic
{
public:
    static constexpr int kExtraMovesBooster = 3;
    static constexpr const char* kHeaderKey = "failswipe_header";
    static constexpr const char* kDescriptionKey = "failswipe_nomorediamonds";

    NoMoreCombinationsPopupLogic(unsigned long scopeId, int level, const Game::Messages::CheckTargetEndOfGame& check,
                                 Game::StoreConstants::EProductPackage package);

    bool IsPurchased() const { return mPurchased; }
    bool AreButtonsLocked() const { return mButtonsLocked; }
    const Engine::Framework::IEntity& GetContinueButton() const { return mContinue; }
    const Engine::Framework::IEntity& GetCloseButton() const { return mClose; }

protected:
    void OnInitialise() override;
    void RegisterServiceHandlers() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;
    void OnUncovered() override;

private:
    void InitializeObjectives();
    void InitializeScoreObjectives(const char* container);
    void InitializeCollectObjectives(const char* container);
    void InitializeRescueObjectives(const char* container);
    void InitializeTotemObjectives(const char* container);
    // One goal container: its kind's picture, the mark, the figures and the popup's texts.
    void FillGoal(const char* container, int kind, unsigned int value, unsigned int target, const char* figures);
    void UpdateButtonPrice(bool failed);
    void OnAnimationEnded(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnProductListRefreshed(unsigned long, const Orvask::Backend::Messages::ProductListRefreshed& message);
    void OnVirtualPurchaseSuccess(unsigned long, const Game::Messages::Store::VirtualPurchaseSuccess&);
    void OnVirtualPurchaseFail(unsigned long, const Game::Messages::Store::VirtualPurchaseFail&);

    Engine::Framework::IEntity mClose;
    Engine::Framework::IEntity mContinue;
    Orvask::Backend::IStoreService* mStore = nullptr;
    Game::StoreConstants::EProductPackage mPackage;
    bool mPurchased = false;
    bool mButtonsLocked = false;
    const Game::Messages::CheckTargetEndOfGame& mCheck;
};
