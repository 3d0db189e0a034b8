#pragma once

#include "datamodel/StoreConstants.h"

namespace Game::BoosterConstants
{
// A purchasable help used before or during a level.
enum EBooster : int
{
    BOOSTER_FOUR_WAY_LINE_BLAST = 0,  // in the level; also an orb booster
    BOOSTER_PREGAME_EXTRA_MOVES = 1,  // before the level, +2 moves
    BOOSTER_INGAME_EXTRA_MOVES = 2,   // in the level, +5 moves
    BOOSTER_PLAY_ON_EXTRA_MOVES_1 = 3, // the three play-on offers at the end of a level
    BOOSTER_PLAY_ON_EXTRA_MOVES_2 = 4,
    BOOSTER_PLAY_ON_EXTRA_MOVES_3 = 5,
    BOOSTER_FASTER_ORB = 6,           // before the level
    BOOSTER_COLOR_BOMB = 7,           // in the level; also an orb booster
    BOOSTER_DYNAMITE = 8,             // in the level; also an orb booster
    BOOSTER_EARTHQUAKE = 9,           // before the level
    BOOSTER_COUNT = 10,
    BOOSTER_NONE = 0xFFFFFF,
};

// One row of the booster catalogue.
struct BoosterData
{
    EBooster booster;
    int productType; // the game-product type the store service knows the booster by
    Game::StoreConstants::EProductPackage packageType;
    int productId;   // the backend's id of the booster item
    int packageId;   // the backend's id of the package that sells it
    const char* nameText;        // localisation keys
    const char* titleText;       // of the buy-booster popup's title
    const char* descriptionText;
    const char* tooltipText;     // of the daily-bonus prize title
    const char* hudTexture;      // button icon (HUD, buy popup, daily-bonus prize)
    const char* commonTexture;   // large icon (unlocked-booster popup)
    const char* orbIcon;         // shown by the booster-apply popup when the orb releases it
    bool announceWhenUnlocked;   // the level map lists it among the newly unlocked boosters
    bool textsTakeACount;        // title and description are formatted with one integer
    bool selectedBeforeUse;      // a tap toggles a selection that a later board tap applies
    bool showsNoose;             // the button shows its "noose_group" render object
    int effectAmount;            // moves added by one use (extra moves), 1 otherwise
    int amountPerPurchase;
    int seededAmount;            // given free when it unlocks and the player has none
};

// The ten rows, in booster order.
extern const BoosterData kBoosterCatalogue[BOOSTER_COUNT];

// The row returned for a value that no row describes.
extern const BoosterData kFallbackBoosterData;

// The first row whose booster equals the value; the fallback row when none does.
const BoosterData& GetBoosterData(int booster);

// The first row whose product type equals the value; the fallback row when none does.
const BoosterData& GetBoosterDataByProductType(int productType);

// The boosters offered on the level's HUD, in this order.
inline constexpr int kIngameBoosterCount = 4;
extern const EBooster BOOSTERS_INGAME[kIngameBoosterCount];

// True exactly for the four entries of BOOSTERS_INGAME.
bool IsIngameBooster(int booster);

// The orb booster named in a level file ("fourWayLB", "colorBomb", "dynamite"); none for any other
// text or null.
EBooster GetOrbBoosterFromText(const char* text);

struct BoosterTypes
{
    // One flag per booster, false until the store entity has registered the catalogue with the
    // store service and written whether the service knew each booster.
    static bool BOOSTER_AVAILABILITY[BOOSTER_COUNT];
};
} // namespace Game::BoosterConstants
