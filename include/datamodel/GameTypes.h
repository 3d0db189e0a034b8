#pragma once

namespace Game
{
// The "none" value of every game enumeration (ids and indices use -1 instead).
inline constexpr int kNone = 0xFFFFFF;
} // namespace Game

namespace Game::DataModel
{
// The kind of a board item. Only 0 to 4 are diamonds; a totem takes two cells of one column, the
// totem above the gold totem.
enum EDiamondColor : int
{
    DIAMOND_PINK = 0,
    DIAMOND_BLUE = 1,
    DIAMOND_GREEN = 2,
    DIAMOND_YELLOW = 3,
    DIAMOND_RED = 4,
    DIAMOND_TOTEM = 5,
    DIAMOND_GOLD_TOTEM = 6,
    DIAMOND_MYSTERY_EGG = 7,
    DIAMOND_COUNT = 8,
    DIAMOND_NONE = 0xFFFFFF,
};

// A power-up carried by a board item; 0 to 6 are the line blasts.
enum EPowerUpType : int
{
    POWERUP_LINE_BLAST_UP = 0,
    POWERUP_LINE_BLAST_DOWN = 1,
    POWERUP_LINE_BLAST_LEFT = 2,
    POWERUP_LINE_BLAST_RIGHT = 3,
    POWERUP_LINE_BLAST_X2_HORIZONTAL = 4,
    POWERUP_LINE_BLAST_X2_VERTICAL = 5,
    POWERUP_LINE_BLAST_X4 = 6,
    POWERUP_COLOR_BOMB = 7,
    POWERUP_DYNAMITE = 8,
    POWERUP_NONE = 0xFFFFFF,
};

// The mode of a level, named in the level file by "reachTargetScore", "collect", "rescue" and
// "totem"; any other text means none.
enum EGameModeType : int
{
    GAMEMODE_SCORE = 0,
    GAMEMODE_COLLECT = 1,
    GAMEMODE_RESCUE = 2,
    GAMEMODE_TOTEM = 3,
    GAMEMODE_NONE = 0xFFFFFF,
};

// The side of a room on which a door or gate lies. 4 stands for every door where a message asks to
// unlock them all.
enum EGateLocalization : int
{
    GATE_TOP = 0,
    GATE_BOTTOM = 1,
    GATE_RIGHT = 2,
    GATE_LEFT = 3,
    GATE_ALL = 4,
    GATE_NONE = 0xFFFFFF,
};

// A colour is a diamond exactly when it is below 5 taken as an unsigned number, so none and the
// negative values are not.
constexpr bool IsADiamond(int colour)
{
    return static_cast<unsigned int>(colour) < static_cast<unsigned int>(DIAMOND_TOTEM);
}

// The line blasts are the power-ups 0 to 6; the colour bomb and the dynamite are not.
constexpr bool IsLineBlast(int powerUp)
{
    return powerUp >= POWERUP_LINE_BLAST_UP && powerUp <= POWERUP_LINE_BLAST_X4;
}

// The render-object name of an item's model (null for none and unknown colours) and of a
// power-up's look on the item (null for none and unknown power-ups).
const char* GetDiamondRenderObjectName(int colour);
const char* GetPowerUpRenderObjectName(int powerUp);

// The mode named by a level file's game-mode text; GAMEMODE_NONE for any other text or null.
EGameModeType GetGameModeTypeFromText(const char* text);
} // namespace Game::DataModel

namespace Game::DataModel
{
// A room's place in the level's grid of rooms: its row first (rows grow downwards), then its
// column.
struct RoomPosition
{
    int row = 0;
    int column = 0;

    constexpr bool operator==(const RoomPosition&) const = default;
};
} // namespace Game::DataModel
