#pragma once

// The store service as the shop's popups see it: game product packages with their gold prices,
// boosters with the packages that buy them, the gold balance, the platform's products by store id
// with their price texts, and what the popups asked of it (product-list and balance refreshes,
// store preparations), each with its requester.

#include "BrantisBackend/Model/GameBooster.h"
#include "Orvask/Backend/IStoreService.h"
#include "core/CProduct.h"

#include <map>
#include <string>
#include <vector>

namespace PopupTest
{
class CShopStore : public Orvask::Backend::IStoreService
{
public:
    void InitializeStore(const CVector<SProductDefinition>&, const char*, bool) override {}
    void RefreshBalance(unsigned long requester) override { balanceRefreshes.push_back(requester); }
    void RegisterGameProduct(const BrantisBackend::Model::GameProduct&) override {}
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage&) override {}
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster&) override { return true; }
    void GetGameBooster(int id, BrantisBackend::Model::GameBooster& record) override
    {
        const auto found = boosters.find(id);
        if (found != boosters.end())
        {
            record = found->second;
        }
    }
    void GetGameProductPackage(int id, BrantisBackend::Model::GameProductPackage& out) override
    {
        const auto found = packages.find(id);
        if (found != packages.end())
        {
            out = found->second;
        }
    }
    void UpdateGameBoosterAmount(int, int, const char*, const char*) override {}
    void RefreshProductList(unsigned long requester) override { listRefreshes.push_back(requester); }
    void PurchaseGameProductPackage(int, const char*, unsigned long) override {}
    bool Purchase(const Morvane::SProductDefinition&, const char*, unsigned long) override { return false; }
    SBalance GetBalance() override { return balance; }
    CProduct* GetProduct(const char* productId) const override
    {
        const auto found = products.find(productId != nullptr ? productId : "");
        return found != products.end() ? &found->second : nullptr;
    }
    void PrepareStore(unsigned long requester) override { preparations.push_back(requester); }

    // A package at a price (and a price before a discount), in hundredths of a gold coin.
    void Package(int id, unsigned int price, unsigned int regularPrice = 0)
    {
        BrantisBackend::Model::GameProductPackage package;
        package.mPackageType = id;
        package.mPrice = price;
        package.mRegularPrice = regularPrice;
        packages[id] = package;
    }
    // A booster bought through a package.
    void Booster(int booster, int package)
    {
        BrantisBackend::Model::GameBooster record;
        record.mGameBoosterId = booster;
        record.mGameProductPackageId = package;
        record.mUnlocked = true;
        boosters[booster] = record;
    }
    // A platform product with its numeric price and its price text.
    void Product(const char* id, float price, const char* text)
    {
        CProduct& product = products[id];
        product.mProductId = CString(id);
        product.mPrice = price;
        product.mFormattedPrice = CString(text);
        product.mVerified = true;
    }

    std::map<int, BrantisBackend::Model::GameProductPackage> packages;
    std::map<int, BrantisBackend::Model::GameBooster> boosters;
    mutable std::map<std::string, CProduct> products;
    SBalance balance;
    std::vector<unsigned long> listRefreshes;
    std::vector<unsigned long> balanceRefreshes;
    std::vector<unsigned long> preparations;
};
} // namespace PopupTest
