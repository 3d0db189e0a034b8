#pragma once

#include "core/CString.h"
#include "core/CVector.h"
#include "core/IStore.h"
#include "core/SProductDefinition.h"

class CProduct;

// One purchase as the Amazon store reports it.
class CAmazonPurchase
{
public:
    CString mProductId;
    CString mToken;  // the purchase's receipt token
    CString mUserId; // the store's user id
};

// One product's details as the Amazon platform answers them.
struct SAmazonProductDetails
{
    CString mProductId;
    CString mTitle;
    CString mDescription;
    CString mPrice; // the price text, as the store formats it
};

namespace Amazon
{
enum ERequestResult : int
{
    REQUEST_FAILED = 0,
    REQUEST_SUCCESSFUL = 1,
    REQUEST_PARTIAL = 2 // some ids were unavailable
};

enum EPurchaseResult : int
{
    PURCHASE_SUCCESSFUL = 0,
    PURCHASE_FAILED = 1,
    PURCHASE_INVALID_SKU = 2,
    PURCHASE_ALREADY_ENTITLED = 3
};
} // namespace Amazon

// What CAmazonStore reports to its adapter.
class IAmazonStoreCallback
{
public:
    virtual ~IAmazonStoreCallback() = default;
    virtual void OnQuerySkuDetailsFinished(Amazon::ERequestResult result, const CVector<CProduct*>& products) = 0;
    virtual void OnPurchaseFinished(Amazon::EPurchaseResult result, const char* productId,
                                    const CAmazonPurchase& purchase) = 0;
    virtual void OnRestoreFinished(const CVector<CAmazonPurchase>& purchases) = 0;
};

// What the Amazon platform reports, with its raw results.
class IAmazonStorePlatformCallback
{
public:
    virtual ~IAmazonStorePlatformCallback() = default;
    virtual void OnQuerySkuDetailsFinished(int result, const CVector<SAmazonProductDetails>& details) = 0;
    virtual void OnPurchaseFinished(int result, const CAmazonPurchase& purchase) = 0;
    virtual void OnRestoreFinished(const CVector<CAmazonPurchase>& purchases) = 0;
};

// The Amazon app store's billing service. This build's platform does nothing and calls nothing
// back; a build for that store overrides it with code that talks to the billing service.
class CAmazonStorePlatform
{
public:
    explicit CAmazonStorePlatform(IAmazonStorePlatformCallback* callback) : mCallback(callback) {}
    virtual ~CAmazonStorePlatform() = default;
    virtual const char* GetStoreDescription() const { return "AmazonStore-iOS-MOCK"; }
    virtual void QuerySkuDetails(const CVector<const char*>&) {}
    virtual void Purchase(const char*) {}
    virtual void RestorePurchases() {}
    virtual void Update() {}

protected:
    IAmazonStorePlatformCallback* mCallback;
};

// The declared products over the Amazon platform: details in batches of at most 100 ids, one
// purchase at a time.
class CAmazonStore : public IAmazonStorePlatformCallback
{
public:
    enum EState
    {
        STATE_IDLE = 1,
        STATE_QUERYING = 2,
        STATE_PURCHASING = 3
    };
    static const int kBatchSize = 100;

    explicit CAmazonStore(const CVector<SProductDefinition>& definitions);
    // With a platform of the caller's (owned); null gives this build's empty one.
    CAmazonStore(const CVector<SProductDefinition>& definitions, CAmazonStorePlatform* platform);
    ~CAmazonStore() override;
    CAmazonStore(const CAmazonStore&) = delete;
    CAmazonStore& operator=(const CAmazonStore&) = delete;

    void SetCallback(IAmazonStoreCallback* callback);
    const char* GetStoreDescription() const { return mPlatform->GetStoreDescription(); }
    // Only from idle.
    bool QuerySkuDetails();
    bool Purchase(const char* productId);
    void RestorePurchases();
    void Update();
    CProduct* GetProductById(const char* productId);
    const CVector<CProduct*>& GetProducts() const { return mProducts; }
    int GetState() const { return mState; }

    void OnQuerySkuDetailsFinished(int result, const CVector<SAmazonProductDetails>& details) override;
    void OnPurchaseFinished(int result, const CAmazonPurchase& purchase) override;
    void OnRestoreFinished(const CVector<CAmazonPurchase>& purchases) override;

private:
    void SendNextBatch();

    CVector<CProduct*> mProducts;
    IAmazonStoreCallback* mCallback;
    int mState = STATE_IDLE;
    CAmazonStorePlatform* mPlatform;
    int mQueryPosition = 0;
    CString mPurchasingProductId;
};

// The Amazon store as the store layer sees it.
class CAmazonStoreAdapter : public IStore, public IAmazonStoreCallback
{
public:
    explicit CAmazonStoreAdapter(CAmazonStore* store); // takes the store
    ~CAmazonStoreAdapter() override;
    CAmazonStoreAdapter(const CAmazonStoreAdapter&) = delete;
    CAmazonStoreAdapter& operator=(const CAmazonStoreAdapter&) = delete;

    void AddListener(IStoreListener* listener) override;
    void RemoveListener() override;
    bool CanRefreshProductList() const override { return true; }
    bool IsProductListVerified() const override { return true; }
    void RequestOnlineProductList() override;
    void RestorePurchases() override;
    void BuyProduct(CProduct* product, int count) override;
    void Update() override;
    CProduct* GetProductById(const char* productId) override;
    EStoreId GetStoreId() override { return mStoreId; }
    const char* GetStoreDescription() const override;

    void OnQuerySkuDetailsFinished(Amazon::ERequestResult result, const CVector<CProduct*>& products) override;
    void OnPurchaseFinished(Amazon::EPurchaseResult result, const char* productId,
                            const CAmazonPurchase& purchase) override;
    void OnRestoreFinished(const CVector<CAmazonPurchase>& purchases) override;

private:
    IStoreListener* mListener;
    CAmazonStore* mStore;
    EStoreId mStoreId = STORE_ID_AMAZON;
};
