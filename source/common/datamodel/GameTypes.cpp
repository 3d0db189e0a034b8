/*
 * Translates diamond colours and power-ups into render object names, and level file texts into
 * game mode values. All three use tables whose positions are the enum values, so a table and its
 * enum must change together.
 */
#include "datamodel/GameTypes.h"

#include <cstring>

namespace Game::DataModel
{
namespace
{
// Indexes 5 and 6 share the name "totem", so the colour cannot be recovered from the name.
const char* const kDiamondRenderObjects[DIAMOND_COUNT] = {
    "diamond_pink", "diamond_blue", "diamond_green", "diamond_yellow",
    "diamond_red",  "totem",        "totem",         "mystery_egg",
};

const char* const kPowerUpRenderObjects[] = {
    "line_blast_up",     "line_blast_down",   "line_blast_left", "line_blast_right", "line_blast_x2_hor",
    "line_blast_x2_ver", "line_blast_x4",     "color_bomb",      "dynamite",
};

// Taken from the table, so the range check follows when a name is added; it is 9 now.
constexpr int kPowerUpCount = static_cast<int>(sizeof(kPowerUpRenderObjects) / sizeof(kPowerUpRenderObjects[0]));

const char* const kGameModeTexts[] = {"reachTargetScore", "collect", "rescue", "totem"};
} // namespace

const char* GetDiamondRenderObjectName(int colour)
{
    return colour >= 0 && colour < DIAMOND_COUNT ? kDiamondRenderObjects[colour] : nullptr;
}

const char* GetPowerUpRenderObjectName(int powerUp)
{
    return powerUp >= 0 && powerUp < kPowerUpCount ? kPowerUpRenderObjects[powerUp] : nullptr;
}

// The position of the matching text becomes the mode: "rescue" is found at index 2 and returns the
// mode with value 2. Null and unknown texts give GAMEMODE_NONE, which GameMode::LoadFromJSONObject
// reports as a failure.
EGameModeType GetGameModeTypeFromText(const char* text)
{
    if (text != nullptr)
    {
        for (int mode = 0; mode < static_cast<int>(sizeof(kGameModeTexts) / sizeof(kGameModeTexts[0])); ++mode)
        {
            if (std::strcmp(text, kGameModeTexts[mode]) == 0)
            {
                return static_cast<EGameModeType>(mode);
            }
        }
    }
    return GAMEMODE_NONE;
}
} // namespace Game::DataModel
