#pragma once

#include "Common/SharedPtr.h"
#include "Common/Vector.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "entities/blockers/BlockerBase.h"
#include "messagesdefinitions/GameState.h"

// The rules engine's records of the room on screen. Every grid is indexed [x][y], x the column and
// y the row; every whole-board scan runs x outer and y inner, both ascending, and that order is the
// order of what a scan collects and the tie-break wherever the first one found wins.

// Why a cell of the removal grid goes.
enum ERemoveType : int
{
    REMOVE_GROUP = 0, // member of the removed group or the booster cell
    REMOVE_COLOR_BOMB = 1,
    REMOVE_LINE_BLAST = 2,
    REMOVE_DYNAMITE = 3,
    REMOVE_NEIGHBOUR = 4,
    REMOVE_EARTHQUAKE_ROCK = 7, // only in the data of a blocker hit
    REMOVE_MOVEMENT_CONSUMED = 8,
    REMOVE_WATER = 9, // only in the data of a blocker hit
    REMOVE_MYSTERY_EGG = 10,
    REMOVE_NONE = 0xFFFFFF,
};

// Where an effect of a removal starts.
enum ERemoveOrigin : int
{
    ORIGIN_GROUP = 0,
    ORIGIN_COLOR_BOMB = 1,
    ORIGIN_LINE_BLAST = 2,
    ORIGIN_DYNAMITE = 3,
    ORIGIN_NONE = 0xFFFFFF,
};

// Bits of SRemoveCellData::hitFlags.
enum ERemoveHitFlag : int
{
    HIT_ITEM = 1,
    HIT_BLOCKER = 2,
    HIT_FROZEN = 4,
    HIT_MYSTERY_EGG = 16,
};

// The kind of gate a cell holds.
enum EGateType : int
{
    GATE_TYPE_START = 0,
    GATE_TYPE_EXIT = 1,
    GATE_TYPE_NONE = 0xFFFFFF,
};

// The item in a cell. The initial values are those of a reset.
struct ECellData
{
    unsigned char carriedFlag = 0; // moves with the item in a shuffle; not read by the rules
    int patternId = -1;            // the group of 3 or more the item belongs to
    int patternLink = 0;           // 2 when the item joined its group after the group's first cell
    unsigned char bigItemMember = 0;
    unsigned char bigItemRoot = 0; // the anchor cell of a big item
    unsigned char bigItemNotified = 0;
    int bigItemId = -1;
    int bigItemWidth = 0;
    int bigItemHeight = 0;
    int bigItemX = 0; // the anchor (top-left) cell
    int bigItemY = 0;
    unsigned char fallFlag = 1;
    int gateLocalization = Game::DataModel::GATE_NONE;
    int gateType = GATE_TYPE_NONE;
    int gateColour = Game::DataModel::DIAMOND_NONE; // the colour whose destroyed count opens an exit gate
    int gateAmount = 0;
    int gateLockedReason = Game::kNone;
    unsigned char gateOpened = 0;
    int colour = Game::DataModel::DIAMOND_NONE; // EDiamondColor; none is an empty cell
    int powerUp = Game::DataModel::POWERUP_NONE;
    unsigned char frozen = 0;
    int mysteryEggPrise = Game::kNone;
    unsigned char eggHit = 0;

    void Reset() { *this = ECellData(); }
    // The cell holds an item that falls: a colour, or a power-up without one (what a mud ninja leaves
    // under its mud). Only a colour holds the cell: a falling or new item enters one without.
    bool HoldsItem() const
    {
        return colour != Game::DataModel::DIAMOND_NONE || powerUp != Game::DataModel::POWERUP_NONE;
    }
    // Back to no big item.
    void ClearBigItem()
    {
        bigItemMember = 0;
        bigItemRoot = 0;
        bigItemNotified = 0;
        bigItemId = -1;
        bigItemWidth = 0;
        bigItemHeight = 0;
        bigItemX = 0;
        bigItemY = 0;
        fallFlag = 1;
    }
};

// The ground of a cell. The initial values are those of a reset.
struct ECellStaticData
{
    int mudBombCountdown = 0;
    int blockerType = BLOCKER_NONE; // EBlockerType
    unsigned char counted = 0;      // a flooded rescue object or door activator here was counted
    unsigned char totemStopper = 0; // the blocker cell directly below a totem gate
    int treasure = Game::kNone;     // 0 small, 1 medium, 2 large
    unsigned char hasCollectable = 0;
    int reserved = Game::kNone;
    int blockerGroupId = -1;        // the connected lava group
    // The object of blockerType; grids copied from one another share it.
    Engine::Common::SharedPtr<BlockerBase> blocker;

    void Reset() { *this = ECellStaticData(); }
};

// The items and the ground of every cell of the room on screen.
struct StrategyGrids
{
    ECellData cellData[Game::kBoardSize][Game::kBoardSize];
    ECellStaticData cellStaticData[Game::kBoardSize][Game::kBoardSize];

    ECellData& Cell(const Pair& cell) { return cellData[cell.x][cell.y]; }
    const ECellData& Cell(const Pair& cell) const { return cellData[cell.x][cell.y]; }
    ECellStaticData& Static(const Pair& cell) { return cellStaticData[cell.x][cell.y]; }
    const ECellStaticData& Static(const Pair& cell) const { return cellStaticData[cell.x][cell.y]; }

    void Reset();
};

// One cell of the removal grid, the destruction matrix of the current removal.
struct SRemoveCellData
{
    int removeType = REMOVE_NONE;
    float delay = 0.0f; // seconds after the start of the removal
    int hitFlags = 0;   // ERemoveHitFlag bits
    int origin = ORIGIN_NONE;
    int hits = 0;       // a blocker loses one layer per hit
    // The line blast whose origin this is; a reset keeps these.
    int lineblastColour = Game::kNone;
    int lineblastPowerUp = Game::kNone;
    Engine::Common::Vector<LineblastDestructionData> lineblastRays;

    // Back to not removed; the line-blast fields stay.
    void Reset()
    {
        removeType = REMOVE_NONE;
        delay = 0.0f;
        hitFlags = 0;
        origin = ORIGIN_NONE;
        hits = 0;
    }
};

// A line blast while it is marked: the item's colour, its power-up and its rays.
struct PowerupDestructionData
{
    int colour = Game::kNone;
    int powerUp = Game::kNone;
    Engine::Common::Vector<LineblastDestructionData> rays;
};
