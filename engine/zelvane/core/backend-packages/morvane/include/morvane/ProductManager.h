#pragma once

// The backend client's authority on what can be bought and on the purchases that still have to
// reach the backend. It keeps the built-in package list and the last list refreshed from the
// backend ("products.dat"), and a queue of pending purchases ("pendingpurchases.dat", rewritten
// after every change) of two kinds: store purchases, whose receipt the backend validates, and
// backend purchases paid with virtual currency. The queue is worked off one purchase at a time
// from Update, so a purchase survives a lost connection or a restart. A store purchase is never
// dropped: every failed report is retried with a growing delay. A backend purchase gets one answer;
// when it cannot reach the backend and its package is built in, it is completed on the device
// against the soft balance. Sign-in is seen only through the endpoint's session key. Main thread
// only; both files belong to the device (core user id 0).

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/AppProductApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ProductTypes.h"
#include "morvane/VirtualCurrencyManager.h"

namespace Morvane
{
class IInstallIdProvider;
class IPersistenceManager;
class ISignInSourceProvider;
class ITimeProvider;
class ITransactionIdProvider;

class CProductPackage
{
public:
    class CProduct
    {
    public:
        CProduct() = default;
        CProduct(ItemType itemType, long long hard, long long soft, long long listHard, long long listSoft)
            : mItemType(itemType), mHardCurrencyPrice(hard), mSoftCurrencyPrice(soft), mListHardCurrencyPrice(listHard),
              mListSoftCurrencyPrice(listSoft)
        {
        }

        ItemType mItemType = ItemType_Default;
        long long mHardCurrencyPrice = 0;
        long long mSoftCurrencyPrice = 0;
        long long mListHardCurrencyPrice = 0;
        long long mListSoftCurrencyPrice = 0;
    };

    CProductPackage() { mProducts.Reserve(4); }
    CProductPackage(ProductPackageType type, long long hard, long long soft, long long listHard, long long listSoft)
        : mType(type), mHardCurrencyPrice(hard), mSoftCurrencyPrice(soft), mListHardCurrencyPrice(listHard),
          mListSoftCurrencyPrice(listSoft)
    {
        mProducts.Reserve(4);
    }

    void AddProduct(const CProduct& product) { mProducts.PushBack(product); }

    ProductPackageType mType{};
    long long mHardCurrencyPrice = 0;
    long long mSoftCurrencyPrice = 0;
    long long mListHardCurrencyPrice = 0;
    long long mListSoftCurrencyPrice = 0;
    CVector<CProduct> mProducts;
};

class IProductListRefreshListener
{
public:
    virtual ~IProductListRefreshListener() = default;
    virtual void OnProductListRefreshComplete(bool success) = 0;
};

class IPurchaseListener
{
public:
    enum EPurchaseStatus : int
    {
        EPurchaseStatus_Success = 0,
        EPurchaseStatus_NotEnoughMoney = 1,
        EPurchaseStatus_NoAnswer = 2,          // a store report timed out
        EPurchaseStatus_NotPossibleOffline = 3,
        EPurchaseStatus_AlreadyPending = 4,    // a backend purchase of the package is still queued
        EPurchaseStatus_Failed = 5,
        EPurchaseStatus_Deferred = 6           // a store purchase waits for its report and is retried
    };

    struct SPurchaseResult
    {
        SPurchaseResult() = default;
        SPurchaseResult(EPurchaseStatus status, ProductPackageType type, const CVector<long long>& itemTypes,
                        const char* message, const char* transactionId, bool delayed)
            : mStatus(status), mProductPackageType(type), mItemTypes(itemTypes), mMessage(message),
              mTransactionId(transactionId), mDelayed(delayed)
        {
        }

        EPurchaseStatus mStatus = EPurchaseStatus_Failed;
        ProductPackageType mProductPackageType{};
        CVector<long long> mItemTypes; // the items to deliver
        CString mMessage;              // the backend's text, or none
        CString mTransactionId;
        // True when the purchase was announced as deferred before, or was restored from the file.
        bool mDelayed = false;
    };

    virtual ~IPurchaseListener() = default;
    // A store purchase reaches listeners only with 0 or 6: every other outcome of its report is
    // retried and announced (the first time in a run) as deferred.
    virtual void OnPurchaseComplete(const SPurchaseResult& result) = 0;
};

class IProductManager
{
public:
    virtual ~IProductManager() = default;
    // Adding appends without a duplicate check; removing takes the first equal entry and moves the
    // last one into its place.
    virtual void AddProductListRefreshListener(IProductListRefreshListener* listener) = 0;
    virtual void RemoveProductListRefreshListener(IProductListRefreshListener* listener) = 0;
    virtual void AddPurchaseListener(IPurchaseListener* listener) = 0;
    virtual void RemovePurchaseListener(IPurchaseListener* listener) = 0;
    // Nothing happens while a refresh is running (including from inside its listeners).
    virtual void RefreshProductList() = 0;
    virtual bool HasPendingStorePurchase() = 0;
    virtual void PurchaseWithAppleAppStoreReceipt(ProductPackageType type, const char* productId, long long priceCents,
                                                  const char* currency, const char* receiptData,
                                                  const char* externalStoreTransactionId, const char* placement) = 0;
    virtual void PurchaseWithGooglePlayReceipt(ProductPackageType type, const char* productId, const char* receiptData,
                                               const char* googleReceiptSignature,
                                               const char* externalStoreTransactionId, const char* placement) = 0;
    virtual void PurchaseWithAmazonAppStoreReceipt(ProductPackageType type, const char* productId,
                                                   const char* receiptData, const char* amazonUserId,
                                                   const char* externalStoreTransactionId, const char* placement) = 0;
    virtual void PurchaseFromVelk(ProductPackageType type, VirtualCurrency currency, const char* placement,
                                  long long receiverCoreUserId) = 0;
    // The first package of GetProductPackages() of that type; null when there is none.
    virtual const CProductPackage* GetProductPackage(ProductPackageType type) const = 0;
    // The refreshed list when it holds a package, else the built-in list.
    virtual const CVector<CProductPackage*>& GetProductPackages() const = 0;
};

class CProductManager : public IProductManager,
                        public IAppProductApiGetAllProductPackagesResponseListener,
                        public IAppProductApiPurchasedInStore3ResponseListener,
                        public IAppProductApiPurchaseFromVelk3ResponseListener
{
public:
    static const char* const mProductsFileName;         // "products.dat"
    static const char* const mPendingPurchasesFileName; // "pendingpurchases.dat"

    enum EPendingPurchaseKind : int
    {
        EPendingPurchaseKind_Store = 0,
        EPendingPurchaseKind_Velk = 1,
        EPendingPurchaseKind_None = 3 // a blank record
    };

    struct SVelkPart
    {
        long long mReceiverCoreUserId = 0;
        long long mTimeStamp = 0; // seconds since 1970 when the purchase was made
        VirtualCurrency mVirtualCurrency{};
        CString mTransactionId;
    };

    struct SStorePart
    {
        CString mReceiptData;
        CString mAmazonUserId;
        CString mProductId;
        CString mGoogleReceiptSignature;
        long long mPriceCents = 0;
        CString mCurrency;
        CString mTransactionId;
        CString mExternalStoreTransactionId;
    };

    // One queued purchase; copies copy both parts deeply.
    struct SPendingPurchase
    {
        SPendingPurchase() = default;
        SPendingPurchase(const SPendingPurchase& other) { *this = other; }
        SPendingPurchase(SPendingPurchase&& other) noexcept { *this = static_cast<SPendingPurchase&&>(other); }
        ~SPendingPurchase() { Clean(); }
        SPendingPurchase& operator=(const SPendingPurchase& other);
        SPendingPurchase& operator=(SPendingPurchase&& other) noexcept;
        // Frees both parts.
        void Clean();

        CString mPlacement;
        ProductPackageType mProductPackageType{};
        int mKind = EPendingPurchaseKind_None;
        SVelkPart* mVelk = nullptr;   // owned, kind 1
        SStorePart* mStore = nullptr; // owned, kind 0
        long long mNextAttemptTime = 0; // seconds since 1970; 0 means at once
        int mAttempts = 0;              // failed or deferred attempts so far
    };

    // Registers each listener that is not null, copies the built-in packages, then reads both files.
    // api and the providers are not owned and must outlive the manager. A manager that goes with
    // calls in flight leaves their answers to nobody in api (a new manager over the same api sends
    // the queued purchase again).
    CProductManager(IProductListRefreshListener* refreshListener, IPurchaseListener* purchaseListener,
                    IVirtualCurrencyOfflineTransactionHandler& offlineHandler,
                    const CVector<CProductPackage>& builtInPackages, AppProductApi* api, const SRpcData& endpoint,
                    const IPersistenceManager& persistence, IInstallIdProvider& installIdProvider,
                    ICoreUserIdProvider& coreUserIdProvider, ISignInSourceProvider& signInSourceProvider,
                    ITimeProvider& timeProvider, ITransactionIdProvider& transactionIdProvider,
                    bool testTransactions);
    ~CProductManager() override;
    CProductManager(const CProductManager&) = delete;
    CProductManager& operator=(const CProductManager&) = delete;

    void AddProductListRefreshListener(IProductListRefreshListener* listener) override;
    void RemoveProductListRefreshListener(IProductListRefreshListener* listener) override;
    void AddPurchaseListener(IPurchaseListener* listener) override;
    void RemovePurchaseListener(IPurchaseListener* listener) override;
    void RefreshProductList() override;
    bool HasPendingStorePurchase() override;
    void PurchaseWithAppleAppStoreReceipt(ProductPackageType type, const char* productId, long long priceCents,
                                          const char* currency, const char* receiptData,
                                          const char* externalStoreTransactionId, const char* placement) override;
    void PurchaseWithGooglePlayReceipt(ProductPackageType type, const char* productId, const char* receiptData,
                                       const char* googleReceiptSignature, const char* externalStoreTransactionId,
                                       const char* placement) override;
    void PurchaseWithAmazonAppStoreReceipt(ProductPackageType type, const char* productId, const char* receiptData,
                                           const char* amazonUserId, const char* externalStoreTransactionId,
                                           const char* placement) override;
    void PurchaseFromVelk(ProductPackageType type, VirtualCurrency currency, const char* placement,
                          long long receiverCoreUserId) override;
    const CProductPackage* GetProductPackage(ProductPackageType type) const override;
    const CVector<CProductPackage*>& GetProductPackages() const override;

    // Delivers the queued results, then, when no purchase is in flight, sends or completes the
    // most recently queued record that is due.
    void Update();

    void onGetAllProductPackagesSuccess(int requestId, const CVector<AppDisplayProductPackage>& packages) override;
    void onGetAllProductPackagesFailed(int requestId, const SRpcError& error) override;
    void onPurchasedInStore3Success(int requestId, const AppPurchaseResponse& response) override;
    void onPurchasedInStore3Failed(int requestId, const SRpcError& error) override;
    void onPurchaseFromVelk3Success(int requestId, const AppPurchaseResponse& response) override;
    void onPurchaseFromVelk3Failed(int requestId, const SRpcError& error) override;

    const CVector<SPendingPurchase>& GetPendingPurchases() const { return mPendingPurchases; }
    bool IsPurchaseInFlight() const { return mPurchaseInFlight >= 0; }

    // "ok" 0, "not_enough_money" 1, anything else (an absent status too) 5.
    static IPurchaseListener::EPurchaseStatus StatusFromText(const char* status);

private:
    void PurchaseWithStoreReceipt(ProductPackageType type, const char* receiptData, const char* amazonUserId,
                                  const char* productId, const char* googleReceiptSignature, long long priceCents,
                                  const char* currency, const char* transactionId,
                                  const char* externalStoreTransactionId, const char* placement);
    void AddPendingVelkPurchase(ProductPackageType type, VirtualCurrency currency, const char* placement,
                                long long receiverCoreUserId);
    // The package to complete an offline purchase with: built in and in the current list; else null.
    const CProductPackage* OfflinePackage(ProductPackageType type) const;
    void CompleteOfflinePurchase(const CProductPackage& package, int index);
    void NotifyPurchaseComplete(IPurchaseListener::SPurchaseResult result);
    void QueueResult(IPurchaseListener::EPurchaseStatus status, ProductPackageType type, const char* transactionId,
                     bool delayed);
    void NotifyPurchaseListeners(const IPurchaseListener::SPurchaseResult& result);
    void NotifyRefreshListeners(bool success);
    bool IsSignedIn() const { return mEndpoint.mSessionKey.GetSize() > 0; }
    // True when the answer belongs to the purchase in flight.
    bool IsAnswerInFlight(int requestId, int kind) const;
    const char* TransactionIdOf(const SPendingPurchase& record) const;

    void LoadProducts();
    void SaveProducts() const;
    void LoadPendingPurchases();
    void SavePendingPurchases() const;
    static void FreePackages(CVector<CProductPackage*>& packages);

    CVector<IProductListRefreshListener*> mRefreshListeners;
    CVector<IPurchaseListener*> mPurchaseListeners;
    IVirtualCurrencyOfflineTransactionHandler& mOfflineHandler;
    CVector<CProductPackage*> mBuiltInPackages;
    AppProductApi* mApi;
    const SRpcData& mEndpoint;
    const IPersistenceManager& mPersistence;
    IInstallIdProvider& mInstallIdProvider;
    ICoreUserIdProvider& mCoreUserIdProvider;
    ISignInSourceProvider& mSignInSourceProvider;
    ITimeProvider& mTimeProvider;
    ITransactionIdProvider& mTransactionIdProvider;
    bool mTestTransactions;
    bool mRefreshRunning = false;
    int mRefreshRequestId = 0;
    CVector<SPendingPurchase> mPendingPurchases;
    int mPurchaseInFlight = -1;
    int mPurchaseRequestId = 0;
    CVector<IPurchaseListener::SPurchaseResult> mQueuedResults;
    CVector<CProductPackage*> mRefreshedPackages;
};
} // namespace Morvane
