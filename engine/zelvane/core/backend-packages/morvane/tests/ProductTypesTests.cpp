#include "morvane/ProductTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Morvane;

TEST(ItemTypeTable, NamesAndCategoriesOfThisProductAndTheGenericRows)
{
    const struct
    {
        int id;
        const char* name;
        const char* category;
    } rows[] = {
        {9000, "QuarroxHardCurrency", "quarroxCurrency"},
        {9011, "QuarroxQuantifiedHardCurrency", "quarroxCurrencyPackage"},
        {9050, "QuarroxHardCurrency_Mobile", "quarroxCurrency"},
        {9062, "QuarroxHardCurrencyPackageTier6Discounted_Mobile", "quarroxCurrencyPackage"},
        {9116, "QuarroxBoosterTimeEventExtra5Secs", "quarroxBooster"},
        {9163, "QuarroxBoosterNitroglycerinWaterPreGame_Mobile", "quarroxBooster"},
        {9251, "QuarroxOneLife_Mobile", "none"},
        {9250, "QuarroxFullLife_Mobile", "quarroxLife"},
        {9301, "QuarroxCollaborationSlots2Id1", "none"},
        {9347, "QuarroxCollaborationSlots3Id16", "none"},
        {9397, "QuarroxCollaborationSlots3Id16_Mobile", "none"},
        {9399, "QuarroxCollaborationHelp", "none"},
        {9415, "QuarroxCollaborationSlots3Id21", "none"},
        {9451, "QuarroxCollaborationSlots1Id17_Mobile", "none"},
        {9465, "QuarroxCollaborationSlots3Id21_Mobile", "none"},
        {10, "TestItem1", "test"},
        {50, "Currency2", "currency"},
        {70, "Currency3", "currency"},
        {130, "Currency9", "currency"},
        // Ids without a row.
        {0, "", ""},
        {60, "", ""},
        {140, "", ""},
        {9007, "", ""},
        {9117, "", ""},
        {9348, "", ""},
        {9400, "", ""},
        {9416, "", ""},
        {9466, "", ""},
        {-9000, "", ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id);
        EXPECT_STREQ(getNameFromItemType(static_cast<ItemType>(row.id)), row.name);
        EXPECT_STREQ(getItemCategoryNameFromItemType(static_cast<ItemType>(row.id)), row.category);
    }
    int named = 0;
    for (int id = 9000; id <= 9465; ++id)
        named += std::string(getNameFromItemType(static_cast<ItemType>(id))).empty() ? 0 : 1;
    EXPECT_EQ(named, 183);
}

TEST(ItemTypeTable, SignInSourcesMapToTheirNetworksAndUnknownOnesToSeven)
{
    const struct
    {
        int source;
        int network;
    } cases[] = {{0, 0},  {51, 0}, {4, 1},  {5, 2},  {7, 3},   {50, 3},  {52, 4},  {2, 5},   {53, 6},
                 {6, 7},  {44, 7}, {49, 7}, {25, 8}, {40, 9},  {32, 10}, {35, 11}, {37, 11}, {43, 12},
                 {-1, 7}, {54, 7}, {1000, 7}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(getSignInNetworkFromSignInSource(static_cast<SignInSource>(c.source)), c.network);
    }
}

TEST(ItemTypeTable, CurrencyCodes)
{
    EXPECT_STREQ(getCurrencyCodeFromVirtualCurrency(VirtualCurrency_Hard), "VHC");
    EXPECT_STREQ(getCurrencyCodeFromVirtualCurrency(VirtualCurrency_Soft), "VSC");
    EXPECT_STREQ(getCurrencyCodeFromVirtualCurrency(static_cast<VirtualCurrency>(0)), "");
    EXPECT_STREQ(getCurrencyCodeFromVirtualCurrency(static_cast<VirtualCurrency>(3)), "");
}
} // namespace
