#pragma once

#include "BrantisBackend/Api/ProductConfigurationApi.h"
#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "BrantisBackend/Manager/INetworkManager.h"
#include "BrantisBackend/Model/GameBooster.h"
#include "BrantisBackend/Model/StoreProduct.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Backend/SorvikMediator.h"
#include "core/CHashMap.h"
#include "core/EPlatform.h"
#include "core/IStoreManager.h"
#include "morvane/ClientInfo.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/ProductManager.h"
#include "morvane/TimeProvider.h"
#include "morvane/VirtualCurrencyManager.h"
#include "tessun/booster/BoosterManager.h"
#include "tessun/lock/LockManager.h"

#include <memory>

class CStoreManager;
class IFileSystem;
class IStore;

namespace Morvane
{
class IPersistenceManager;
}
namespace BrantisBackend
{
class IConfigProvider;
namespace Provider
{
class ProductDefinitionsProvider;
class TransactionIdProvider;
} // namespace Provider
} // namespace BrantisBackend

namespace Orvask::Backend
{
// What the store service works with; none of it is owned, all of it outlives the service. Every
// pointer is required unless it says otherwise.
struct StoreServiceParts
{
    const Morvane::SRpcData* rpc = nullptr; // the backend call data: signed in while it has a session key
    const Morvane::SApiInitData* apiInit = nullptr;
    BrantisBackend::Provider::ProductDefinitionsProvider* productDefinitions = nullptr;
    SorvikMediator* mediator = nullptr;
    BrantisBackend::Manager::INetworkManager* network = nullptr;
    Morvane::IProductManager* products = nullptr;
    Morvane::IVirtualCurrencyManager* virtualCurrency = nullptr; // may be null: no balance then
    IStoreManagerListener* storeTracker = nullptr;               // the store funnel tracker; may be null
    Tessun::IBoosterManager* boosters = nullptr;
    Tessun::ILockManager* locks = nullptr;
    const Morvane::ITimeProvider* time = nullptr;
    const BrantisBackend::IConfigProvider* config = nullptr; // may be null: preparation waits 5 s
    Morvane::IVelkConnectionManager* connection = nullptr;
    Morvane::ICoreUserIdProvider* coreUserIds = nullptr;
    Morvane::IInstallIdProvider* installIds = nullptr;
    Morvane::ISignInSourceProvider* signInSources = nullptr;
    BrantisBackend::Provider::TransactionIdProvider* transactionIds = nullptr; // may be null
    IFileSystem* fileSystem = nullptr; // purchases.dat goes to its home directory
    EPlatform platform = EPlatform_Linux;
    BrantisBackend::ListenerProxy::IProductListRefreshListenerProxy* productListRefreshProxy = nullptr;
    BrantisBackend::ListenerProxy::IPurchaseListenerProxy* purchaseProxy = nullptr;
    BrantisBackend::ListenerProxy::IVirtualCurrencyManagerListenerProxy* virtualCurrencyProxy = nullptr;
    BrantisBackend::ListenerProxy::IBoosterManagerListenerProxy* boosterProxy = nullptr;
    BrantisBackend::ListenerProxy::IVirtualCurrencyOfflineTransactionHandlerProxy* offlineTransactionProxy = nullptr;
    BrantisBackend::ListenerProxy::IVelkConnectionListenerProxy* connectionProxy = nullptr;
    const Morvane::IPersistenceManager* persistence = nullptr;
};

// The game-facing store. It owns the platform store path (the store manager over the platform's
// store and "purchases.dat" in the home directory, made by InitializeStore), reports completed
// platform purchases to the backend's product manager, buys with gold through it, mirrors the
// gold balance (kept in "OBS-store-service-state.dat", one file for all users) and keeps the game's
// catalogue of products, packages and boosters over the booster and lock managers. Every result
// goes back as an Orvask::Backend::Messages message through the mediator: to the entity that asked
// (one requester per kind of request; a newer request of a kind takes the place of the older) or
// broadcast. Main thread only; the facade calls Update once per frame.
//
// Made by the facade with its parts: StoreService service(parts); it joins the proxies and the
// network manager at once and leaves them when destroyed. The game then calls InitializeStore.
class StoreService final : public IStoreService,
                           public Morvane::IProductListRefreshListener,
                           public Morvane::IPurchaseListener,
                           public Morvane::IVirtualCurrencyManagerListener,
                           public IStoreManagerListener,
                           public Morvane::ICoreUserIdProvider,
                           public Morvane::IInstallIdProvider,
                           public Morvane::ISignInSourceProvider,
                           public Tessun::IBoosterManagerListener,
                           public Morvane::IVirtualCurrencyOfflineTransactionHandler,
                           public Morvane::IVelkConnectionManager::IVelkConnectionListener,
                           public BrantisBackend::Manager::INetworkManagerListener,
                           public BrantisBackend::Api::IProductConfigurationApiGetStoreProductBundleIdsResponseListener,
                           public BrantisBackend::Api::IProductConfigurationApiGetProductDefinitionsResponseListener,
                           public BrantisBackend::Api::IProductConfigurationApiGetProductsResponseListener
{
public:
    static constexpr const char* kStateFileName = "OBS-store-service-state.dat";
    static constexpr const char* kPurchasesFileName = "purchases.dat";
    // The placement of a platform purchase that completes without this run's purchase call.
    static constexpr const char* kRestoredPlacement = "HCShop";
    static constexpr int kDefaultPrepareTimeoutSeconds = 5;

    explicit StoreService(const StoreServiceParts& parts);
    ~StoreService() override;
    StoreService(const StoreService&) = delete;
    StoreService& operator=(const StoreService&) = delete;

    // IStoreService
    void InitializeStore(const CVector<SProductDefinition>& products, const char* publicKey,
                         bool useBackendProductIds) override;
    void RefreshBalance(unsigned long requester) override;
    void RegisterGameProduct(const BrantisBackend::Model::GameProduct& product) override;
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage& package) override;
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster& booster) override;
    void GetGameBooster(int boosterId, BrantisBackend::Model::GameBooster& record) override;
    void GetGameProductPackage(int package, BrantisBackend::Model::GameProductPackage& out) override;
    void UpdateGameBoosterAmount(int boosterId, int delta, const char* placement, const char* details) override;
    void RefreshProductList(unsigned long requester) override;
    void PurchaseGameProductPackage(int package, const char* placement, unsigned long requester) override;
    bool Purchase(const Morvane::SProductDefinition& product, const char* placement, unsigned long requester) override;
    void PurchaseWithHardCurrency(Morvane::ProductPackageType type, const char* placement,
                                  unsigned long requester) override;
    const Morvane::CProductPackage* GetProductPackage(Morvane::ProductPackageType type) const override;
    const CVector<Morvane::CProductPackage*>& GetProductPackageList() const override;
    SBalance GetBalance() override { return {mSoftCurrency, mHardCurrency}; }
    const CVector<BrantisBackend::Api::ProductDto>& GetHardCurrencyDefinitions() const override
    {
        return mHardCurrencyDefinitions;
    }
    const CVector<Morvane::SProductDefinition>& GetMorvaneProductDefinitions() const override
    {
        return mProductDefinitions;
    }
    CProduct* GetProduct(const char* productId) const override;
    void RestorePurchases(unsigned long requester) override;
    int GetState() override { return mProductListState; }
    bool IsProductListVerified() const override;
    void RequestOnlineProductList() override;
    void PrepareStore(unsigned long requester) override;
    void Update(const CTimer& timer) override;
    void GetAvailableBoosters(CVector<Tessun::AppBoosterDto*>& out) const override;
    void GetUnlockedBoosters(CVector<Tessun::AppBoosterDto*>& out) const override;
    void GetUnlockedBoosters(int level, CVector<Tessun::AppBoosterDto*>& out) const override;
    void AddAmountToBooster(Morvane::ItemType type, long long amount, const char* placement) override;
    void AddAmountToBooster(Morvane::ProductPackageType type, const char* placement) override;
    CVector<Tessun::AppBoosterDto*> UseBoosters(CVector<Tessun::AppBoosterAmountDto>& items,
                                                const char* placement) const override;
    void GetBoostersUnlockedByLevel(int level, CVector<Tessun::AppBoosterDto*>& out) override;
    void RegisterStoreProduct(const BrantisBackend::Model::StoreProduct& product) override;
    int GetGameProduct(int id, BrantisBackend::Model::GameProduct& out) const override;
    void AddListener(IStoreService::IListener* listener) override;
    void RemoveListener(IStoreService::IListener* listener) override;
    using IStoreService::Purchase;
    using IStoreService::PurchaseWithHardCurrency;
    using IStoreService::RefreshBalance;
    using IStoreService::RefreshProductList;

    // The backend client's reports.
    void OnProductListRefreshComplete(bool success) override;
    void OnPurchaseComplete(const SPurchaseResult& result) override;
    void OnRefreshBalanceSuccess(int hardCurrency, int softCurrency) override;
    void OnRefreshBalanceFailed() override;
    void OnPayoutSoftCurrencyComplete() override {}

    // The store manager's reports.
    void OnPurchaseStart(const CProduct* product) override;
    void OnPurchaseFailedWithError(const CProduct* product, int error) override;
    void OnPurchaseCanceled(const CProduct* product) override;
    void OnPurchaseDeferred(const CProduct*, const CPurchaseInfo*) override {}
    void OnPurchaseCompleted(const CProduct* product, const CPurchaseInfo* info) override;
    void OnPurchaseRestored(const CProduct* product, const CPurchaseInfo* info) override;
    void OnRestoreFinished() override;
    void OnRestoreFailed() override;
    void OnProductListVerified() override;
    void OnProductListVerifyFailedWithError(int error) override;

    // The providers, forwarded.
    Morvane::CCoreUserId GetCoreUserId() const override;
    const char* GetInstallId() const override;
    Morvane::SignInSource GetSignInSource() const override;

    void OnBoosterUnlocked(const Tessun::AppBoosterDto& booster) override;
    void AddSoftCurrencyOfflineDelta(int, const char*, Morvane::TransactionType, int) override {}
    void AddHardCurrencyOfflineSpend(int, const char*, const char*, Morvane::TransactionType,
                                     Morvane::TransactionSubType) override
    {
    }
    void OnConnectionStateChange(EVelkConnectionState state) override;
    void OnConnectDone(SVelkConnectionResult&) override {}
    void OnNetworkReachabilityStateChanged(bool reachable) override;

    void onGetStoreProductBundleIdsSuccess(int requestId, const CVector<CString>& ids) override;
    void onGetStoreProductBundleIdsFailed(int requestId, const Morvane::SRpcError& error) override;
    void onGetProductDefinitionsSuccess(int, const CVector<BrantisBackend::Api::ProductDefinitionDto>&) override {}
    void onGetProductDefinitionsFailed(int, const Morvane::SRpcError&) override {}
    void onGetProductsSuccess(int requestId, const CVector<BrantisBackend::Api::ProductDto>& products) override;
    void onGetProductsFailed(int requestId, const Morvane::SRpcError& error) override;

    unsigned long GetSenderId() const { return mId; }
    // The store manager, null before InitializeStore made it.
    CStoreManager* GetStoreManager() const { return mStoreManager.get(); }
    // The platform store under the store manager, null before it.
    IStore* GetStore() const { return mStore; }
    // 0 StoreKit, 1 Google Play, 2 Amazon.
    int GetStoreType() const { return mStoreType; }

private:
    struct SStateValues;

    void Activity(int state) const;
    void EndActivity(bool success) const;
    bool IsConnected() const;
    void LoadState();
    void SaveState() const;
    void InitializeFromLocalDefinitions();
    void CreateStoreManager();
    void RegisterStoreProductsFrom(const CVector<Morvane::SProductDefinition>& definitions);
    void ReaddStoreTracker();
    void DoRefreshBalance();
    void SendPurchaseResult(unsigned long requester, Morvane::ProductPackageType type, int result, int kind,
                            const char* transactionId);
    void EndPlatformPurchase(const CProduct* product, int result);
    bool IsWaitingPurchase(const CProduct* product) const;
    bool IsGoldPackage(Morvane::ProductPackageType type) const;
    void UpdateGameProductPackages();
    void UpdateGameBoosters();
    Morvane::ItemType ItemTypeOfBooster(const BrantisBackend::Model::GameBooster& booster) const;
    bool IsStoreReady() const;

    StoreServiceParts mParts;
    unsigned long mId;
    int mHardCurrency = 0;
    int mSoftCurrency = 0;
    IStore* mStore = nullptr; // the store manager's
    std::unique_ptr<CStoreManager> mStoreManager;
    int mStoreType = 0;
    int mProductListState = 0;

    // The platform or gold purchase waiting for its result.
    Morvane::ProductPackageType mPurchaseProductPackageType{};
    int mPurchaseTransactionType = 0;
    CString mPlacement;
    CString mPurchaseProductId; // the platform product of this run's purchase call still waiting
    bool mPurchaseWaiting = false;
    unsigned long mPurchaseRequester = 0;
    int mPurchaseKind = 0;
    unsigned long mRestoreRequester = 0;

    CVector<Morvane::SProductDefinition> mProductDefinitions;
    CVector<SProductDefinition> mStoreProductDefinitions;
    CVector<CString> mStoreProductIds; // the texts mStoreProductDefinitions point at
    CString mPublicKey;
    bool mStoreInitialized = false;
    bool mUseBackendProductIds = false;
    bool mFirstVerificationPending = false;

    unsigned long mBalanceRequester = 0;
    unsigned long mProductListRequester = 0;
    unsigned long mPrepareRequester = 0;
    bool mPrepareWaiting = false;
    long long mPrepareStartTime = 0;
    long long mPrepareTimeout = kDefaultPrepareTimeoutSeconds;
    bool mConnected = false;

    CHashMap<int, BrantisBackend::Model::GameProduct> mGameProducts;
    CHashMap<int, BrantisBackend::Model::GameProductPackage> mGameProductPackages;
    CHashMap<int, BrantisBackend::Model::GameBooster> mGameBoosters;
    // Keyed by the name id of the product id.
    CHashMap<CStringId, BrantisBackend::Model::StoreProduct> mStoreProducts;

    CVector<CString> mStoreProductBundleIds;
    CVector<BrantisBackend::Api::ProductDto> mHardCurrencyDefinitions;
    std::unique_ptr<BrantisBackend::Api::ProductConfigurationApi> mProductApi;
    CVector<IStoreService::IListener*> mListeners;
};
} // namespace Orvask::Backend
