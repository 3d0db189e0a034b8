#pragma once

#include "core/CIosStore.h"
#include "core/IStore.h"

// The StoreKit store as the store layer sees it: turns CIosStore's callbacks (product ids, raw
// receipts) into products and purchase information for the store manager.
class CIosStoreAdapter : public IStore, public IIosStoreCallback
{
public:
    // Takes the store and registers with it.
    explicit CIosStoreAdapter(CIosStore* store);
    ~CIosStoreAdapter() override;
    CIosStoreAdapter(const CIosStoreAdapter&) = delete;
    CIosStoreAdapter& operator=(const CIosStoreAdapter&) = delete;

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
    const char* GetStoreDescription() const override;

    void ProductRequestResponseReceived() override;
    void ProductRequestResponseFailedWithError(int error) override;
    void PurchaseFailedWithError(const CProduct* product, int error) override;
    void PurchaseCancelled(const CProduct* product) override;
    void PurchaseDeferred(const CProduct* product, const char* transactionId) override;
    bool PurchaseCompleted(const CProduct* product, const char* receipt, unsigned receiptLength,
                           const char* transactionId) override;
    bool PurchaseRestored(const CProduct* product, const char* receipt, unsigned receiptLength,
                          const char* transactionId) override;
    void RestoreFinished() override;
    void RestoreFailed() override;

    CIosStore& GetIosStore() { return *mStore; }

private:
    IStoreListener* mListener;
    CIosStore* mStore;
    EStoreId mStoreId = STORE_ID_IOS;
};

// Whether a StoreKit receipt comes from the test environment.
class CIosReceiptChecker
{
public:
    // Decodes at most 16,383 bytes of the Base64 text and looks at the value of its first
    // "environment" key: a test purchase exactly when it is "Sandbox". No receipt, no key, no closing
    // quote, an empty value or one of 128 characters or more: not a test.
    static bool IsTestTransaction(const char* receiptBase64);
};
