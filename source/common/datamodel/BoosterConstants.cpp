/*
 * Holds the fixed booster catalogue and the lookups over it. The two row lookups share one linear
 * scan that compares a chosen field with an int, and a miss yields a fallback row instead of null,
 * so callers can read the result without a check. Two smaller helpers test membership of the
 * in-game list and turn a level's orb text into a booster value. The tables are constant; the
 * availability flags are the one piece of writable state here and are shared by the whole program.
 */
#include "datamodel/BoosterConstants.h"

#include <cstring>

namespace Game::BoosterConstants
{
using Game::StoreConstants::EProductPackage;

// Boosters 1 and 2 carry product types 2 and 1, crosswise to their values; product type 6 is the
// lives refill, so boosters 6 to 9 use product types 7 to 10.
const BoosterData kBoosterCatalogue[BOOSTER_COUNT] = {
    {BOOSTER_FOUR_WAY_LINE_BLAST, 0, EProductPackage(0), 9154, 8154, "booster_line_blast.name",
     "buy_booster_lineblast.title", "buy_booster_lineblast.description", "daily_bonus_tooltip_lineblast",
     "tex/hud/booster_lineblast.png", "tex/common/booster_lineblast.png", "tex/hud/orb_icon_lineblast.png",
     true, true, true, false, 1, 3, 2},
    {BOOSTER_PREGAME_EXTRA_MOVES, 2, EProductPackage(2), 9153, 8153, "booster_extra_moves.name",
     "buy_booster_pregame_extra_moves.title", "buy_booster_extra_moves.description",
     "buy_booster_extra_moves.title", "tex/common/booster_2.png", "tex/common/2_moves_tile.png", "",
     false, true, true, true, 2, 1, 0},
    {BOOSTER_INGAME_EXTRA_MOVES, 1, EProductPackage(1), 9151, 8151, "booster_extra_moves.name",
     "buy_booster_pregame_extra_moves.title", "buy_booster_extra_moves.description",
     "daily_bonus_tooltip_extramoves", "tex/hud/booster_5.png", "tex/common/booster_5.png",
     "tex/hud/orb_icon_five.png", true, true, false, false, 5, 1, 0},
    {BOOSTER_PLAY_ON_EXTRA_MOVES_1, 3, EProductPackage(3), 9156, 8156, "booster_extra_moves.name",
     "buy_booster_pregame_extra_moves.title", "buy_booster_extra_moves.description",
     "daily_bonus_tooltip_extramoves", "tex/hud/booster_5.png", "", "tex/hud/orb_icon_five.png", false, true,
     false, false, 5, 1, 0},
    {BOOSTER_PLAY_ON_EXTRA_MOVES_2, 4, EProductPackage(4), 9161, 8161, "booster_extra_moves.name",
     "buy_booster_pregame_extra_moves.title", "buy_booster_extra_moves.description", "", "", "", "", false,
     true, false, false, 5, 1, 0},
    {BOOSTER_PLAY_ON_EXTRA_MOVES_3, 5, EProductPackage(5), 9162, 8162, "booster_extra_moves.name",
     "buy_booster_pregame_extra_moves.title", "buy_booster_extra_moves.description", "", "", "", "", false,
     true, false, false, 5, 1, 0},
    {BOOSTER_FASTER_ORB, 7, EProductPackage(7), 9160, 8160, "booster_faster_orb.name",
     "buy_booster_faster_orb.title", "buy_booster_faster_orb.description", "buy_booster_faster_orb.title",
     "tex/common/booster_faster.png", "tex/common/booster_faster.png", "", true, true, true, false, 1, 1, 2},
    {BOOSTER_COLOR_BOMB, 8, EProductPackage(8), 9155, 8155, "booster_colorbomb.name",
     "buy_booster_colorbomb.title", "buy_booster_colorbomb.description", "daily_bonus_tooltip_colorbomb",
     "tex/hud/booster_color_bomb.png", "tex/common/booster_color_bomb.png", "tex/hud/orb_icon_bomb.png",
     true, true, true, false, 1, 3, 2},
    {BOOSTER_DYNAMITE, 9, EProductPackage(9), 9159, 8159, "booster_dynamite.name",
     "buy_booster_dynamite.title", "buy_booster_dynamite.description", "daily_bonus_tooltip_dynamite",
     "tex/hud/booster_dynamite.png", "tex/common/booster_dynamite.png", "tex/hud/orb_icon_dinamite.png",
     true, true, true, false, 1, 3, 2},
    {BOOSTER_EARTHQUAKE, 10, EProductPackage(10), 9163, 8163, "booster_earthquake.name",
     "buy_booster_earthquake.title", "buy_booster_earthquake.description", "",
     "tex/common/booster_earthquake.png", "tex/common/booster_earthquake.png", "", true, true, true, false, 1,
     1, 2},
};

// Returned by the lookups when no catalogue row matches. Its booster field is BOOSTER_NONE, which
// is how a caller can tell a miss from a real row. It still carries a usable base texture, while
// its text keys are empty.
const BoosterData kFallbackBoosterData = {
    BOOSTER_NONE, 0xFFFFFF, Game::StoreConstants::PACKAGE_NONE, 10, 1, "", "", "", "",
    "tex/common/booster_base.png", "tex/common/booster_base.png", "", false, false, false, false, 1, 1, 0,
};

// The list must stay as long as kIngameBoosterCount: with fewer initialisers the remaining entries
// would become value 0 and match whatever booster has that value.
const EBooster BOOSTERS_INGAME[kIngameBoosterCount] = {
    BOOSTER_FOUR_WAY_LINE_BLAST,
    BOOSTER_INGAME_EXTRA_MOVES,
    BOOSTER_COLOR_BOMB,
    BOOSTER_DYNAMITE,
};

// Indexed by booster value, so an index must lie in 0 to BOOSTER_COUNT - 1. All entries start
// false.
bool BoosterTypes::BOOSTER_AVAILABILITY[BOOSTER_COUNT] = {};

namespace
{
// Scans the rows in order comparing one field, so the result does not depend on the rows being in
// value order.
template <typename Field> const BoosterData& FindRow(int value, Field field)
{
    // The first match wins, so if two rows shared a value the later one could never be reached
    // through that field.
    for (const BoosterData& row : kBoosterCatalogue)
    {
        // The member pointer selects the field, and the cast lets an enum field and an int field
        // go through the same comparison.
        if (static_cast<int>(row.*field) == value)
        {
            return row;
        }
    }
    // The fallback has static storage, like the catalogue rows, so the returned reference stays
    // valid for the whole run.
    return kFallbackBoosterData;
}
} // namespace

const BoosterData& GetBoosterData(int booster)
{
    return FindRow(booster, &BoosterData::booster);
}

// Use this when the number at hand is a product type, since the two numberings differ. For
// example, 7 passes the first six rows and returns the BOOSTER_FASTER_ORB row, while 6 has no row
// and returns the fallback.
const BoosterData& GetBoosterDataByProductType(int productType)
{
    return FindRow(productType, &BoosterData::productType);
}

// Takes a plain int, so an out-of-range value or BOOSTER_NONE can be passed and is simply compared
// with the list.
bool IsIngameBooster(int booster)
{
    for (EBooster ingame : BOOSTERS_INGAME)
    {
        if (ingame == booster)
        {
            return true;
        }
    }
    return false;
}

// The match is exact and case-sensitive: "colorBomb" gives BOOSTER_COLOR_BOMB, but "colorbomb"
// gives BOOSTER_NONE. LevelDefinition::GetOrbBooster passes the level's orbType text here.
EBooster GetOrbBoosterFromText(const char* text)
{
    // strcmp must not be given null, so a missing text is answered before the comparisons.
    if (text == nullptr)
    {
        return BOOSTER_NONE;
    }
    if (std::strcmp(text, "fourWayLB") == 0)
    {
        return BOOSTER_FOUR_WAY_LINE_BLAST;
    }
    if (std::strcmp(text, "colorBomb") == 0)
    {
        return BOOSTER_COLOR_BOMB;
    }
    if (std::strcmp(text, "dynamite") == 0)
    {
        return BOOSTER_DYNAMITE;
    }
    return BOOSTER_NONE;
}
} // namespace Game::BoosterConstants
