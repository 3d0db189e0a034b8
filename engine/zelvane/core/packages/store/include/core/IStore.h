#pragma once

class CProduct;
class CPurchaseInfo;

// The platform stores' ids.
enum EStoreId : int
{
    STORE_ID_GOOGLE_PLAY = 2,
    STORE_ID_IOS = 3,
    STORE_ID_AMAZON = 4
};

// What a platform store reports to the one listener it has (the store manager). Main thread only.
class IStoreListener
{
public:
    virtual void OnPurchaseStart(const CProduct* product) = 0;
    virtual void OnPurchaseFailedWithError(const CProduct* product, int error) = 0;
    virtual void OnPurchaseCanceled(const CProduct* product) = 0;
    virtual void OnPurchaseDeferred(const CProduct* product, const CPurchaseInfo* info) = 0;
    // True once the purchase is safely kept (on disk, or known as delivered already): only then may
    // the platform forget its transaction. False leaves the transaction open, so that the platform
    // reports it again later instead of losing it.
    virtual bool OnPurchaseCompleted(const CProduct* product, const CPurchaseInfo* info) = 0;
    virtual bool OnPurchaseRestored(const CProduct* product, const CPurchaseInfo* info) = 0;
    virtual void OnRestoreFinished() = 0;
    virtual void OnRestoreFailed() = 0;
    virtual void OnProductListVerified() = 0;
    virtual void OnProductListVerifyFailedWithError(int error) = 0;

protected:
    ~IStoreListener() = default;
};

// Listens to nothing: the listener of every platform store while no manager is registered. It keeps
// no purchase, so it never lets the platform forget a transaction.
class CNullStoreListener : public IStoreListener
{
public:
    void OnPurchaseStart(const CProduct*) override {}
    void OnPurchaseFailedWithError(const CProduct*, int) override {}
    void OnPurchaseCanceled(const CProduct*) override {}
    void OnPurchaseDeferred(const CProduct*, const CPurchaseInfo*) override {}
    bool OnPurchaseCompleted(const CProduct*, const CPurchaseInfo*) override { return false; }
    bool OnPurchaseRestored(const CProduct*, const CPurchaseInfo*) override { return false; }
    void OnRestoreFinished() override {}
    void OnRestoreFailed() override {}
    void OnProductListVerified() override {}
    void OnProductListVerifyFailedWithError(int) override {}

    // The one shared instance.
    static CNullStoreListener* Get();
};

// One platform store: its declared products, their details from the platform, purchases and
// restores. Exactly one listener at a time.
class IStore
{
public:
    virtual ~IStore() = default;
    virtual void AddListener(IStoreListener* listener) = 0;
    // Puts the null listener back.
    virtual void RemoveListener() = 0;
    virtual bool CanRefreshProductList() const = 0;
    virtual bool IsProductListVerified() const = 0;
    // Asks the platform for the details of every declared product.
    virtual void RequestOnlineProductList() = 0;
    virtual void RestorePurchases() = 0;
    // The count is not used.
    virtual void BuyProduct(CProduct* product, int count) = 0;
    // Once per frame.
    virtual void Update() = 0;
    // Null for an id that was not declared.
    virtual CProduct* GetProductById(const char* productId) = 0;
    virtual EStoreId GetStoreId() = 0;
    virtual const char* GetStoreDescription() const = 0;
};
