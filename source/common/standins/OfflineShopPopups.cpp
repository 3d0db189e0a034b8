/*
 * Keeps game product packages and boosters in two maps, where registering a known key replaces its
 * record and a lookup copies the record out, leaving the caller's object unchanged when the id is
 * unknown.
 */
#include "standins/OfflineShopPopups.h"

namespace Standins::OfflineShop
{
void BoosterCatalogueStore::RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage& package)
{
    mPackages[package.mPackageType] = package;
}

bool BoosterCatalogueStore::RegisterGameBooster(const BrantisBackend::Model::GameBooster& booster)
{
    BrantisBackend::Model::GameBooster& record = mBoosters[booster.mGameBoosterId];
    record = booster;
    // Whatever the registered booster says, the stored record starts with an amount of 0 and
    // unlocked.
    record.mAmount = 0;
    record.mUnlocked = true;
    return true;
}

void BoosterCatalogueStore::GetGameBooster(int id, BrantisBackend::Model::GameBooster& out)
{
    const auto found = mBoosters.find(id);
    if (found != mBoosters.end())
    {
        out = found->second;
    }
}

void BoosterCatalogueStore::GetGameProductPackage(int id, BrantisBackend::Model::GameProductPackage& out)
{
    const auto found = mPackages.find(id);
    if (found != mPackages.end())
    {
        out = found->second;
    }
}
} // namespace Standins::OfflineShop
