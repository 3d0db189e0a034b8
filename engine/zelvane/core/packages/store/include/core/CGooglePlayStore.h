#pragma once

#include "core/CPurchaseInfo.h"
#include "core/CSavedStoreState.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "core/IStore.h"
#include "core/SProductDefinition.h"

class CProduct;

// A product's details as Google Play answers them.
struct CGooglePlaySkuDetails
{
    CString mProductId;
    CString mType;
    CString mPrice; // the price text
    CString mTitle;
    CString mDescription;
    long long mPriceMicros = 0; // the price in millionths of the currency unit
    CString mCurrencyCode;
    CString mIconUrl;
    CString mJson; // the details as the store sent them
};

// A purchase as Google Play reports it.
struct CGooglePlayPurchase
{
    CString mOrderId;
    CString mPackageName;
    CString mProductId;
    long long mPurchaseTime = 0;
    int mPurchaseState = 0;
    CString mDeveloperPayload;
    CString mToken;
    CString mPurchaseData; // the purchase as the store sent it (the receipt)
    CString mSignature;

    // The same purchase: equal order id and token.
    bool IsSamePurchase(const CGooglePlayPurchase& other) const;
};

namespace GooglePlay
{
// The billing service's response codes.
enum ERequestResult : int
{
    RESULT_OK = 0,
    RESULT_USER_CANCELED = 1,
    RESULT_SERVICE_UNAVAILABLE = 2,
    RESULT_BILLING_UNAVAILABLE = 3,
    RESULT_ITEM_UNAVAILABLE = 4,
    RESULT_DEVELOPER_ERROR = 5,
    RESULT_ERROR = 6,
    RESULT_ITEM_ALREADY_OWNED = 7,
    RESULT_ITEM_NOT_OWNED = 8
};
} // namespace GooglePlay

// What CGooglePlayStore reports to its adapter.
class IGooglePlayStoreCallback
{
public:
    virtual ~IGooglePlayStoreCallback() = default;
    virtual void OnSetupFinished(GooglePlay::ERequestResult result, int response) = 0;
    virtual void OnQuerySkuDetailsFinished(GooglePlay::ERequestResult result,
                                           const CVector<CGooglePlaySkuDetails>* details) = 0;
    virtual void OnQueryPurchasesFinished(GooglePlay::ERequestResult result,
                                          const CVector<CGooglePlayPurchase>* purchases) = 0;
    // productId: the product being bought; purchase may be null.
    virtual void OnPurchaseFinished(GooglePlay::ERequestResult result, const char* productId,
                                    const CGooglePlayPurchase* purchase) = 0;
    virtual void OnConsumeFinished(GooglePlay::ERequestResult result, const CGooglePlayPurchase* purchase) = 0;
};

// What the Google Play platform reports.
class IGooglePlayStorePlatformCallback
{
public:
    virtual ~IGooglePlayStorePlatformCallback() = default;
    virtual void OnSetupFinished(GooglePlay::ERequestResult result, int response) = 0;
    virtual void OnQuerySkuDetailsFinished(GooglePlay::ERequestResult result,
                                           const CVector<CGooglePlaySkuDetails>* details) = 0;
    virtual void OnQueryPurchasesFinished(GooglePlay::ERequestResult result,
                                          const CVector<CGooglePlayPurchase>* purchases) = 0;
    virtual void OnPurchaseFinished(GooglePlay::ERequestResult result, const CGooglePlayPurchase* purchase) = 0;
    virtual void OnConsumeFinished(GooglePlay::ERequestResult result, const CGooglePlayPurchase* purchase) = 0;
};

class IGooglePlayStore
{
public:
    virtual ~IGooglePlayStore() = default;
    virtual void AddListener(IGooglePlayStoreCallback* callback) = 0;
    virtual void RemoveListener() = 0;
    virtual void Update() = 0;
    virtual bool QuerySkuDetails(const CVector<const char*>* productIds) = 0;
    virtual bool QueryPurchases() = 0;
    virtual bool Purchase(const char* productId, const char* payload) = 0;
    virtual bool Consume(const CGooglePlayPurchase* purchase) = 0;
    virtual int GetState() const = 0;
    virtual const char* GetStoreDescription() const = 0;
};

// Google Play's billing service, made with the store's public key. This build's platform does
// nothing and calls nothing back; a build for that store overrides it.
class CGooglePlayStorePlatform
{
public:
    CGooglePlayStorePlatform(IGooglePlayStorePlatformCallback* callback, const char* publicKey)
        : mCallback(callback), mPublicKey(publicKey)
    {
    }
    virtual ~CGooglePlayStorePlatform() = default;
    virtual const char* GetStoreDescription() const { return "GooglePlayStore-iOS-MOCK"; }
    virtual void QuerySkuDetails(const CVector<const char*>&) {}
    virtual void QueryPurchases() {}
    virtual void Purchase(const char*, const char*) {}
    virtual void Consume(const CGooglePlayPurchase&) {}
    virtual void Update() {}

protected:
    IGooglePlayStorePlatformCallback* mCallback;
    CString mPublicKey;
};

// The Google Play billing flow: set-up, details in batches of at most 20 ids, owned purchases, one
// purchase or consumption at a time; an already owned item is looked up among the owned purchases.
class CGooglePlayStore : public IGooglePlayStore, public IGooglePlayStorePlatformCallback
{
public:
    enum EState
    {
        STATE_NOT_SET_UP = 0,
        STATE_IDLE = 1,
        STATE_QUERYING_DETAILS = 2,
        STATE_QUERYING_PURCHASES = 3,
        STATE_PURCHASING = 4,
        STATE_CONSUMING = 5
    };
    static const int kBatchSize = 20;

    explicit CGooglePlayStore(const char* publicKey);
    // With a platform of the caller's (owned); null gives this build's empty one.
    CGooglePlayStore(const char* publicKey, CGooglePlayStorePlatform* platform);
    ~CGooglePlayStore() override;
    CGooglePlayStore(const CGooglePlayStore&) = delete;
    CGooglePlayStore& operator=(const CGooglePlayStore&) = delete;

    void AddListener(IGooglePlayStoreCallback* callback) override;
    void RemoveListener() override;
    void Update() override;
    bool QuerySkuDetails(const CVector<const char*>* productIds) override;
    bool QueryPurchases() override;
    bool Purchase(const char* productId, const char* payload) override;
    bool Consume(const CGooglePlayPurchase* purchase) override;
    int GetState() const override { return mState; }
    const char* GetStoreDescription() const override { return mPlatform->GetStoreDescription(); }

    void OnSetupFinished(GooglePlay::ERequestResult result, int response) override;
    void OnQuerySkuDetailsFinished(GooglePlay::ERequestResult result,
                                   const CVector<CGooglePlaySkuDetails>* details) override;
    void OnQueryPurchasesFinished(GooglePlay::ERequestResult result,
                                  const CVector<CGooglePlayPurchase>* purchases) override;
    void OnPurchaseFinished(GooglePlay::ERequestResult result, const CGooglePlayPurchase* purchase) override;
    void OnConsumeFinished(GooglePlay::ERequestResult result, const CGooglePlayPurchase* purchase) override;

private:
    void SendNextBatch();

    int mState = STATE_NOT_SET_UP;
    CGooglePlayStorePlatform* mPlatform;
    IGooglePlayStoreCallback* mCallback;
    bool mLookingUpOwnedItem = false;
    CString mPurchasingProductId;
    CVector<CGooglePlaySkuDetails> mCollectedDetails;
    CVector<CString> mIdsToQuery;
    int mQueryPosition = 0;
};

// The Google Play store as the store layer sees it. The purchase in flight is remembered in
// "storestate.dat", so that a purchase interrupted by the application's end is found again among
// the owned purchases at the next start; consumable purchases are consumed once each.
class CGooglePlayStoreAdapter : public IStore, public IGooglePlayStoreCallback
{
public:
    // Takes the store; homeFolder ends with a separator.
    CGooglePlayStoreAdapter(IGooglePlayStore* store, const CVector<SProductDefinition>& definitions,
                            const char* homeFolder);
    ~CGooglePlayStoreAdapter() override;
    CGooglePlayStoreAdapter(const CGooglePlayStoreAdapter&) = delete;
    CGooglePlayStoreAdapter& operator=(const CGooglePlayStoreAdapter&) = delete;

    void AddListener(IStoreListener* listener) override;
    void RemoveListener() override;
    bool CanRefreshProductList() const override { return true; }
    bool IsProductListVerified() const override;
    void RequestOnlineProductList() override;
    void RestorePurchases() override;
    void BuyProduct(CProduct* product, int count) override;
    void Update() override;
    CProduct* GetProductById(const char* productId) override;
    EStoreId GetStoreId() override { return mStoreId; }
    const char* GetStoreDescription() const override { return mStore->GetStoreDescription(); }

    void OnSetupFinished(GooglePlay::ERequestResult result, int response) override;
    void OnQuerySkuDetailsFinished(GooglePlay::ERequestResult result,
                                   const CVector<CGooglePlaySkuDetails>* details) override;
    void OnQueryPurchasesFinished(GooglePlay::ERequestResult result,
                                  const CVector<CGooglePlayPurchase>* purchases) override;
    void OnPurchaseFinished(GooglePlay::ERequestResult result, const char* productId,
                            const CGooglePlayPurchase* purchase) override;
    void OnConsumeFinished(GooglePlay::ERequestResult result, const CGooglePlayPurchase* purchase) override;

    // One queued step: a product to buy, or a purchase to consume.
    struct CQueueItem
    {
        bool mIsConsumption = false;
        CString mProductId;
        CGooglePlayPurchase mPurchase;
    };
    const CVector<CQueueItem>& GetQueue() const { return mQueue; }
    const CSavedStoreState& GetSavedState() const { return mSavedState; }

private:
    void RunQueue();
    void QueueConsumption(const CGooglePlayPurchase& purchase);
    static void FillInfo(const CGooglePlayPurchase& purchase, CPurchaseInfo& info);

    IStoreListener* mListener;
    IGooglePlayStore* mStore;
    CVector<CProduct*> mProducts;
    CSavedStoreState mSavedState;
    CVector<CQueueItem> mQueue;
    EStoreId mStoreId = STORE_ID_GOOGLE_PLAY;
};
