#pragma once

#include "BrantisBackend/Model/GameBooster.h"
#include "core/CVector.h"
#include "tessun/booster/AppBoosterApi.h"
#include "core/SProductDefinition.h"
#include "morvane/SProductDefinition.h"

namespace Orvask::Backend
{
// The game's store: its products, packages and boosters, the gold balance and purchases. Results
// of purchases arrive later as Orvask::Backend::Messages::PurchaseResult (and GamePurchaseResult
// for a purchase with gold) on the requesting entity. The running game's service sits in the
// engine's singleton slot of IStoreService*.
class IStoreService
{
public:
    // Every purchase that could not be made for want of a store or a backend session.
    static constexpr int kPurchaseResultUnavailable = 4;

    virtual ~IStoreService() = default;
    // Sets the store up with the game's product definitions and the store's public key.
    virtual void InitializeStore(const CVector<SProductDefinition>& products, const char* publicKey,
                                 bool fetchProductIds) = 0;
    // Asks for the gold balance again (0: no particular receiver).
    virtual void RefreshBalance(unsigned long receiver) = 0;
    virtual void RegisterGameProduct(const BrantisBackend::Model::GameProduct& product) = 0;
    virtual void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage& package) = 0;
    // True when the store's booster list holds the booster's product.
    virtual bool RegisterGameBooster(const BrantisBackend::Model::GameBooster& booster) = 0;
    // Copies the registered booster into record; leaves record unchanged for an unknown booster.
    virtual void GetGameBooster(int boosterId, BrantisBackend::Model::GameBooster& record) = 0;
    // Copies the registered package into out; its type stays -1 for an unknown package.
    virtual void GetGameProductPackage(int package, BrantisBackend::Model::GameProductPackage& out) = 0;
    // Copies the registered product into out; its type stays -1 for an unknown product.
    virtual void GetGameProduct(int productId, BrantisBackend::Model::GameProduct& out) const
    {
        (void)productId;
        (void)out;
    }
    // The boosters that become available once the level is completed (none by default).
    virtual void GetBoostersUnlockedByLevel(int level, CVector<Tessun::AppBoosterDto>& boosters) const
    {
        (void)level;
        (void)boosters;
    }
    // The balance last known: soft currency and gold; both 0 until known.
    struct SBalance
    {
        int softCurrency = 0;
        int hardCurrency = 0;
    };
    virtual SBalance GetBalance() const { return {}; }
    // Adds delta (negative to take away) to the amount of a booster; placement names where.
    virtual void UpdateGameBoosterAmount(int boosterId, int delta, const char* placement, const char* reason) = 0;
    // Asks for the online product list; the entity later hears ProductListRefreshed.
    virtual void RefreshProductList(unsigned long entityId) = 0;
    // Buys a package with gold; the result goes to the entity.
    virtual void PurchaseGameProductPackage(int package, const char* placement, unsigned long entityId) = 0;
    // Starts a purchase through the platform store; false when it did not start. The result goes to
    // the entity either way.
    virtual bool Purchase(const Morvane::SProductDefinition& product, const char* placement,
                          unsigned long entityId) = 0;
};
} // namespace Orvask::Backend
