#pragma once

#include "core/CVector.h"
#include "core/IStore.h"

class CProduct;
class CPurchaseInfo;

// What the store manager tells its listeners (the store service, the funnel tracker).
class IStoreManagerListener
{
public:
    virtual void OnPurchaseStart(const CProduct* product) = 0;
    virtual void OnPurchaseFailedWithError(const CProduct* product, int error) = 0;
    virtual void OnPurchaseCanceled(const CProduct* product) = 0;
    virtual void OnPurchaseDeferred(const CProduct* product, const CPurchaseInfo* info) = 0;
    virtual void OnPurchaseCompleted(const CProduct* product, const CPurchaseInfo* info) = 0;
    virtual void OnPurchaseRestored(const CProduct* product, const CPurchaseInfo* info) = 0;
    virtual void OnRestoreFinished() = 0;
    virtual void OnRestoreFailed() = 0;
    virtual void OnProductListVerified() = 0;
    virtual void OnProductListVerifyFailedWithError(int error) = 0;
    virtual ~IStoreManagerListener() = default;
};

// Hands each notification on to every listener in the list, in index order; the count is read
// again before each step. The listeners are not owned.
class CStoreManagerListenerList : public IStoreManagerListener
{
public:
    void OnPurchaseStart(const CProduct* product) override;
    void OnPurchaseFailedWithError(const CProduct* product, int error) override;
    void OnPurchaseCanceled(const CProduct* product) override;
    void OnPurchaseDeferred(const CProduct* product, const CPurchaseInfo* info) override;
    void OnPurchaseCompleted(const CProduct* product, const CPurchaseInfo* info) override;
    void OnPurchaseRestored(const CProduct* product, const CPurchaseInfo* info) override;
    void OnRestoreFinished() override;
    void OnRestoreFailed() override;
    void OnProductListVerified() override;
    void OnProductListVerifyFailedWithError(int error) override;

    CVector<IStoreManagerListener*> mListeners;
};

// The platform-neutral face of the real-money store.
class IStoreManager
{
public:
    virtual ~IStoreManager() = default;
    // Appends, also a listener that is already in the list.
    virtual void AddListener(IStoreManagerListener* listener) = 0;
    // Removes the first equal entry by moving the last entry into its place; an absent one is
    // ignored.
    virtual void RemoveListener(IStoreManagerListener* listener) = 0;
    virtual void RequestOnlineProductList() = 0;
    // False, with nothing reported, for an unknown or unverified product.
    virtual bool BuyProduct(const char* productId, int count) = 0;
    virtual void RestorePurchases() = 0;
    virtual void Update() = 0;
    virtual EStoreId GetStoreId() const = 0;
    virtual CProduct* GetProductById(const char* productId) const = 0;
    virtual const char* DescribeStore() const = 0;
    virtual bool CanGetBalance() = 0;
    virtual int GetBalance() = 0;
};
