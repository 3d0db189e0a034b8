#pragma once

#include "Orvask/Backend/Messages/BackendMessages.h"
#include "backend/CampaignMessages.h"
#include "morvane/GuiTracking.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

namespace Orvask::Backend
{
class IStoreService;
}
namespace Morvane
{
class IStoreGuiTracker;
}

// The gold shop's logic. Appearing, it asks the store service to prepare the store and shows the
// waiting popup (37) over itself; once the store is ready the prices and the discounts go into the
// boxes and the next update that is not skipped closes that popup (state 37), or after a time-out
// it sends StoreConectionError to it. A pick leaves as PurchaseGold {tier} on the fourth update
// after the tap (the sale tier while a campaign runs); later picks are ignored until the shop is
// uncovered again. It closes on its close button or the back key, when a campaign starts or ends,
// and when the lose popup, the won banner or the bonus mode appears. The shop visit goes to the
// store tracker (unless the opener is gui 1 or element 40): the tracker in the singleton slot of
// Morvane::IStoreGuiTracker*, else the facade's.
class GoldShopPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    static constexpr int kNoStoreState = 0xFFFFFF;
    static constexpr int kWaitingForStore = 0;
    static constexpr int kStoreTimedOut = 1;
    static constexpr int kPricesFilledIn = 2;
    static constexpr int kPurchaseDelayUpdates = 3;

    GoldShopPopupComponentLogic(unsigned long scopeId, Morvane::EGui openerGui, Morvane::EGuiElement openerGuiElement);

    // The tier's gold at the price of tier 0's gold, from tier 0's price text when it reads as a
    // price, else its numeric price; 0 above tier 9.
    static float GetUndiscountedPrice(const Orvask::Backend::IStoreService* store, int tier);
    // The five boxes' percentages for the store's prices, in 32-bit floating point in this order;
    // the boxes whose price is above the tier's undiscounted price less its table discount are
    // marked in erase (no sale only).
    static void ComputeDiscounts(const Orvask::Backend::IStoreService* store, bool sale, int percent[5],
                                 bool erase[5]);

    int GetStoreState() const { return mStoreState; }
    int GetPendingTier() const { return mPendingTier; }
    bool IsTierChosen() const { return mTierChosen; }
    const Engine::Framework::IEntity& GetCloseButton() const { return mClose; }
    const Engine::Framework::IEntity& GetBoxButton(int box) const { return mBoxes[box - 1]; }

protected:
    void OnInitialise() override;
    void RegisterServiceHandlers() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;
    void OnUncovered() override;
    void OnUpdate(float delta) override;

private:
    void Close(bool tracked);
    void UpdateTimer();
    Morvane::IStoreGuiTracker* Tracker() const;
    bool Tracked() const;
    void OnStorePrepared(unsigned long, const Orvask::Backend::Messages::StorePrepared& message);
    void OnCampaignStarted(unsigned long, const Game::Messages::CampaignManager::MobileCampaignStarted&);
    void OnCampaignFinished(unsigned long, const Game::Messages::CampaignManager::MobileCampaignFinished&);
    void OnAnimationEnded(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);

    int mStoreState = kNoStoreState;
    bool mSkipStoreCheck = false;
    int mPendingTier = -1;
    int mPurchaseDelay = 0;
    bool mTierChosen = false;
    Engine::Framework::IEntity mClose;
    Engine::Framework::IEntity mBoxes[5];
    Orvask::Backend::IStoreService* mStore = nullptr;
    Morvane::EGui mOpenerGui;
    Morvane::EGuiElement mOpenerGuiElement;
};
