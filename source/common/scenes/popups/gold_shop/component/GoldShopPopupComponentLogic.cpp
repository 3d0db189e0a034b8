/*
 * Runs the gold shop: on appearing it asks the store to prepare and opens a waiting popup, then
 * fills in prices and discounts once StorePrepared arrives. The handlers record what happened in
 * mStoreState and mPendingTier, and OnUpdate acts on it later by closing the waiting popup,
 * reporting an error or sending the purchase. Discounts reach the render component as messages on
 * the shared entity. A tier indexes the product, amount and discount tables, and box n shows tier
 * n - 1 plus an offset that depends on the sale.
 */
#include "scenes/popups/gold_shop/component/GoldShopPopupComponentLogic.h"

#include "BrantisBackend/Context.h"
#include "Common/Singleton.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IStoreService.h"
#include "backend/ICampaignManager.h"
#include "core/CProduct.h"
#include "core/Log.h"
#include "datamodel/StoreConstants.h"
#include "messagesdefinitions/StoreMessages.h"
#include "scenes/popups/gold_shop/component/GoldShopPopupComponentRender.h"
#include "storetracker/CStoreTracker.h"
#include "utils/GameUtils.h"
#include "utils/PriceString.h"

namespace
{
namespace Director = Game::Messages::SceneDirector;
namespace Store = Game::Messages::Store;
constexpr const char* kChannel = "Popup";
constexpr const char* kRoot = "LandscapeScene";
// The opener that is not tracked: no screen, or the purchase-result popups.
constexpr int kUntrackedGui = 1;
constexpr int kUntrackedGuiElement = 40;
constexpr int kClosedElement = 2;

Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = kRoot;
    look.fast = true;
    look.allObjects = true;
    // The shop closes itself as soon as one of these scenes appears, through OnWillAppear in the
    // base class.
    look.closesOn = {SCENE_LAUNCH_POPUP_LOSE, SCENE_LAUNCH_SWIPE_SUCCESS, SCENE_LAUNCH_BONUS_MODE};
    return look;
}

// Gives null without a store or when the tier has no product id, so callers must test the result.
const CProduct* ProductOf(const Orvask::Backend::IStoreService* store, int tier)
{
    const CString& id = Game::StoreConstants::GetStoreProductId(tier);
    return store != nullptr && id.GetSize() > 0 ? store->GetProduct(id.GetText()) : nullptr;
}

float PriceOf(const Orvask::Backend::IStoreService* store, int tier)
{
    const CProduct* product = ProductOf(store, tier);
    // Zero stands for an unknown price; ComputeDiscounts tests for a price above zero before
    // dividing.
    return product != nullptr ? product->mPrice : 0.0f;
}
} // namespace

GoldShopPopupComponentLogic::GoldShopPopupComponentLogic(unsigned long scopeId, Morvane::EGui openerGui,
                                                         Morvane::EGuiElement openerGuiElement)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_GOLD_SHOP, Look()), mOpenerGui(openerGui),
      mOpenerGuiElement(openerGuiElement)
{
}

// Tells what the tier's gold would cost at the rate of tier 0, taken as 10 gold. With a base price
// of 5 and 80 gold the result is 5 * 80 / 10 = 40. It is 0 for an index outside the gold packages
// or when tier 0 has no product.
float GoldShopPopupComponentLogic::GetUndiscountedPrice(const Orvask::Backend::IStoreService* store, int tier)
{
    if (!Game::StoreConstants::IsGoldPackageIndex(tier))
    {
        return 0.0f;
    }
    float base = 0.0f;
    if (const CProduct* first = ProductOf(store, 0))
    {
        PriceString text;
        // The amount in the formatted price is preferred, and mPrice steps in when the text cannot
        // be parsed.
        base = text.Parse(first->mFormattedPrice.GetText()) ? text.GetAmount() : first->mPrice;
    }
    return base * static_cast<float>(Game::StoreConstants::k_GoldAmountsPerTier[tier]) / 10.0f;
}

// Fills both arrays for the boxes shown. A sale compares each sale tier with the regular tier in
// the same box; otherwise the price per gold is compared with that of tier 0. Unknown prices leave
// the percentage at 0.
void GoldShopPopupComponentLogic::ComputeDiscounts(const Orvask::Backend::IStoreService* store, bool sale,
                                                   int percent[5], bool erase[5])
{
    const int tierOffset = Game::StoreConstants::GetFirstShownGoldPackage(sale);
    for (int i = 0; i < Game::StoreConstants::kGoldPackagesShown; ++i)
    {
        const int tier = i + tierOffset;
        const float price = PriceOf(store, tier);
        percent[i] = 0;
        erase[i] = false;
        if (sale)
        {
            const float normal = PriceOf(store, i);
            if (normal > 0.0f && price > 0.0f)
            {
                // A normal price of 10 and a sale price of 7.5 give 100 - 75 = 25. The cast drops
                // any fraction.
                percent[i] = static_cast<int>(100.0f - (price * 100.0f) / normal);
            }
            // Labels are not erased during a sale, so the check below is skipped.
            continue;
        }
        const float base = PriceOf(store, 0);
        const float amount = static_cast<float>(Game::StoreConstants::k_GoldAmountsPerTier[tier]);
        if (base > 0.0f && price > 0.0f && amount >= 1.0f)
        {
            // With base 5, price 20 and 80 gold: 20 / 80 * 100 = 25, divided by -0.5 is -50, and
            // adding 100 gives 50 percent off.
            percent[i] = static_cast<int>(((price / amount) * 100.0f) / (base / -10.0f) + 100.0f);
        }
        const float undiscounted = GetUndiscountedPrice(store, tier);
        const float discount = static_cast<float>(Game::StoreConstants::k_GoldDiscountsPerTier[tier]);
        // The label goes when the real price is above what the table's discount promises. For an
        // undiscounted 40 and a table value of 50 the limit is 20: a price of 20 keeps the label,
        // 22 erases it.
        erase[i] = undiscounted * (discount / -100.0f + 1.0f) < price;
    }
}

void GoldShopPopupComponentLogic::OnInitialise()
{
    mClose = MakeButton("close_btn", 40.0f);
    for (int box = 1; box <= GoldShopPopupComponentRender::kBoxes; ++box)
    {
        // Every box has a child called "buy_button", so the box name is needed to find the right
        // one. Boxes count from 1 and the array from 0.
        mBoxes[box - 1] = MakeButtonUnder(GoldShopPopupComponentRender::BoxName(box), "buy_button", 0.0f, false, true);
    }
    if (Orvask::Backend::Context* backend = Orvask::Backend::Context::Get())
    {
        // The backend's store service comes first and the singleton is used when there is no
        // backend. The later code tests mStore for null.
        mStore = backend->GetStoreService();
    }
    else
    {
        mStore = Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get();
    }
}

void GoldShopPopupComponentLogic::RegisterServiceHandlers()
{
    using Self = GoldShopPopupComponentLogic;
    RegisterApp<Game::Messages::CampaignManager::MobileCampaignStarted>(this, &Self::OnCampaignStarted);
    RegisterApp<Game::Messages::CampaignManager::MobileCampaignFinished>(this, &Self::OnCampaignFinished);
    // Registered on the owner, whose id OnAppear hands to PrepareStore.
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::StorePrepared>(this, &Self::OnStorePrepared);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(this,
                                                                                           &Self::OnAnimationEnded);
}

// Prefers the registered tracker and falls back on the one of the backend's core context. The
// result is null if neither exists.
Morvane::IStoreGuiTracker* GoldShopPopupComponentLogic::Tracker() const
{
    if (Morvane::IStoreGuiTracker* tracker = Engine::Common::Singleton<Morvane::IStoreGuiTracker*>::Get())
    {
        return tracker;
    }
    Orvask::Backend::Context* backend = Orvask::Backend::Context::Get();
    BrantisBackend::Context* core = backend != nullptr ? backend->GetBrantisBackendContext() : nullptr;
    return core != nullptr ? core->GetStoreTracker() : nullptr;
}

bool GoldShopPopupComponentLogic::Tracked() const
{
    // Either value alone is enough to switch tracking off, for opening and closing alike.
    return static_cast<int>(mOpenerGui) != kUntrackedGui && static_cast<int>(mOpenerGuiElement) != kUntrackedGuiElement;
}

void GoldShopPopupComponentLogic::OnAppear()
{
    if (mStore != nullptr)
    {
        mStore->PrepareStore(mOwner.GetId());
    }
    EmitApp(Director::OpenPopup{SCENE_LAUNCH_POPUP_WAITIG_STORE, {}, false});
    mStoreState = kWaitingForStore;
    // The first update after appearing just clears this flag, so the waiting popup is not asked to
    // close before the second update.
    mSkipStoreCheck = true;
    ShowObject("campaign_text_header", GameUtils::IsSalesCampaignAvailable());
    if (Tracked())
    {
        if (Morvane::IStoreGuiTracker* tracker = Tracker())
        {
            tracker->OnStoreOpened(mOpenerGui, mOpenerGuiElement);
        }
    }
}

void GoldShopPopupComponentLogic::OnStorePrepared(unsigned long, const Orvask::Backend::Messages::StorePrepared& message)
{
    if (message.timedOut)
    {
        ZV_LOG_INFO(kChannel, "gold shop: the store was not ready in time");
        // Only noted here; OnUpdate sends the error message. The price texts stay as they were.
        mStoreState = kStoreTimedOut;
        return;
    }
    const bool sale = GameUtils::IsSalesCampaignAvailable();
    const int tierOffset = Game::StoreConstants::GetFirstShownGoldPackage(sale);
    Store::UpdateGoldShopDiscounts discounts;
    bool erase[5] = {};
    ComputeDiscounts(mStore, sale, discounts.discounts, erase);
    for (int box = 1; box <= GoldShopPopupComponentRender::kBoxes; ++box)
    {
        const int tier = box - 1 + tierOffset;
        if (erase[box - 1])
        {
            // ShowPercent does not touch "discount_box", so a box erased here stays erased when
            // the percentages are sent after the loop.
            mOwner.GetMessageManager().EmitMessage(GetId(), Store::EraseDiscountLabels{tier});
        }
        const CProduct* product = ProductOf(mStore, tier);
        // A blank is shown when the product or its formatted price is missing.
        GameUtils::SetText2(mOwner, GoldShopPopupComponentRender::BoxName(box), "price_text",
                            product != nullptr && product->mFormattedPrice.GetSize() > 0 ? product->mFormattedPrice.GetText()
                                                                                       : " ");
    }
    mOwner.GetMessageManager().EmitMessage(GetId(), discounts);
    ShowObject("campaign_text_header", sale);
    // Set last, once all texts are in place; OnUpdate then closes the waiting popup.
    mStoreState = kPricesFilledIn;
}

void GoldShopPopupComponentLogic::OnUpdate(float)
{
    if (mSkipStoreCheck)
    {
        mSkipStoreCheck = false;
    }
    else if (mStoreState == kPricesFilledIn)
    {
        // The waiting popup opened on appearing goes.
        GameUtils::CloseSpecificPopup(mOwner, SCENE_LAUNCH_POPUP_WAITIG_STORE);
        mStoreState = kNoStoreState;
    }
    else if (mStoreState == kStoreTimedOut)
    {
        EmitApp(Store::StoreConectionError{});
        mStoreState = kNoStoreState;
    }
    // A value of -1 means that no purchase is waiting. The message goes out on the first update
    // that finds the delay used up: a delay of 2 lets two updates pass and sends on the third.
    if (mPendingTier != -1)
    {
        if (mPurchaseDelay <= 0)
        {
            EmitApp(Store::PurchaseGold{mPendingTier});
            mPendingTier = -1;
        }
        --mPurchaseDelay;
    }
    UpdateTimer();
}

void GoldShopPopupComponentLogic::UpdateTimer()
{
    const ICampaignManager::MobileCampaignStatus& status = CampaignManagerSingleton::GetInstance()->GetMobileCampaignStatus();
    // Without a valid campaign the timer text is left alone.
    if (!status.mIsValid)
    {
        return;
    }
    char seconds[GameUtils::kTimeUnitBufferSize];
    char minutes[GameUtils::kTimeUnitBufferSize];
    char hours[GameUtils::kTimeUnitBufferSize];
    char days[GameUtils::kTimeUnitBufferSize];
    GameUtils::FillTimeUnitsFromMillis(status.mRemainingTimeMillis, seconds, minutes, hours, days);
    // The buffers are filled from seconds up to days but shown from days down to seconds, so the
    // order of the arguments is reversed.
    GameUtils::LocalizeText4(mOwner, "text_time_count", "counter_col_block_2", days, hours, minutes, seconds);
}

void GoldShopPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    // Checked before mTierChosen, so the player can still leave after choosing a package.
    if (Is(mClose, buttonId))
    {
        Close(true);
        return;
    }
    // One choice blocks the others until OnUncovered clears the flag, which keeps a second tap
    // from replacing the pending tier.
    if (mTierChosen)
    {
        return;
    }
    for (int box = 1; box <= GoldShopPopupComponentRender::kBoxes; ++box)
    {
        if (Is(mBoxes[box - 1], buttonId))
        {
            // Box 3 gives tier 2 without a sale; during one, kSaleGoldPackageFirst is added.
            mPendingTier = box - 1 + (GameUtils::IsSalesCampaignAvailable() ? Game::StoreConstants::kSaleGoldPackageFirst : 0);
            mPurchaseDelay = kPurchaseDelayUpdates;
            mTierChosen = true;
            // The tracked number is the position of the box, without the sale offset.
            GameUtils::TrackSceneInteraction(SCENE_LAUNCH_POPUP_GOLD_SHOP, box - 1);
            return;
        }
    }
}

void GoldShopPopupComponentLogic::OnBackButton()
{
    Close(true);
}

// The first call wins, so neither the scene nor the store tracker hears of leaving twice. With
// tracked false the store tracker is not told, but the scene tracking still is.
void GoldShopPopupComponentLogic::Close(bool tracked)
{
    if (IsClosing() || IsClosed())
    {
        return;
    }
    StartClosing();
    GameUtils::TrackSceneLeft(SCENE_LAUNCH_POPUP_GOLD_SHOP, true);
    if (tracked && Tracked())
    {
        if (Morvane::IStoreGuiTracker* tracker = Tracker())
        {
            tracker->OnStoreClosed(Morvane::EGuiElement(kClosedElement));
        }
    }
}

void GoldShopPopupComponentLogic::OnCampaignStarted(unsigned long,
                                                    const Game::Messages::CampaignManager::MobileCampaignStarted&)
{
    // The render component picks the gold amounts once, in its DoInitialise, so the shop closes
    // when the campaign changes instead of switching tiers while open.
    Close(false);
}

void GoldShopPopupComponentLogic::OnCampaignFinished(unsigned long,
                                                     const Game::Messages::CampaignManager::MobileCampaignFinished&)
{
    Close(false);
}

void GoldShopPopupComponentLogic::OnUncovered()
{
    // Whatever covered the shop has gone, so a package may be chosen again.
    mTierChosen = false;
}

void GoldShopPopupComponentLogic::OnAnimationEnded(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // The idle clip follows the appear clip. The closing tests keep it from starting over the
    // disappear clip.
    if (IsShown() && !IsClosing() && !IsClosed() && message.animation == Engine::Common::StringId("OnAppear"))
    {
        Play("OnIdle", kRoot);
    }
}

void GoldShopPopupComponentLogic::OnDisappeared()
{
    // This completes the close that StartClosing began; the request waits until the disappearing
    // is over.
    CloseOwnPopup();
}
