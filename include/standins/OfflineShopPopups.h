#pragma once

// The shop's popups for a game without a store: the buy-booster popup, which offers the booster's
// package and asks the store entity to buy it. Each is a scene creation function for its row of the
// scene registry.

#include "Common/GenericParameter.h"
#include "Common/SharedPtr.h"
#include "Framework/ApplicationSystems.h"
#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"
#include "datamodel/BoosterConstants.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "scenes/SceneStates.h"
#include "standins/OfflineServices.h"

#include <map>
#include <span>

namespace Orvask::Messages
{
struct ButtonReleasedMessage;
}

namespace Standins::OfflineShop
{
inline constexpr const char* kBuyBoosterScene = "scenes/popups/offline_buy_booster.xml";
inline constexpr const char* kBuyBoosterLayout = "scenes/popups/offline_buy_booster_layout.xml";
inline constexpr const char* kBuyBoosterTitleKey = "buy_booster_offline_title";

struct SSceneRow
{
    const char* name;
    Engine::Framework::SceneCreationFunction create;
};

// The registry rows these popups fill, with their creation functions.
std::span<const SSceneRow> Scenes();

// The buy-booster popup's logic: its parameters are the booster, the product package that the
// booster button found for it and the opener's state (each optional).
class BuyBoosterLogic : public Engine::Framework::ComponentLogic
{
public:
    BuyBoosterLogic(unsigned long scopeId, const Engine::Common::GenericParameters& parameters);

    Game::BoosterConstants::EBooster Booster() const { return mBooster; }
    int ProductPackage() const { return mProductPackage; }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage& message);
    void OnVirtualPurchaseSuccess(unsigned long, const Game::Messages::Store::VirtualPurchaseSuccess&);
    void OnVirtualPurchaseFail(unsigned long, const Game::Messages::Store::VirtualPurchaseFail&);
    void BuyBooster();
    void Close();

    Game::BoosterConstants::EBooster mBooster = Game::BoosterConstants::EBooster(10);
    int mProductPackage = 60;
    ESceneState mOpener = ESceneState(0xFFFFFF);
    Engine::Framework::IEntity mBuy;
    Engine::Framework::IEntity mClose;
    bool mPurchasePending = false;
    bool mClosing = false;
};

// An offline store that knows the game's boosters and packages as the game registers them, none
// held and each unlocked, and still sells nothing: every purchase is refused as by the empty store.
// With it the booster buttons offer their boosters for sale and the refusal can be seen.
class BoosterCatalogueStore : public EmptyStoreService
{
public:
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage& package) override;
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster& booster) override;
    void GetGameBooster(int id, BrantisBackend::Model::GameBooster& out) override;
    void GetGameProductPackage(int id, BrantisBackend::Model::GameProductPackage& out) override;

private:
    std::map<int, BrantisBackend::Model::GameBooster> mBoosters;
    std::map<int, BrantisBackend::Model::GameProductPackage> mPackages;
};
} // namespace Standins::OfflineShop
