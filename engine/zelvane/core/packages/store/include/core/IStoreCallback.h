#pragma once

class CProduct;
class CAmazonPurchase;

// The older callback form of a store, with raw receipt arguments. No store of this build calls it;
// the funnel tracker still offers it.
class IStoreCallback
{
public:
    virtual ~IStoreCallback() = default;
    virtual void OnPurchaseStart(const CProduct* product) = 0;
    virtual void OnPurchaseFailedWithError(const CProduct* product, int error) = 0;
    virtual void OnPurchaseCanceled(const CProduct* product) = 0;
    virtual void OnPurchaseDeferred(const CProduct* product, const char* transactionId) = 0;
    virtual void OnPurchaseCompleted(const CProduct* product, const char* receipt, unsigned receiptLength,
                                     const char* transactionId, const char* signature,
                                     const CAmazonPurchase* amazonPurchase) = 0;
    virtual void OnPurchaseRestored(const CProduct* product, const char* receipt, unsigned receiptLength,
                                    const char* transactionId, const char* signature) = 0;
    virtual void OnRestoreFinished() = 0;
    virtual void OnRestoreFailed() = 0;
};
