// The booster-listing offline store: it keeps what the game registers, holds none of anything and
// does not take a booster that it is told to add.

#include "standins/OfflineShopPopups.h"

#include <gtest/gtest.h>

namespace
{
using BrantisBackend::Model::GameBooster;
using BrantisBackend::Model::GameProductPackage;

TEST(BoosterCatalogueStore, ListsRegisteredBoostersUnlockedAndNoneHeld)
{
    Standins::OfflineShop::BoosterCatalogueStore store;
    GameBooster registered;
    registered.mGameBoosterId = 4;
    registered.mGameProductId = 8;
    registered.mGameProductPackageId = 8;
    registered.mAmount = 7;
    EXPECT_TRUE(store.RegisterGameBooster(registered));
    GameProductPackage package;
    package.mPackageType = 8;
    package.mPackageNumber = 8158;
    store.RegisterGameProductPackage(package);

    store.UpdateGameBoosterAmount(4, 3, "placement", "text");
    GameBooster found;
    store.GetGameBooster(4, found);
    EXPECT_EQ(found.mGameBoosterId, 4);
    EXPECT_EQ(found.mGameProductPackageId, 8);
    EXPECT_EQ(found.mAmount, 0);
    EXPECT_TRUE(found.mUnlocked);
    GameProductPackage foundPackage;
    store.GetGameProductPackage(8, foundPackage);
    EXPECT_EQ(foundPackage.mPackageNumber, 8158);

    GameBooster unknown;
    store.GetGameBooster(5, unknown);
    EXPECT_EQ(unknown.mGameBoosterId, -1);
    GameProductPackage unknownPackage;
    store.GetGameProductPackage(9, unknownPackage);
    EXPECT_EQ(unknownPackage.mPackageType, -1);
}
} // namespace
