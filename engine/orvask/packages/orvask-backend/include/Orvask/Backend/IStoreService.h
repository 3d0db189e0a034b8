#pragma once

#include "BrantisBackend/Api/ProductConfigurationApi.h"
#include "BrantisBackend/Model/GameBooster.h"
#include "BrantisBackend/Model/StoreProduct.h"
#include "Framework/IEntity.h"
#include "core/CVector.h"
#include "tessun/booster/AppBoosterApi.h"
#include "core/SProductDefinition.h"
#include "morvane/ProductManager.h"
#include "morvane/SProductDefinition.h"
#include "tessun/booster/AppBoosterApi.h"

class CProduct;
struct CTimer;

namespace Orvask::Backend
{
// The game's store: its products, packages and boosters, the gold balance and purchases. Results
// of purchases arrive later as Orvask::Backend::Messages::PurchaseResult (and GamePurchaseResult
// for a registered game package) on the requesting entity. Requesters are entity ids, 0 for none.
// The running game's service sits in the engine's singleton slot of IStoreService*. The operations
// after the first block have neutral defaults, for the stand-ins.
class IStoreService
{
public:
    // Every purchase that could not be made for want of a store or a backend session.
    static constexpr int kPurchaseResultUnavailable = 4;

    // Told of the end of every product list and balance refresh.
    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void OnProductListRefreshed(bool success) = 0;
        virtual void OnBalanceRefreshed(bool success) = 0;
    };

    struct SBalance
    {
        int softCurrency = 0;
        int hardCurrency = 0;
    };

    virtual ~IStoreService() = default;
    // Sets the store up with the game's product definitions and the store's public key; with
    // fetchProductIds the store's product ids come from the backend instead.
    virtual void InitializeStore(const CVector<SProductDefinition>& products, const char* publicKey,
                                 bool fetchProductIds) = 0;
    // Asks for the gold balance again (0: keeps the receiver already waiting, if any).
    virtual void RefreshBalance(unsigned long receiver) = 0;
    virtual void RegisterGameProduct(const BrantisBackend::Model::GameProduct& product) = 0;
    virtual void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage& package) = 0;
    // True when the store's booster list holds the booster's product.
    virtual bool RegisterGameBooster(const BrantisBackend::Model::GameBooster& booster) = 0;
    // Copies the registered booster into record; leaves record unchanged for an unknown booster.
    virtual void GetGameBooster(int boosterId, BrantisBackend::Model::GameBooster& record) = 0;
    // Copies the registered package into out; its type stays -1 for an unknown package.
    virtual void GetGameProductPackage(int package, BrantisBackend::Model::GameProductPackage& out) = 0;
    // Adds delta (negative to take away) to the amount of a booster; placement names where.
    virtual void UpdateGameBoosterAmount(int boosterId, int delta, const char* placement, const char* reason) = 0;
    // Asks for the online product list; the entity later hears ProductListRefreshed.
    virtual void RefreshProductList(unsigned long entityId) = 0;
    // Buys a package with gold; the result goes to the entity.
    virtual void PurchaseGameProductPackage(int package, const char* placement, unsigned long entityId) = 0;
    // Starts a purchase through the platform store; false, with nothing sent, when it did not start.
    virtual bool Purchase(const Morvane::SProductDefinition& product, const char* placement,
                          unsigned long entityId) = 0;

    // Buys a backend package with gold; the result (PurchaseResult) goes to the requester.
    virtual void PurchaseWithHardCurrency(Morvane::ProductPackageType type, const char* placement,
                                          unsigned long requester)
    {
        (void)type;
        (void)placement;
        (void)requester;
    }
    // The transaction type is not used.
    void PurchaseWithHardCurrency(Morvane::ProductPackageType type, Morvane::TransactionType, const char* placement,
                                  unsigned long requester)
    {
        PurchaseWithHardCurrency(type, placement, requester);
    }
    // The backend's package of the type, or null.
    virtual const Morvane::CProductPackage* GetProductPackage(Morvane::ProductPackageType type) const
    {
        (void)type;
        return nullptr;
    }
    virtual const CVector<Morvane::CProductPackage*>& GetProductPackageList() const
    {
        static const CVector<Morvane::CProductPackage*> none;
        return none;
    }
    virtual SBalance GetBalance() { return {}; }
    // The gold packages the backend sells (only with backend product ids).
    virtual const CVector<BrantisBackend::Api::ProductDto>& GetHardCurrencyDefinitions() const
    {
        static const CVector<BrantisBackend::Api::ProductDto> none;
        return none;
    }
    // The backend's view of the store products.
    virtual const CVector<Morvane::SProductDefinition>& GetMorvaneProductDefinitions() const
    {
        static const CVector<Morvane::SProductDefinition> none;
        return none;
    }
    // The platform store's product, null when unknown or before the store exists.
    virtual CProduct* GetProduct(const char* productId) const
    {
        (void)productId;
        return nullptr;
    }
    // Each restored purchase (PurchaseRestored) and the end (RestoreFinished) go to the requester.
    virtual void RestorePurchases(unsigned long requester) { (void)requester; }
    // 0 unknown, 1 the platform could not verify the product list, 2 verified.
    virtual int GetState() { return 0; }
    virtual bool IsProductListVerified() const { return false; }
    virtual void RequestOnlineProductList() {}
    // StorePrepared goes to the requester once the store can sell, or {timedOut} after the
    // configured time.
    virtual void PrepareStore(unsigned long requester) { (void)requester; }
    // Once per frame.
    virtual void Update(const CTimer& timer) { (void)timer; }

    // The boosters of the booster manager that are unlocked and held (appended to out).
    virtual void GetAvailableBoosters(CVector<Tessun::AppBoosterDto*>& out) const { (void)out; }
    virtual void GetUnlockedBoosters(CVector<Tessun::AppBoosterDto*>& out) const { (void)out; }
    // The unlocked boosters that a lock below the level opens.
    virtual void GetUnlockedBoosters(int level, CVector<Tessun::AppBoosterDto*>& out) const
    {
        (void)level;
        (void)out;
    }
    virtual void AddAmountToBooster(Morvane::ItemType type, long long amount, const char* placement)
    {
        (void)type;
        (void)amount;
        (void)placement;
    }
    // One of each item of the backend package.
    virtual void AddAmountToBooster(Morvane::ProductPackageType type, const char* placement)
    {
        (void)type;
        (void)placement;
    }
    virtual CVector<Tessun::AppBoosterDto*> UseBoosters(CVector<Tessun::AppBoosterAmountDto>& items,
                                                        const char* placement) const
    {
        (void)items;
        (void)placement;
        return {};
    }
    // The boosters the lock of the level opens, in its targets' order.
    virtual void GetBoostersUnlockedByLevel(int level, CVector<Tessun::AppBoosterDto*>& out)
    {
        (void)level;
        (void)out;
    }
    virtual void RegisterStoreProduct(const BrantisBackend::Model::StoreProduct& product) { (void)product; }
    // -1 with out unchanged for an unknown id, else the id with out filled.
    virtual int GetGameProduct(int id, BrantisBackend::Model::GameProduct& out) const
    {
        (void)id;
        (void)out;
        return -1;
    }

    // Once per listener; removing keeps the others' order.
    virtual void AddListener(IListener* listener) { (void)listener; }
    virtual void RemoveListener(IListener* listener) { (void)listener; }

    // The same with the entity's id as requester.
    void RefreshProductList(const Engine::Framework::IEntity& entity) { RefreshProductList(entity.GetId()); }
    void PurchaseWithHardCurrency(Morvane::ProductPackageType type, Morvane::TransactionType, const char* placement,
                                  const Engine::Framework::IEntity& entity)
    {
        PurchaseWithHardCurrency(type, placement, entity.GetId());
    }
    void RefreshBalance(const Engine::Framework::IEntity& entity) { RefreshBalance(entity.GetId()); }
    bool Purchase(const Morvane::SProductDefinition& product, const char* placement,
                  const Engine::Framework::IEntity& entity)
    {
        return Purchase(product, placement, entity.GetId());
    }
};
} // namespace Orvask::Backend
