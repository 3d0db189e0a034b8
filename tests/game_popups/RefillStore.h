/*
 * Answers price lookups from public fields that a test can change between two reads, and leaves
 * registration and buying without effect, so a test checks a purchase by the message sent and not
 * by a change in the store.
 */
#pragma once

// A store service for the tests of the refill-lives popup.

#include "BrantisBackend/Model/GameBooster.h"
#include "Orvask/Backend/IStoreService.h"

namespace PopupTest
{
// A store with the life refill (package 6) at its price; counts the product-list requests.
class CRefillStore : public Orvask::Backend::IStoreService
{
public:
    void InitializeStore(const CVector<SProductDefinition>&, const char*, bool) override {}
    void RefreshBalance(unsigned long) override {}
    void RegisterGameProduct(const BrantisBackend::Model::GameProduct&) override {}
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage&) override {}
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster&) override { return false; }
    void GetGameBooster(int, BrantisBackend::Model::GameBooster&) override {}
    void RefreshProductList(unsigned long) override { ++refreshes; }
    // Any other package, or an unregistered one, leaves the caller's record untouched, so the
    // caller keeps whatever values it started with.
    void GetGameProductPackage(int package, BrantisBackend::Model::GameProductPackage& out) override
    {
        if (package == 6 && registered)
        {
            out.mPackageType = 6;
            out.mPrice = price;
            out.mRegularPrice = regularPrice;
        }
    }
    void UpdateGameBoosterAmount(int, int, const char*, const char*) override {}
    void PurchaseGameProductPackage(int, const char*, unsigned long) override {}
    bool Purchase(const Morvane::SProductDefinition&, const char*, unsigned long) override { return false; }
    bool registered = true;
    unsigned int price = 1500;
    // Zero means no sale. Set above the price, it makes the popup show both prices and a
    // percentage.
    unsigned int regularPrice = 0;
    int refreshes = 0;
};
} // namespace PopupTest
