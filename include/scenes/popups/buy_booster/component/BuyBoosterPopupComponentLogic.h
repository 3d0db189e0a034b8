#pragma once

#include "Orvask/Backend/Messages/BackendMessages.h"
#include "datamodel/BoosterConstants.h"
#include "messagesdefinitions/StoreMessages.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

namespace Orvask::Backend
{
class IStoreService;
}

// The buy-booster popup's logic. It shows the booster's catalogue row (icon, buy title and
// description, "x3" for packs of three), the gold balance (read every frame, written when it
// changes) and, once the product list has been refreshed, the package's price on the buy button;
// a failed refresh with no price opens the waiting popup in its error look. Buy sends one
// PurchaseBooster with the booster's own package until the store entity answers (offline: the
// no-connection popup). Any VirtualPurchaseSuccess closes it, and over the end-level popup (opener
// 40) that popup too, each by its state; a VirtualPurchaseFail makes buy work again. It closes
// itself when the lose popup, the won banner, a yes/no popup or the bonus mode appears.
class BuyBoosterPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    static constexpr const char* kPriceTitleKey = "popup_buy_for_button";
    static constexpr const char* kPriceDiscountTitleKey = "popup_buy_for_button_price_m";
    static constexpr const char* kBalanceKey = "you_have_gold_m";

    BuyBoosterPopupComponentLogic(unsigned long scopeId, Game::BoosterConstants::EBooster booster, int productPackage,
                                  ESceneState openerState);

    bool IsPurchasePending() const { return mPurchasePending; }
    bool IsPurchased() const { return mPurchased; }
    int GetShownBalance() const { return mShownBalance; }
    const Engine::Framework::IEntity& GetBuyButton() const { return mBuy; }
    const Engine::Framework::IEntity& GetCloseButton() const { return mClose; }

protected:
    void OnInitialise() override;
    void RegisterServiceHandlers() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;
    void OnUncovered() override;
    void OnUpdate(float delta) override;

private:
    void ShowBooster();
    void LocalizeBoosterName(const Game::BoosterConstants::BoosterData& row);
    void UpdateHardCurrencyLabel();
    void UpdateButtonPrice(bool failed);
    void ShowPriceSpinner();
    void BuyBooster();
    void OnAnimationEnded(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnProductListRefreshed(unsigned long, const Orvask::Backend::Messages::ProductListRefreshed& message);
    void OnBalanceUpdated(unsigned long, const Orvask::Backend::Messages::BalanceUpdated&) {}
    void OnVirtualPurchaseSuccess(unsigned long, const Game::Messages::Store::VirtualPurchaseSuccess&);
    void OnVirtualPurchaseFail(unsigned long, const Game::Messages::Store::VirtualPurchaseFail&);

    ESceneState mOpenerState;
    Engine::Framework::IEntity mClose;
    Engine::Framework::IEntity mBuy;
    Game::BoosterConstants::EBooster mBooster;
    int mProductPackage;
    Orvask::Backend::IStoreService* mStore = nullptr;
    bool mPurchased = false;
    int mShownBalance = -1;
    bool mPurchasePending = false;
};
