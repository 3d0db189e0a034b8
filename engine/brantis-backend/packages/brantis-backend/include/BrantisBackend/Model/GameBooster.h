#pragma once

#include "core/CVector.h"

namespace BrantisBackend::Model
{
// A booster of the game as the store knows it: its id is the booster's value.
struct GameBooster
{
    int mGameBoosterId = -1;
    int mGameProductId = -1;
    int mGameProductPackageId = -1;
    long long mAmount = 0; // held by the player
    bool mUnlocked = false;
};

struct GameProduct
{
    int mProductType = -1;
    int mItemType = -1;
};

// The type stays -1 when a package is unknown.
struct GameProductPackage
{
    int mPackageType = -1;
    int mPackageNumber = -1;
    CVector<GameProduct> mProducts;
    // In hundredths of a gold unit; a regular price other than 0 and the price shows a discount.
    unsigned int mPrice = 0;
    unsigned int mRegularPrice = 0;
};
} // namespace BrantisBackend::Model
