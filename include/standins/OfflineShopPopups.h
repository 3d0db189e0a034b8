#pragma once

// The shop for a game without a store: a store that knows the game's catalogue but sells nothing,
// so that the real shop popups can be seen offering boosters and refusing to sell them.

#include "standins/OfflineServices.h"

#include <map>

namespace Standins::OfflineShop
{
// An offline store that knows the game's boosters and packages as the game registers them, none
// held and each unlocked, and still sells nothing: every purchase is refused as by the empty store.
// With it the booster buttons offer their boosters for sale and the refusal can be seen.
class BoosterCatalogueStore : public EmptyStoreService
{
public:
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage& package) override;
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster& booster) override;
    void GetGameBooster(int id, BrantisBackend::Model::GameBooster& out) override;
    void GetGameProductPackage(int id, BrantisBackend::Model::GameProductPackage& out) override;

private:
    std::map<int, BrantisBackend::Model::GameBooster> mBoosters;
    std::map<int, BrantisBackend::Model::GameProductPackage> mPackages;
};
} // namespace Standins::OfflineShop
