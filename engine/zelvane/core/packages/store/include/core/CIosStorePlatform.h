/*
 * Declares the requests a store can make of the iOS platform, with the callback and the product
 * definitions both handed over at construction.
 */
#pragma once

#include "core/CVector.h"
#include "core/SProductDefinition.h"

class CPurchases;
class IIosStorePlatformCallback;
class StoreHandler;

// The store chain's face of the platform's store object.
class CIosStorePlatform
{
public:
    CIosStorePlatform(IIosStorePlatformCallback* callback, const CVector<SProductDefinition>& definitions);
    ~CIosStorePlatform();
    // A copy would share one handler pointer, so copying is ruled out.
    CIosStorePlatform(const CIosStorePlatform&) = delete;
    CIosStorePlatform& operator=(const CIosStorePlatform&) = delete;

    const char* GetStoreDescription() const { return "IosStore-iOS"; }
    // Static, so it can be asked before any store object exists.
    static bool CanMakePayments();
    void RequestOnlineProductList(const CVector<const char*>& productIds);
    void BuyProduct(const char* productId);
    void RestorePurchasedProductsPlatform(const CPurchases* purchases);
    void Update();

    StoreHandler* GetHandler() { return mHandler; }

private:
    StoreHandler* mHandler;
};
