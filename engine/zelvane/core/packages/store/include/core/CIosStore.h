#pragma once

#include "core/CString.h"
#include "core/CVector.h"
#include "core/SProductDefinition.h"
#include "platform/IIosStorePlatformCallback.h"

class CIosStorePlatform;
class CProduct;
class CPurchases;
class StoreHandler;

// What CIosStore reports to its adapter.
class IIosStoreCallback
{
public:
    virtual ~IIosStoreCallback() = default;
    virtual void ProductRequestResponseReceived() = 0;
    virtual void ProductRequestResponseFailedWithError(int error) = 0;
    virtual void PurchaseFailedWithError(const CProduct* product, int error) = 0;
    virtual void PurchaseCancelled(const CProduct* product) = 0;
    virtual void PurchaseDeferred(const CProduct* product, const char* transactionId) = 0;
    // True once the purchase is kept (the platform may finish its transaction).
    virtual bool PurchaseCompleted(const CProduct* product, const char* receipt, unsigned receiptLength,
                                   const char* transactionId) = 0;
    virtual bool PurchaseRestored(const CProduct* product, const char* receipt, unsigned receiptLength,
                                  const char* transactionId) = 0;
    virtual void RestoreFinished() = 0;
    virtual void RestoreFailed() = 0;
};

// The platform store's products and the state of the product list request, of the one purchase in
// flight and of a restore; overlapping requests are refused.
class CIosStore : public IIosStorePlatformCallback
{
public:
    enum EProductListState
    {
        PRODUCT_LIST_NONE = 0, // none yet, or failed, or some product missing from the answer
        PRODUCT_LIST_RUNNING = 1,
        PRODUCT_LIST_VERIFIED = 2
    };
    enum ERestoreState
    {
        RESTORE_NONE = 0,
        RESTORE_RUNNING = 1,
        RESTORE_FINISHED = 2,
        RESTORE_FAILED = 3
    };
    enum EPurchaseState
    {
        PURCHASE_IDLE = 0, // also after a deferral
        PURCHASE_BUYING = 1,
        PURCHASE_COMPLETED = 2,
        PURCHASE_FAILED = 3,
        PURCHASE_CANCELLED = 4
    };

    explicit CIosStore(const CVector<SProductDefinition>& definitions);
    ~CIosStore() override;
    CIosStore(const CIosStore&) = delete;
    CIosStore& operator=(const CIosStore&) = delete;

    const char* GetStoreDescription() const;
    void AddListener(IIosStoreCallback* callback);
    void RemoveListener();
    void RequestOnlineProductList();
    // False while a purchase runs, when payments are not allowed, or for the product being bought.
    bool BuyProduct(CProduct* product);
    // False while a restore runs; the list is not used.
    bool RestorePurchasedProducts(const CPurchases* purchases);
    void Update();
    CProduct* GetProductById(const char* productId);

    int GetProductListState() const { return mProductListState; }
    int GetRestoreState() const { return mRestoreState; }
    int GetPurchaseState() const { return mPurchaseState; }
    const CVector<CProduct*>& GetProducts() const { return mProducts; }
    // The platform's store object under this store.
    StoreHandler* GetPlatformHandler();

    void ProductRequestResponseReceived(const char* productId, const char* title, const char* description,
                                        const char* formattedPrice, float price, const char* currencyCode) override;
    void ProductRequestResponseReceived() override;
    void ProductRequestResponseFailedWithError(int error) override;
    void RestoreFinished() override;
    void RestoreFailed() override;
    void PurchaseFailedWithError(const char* productId, int error) override;
    void PurchaseDeferred(const char* productId, const char* transactionId) override;
    void PurchaseCancelled(const char* productId) override;
    bool PurchaseCompleted(const char* productId, const char* receipt, unsigned receiptLength,
                           const char* transactionId) override;
    bool RestoreCompleted(const char* productId, const char* receipt, unsigned receiptLength,
                          const char* transactionId) override;

private:
    // Sets the purchase state when productId is the product being bought (a stray transaction of
    // another product changes nothing) and answers the declared product, null for an unknown id.
    CProduct* SettlePurchase(const char* productId, int state);

    CVector<CProduct*> mProducts;
    int mProductListState = PRODUCT_LIST_NONE;
    int mRestoreState = RESTORE_NONE;
    int mPurchaseState = PURCHASE_IDLE;
    IIosStoreCallback* mCallback;
    CString mCurrentProductId;
    CIosStorePlatform* mPlatform;
};
