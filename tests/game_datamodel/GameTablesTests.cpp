/*
 * Pins the game's constant tables and the small lookups over them, value by value, from boosters
 * and gold packages to entity names. The tests share no state, and the expected values are written
 * out again here, so a change to a table has to be made in both places. Much of the checking
 * concerns values a lookup does not know: boosters fall back to one shared row, while the other
 * lookups give null, a none value or a fixed word.
 */
#include "datamodel/BoosterConstants.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "datamodel/StoreConstants.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
using namespace Game::BoosterConstants;
using namespace Game::StoreConstants;

// Building a std::string from a null pointer is undefined, so null becomes a visible placeholder
// word. A comparison with an empty string then fails for null, which keeps "no text" and "empty
// text" apart.
std::string Text(const char* text)
{
    return text != nullptr ? text : "<null>";
}

void ExpectFallbackRow(const BoosterData& row, int asked)
{
    SCOPED_TRACE(asked);
    // Compares addresses: the lookups return references, and an unknown value must lead to the one
    // shared row, not to a copy with equal fields.
    EXPECT_EQ(&row, &kFallbackBoosterData);
    EXPECT_EQ(row.booster, BOOSTER_NONE);
    EXPECT_EQ(row.productType, 0xFFFFFF);
    EXPECT_EQ(row.packageType, PACKAGE_NONE);
    EXPECT_EQ(row.productId, 10);
    EXPECT_EQ(row.packageId, 1);
    // The sum is empty only if all four texts are empty strings; a null among them would add its
    // placeholder and fail the check.
    EXPECT_EQ(Text(row.nameText) + Text(row.titleText) + Text(row.descriptionText) + Text(row.tooltipText), "");
    EXPECT_EQ(Text(row.hudTexture), "tex/common/booster_base.png");
    EXPECT_EQ(Text(row.commonTexture), "tex/common/booster_base.png");
    EXPECT_EQ(Text(row.orbIcon), "");
    EXPECT_FALSE(row.announceWhenUnlocked || row.textsTakeACount || row.selectedBeforeUse || row.showsNoose);
    EXPECT_EQ(row.effectAmount, 1);
    EXPECT_EQ(row.amountPerPurchase, 1);
    EXPECT_EQ(row.seededAmount, 0);
}

TEST(BoosterCatalogueTest, LookupByValueFindsEachRow)
{
    struct Expected
    {
        int booster;
        int productType;
        int productId;
        int packageId;
        const char* hudTexture;
        const char* tooltip;
        bool selectedBeforeUse;
        int effectAmount;
        int amountPerPurchase;
        int seededAmount;
    };
    // Booster values and product types are different numberings. Boosters 1 and 2 have product
    // types 2 and 1, and from booster 6 on the product type is one higher, since type 6 belongs to
    // no booster. In each row the product id is the package id plus 1000, for example 9154 and
    // 8154.
    const Expected rows[] = {
        {0, 0, 9154, 8154, "tex/hud/booster_lineblast.png", "daily_bonus_tooltip_lineblast", true, 1, 3, 2},
        {1, 2, 9153, 8153, "tex/common/booster_2.png", "buy_booster_extra_moves.title", true, 2, 1, 0},
        {2, 1, 9151, 8151, "tex/hud/booster_5.png", "daily_bonus_tooltip_extramoves", false, 5, 1, 0},
        {3, 3, 9156, 8156, "tex/hud/booster_5.png", "daily_bonus_tooltip_extramoves", false, 5, 1, 0},
        {4, 4, 9161, 8161, "", "", false, 5, 1, 0},
        {5, 5, 9162, 8162, "", "", false, 5, 1, 0},
        {6, 7, 9160, 8160, "tex/common/booster_faster.png", "buy_booster_faster_orb.title", true, 1, 1, 2},
        {7, 8, 9155, 8155, "tex/hud/booster_color_bomb.png", "daily_bonus_tooltip_colorbomb", true, 1, 3, 2},
        {8, 9, 9159, 8159, "tex/hud/booster_dynamite.png", "daily_bonus_tooltip_dynamite", true, 1, 3, 2},
        {9, 10, 9163, 8163, "tex/common/booster_earthquake.png", "", true, 1, 1, 2},
    };
    for (const Expected& expected : rows)
    {
        SCOPED_TRACE(expected.booster);
        const BoosterData& row = GetBoosterData(expected.booster);
        EXPECT_EQ(row.booster, expected.booster);
        EXPECT_EQ(row.productType, expected.productType);
        EXPECT_EQ(row.packageType, expected.productType); // each booster's package type is its product type
        EXPECT_EQ(row.productId, expected.productId);
        EXPECT_EQ(row.packageId, expected.packageId);
        EXPECT_EQ(Text(row.hudTexture), expected.hudTexture);
        EXPECT_EQ(Text(row.tooltipText), expected.tooltip);
        EXPECT_EQ(row.selectedBeforeUse, expected.selectedBeforeUse);
        EXPECT_EQ(row.effectAmount, expected.effectAmount);
        EXPECT_EQ(row.amountPerPurchase, expected.amountPerPurchase);
        EXPECT_EQ(row.seededAmount, expected.seededAmount);
    }
    // Only the pre-level extra moves show the noose; the play-on offers 4 and 5 have no pictures.
    EXPECT_TRUE(GetBoosterData(1).showsNoose);
    EXPECT_EQ(Text(GetBoosterData(8).orbIcon), "tex/hud/orb_icon_dinamite.png");
    for (int booster : {4, 5})
    {
        EXPECT_EQ(Text(GetBoosterData(booster).commonTexture) + Text(GetBoosterData(booster).orbIcon), "");
    }
}

TEST(BoosterCatalogueTest, UnknownValuesAndProductTypesGiveTheFallbackRow)
{
    // The table holds boosters 0 to 9, so -1 and 10 are the nearest values outside it.
    for (int asked : {0xFFFFFF, -1, 10})
    {
        ExpectFallbackRow(GetBoosterData(asked), asked);
    }
    // Product 6 is the lives refill and belongs to no booster.
    for (int asked : {6, 11, -1, 0xFFFFFF})
    {
        ExpectFallbackRow(GetBoosterDataByProductType(asked), asked);
    }
}

TEST(BoosterCatalogueTest, LookupByProductTypeFollowsTheCrosswiseTypes)
{
    // Taking the product type as the booster value would fail on four of these pairs: types 1 and
    // 2 swap, type 7 gives booster 6 and type 10 gives booster 9.
    const int productToBooster[][2] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {5, 5}, {7, 6}, {10, 9}};
    for (const auto& pair : productToBooster)
    {
        EXPECT_EQ(GetBoosterDataByProductType(pair[0]).booster, pair[1]) << "product type " << pair[0];
    }
}

TEST(BoosterCatalogueTest, InGameBoostersAndOrbBoosterTexts)
{
    // Runs one past each end of the table, so values outside it must answer false too. Booster 3
    // also answers false, although its row has the same HUD picture as booster 2.
    for (int booster = -1; booster <= 10; ++booster)
    {
        const bool ingame = booster == 0 || booster == 2 || booster == 7 || booster == 8;
        EXPECT_EQ(IsIngameBooster(booster), ingame) << booster;
    }
    EXPECT_FALSE(IsIngameBooster(BOOSTER_NONE));

    EXPECT_EQ(GetOrbBoosterFromText("fourWayLB"), BOOSTER_FOUR_WAY_LINE_BLAST);
    EXPECT_EQ(GetOrbBoosterFromText("colorBomb"), BOOSTER_COLOR_BOMB);
    EXPECT_EQ(GetOrbBoosterFromText("dynamite"), BOOSTER_DYNAMITE);
    // The match is exact: a capital letter is enough to miss, and "earthquake" appears in a
    // booster's picture name but is not an orb text.
    for (const char* other : {"ColorBomb", "", "earthquake"})
    {
        EXPECT_EQ(GetOrbBoosterFromText(other), BOOSTER_NONE) << other;
    }
    EXPECT_EQ(GetOrbBoosterFromText(nullptr), BOOSTER_NONE);
}

TEST(GoldPackagesTest, TablesAndProductDefinitions)
{
    // Ten packages in two groups of five, indices 0 to 4 and 5 to 9. The gold amounts differ only
    // in the first of each group, 10 against 14. The package types leave out 8055 between the
    // groups, so a type cannot be computed as 8050 plus the index.
    const int gold[] = {10, 32, 113, 255, 725, 14, 32, 113, 255, 725};
    const int discount[] = {0, 5, 10, 20, 30, 28, 25, 27, 31, 32};
    const int packageType[] = {8050, 8051, 8052, 8053, 8054, 8056, 8057, 8058, 8059, 8060};
    const int suffix[] = {1, 2, 3, 4, 5, 101, 102, 103, 104, 105};

    const CVector<SProductDefinition> store = GetStoreProductDefinitions();
    const CVector<Morvane::SProductDefinition> backend = GetBackendProductDefinitions();
    // Both lists must have the full length before the loop indexes them, so a shorter one stops
    // the test here.
    ASSERT_EQ(store.GetSize(), kGoldPackageCount);
    ASSERT_EQ(backend.GetSize(), kGoldPackageCount);
    for (int index = 0; index < kGoldPackageCount; ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(k_GoldAmountsPerTier[index], gold[index]);
        EXPECT_EQ(k_GoldDiscountsPerTier[index], discount[index]);
        EXPECT_EQ(k_GoldProductPackageTypes[index], packageType[index]);

        // The number after the stem is not the index: package 0 ends in ".1" and package 7 in
        // ".103".
        const std::string id = std::string(k_StoreProductIdStem) + "." + std::to_string(suffix[index]);
        EXPECT_EQ(Text(GetStoreProductId(index).GetText()), id);
        EXPECT_EQ(Text(store[index].mProductId), id);
        EXPECT_TRUE(store[index].mConsumable);
        EXPECT_EQ(Text(backend[index].mProductId), id);
        EXPECT_EQ(backend[index].mProductPackageType, packageType[index]);
        EXPECT_EQ(backend[index].mValue1, 100);
        EXPECT_EQ(backend[index].mValue2, 0);
    }
    // Outside 0 to 9 the id holds a null text, not an empty one, so a caller has to test the
    // pointer.
    EXPECT_EQ(GetStoreProductId(-1).GetText(), nullptr);
    EXPECT_EQ(GetStoreProductId(10).GetText(), nullptr);
    EXPECT_EQ(GetFirstShownGoldPackage(true), 5);
    EXPECT_EQ(GetFirstShownGoldPackage(false), 0);
    EXPECT_EQ(std::strlen(k_GooglePlayBase64PublicKey), 392u);
}

TEST(GameTypesTest, DiamondLineBlastAndBoardPredicates)
{
    using namespace Game::DataModel;
    // Each number is given to both predicates because their ranges overlap but end at different
    // places: diamonds at 4, line blasts at 6. So 5 and 6 are line blasts only.
    const struct
    {
        int value;
        bool diamond;
        bool lineBlast;
    } cases[] = {
        {0, true, true},   {4, true, true},    {5, false, true},  {6, false, true},  {7, false, false},
        {8, false, false}, {0xFFFFFF, false, false}, {-1, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsADiamond(c.value), c.diamond) << c.value;
        EXPECT_EQ(IsLineBlast(c.value), c.lineBlast) << c.value;
    }

    // Valid coordinates run from 0 to 8. Each outside cell breaks a single bound, so one missing
    // comparison shows up on its own.
    const struct
    {
        Pair cell;
        bool inside;
    } cells[] = {{{0, 0}, true}, {{8, 8}, true}, {{9, 0}, false}, {{0, 9}, false}, {{-1, 0}, false}, {{4, -1}, false}};
    for (const auto& c : cells)
    {
        EXPECT_EQ(Game::IsPosInsideBoard(c.cell), c.inside) << c.cell.x << "," << c.cell.y;
    }
}

TEST(GameTypesTest, RenderObjectNamesAndGameModeTexts)
{
    using namespace Game::DataModel;
    EXPECT_EQ(Text(GetDiamondRenderObjectName(DIAMOND_RED)), "diamond_red");
    EXPECT_EQ(Text(GetDiamondRenderObjectName(DIAMOND_GOLD_TOTEM)), "totem");
    EXPECT_EQ(Text(GetDiamondRenderObjectName(DIAMOND_MYSTERY_EGG)), "mystery_egg");
    // A value without a render object gives null rather than an empty name, as do the power-up
    // values 9 and -1 below.
    EXPECT_EQ(GetDiamondRenderObjectName(DIAMOND_NONE), nullptr);
    EXPECT_EQ(Text(GetPowerUpRenderObjectName(POWERUP_LINE_BLAST_X2_HORIZONTAL)), "line_blast_x2_hor");
    EXPECT_EQ(Text(GetPowerUpRenderObjectName(POWERUP_DYNAMITE)), "dynamite");
    EXPECT_EQ(GetPowerUpRenderObjectName(9), nullptr);
    EXPECT_EQ(GetPowerUpRenderObjectName(-1), nullptr);

    EXPECT_EQ(GetGameModeTypeFromText("reachTargetScore"), GAMEMODE_SCORE);
    EXPECT_EQ(GetGameModeTypeFromText("totem"), GAMEMODE_TOTEM);
    EXPECT_EQ(GetGameModeTypeFromText("Totem"), GAMEMODE_NONE);
    EXPECT_EQ(GetGameModeTypeFromText(nullptr), GAMEMODE_NONE);
}

TEST(EntityTypesTest, NamesAndRegistrationIds)
{
    using namespace Game::Entities;
    EXPECT_EQ(Text(GetTypeName(CellItem)), "CellItem");
    EXPECT_EQ(Text(GetTypeName(DynamiteExplosion)), "DynamiteExplosion");
    EXPECT_EQ(Text(GetTypeName(TypesCount)), "TypesCount");
    EXPECT_EQ(Text(GetTypeName(TypesInvalid)), "TypesInvalid");
    // The two lookups treat an unknown kind differently: the display name is still a printable
    // word, the registration name is null. TypesCount and TypesInvalid have display names of their
    // own but no registration name either.
    for (int other : {38, -1, 0xFFFFFE, 0x1000000})
    {
        EXPECT_EQ(Text(GetTypeName(other)), "Unknown") << other;
        EXPECT_EQ(GetRegistrationName(other), nullptr) << other;
    }

    // The registration name differs from the display name for five kinds.
    const struct
    {
        Types type;
        const char* registration;
    } renamed[] = {{Board, "BoardEntity"},   {Strategy, "StrategyEntity"}, {Avatar, "AvatarEntity"},
                   {Spinner, "SpinnerEntity"}, {BoardFake, "BoardFakeEntity"}};
    for (const auto& r : renamed)
    {
        EXPECT_EQ(Text(GetRegistrationName(r.type)), r.registration);
        // The id is built from the registration name, so Board gives the id of "BoardEntity"; an
        // id built from the display name would not match.
        EXPECT_EQ(GetRegistrationId(r.type), Engine::Common::StringId(r.registration));
    }
    EXPECT_EQ(Text(GetRegistrationName(MysteryEggDragon)), "MysteryEggDragon");
    EXPECT_EQ(GetRegistrationName(TypesCount), nullptr);
    EXPECT_EQ(GetRegistrationId(TypesInvalid), Engine::Common::StringId::Empty);
}

} // namespace
