#pragma once

// The writer of the store's crash-consistency test: a purchase kept in "purchases.dat" for every
// round (the whole file rewritten each time), and the store state ("storestate.dat") as one of two
// products in flight or none.

#include "core/CPurchaseStorage.h"
#include "core/CSavedStoreState.h"

#include <string>

namespace StoreCrash
{
inline const char* kProduct = "gold.5";

// The product in flight of a version: none for version 0.
inline const char* InFlight(int version)
{
    return version == 0 ? nullptr : "gold.10";
}

class CWriter
{
public:
    explicit CWriter(const std::string& folder)
        : mPurchasesPath(folder + "purchases.dat"), mPurchases(mPurchasesPath.c_str()),
          mState((folder + "storestate.dat").c_str())
    {
    }

    static constexpr int kSteps = 2;

    void Step(int step, long long round)
    {
        const int version = static_cast<int>(round % 2);
        if (step == 0)
        {
            CPurchaseInfo info;
            const std::string receipt = "receipt-" + std::to_string(round);
            info.mReceipt = receipt.c_str();
            info.mTransactionId = receipt.c_str();
            mPurchases.AddPurchase(kProduct, &info, version == 0);
        }
        else
        {
            mState.Set(version != 0, InFlight(version));
        }
    }

    std::string mPurchasesPath;
    CPurchaseStorage mPurchases;
    CSavedStoreState mState;
};
} // namespace StoreCrash
