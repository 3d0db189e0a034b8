// The product manager's files over arbitrary bytes: the product list ("products.dat") and the
// queue of pending purchases ("pendingpurchases.dat"). Input: two bytes (little-endian) giving the
// list's length, the list, then the queue. The manager reads both; every package and every queued
// purchase is walked. A damaged file is set aside and the built-in list or an empty queue follows.
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "morvane/AppProductApi.h"
#include "morvane/ProductManager.h"
#include "morvane/VirtualCurrencyManager.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
class COffline : public Morvane::IVirtualCurrencyOfflineTransactionHandler
{
public:
    void AddSoftCurrencyOfflineDelta(int, const char*, Morvane::TransactionType, int) override {}
    void AddHardCurrencyOfflineSpend(int, const char*, const char*, Morvane::TransactionType,
                                     Morvane::TransactionSubType) override
    {
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* products = nullptr;
    const uint8_t* pending = nullptr;
    size_t productsSize = 0, pendingSize = 0;
    if (size > 1u << 17 || !OfflineHost::Split(data, size, products, productsSize, pending, pendingSize))
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    host.Place(Morvane::CProductManager::mProductsFileName, products, productsSize);
    host.Place(Morvane::CProductManager::mPendingPurchasesFileName, pending, pendingSize);
    COffline offline;
    CVector<Morvane::CProductPackage> builtIn;
    builtIn.PushBack(Morvane::CProductPackage(static_cast<Morvane::ProductPackageType>(8001), 5, 0, 5, 0));
    Morvane::AppProductApi api(host.init);
    Morvane::CProductManager manager(nullptr, nullptr, offline, builtIn, &api, host.rpc, host.persistence,
                                     host.identity, host.identity, host.identity, host.identity, host.identity, false);
    long long sum = 0;
    for (const Morvane::CProductPackage* package : manager.GetProductPackages())
    {
        sum += package->mHardCurrencyPrice + package->mSoftCurrencyPrice;
        for (const Morvane::CProductPackage::CProduct& product : package->mProducts)
            sum += product.mItemType;
    }
    for (const Morvane::CProductManager::SPendingPurchase& purchase : manager.GetPendingPurchases())
    {
        // A queued purchase holds the part of its kind and no other.
        if ((purchase.mStore != nullptr) != (purchase.mKind == Morvane::CProductManager::EPendingPurchaseKind_Store) ||
            (purchase.mVelk != nullptr) != (purchase.mKind == Morvane::CProductManager::EPendingPurchaseKind_Velk))
            __builtin_trap();
        if (purchase.mStore != nullptr && purchase.mStore->mTransactionId.GetText() != nullptr)
            sum += static_cast<long long>(std::strlen(purchase.mStore->mTransactionId.GetText()));
        if (purchase.mVelk != nullptr)
            sum += purchase.mVelk->mTimeStamp;
    }
    volatile long long sink = sum;
    (void)sink;
    return 0;
}
