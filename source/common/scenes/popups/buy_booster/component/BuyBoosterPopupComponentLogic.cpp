/*
 * Runs the popup that sells one booster for hard currency. Opening it shows the booster, the
 * balance and a spinner, and asks the store for a fresh product list; the answer puts the price on
 * the buy button. A press on that button only sends a purchase request, and the success or fail
 * message decides whether the popup closes or lets the player try again. What was bought is
 * remembered until the popup has disappeared, when it decides whether the end-level popup goes
 * too.
 */
#include "scenes/popups/buy_booster/component/BuyBoosterPopupComponentLogic.h"

#include "BrantisBackend/Model/GameBooster.h"
#include "Common/Singleton.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IStoreService.h"
#include "core/Log.h"
#include "utils/GameUtils.h"

#include <cstdio>

namespace
{
namespace Director = Game::Messages::SceneDirector;
constexpr const char* kChannel = "Popup";
constexpr const char* kRoot = "LandscapeScene";

Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = kRoot;
    look.fast = true;
    look.closesOn = {SCENE_LAUNCH_POPUP_LOSE, SCENE_LAUNCH_SWIPE_SUCCESS, SCENE_LAUNCH_POPUP_YES_NO,
                     SCENE_LAUNCH_BONUS_MODE};
    return look;
}

// When a backend context exists its answer is final, even a null one; the singleton is asked only
// without a context. The users of mStore test it for null.
Orvask::Backend::IStoreService* StoreService()
{
    if (Orvask::Backend::Context* backend = Orvask::Backend::Context::Get())
    {
        return backend->GetStoreService();
    }
    return Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get();
}
} // namespace

BuyBoosterPopupComponentLogic::BuyBoosterPopupComponentLogic(unsigned long scopeId,
                                                             Game::BoosterConstants::EBooster booster,
                                                             int productPackage, ESceneState openerState)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_BUY_BOOSTER, Look()), mOpenerState(openerState),
      mBooster(booster), mProductPackage(productPackage)
{
}

void BuyBoosterPopupComponentLogic::OnInitialise()
{
    mClose = MakeButton("close_btn", 40.0f);
    const unsigned long scope = mOwner.IsAlive() ? mOwner.GetScopeId() : GetScopeId();
    mBuy = GameUtils::CreateBuyDiscountButtonInSameViewPort(mOwner, scope, Engine::Common::StringId("btn_buy"), 0.0f,
                                                            false, true);
    // Must come before the balance and price updates below, which return at once while mStore is
    // null.
    mStore = StoreService();
    ShowBooster();
    UpdateHardCurrencyLabel();
    UpdateButtonPrice(false);
    if (mStore != nullptr)
    {
        // The refresh is asked for with the owner's id, and OnProductListRefreshed is registered
        // as an owner handler to take the answer.
        mStore->RefreshProductList(mOwner.GetId());
    }
    // Comes after UpdateButtonPrice, which may already have shown the price group. The spinner
    // covers that until a refreshed list brings the price back.
    ShowPriceSpinner();
    PlayOnAll("OnAppear");
}

void BuyBoosterPopupComponentLogic::RegisterServiceHandlers()
{
    using Self = BuyBoosterPopupComponentLogic;
    RegisterApp<Game::Messages::Store::VirtualPurchaseSuccess>(this, &Self::OnVirtualPurchaseSuccess);
    RegisterApp<Game::Messages::Store::VirtualPurchaseFail>(this, &Self::OnVirtualPurchaseFail);
    RegisterOwnerHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(this,
                                                                                           &Self::OnAnimationEnded);
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::ProductListRefreshed>(this, &Self::OnProductListRefreshed);
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::BalanceUpdated>(this, &Self::OnBalanceUpdated);
}

void BuyBoosterPopupComponentLogic::ShowBooster()
{
    const Game::BoosterConstants::BoosterData& row = Game::BoosterConstants::GetBoosterData(mBooster);
    GameUtils::SetTexture(mOwner, "booster_icon", row.hudTexture);
    LocalizeBoosterName(row);
    // The badge is a fixed "x3" object, so it fits only packs of exactly three.
    ShowObject("x3", row.amountPerPurchase == 3);
}

void BuyBoosterPopupComponentLogic::LocalizeBoosterName(const Game::BoosterConstants::BoosterData& row)
{
    if (row.textsTakeACount)
    {
        char count[16];
        // The text counts the total effect, not the pieces: a booster worth 5 moves sold in threes
        // reads "15". Sixteen bytes hold any 32-bit int with its sign and terminator.
        std::snprintf(count, sizeof(count), "%d", row.effectAmount * row.amountPerPurchase);
        GameUtils::LocalizeText1(mOwner, "unlocked_boosters_header", row.titleText, count);
        GameUtils::LocalizeText1(mOwner, "description", row.descriptionText, count);
        return;
    }
    Localize("unlocked_boosters_header", row.titleText);
    Localize("description", row.descriptionText);
}

void BuyBoosterPopupComponentLogic::UpdateHardCurrencyLabel()
{
    if (mStore == nullptr)
    {
        return;
    }
    const int balance = mStore->GetBalance().hardCurrency;
    // OnUpdate calls this all the time, so the text is localized again only when the balance
    // differs from the one last shown.
    if (balance == mShownBalance)
    {
        return;
    }
    mShownBalance = balance;
    char text[16];
    std::snprintf(text, sizeof(text), "%d", balance);
    GameUtils::LocalizeText1(mOwner, kBalanceKey, kBalanceKey, text);
}

// Puts the package's price on the button and swaps the spinner for the price group. The argument
// tells whether the last product refresh failed, which matters only when the price is 0.
void BuyBoosterPopupComponentLogic::UpdateButtonPrice(bool failed)
{
    if (mStore == nullptr)
    {
        return;
    }
    // The type is preset to -1 as a marker. If the store leaves it so, the package is unknown and
    // the display stays as it was.
    BrantisBackend::Model::GameProductPackage package;
    package.mPackageType = -1;
    mStore->GetGameProductPackage(mProductPackage, package);
    if (package.mPackageType == -1)
    {
        return;
    }
    // Both conditions are needed. A price of 0 without a failure is shown as it is, and a price of
    // 50 known from before is still shown after a failed refresh; only 0 after a failure opens the
    // store popup with its error parameter set to true.
    if (package.mPrice == 0 && failed)
    {
        ZV_LOG_INFO(kChannel, "buy booster: no price for package %d after a failed refresh", mProductPackage);
        Engine::Common::GenericParameters error;
        error.push_back(Engine::Common::MakeGenericParameter<bool>(true));
        EmitApp(Director::OpenPopup{SCENE_LAUNCH_POPUP_WAITIG_STORE, error, false});
        ShowObject("spinner", false);
        ShowObject("btn_buy1", false);
        return;
    }
    PlayOnAll("spinner");
    ShowObject("price_group", true);
    ShowObject("spinner", false);
    if (mBuy.IsAlive())
    {
        // The price goes to the button entity's own message manager, so only this button is
        // addressed.
        mBuy.GetMessageManager().EmitMessage(
            GetId(), Game::Messages::Store::SetupButtonPrice{static_cast<unsigned int>(package.mPrice),
                                                            static_cast<unsigned int>(package.mRegularPrice),
                                                            kPriceTitleKey, kPriceDiscountTitleKey});
    }
}

void BuyBoosterPopupComponentLogic::ShowPriceSpinner()
{
    ShowObject("price_group", false);
    ShowObject("spinner", true);
    Play("Rotate", "spinner");
}

void BuyBoosterPopupComponentLogic::OnUpdate(float)
{
    UpdateHardCurrencyLabel();
}

void BuyBoosterPopupComponentLogic::OnUncovered()
{
    if (mStore != nullptr)
    {
        // No label update is needed here: OnUpdate picks up the new balance once the store has it.
        mStore->RefreshBalance(0ul);
    }
}

// Checking the closing states keeps a late "OnAppear" finish from starting the idle clip on a
// popup that is already on its way out.
void BuyBoosterPopupComponentLogic::OnAnimationEnded(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // The idle clip follows the appear clip on the root (playing both at once would cut the first).
    if (IsShown() && !IsClosing() && !IsClosed() && message.animation == Engine::Common::StringId("OnAppear"))
    {
        Play("OnIdle", kRoot);
    }
}

void BuyBoosterPopupComponentLogic::OnProductListRefreshed(unsigned long,
                                                           const Orvask::Backend::Messages::ProductListRefreshed& message)
{
    UpdateButtonPrice(message.failed);
}

void BuyBoosterPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    // Keeps a press during the closing phase from starting a purchase.
    if (IsClosing())
    {
        return;
    }
    if (Is(mClose, buttonId))
    {
        StartClosing();
    }
    else if (Is(mBuy, buttonId))
    {
        BuyBooster();
    }
}

void BuyBoosterPopupComponentLogic::OnBackButton()
{
    if (!IsClosing())
    {
        StartClosing();
    }
}

// Sends the request and returns; the outcome arrives later in OnVirtualPurchaseSuccess or
// OnVirtualPurchaseFail. The connection is checked first, so an offline player gets the connection
// popup even if the store is null.
void BuyBoosterPopupComponentLogic::BuyBooster()
{
    if (!GameUtils::HasInternetConection())
    {
        EmitApp(Director::OpenPopup{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, {}, false});
        return;
    }
    // While one purchase is unanswered, further presses do nothing. A failure clears the flag; a
    // success closes the popup.
    if (mPurchasePending || mStore == nullptr)
    {
        return;
    }
    BrantisBackend::Model::GameBooster record;
    // Same marker as for packages: an id still at -1 means that the store has no such booster. The
    // package to buy comes from this record, while mProductPackage serves for the displayed price.
    record.mGameBoosterId = -1;
    mStore->GetGameBooster(mBooster, record);
    if (record.mGameBoosterId == -1)
    {
        ZV_LOG_WARNING(kChannel, "buy booster: the store does not know booster %d; nothing is bought",
                       static_cast<int>(mBooster));
        return;
    }
    const bool ingame = GameUtils::IsIngameBooster(mBooster);
    EmitApp(Game::Messages::Store::PurchaseBooster{record.mGameProductPackageId, Morvane::EGui(ingame ? 30 : 29),
                                                   Morvane::EGuiElement(ingame ? 22 : 14)});
    mPurchasePending = true;
}

void BuyBoosterPopupComponentLogic::OnVirtualPurchaseSuccess(unsigned long,
                                                             const Game::Messages::Store::VirtualPurchaseSuccess&)
{
    // Tests for closed, not closing. If the player presses close while the purchase is under way,
    // a success that arrives before the popup is gone still sets mPurchased, which OnDisappeared
    // reads.
    if (IsClosed())
    {
        return;
    }
    mPurchased = true;
    StartClosing();
}

void BuyBoosterPopupComponentLogic::OnVirtualPurchaseFail(unsigned long,
                                                          const Game::Messages::Store::VirtualPurchaseFail&)
{
    // The popup stays open, and clearing the flag lets the buy button work again.
    mPurchasePending = false;
    mPurchased = false;
}

void BuyBoosterPopupComponentLogic::OnDisappeared()
{
    CloseOwnPopup();
    // Only a purchase takes the opener down. A player who came from the end-level popup and leaves
    // without buying finds it still there.
    if (mPurchased && mOpenerState == SCENE_LAUNCH_POPUP_END_LEVEL)
    {
        // The end-level popup below goes too: the level plays on with what was bought.
        GameUtils::CloseSpecificPopup(mOwner, SCENE_LAUNCH_POPUP_END_LEVEL);
    }
}
