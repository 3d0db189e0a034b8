#pragma once

#include "Logic/ComponentLogic.h"
#include "morvane/GuiTracking.h"

namespace BrantisBackend::Model
{
struct GameProduct;
}
namespace Orvask::Backend
{
class IStoreService;
class ILifeServiceProxy;
class ICollaborationServiceProxy;
namespace Messages
{
struct PurchaseResult;
struct GamePurchaseResult;
} // namespace Messages
} // namespace Orvask::Backend
namespace Game::Messages
{
namespace Store
{
struct PurchaseLifeRefill;
struct PurchaseBooster;
struct PurchaseGold;
struct PurchaseCollaborationUnlock;
} // namespace Store
namespace SceneDirector
{
struct PopupClosed;
}
} // namespace Game::Messages

// Runs the purchases the screens ask for, one at a time: starts each through the store service,
// shows the waiting popup while it runs, and turns the result into the success or failure popup,
// the granted goods and the virtual-purchase answers. At initialisation it registers the game's
// boosters, products and packages with the store service.
class StoreComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    // A purchase whose result has not come after this long is given up: the waiting popup closes
    // and new purchases are taken again.
    static constexpr float kResultTimeoutSeconds = 60.0f;

    explicit StoreComponentLogic(unsigned long scopeId);

    bool IsBusy() const { return mBusy; }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;
    void DoUpdate(float delta) override;

private:
    void RegisterAvailableBoosters();
    void RegisterAvailableProducts();
    void RegisterProduct(int productType, int itemType, int packageNumber);

    void OnPurchaseLifeRefill(unsigned long, const Game::Messages::Store::PurchaseLifeRefill& message);
    void OnPurchaseBooster(unsigned long, const Game::Messages::Store::PurchaseBooster& message);
    void OnPurchaseGold(unsigned long, const Game::Messages::Store::PurchaseGold& message);
    void OnPurchaseCollaborationUnlock(unsigned long, const Game::Messages::Store::PurchaseCollaborationUnlock& message);
    void OnPurchaseResult(unsigned long, const Orvask::Backend::Messages::PurchaseResult& message);
    void OnGamePurchaseResult(unsigned long, const Orvask::Backend::Messages::GamePurchaseResult& message);
    void OnPopupClosed(unsigned long, const Game::Messages::SceneDirector::PopupClosed& message);

    // Opens the waiting popup, marks the store busy and buys the package with gold.
    void StartPackagePurchase(int package, Morvane::EGui gui, Morvane::EGuiElement element);
    void SetBusy();
    // Closes the waiting popup of the running purchase and takes new purchases again.
    void EndWaiting();
    void SolveVirtualPurchaseSuccess(int package, const char* text);
    void SolveVirtualPurchaseFail(int package, int result);
    void ProcessProduct(const BrantisBackend::Model::GameProduct& product, const char* text);

    Orvask::Backend::IStoreService* mStore = nullptr;
    Orvask::Backend::ILifeServiceProxy* mLives = nullptr;
    Orvask::Backend::ICollaborationServiceProxy* mCollaboration = nullptr;
    bool mBusy = false;
    Morvane::EGui mSavedGui = Morvane::EGui(1);
    Morvane::EGuiElement mSavedElement = Morvane::EGuiElement(40);
    float mBusySeconds = 0.0f;
};
