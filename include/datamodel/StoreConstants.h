#pragma once

#include "core/CString.h"
#include "core/CVector.h"
#include "core/SProductDefinition.h"
#include "morvane/SProductDefinition.h"

namespace Game::StoreConstants
{
// The product-package type of a purchasable package: the boosters' packages (0 to 10 but 6), the
// three play-on offers (3 to 5, the packages of the play-on boosters) and the lives refill (6).
enum EProductPackage : int
{
    PACKAGE_FOUR_WAY_LINE_BLAST = 0,
    PACKAGE_INGAME_EXTRA_MOVES = 1,
    PACKAGE_PREGAME_EXTRA_MOVES = 2,
    PACKAGE_PLAY_ON_1 = 3,
    PACKAGE_PLAY_ON_2 = 4,
    PACKAGE_PLAY_ON_3 = 5,
    PACKAGE_LIVES_REFILL = 6,
    PACKAGE_FASTER_ORB = 7,
    PACKAGE_COLOR_BOMB = 8,
    PACKAGE_DYNAMITE = 9,
    PACKAGE_EARTHQUAKE = 10,
    PACKAGE_NONE = 0xFFFFFF,
};

// Gold, the hard currency, comes in five normal packages (indices 0 to 4) and five packages shown
// while a sales campaign runs (5 to 9).
inline constexpr int kGoldPackageCount = 10;
inline constexpr int kNormalGoldPackageFirst = 0;
inline constexpr int kSaleGoldPackageFirst = 5;
inline constexpr int kGoldPackagesShown = 5;

extern const int k_GoldAmountsPerTier[kGoldPackageCount];
extern const int k_GoldDiscountsPerTier[kGoldPackageCount];   // the discount label, percent
extern const int k_GoldProductIdSuffixes[kGoldPackageCount];  // after the stem and a dot
extern const int k_GoldProductPackageTypes[kGoldPackageCount]; // the backend's package types
// The prices the platform's store stand-in lists the packages at, in units of its locale's currency.
extern const double k_GoldStandInPricesPerTier[kGoldPackageCount];

// The build's settings: the stem of every store product id and the store's public key (Base64 of
// the RSA public key).
extern const char* const k_StoreProductIdStem;
extern const char* const k_GooglePlayBase64PublicKey;

// True for 0 to 9.
constexpr bool IsGoldPackageIndex(int index)
{
    return index >= 0 && index < kGoldPackageCount;
}

// The first package index the shop shows: 5 while a sales campaign runs, else 0.
constexpr int GetFirstShownGoldPackage(bool salesCampaignRunning)
{
    return salesCampaignRunning ? kSaleGoldPackageFirst : kNormalGoldPackageFirst;
}

// "<stem>.<suffix>" of a package; a null string for an index outside 0..9. The text lives as long
// as the program.
const CString& GetStoreProductId(int index);

// The ten packages as the store layer's product definitions (all consumable), in index order.
CVector<SProductDefinition> GetStoreProductDefinitions();

// The ten packages as the backend's product definitions {id, package type, 100, 0}, in index order.
CVector<Morvane::SProductDefinition> GetBackendProductDefinitions();
} // namespace Game::StoreConstants
