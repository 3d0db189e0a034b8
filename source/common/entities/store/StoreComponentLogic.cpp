/*
 * Registers the game's products with the store backend and carries out purchases one at a time. A
 * request opens the waiting popup and sets mBusy, which makes further requests return at once. A
 * result, the timeout in DoUpdate or the closing of that popup clears it. Results for packages go
 * through SolveVirtualPurchaseSuccess, where ProcessProduct hands out each product, or through
 * SolveVirtualPurchaseFail; gold purchases have their own request and result handlers.
 */
#include "entities/store/StoreComponentLogic.h"

#include "BrantisBackend/Model/GameBooster.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "core/Log.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/StoreConstants.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/StoreMessages.h"
#include "utils/GameUtils.h"

namespace
{
using namespace Game::BoosterConstants;
using Engine::Framework::ApplicationUtils::EmitMessage;

constexpr int kLifeRefillPackage = 6;
constexpr int kLifeRefillItemType = 9250;
constexpr int kLifeRefillPackageNumber = 8250;
constexpr int kLivesPerRefill = 5;
constexpr int kFirstCollaborationPackage = 11;
constexpr int kLastCollaborationPackage = 58;
// The package type is added to these bases: type 11 gets item 9350 and package number 8350, and
// type 58 gets 9397 and 8397.
constexpr int kCollaborationItemBase = 9339;
constexpr int kCollaborationPackageBase = 8339;

// The singleton holds a pointer to the service, which may be null; the methods here test it before
// use.
template <typename T> T* Service()
{
    return Engine::Common::Singleton<T*>::Get();
}
} // namespace

StoreComponentLogic::StoreComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

void StoreComponentLogic::DoInitialise()
{
    // The services are fetched first because the registration below already uses mStore.
    mStore = Service<Orvask::Backend::IStoreService>();
    mLives = Service<Orvask::Backend::ILifeServiceProxy>();
    mCollaboration = Service<Orvask::Backend::ICollaborationServiceProxy>();
    RegisterAvailableBoosters();
    RegisterAvailableProducts();
}

// Uses one number as both product type and package type, which is why a package id can later be
// matched with the cases in ProcessProduct. mStore must not be null; both callers check it.
void StoreComponentLogic::RegisterProduct(int productType, int itemType, int packageNumber)
{
    BrantisBackend::Model::GameProduct product;
    product.mProductType = productType;
    product.mItemType = itemType;
    mStore->RegisterGameProduct(product);
    BrantisBackend::Model::GameProductPackage package;
    package.mPackageType = productType;
    package.mPackageNumber = packageNumber;
    mStore->RegisterGameProductPackage(package);
}

void StoreComponentLogic::RegisterAvailableBoosters()
{
    for (int booster = 0; booster < BOOSTER_COUNT; ++booster)
    {
        if (mStore == nullptr)
        {
            // Without a store, each booster is marked unavailable, so the shared table does not
            // keep older values.
            BoosterTypes::BOOSTER_AVAILABILITY[booster] = false;
            continue;
        }
        const BoosterData& row = GetBoosterData(booster);
        // The product and package are registered before the booster record that refers to them by
        // id.
        RegisterProduct(row.productType, row.productId, row.packageId);
        BrantisBackend::Model::GameBooster record;
        record.mGameBoosterId = booster;
        record.mGameProductId = row.productType;
        record.mGameProductPackageId = static_cast<int>(row.packageType);
        BoosterTypes::BOOSTER_AVAILABILITY[booster] = mStore->RegisterGameBooster(record);
    }
}

void StoreComponentLogic::RegisterAvailableProducts()
{
    if (mStore == nullptr)
    {
        return;
    }
    RegisterProduct(kLifeRefillPackage, kLifeRefillItemType, kLifeRefillPackageNumber);
    // Both ends are included, which makes 48 packages.
    for (int type = kFirstCollaborationPackage; type <= kLastCollaborationPackage; ++type)
    {
        RegisterProduct(type, kCollaborationItemBase + type, kCollaborationPackageBase + type);
    }
}

void StoreComponentLogic::DoRegisterMessageHandlers()
{
    using namespace Game::Messages;
    using Self = StoreComponentLogic;
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, Store::PurchaseLifeRefill>(manager, this, &Self::OnPurchaseLifeRefill);
        GetHandlers().RegisterHandler<Self, Store::PurchaseBooster>(manager, this, &Self::OnPurchaseBooster);
        GetHandlers().RegisterHandler<Self, Store::PurchaseGold>(manager, this, &Self::OnPurchaseGold);
        GetHandlers().RegisterHandler<Self, Store::PurchaseCollaborationUnlock>(manager, this,
                                                                              &Self::OnPurchaseCollaborationUnlock);
        GetHandlers().RegisterHandler<Self, SceneDirector::PopupClosed>(manager, this, &Self::OnPopupClosed);
    }
    // Results come to the owner entity because each purchase passes the owner's id to the store as
    // the receiver.
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::PurchaseResult>(this, &Self::OnPurchaseResult);
    RegisterOwnerHandler<Self, Orvask::Backend::Messages::GamePurchaseResult>(this, &Self::OnGamePurchaseResult);
}

void StoreComponentLogic::DoUpdate(float delta)
{
    if (!mBusy)
    {
        return;
    }
    mBusySeconds += delta;
    // Gives up waiting so that a lost result cannot block the store for good. A package result
    // that still arrives later is processed, since OnGamePurchaseResult does not test mBusy.
    if (mBusySeconds >= kResultTimeoutSeconds)
    {
        ZV_LOG_WARNING("store", "no purchase result after %.0f seconds; the purchase is given up",
                       static_cast<double>(kResultTimeoutSeconds));
        EndWaiting();
    }
}

void StoreComponentLogic::SetBusy()
{
    mBusy = true;
    // Each purchase starts its own countdown; without this, time left from an earlier one would
    // shorten it.
    mBusySeconds = 0.0f;
}

void StoreComponentLogic::EndWaiting()
{
    // Several paths end the wait, and a second call must not try to close the popup again.
    if (!mBusy)
    {
        return;
    }
    // Only the waiting popup: another popup may have opened above it meanwhile.
    mBusy = false;
    GameUtils::CloseSpecificPopup(GetOwnerEntity(), SCENE_LAUNCH_POPUP_WAITIG_STORE);
}

void StoreComponentLogic::StartPackagePurchase(int package, Morvane::EGui gui, Morvane::EGuiElement element)
{
    Game::Messages::SceneDirector::OpenPopup popup;
    popup.popup = SCENE_LAUNCH_POPUP_WAITIG_STORE;
    EmitMessage(GetOwnerEntityId(), popup);
    // Set before the store is called, so a result delivered during the call finds the purchase
    // pending and EndWaiting can close the popup.
    SetBusy();
    if (mStore != nullptr)
    {
        mStore->PurchaseGameProductPackage(package, GameUtils::GetCurrentPlacement(), GetOwnerEntityId());
    }
    // Kept for SolveVirtualPurchaseFail, which passes both on to the gold shop popup.
    mSavedGui = gui;
    mSavedElement = element;
}

void StoreComponentLogic::OnPurchaseLifeRefill(unsigned long, const Game::Messages::Store::PurchaseLifeRefill& message)
{
    // With lives at the maximum, such as 5 of 5, there is nothing to refill and the request is
    // dropped. Without a life service that test is skipped and the purchase goes ahead.
    if (mBusy || (mLives != nullptr && mLives->GetLives() >= mLives->GetMaxLives()))
    {
        return;
    }
    StartPackagePurchase(kLifeRefillPackage, message.gui, message.element);
}

void StoreComponentLogic::OnPurchaseBooster(unsigned long, const Game::Messages::Store::PurchaseBooster& message)
{
    if (mBusy)
    {
        return;
    }
    StartPackagePurchase(message.productPackage, message.gui, message.element);
}

void StoreComponentLogic::OnPurchaseCollaborationUnlock(unsigned long,
                                                        const Game::Messages::Store::PurchaseCollaborationUnlock& message)
{
    if (mBusy)
    {
        return;
    }
    StartPackagePurchase(message.GetProductPackage(), message.gui, message.element);
}

void StoreComponentLogic::OnPurchaseGold(unsigned long, const Game::Messages::Store::PurchaseGold& message)
{
    if (mBusy)
    {
        return;
    }
    if (!Game::StoreConstants::IsGoldPackageIndex(message.packageIndex))
    {
        ZV_LOG_WARNING("store", "gold package %d does not exist; the purchase is dropped", message.packageIndex);
        return;
    }
    if (mStore == nullptr)
    {
        return;
    }
    const CVector<Morvane::SProductDefinition> products = Game::StoreConstants::GetBackendProductDefinitions();
    // A known package index can still lie beyond the backend's list: index 4 needs at least five
    // products. This check guards the element access below.
    if (message.packageIndex >= products.GetSize())
    {
        return;
    }
    // Unlike a package purchase, the waiting popup opens only after the store has accepted the
    // request, so a refusal leaves the screen and mBusy as they were.
    if (mStore->Purchase(products[message.packageIndex], GameUtils::GetCurrentPlacement(), GetOwnerEntityId()))
    {
        Game::Messages::SceneDirector::OpenPopup popup;
        popup.popup = SCENE_LAUNCH_POPUP_WAITIG_STORE;
        EmitMessage(GetOwnerEntityId(), popup);
        SetBusy();
    }
}

void StoreComponentLogic::OnPurchaseResult(unsigned long, const Orvask::Backend::Messages::PurchaseResult& message)
{
    // Other kinds of purchase show no popup here, though the balance is refreshed for them too.
    // For kind 1, the waiting popup is closed before the result popup opens, and a result of 0
    // means success.
    if (message.purchaseKind == 1)
    {
        EndWaiting();
        Game::Messages::SceneDirector::OpenPopup popup;
        popup.popup = message.result != 0 ? SCENE_LAUNCH_POPUP_PUCHASE_FAIL : SCENE_LAUNCH_POPUP_PUCHASE_SUCCES;
        popup.hideCurrent = true;
        EmitMessage(GetOwnerEntityId(), popup);
    }
    if (mStore != nullptr)
    {
        mStore->RefreshBalance(0);
    }
}

void StoreComponentLogic::OnGamePurchaseResult(unsigned long,
                                               const Orvask::Backend::Messages::GamePurchaseResult& message)
{
    // Ends the wait first, so the waiting popup is closed before a failure opens its own popup.
    EndWaiting();
    if (message.result == 0)
    {
        SolveVirtualPurchaseSuccess(message.gameProductPackageId, message.pendingPurchaseId.GetText());
    }
    else
    {
        SolveVirtualPurchaseFail(message.gameProductPackageId, message.result);
    }
}

void StoreComponentLogic::OnPopupClosed(unsigned long, const Game::Messages::SceneDirector::PopupClosed& message)
{
    // The waiting popup went by other means (a scene change, the back key): the purchase no longer
    // holds the store.
    if (message.state == SCENE_LAUNCH_POPUP_WAITIG_STORE)
    {
        mBusy = false;
    }
}

// Looks up the bought package and hands out each product in it. The text is the pending purchase
// id, which goes along with each credit to the backend.
void StoreComponentLogic::SolveVirtualPurchaseSuccess(int package, const char* text)
{
    if (mStore == nullptr)
    {
        return;
    }
    BrantisBackend::Model::GameProductPackage record;
    mStore->GetGameProductPackage(package, record);
    // A type of -1 marks a record without a package; nothing is handed out and no success message
    // is sent.
    if (record.mPackageType == -1)
    {
        return;
    }
    for (const BrantisBackend::Model::GameProduct& product : record.mProducts)
    {
        ProcessProduct(product, text);
    }
    // Sent after the loop, so listeners that read the amounts find the products already credited.
    EmitMessage(GetOwnerEntityId(), Game::Messages::Store::VirtualPurchaseSuccess{package});
}

void StoreComponentLogic::SolveVirtualPurchaseFail(int package, int result)
{
    Game::Messages::SceneDirector::OpenPopup popup;
    popup.hideCurrent = true;
    // Result 1 leads to the gold shop, opened with the saved gui first and the element second;
    // other failures show the connection popup. VirtualPurchaseFail follows in both cases.
    if (result == 1)
    {
        popup.popup = SCENE_LAUNCH_POPUP_GOLD_SHOP;
        popup.parameters.push_back(Engine::Common::MakeGenericParameter<Morvane::EGui>(mSavedGui));
        popup.parameters.push_back(Engine::Common::MakeGenericParameter<Morvane::EGuiElement>(mSavedElement));
    }
    else
    {
        popup.popup = SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE;
    }
    EmitMessage(GetOwnerEntityId(), popup);
    EmitMessage(GetOwnerEntityId(), Game::Messages::Store::VirtualPurchaseFail{package});
}

// Needs a store, which SolveVirtualPurchaseSuccess has checked. The booster row is fetched for
// each type but matters only to the booster cases; life refills and collaboration packages ignore
// it.
void StoreComponentLogic::ProcessProduct(const BrantisBackend::Model::GameProduct& product, const char* text)
{
    const int type = product.mProductType;
    const BoosterData& row = GetBoosterDataByProductType(type);
    const char* placement = GameUtils::GetCurrentPlacement();
    switch (type)
    {
    // Credited and kept: the amount goes up by amountPerPurchase and nothing is used yet.
    case 0: case 7: case 8: case 9: case 10:
        mStore->UpdateGameBoosterAmount(row.booster, row.amountPerPurchase, placement, text);
        break;
    case 1: // extra moves bought in the level: used at once
        // The purchase is credited with its id and then debited without one, so it is recorded
        // while the stock stays the same: with an amount of 1, a stock of 2 goes to 3 and back to
        // 2. The moves are granted between the two steps.
        mStore->UpdateGameBoosterAmount(row.booster, row.amountPerPurchase, placement, text);
        EmitMessage(GetOwnerEntityId(), Game::Messages::GameBoard::AddLevelExtraMoves{row.effectAmount});
        mStore->UpdateGameBoosterAmount(row.booster, -row.amountPerPurchase, placement, nullptr);
        break;
    case 2: // extra moves before the level: kept
        mStore->UpdateGameBoosterAmount(row.booster, row.amountPerPurchase, placement, text);
        EmitMessage(GetOwnerEntityId(), Game::Messages::GameBoard::AddLevelExtraMoves{row.effectAmount});
        break;
    case 3: // the play-on offer at the end of a level
        mStore->UpdateGameBoosterAmount(row.booster, row.amountPerPurchase, placement, text);
        EmitMessage(GetOwnerEntityId(), Game::Messages::GameBoard::AddEndLevelExtraMoves{row.effectAmount});
        mStore->UpdateGameBoosterAmount(row.booster, -row.amountPerPurchase, placement, nullptr);
        break;
    // Also credited and debited at once for a net change of zero, but no board message is sent
    // from here.
    case 4: case 5:
        mStore->UpdateGameBoosterAmount(row.booster, row.amountPerPurchase, placement, text);
        mStore->UpdateGameBoosterAmount(row.booster, -row.amountPerPurchase, placement, nullptr);
        break;
    case kLifeRefillPackage:
        if (mLives != nullptr)
        {
            mLives->AddLives(kLivesPerRefill, text);
        }
        break;
    default:
        if (type >= kFirstCollaborationPackage && type <= kLastCollaborationPackage && mCollaboration != nullptr)
        {
            // The slots are bought for the player's current lock, not for one derived from the
            // package type, so types 11 and 58 end in the same call. An id of 0 or below means
            // there is no lock to open.
            const int lock = mCollaboration->GetCurrentCollaborationLockId();
            if (lock > 0)
            {
                mCollaboration->PurchaseSlots(lock);
            }
        }
        break;
    }
}
