#pragma once

// What the platform's store object reports, on the main thread. The texts are UTF-8 and valid only
// during the call.
class IIosStorePlatformCallback
{
public:
    virtual ~IIosStorePlatformCallback() = default;
    // One product of the products answer.
    virtual void ProductRequestResponseReceived(const char* productId, const char* title, const char* description,
                                                const char* formattedPrice, float price,
                                                const char* currencyCode) = 0;
    // The end of the products answer.
    virtual void ProductRequestResponseReceived() = 0;
    virtual void ProductRequestResponseFailedWithError(int error) = 0;
    virtual void RestoreFinished() = 0;
    virtual void RestoreFailed() = 0;
    virtual void PurchaseFailedWithError(const char* productId, int error) = 0;
    virtual void PurchaseDeferred(const char* productId, const char* transactionId) = 0;
    virtual void PurchaseCancelled(const char* productId) = 0;
    // receipt is the Base64 text of receiptLength bytes. True once the purchase is kept: only then
    // is the transaction finished; otherwise the platform reports it again later.
    virtual bool PurchaseCompleted(const char* productId, const char* receipt, unsigned receiptLength,
                                   const char* transactionId) = 0;
    virtual bool RestoreCompleted(const char* productId, const char* receipt, unsigned receiptLength,
                                  const char* transactionId) = 0;
};
