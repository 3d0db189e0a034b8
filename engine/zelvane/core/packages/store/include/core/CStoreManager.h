#pragma once

#include "core/IStore.h"
#include "core/IStoreManager.h"

class CPurchaseStorage;

// The platform-neutral store: owns the platform store and the purchase storage, keeps every
// completed purchase on disk before anybody hears of it, never reports a delivered purchase twice,
// and delivers purchases completed while the product list was not verified once it is.
class CStoreManager : public IStoreManager, public IStoreListener
{
public:
    // Takes storage and store; appends listener when it is not null; registers with the store.
    CStoreManager(CPurchaseStorage* storage, IStore* store, IStoreManagerListener* listener);
    ~CStoreManager() override;
    CStoreManager(const CStoreManager&) = delete;
    CStoreManager& operator=(const CStoreManager&) = delete;

    void AddListener(IStoreManagerListener* listener) override;
    void RemoveListener(IStoreManagerListener* listener) override;
    void RequestOnlineProductList() override;
    bool BuyProduct(const char* productId, int count) override;
    void RestorePurchases() override;
    void Update() override;
    EStoreId GetStoreId() const override;
    CProduct* GetProductById(const char* productId) const override;
    const char* DescribeStore() const override;
    bool CanGetBalance() override { return false; }
    int GetBalance() override { return 0; }

    void OnPurchaseStart(const CProduct* product) override;
    void OnPurchaseFailedWithError(const CProduct* product, int error) override;
    void OnPurchaseCanceled(const CProduct* product) override;
    void OnPurchaseDeferred(const CProduct* product, const CPurchaseInfo* info) override;
    bool OnPurchaseCompleted(const CProduct* product, const CPurchaseInfo* info) override;
    bool OnPurchaseRestored(const CProduct* product, const CPurchaseInfo* info) override;
    void OnRestoreFinished() override;
    void OnRestoreFailed() override;
    void OnProductListVerified() override;
    void OnProductListVerifyFailedWithError(int error) override;

    const CPurchaseStorage& GetStorage() const { return *mStorage; }

private:
    void DeliverVerifiedProducts();

    IStore* mStore;
    CPurchaseStorage* mStorage;
    CStoreManagerListenerList* mListeners;
    bool mFirstUpdate = true;
};
