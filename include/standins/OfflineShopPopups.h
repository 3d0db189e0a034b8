#pragma once

// The shop's popups for a game without a store: the connection-not-available popup, which says
// that purchases are not available offline and closes on a tap, as a scene creation function for
// its row of the scene registry.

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
inline constexpr const char* kPurchaseFailedScene = "scenes/popups/offline_purchase_failed.xml";
inline constexpr const char* kPurchaseFailedLayout = "scenes/popups/offline_purchase_failed_layout.xml";
// What the failure popup says.
inline constexpr const char* kUnavailableTextKey = "purchase_unavailable_offline";

struct SSceneRow
{
    const char* name;
    Engine::Framework::SceneCreationFunction create;
};

// The registry rows these popups fill, with their creation functions.
std::span<const SSceneRow> Scenes();

// The connection-not-available popup's logic: a tap anywhere on the panel closes it (the popup of
// its own state).
class PurchaseFailedLogic : public Engine::Framework::ComponentLogic
{
public:
    PurchaseFailedLogic(unsigned long scopeId, ESceneState state);

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage& message);

    ESceneState mState;
    Engine::Framework::IEntity mPanel;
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
