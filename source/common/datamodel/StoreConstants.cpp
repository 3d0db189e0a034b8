/*
 * Describes the gold packages on sale and builds the product lists for the store and for the
 * backend. The tables are parallel, so one index selects the amount, discount, id suffix, package
 * type and price of the same package. Product ids are built once on first use, and both lists take
 * their ids from that shared set.
 */
#include "datamodel/StoreConstants.h"

#include "datamodel/StoreSettings.h"

#include <cstdio>

namespace Game::StoreConstants
{
// Reordering one of these arrays means reordering them all. Index 5, for example, is 14 gold,
// discount 28, id suffix 101 and package type 8056.
const int k_GoldAmountsPerTier[kGoldPackageCount] = {10, 32, 113, 255, 725, 14, 32, 113, 255, 725};
const int k_GoldDiscountsPerTier[kGoldPackageCount] = {0, 5, 10, 20, 30, 28, 25, 27, 31, 32};
const int k_GoldProductIdSuffixes[kGoldPackageCount] = {1, 2, 3, 4, 5, 101, 102, 103, 104, 105};
// 8055 is not used.
const int k_GoldProductPackageTypes[kGoldPackageCount] = {8050, 8051, 8052, 8053, 8054,
                                                         8056, 8057, 8058, 8059, 8060};

const double k_GoldStandInPricesPerTier[kGoldPackageCount] = {0.99, 2.99, 9.99, 19.99, 49.99,
                                                              0.99, 2.99, 9.99, 19.99, 49.99};

const char* const k_StoreProductIdStem = QX_STORE_PRODUCT_ID_STEM;
const char* const k_GooglePlayBase64PublicKey = QX_STORE_PUBLIC_KEY;

namespace
{
struct ProductIds
{
    CString ids[kGoldPackageCount];

    ProductIds()
    {
        for (int index = 0; index < kGoldPackageCount; ++index)
        {
            char text[256];
            // Joins the stem and the suffix with a dot, so index 0 ends in ".1" and index 5 in
            // ".101". A result longer than 255 characters would be cut.
            std::snprintf(text, sizeof(text), "%s.%d", k_StoreProductIdStem, k_GoldProductIdSuffixes[index]);
            ids[index] = text;
        }
    }
};

const ProductIds& GetProductIds()
{
    // A function-local static is built on the first call and lives until the program ends, so
    // references to its strings can be kept.
    static const ProductIds ids;
    return ids;
}
} // namespace

// An index outside the packages gives a shared empty string, so the returned reference is always
// valid.
const CString& GetStoreProductId(int index)
{
    static const CString none;
    return IsGoldPackageIndex(index) ? GetProductIds().ids[index] : none;
}

CVector<SProductDefinition> GetStoreProductDefinitions()
{
    CVector<SProductDefinition> definitions;
    definitions.Reserve(kGoldPackageCount);
    for (int index = 0; index < kGoldPackageCount; ++index)
    {
        definitions.PushBack(SProductDefinition{GetStoreProductId(index).GetText(), true});
    }
    return definitions;
}

// Pairs each id with the package type at the same index, so the id ending in ".1" goes with 8050.
CVector<Morvane::SProductDefinition> GetBackendProductDefinitions()
{
    CVector<Morvane::SProductDefinition> definitions;
    definitions.Reserve(kGoldPackageCount);
    for (int index = 0; index < kGoldPackageCount; ++index)
    {
        definitions.PushBack(Morvane::SProductDefinition{GetStoreProductId(index).GetText(),
                                                         k_GoldProductPackageTypes[index], 100, 0});
    }
    return definitions;
}
} // namespace Game::StoreConstants
