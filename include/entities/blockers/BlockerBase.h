#pragma once

#include "Common/Vector.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/GameBoardMessages.h"

struct StrategyGrids;
class ItemsRandomManager;
class WaterManager;

// The static occupant of a board cell. Several types share one kind: a hit that advances a layer
// changes the type, and the cell's static type follows it.
enum EBlockerType : int
{
    BLOCKER_EARTH = 0,
    BLOCKER_MULTICLEAR_ROCK = 1,
    BLOCKER_MULTICLEAR_ROCK_CRACKED = 2,
    BLOCKER_BIG_ROCK_UNDESTROYABLE = 3,
    BLOCKER_BIG_ROCK_PASS_THROUGH = 4,
    BLOCKER_BIG_ROCK_DESTROYABLE = 5,
    BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED = 6, // also the mud left by mud bombs and mud ninjas
    BLOCKER_DOOR_ACTIVATOR = 7,
    BLOCKER_RESCUE_OBJECT = 8,
    BLOCKER_LAVA = 9,
    BLOCKER_LAVA_SOLID = 10,
    BLOCKER_EDGE_OPEN = 11,    // a room edge that stops neither line blasts nor falling items
    BLOCKER_EDGE_CLOSED = 12,  // a room edge that stops both
    BLOCKER_COIN_HARDNESS_1 = 13,
    BLOCKER_COIN_HARDNESS_2 = 14,
    BLOCKER_COIN_HARDNESS_3 = 15,
    BLOCKER_COIN_HARDNESS_4 = 16,
    BLOCKER_COIN_HARDNESS_5 = 17,
    BLOCKER_FREEZER = 18,
    BLOCKER_FREEZER_EXPLOSION = 19,
    BLOCKER_NINJA_MUD = 20,
    BLOCKER_NINJA_MUD_EXPLOSION = 21,
    BLOCKER_NINJA_ICE = 22,
    BLOCKER_NINJA_ICE_EXPLOSION = 23,
    BLOCKER_TOYS_1 = 24,
    BLOCKER_TOYS_2 = 25,
    BLOCKER_TOYS_3 = 26,
    BLOCKER_NINJA_ROCK = 27,
    BLOCKER_NINJA_ROCK_EXPLOSION = 28,
    BLOCKER_MUD_BOMB = 29,
    BLOCKER_MUD_BOMB_EXPLOSION = 30,
    BLOCKER_COUNT = 31,
    BLOCKER_NONE = 0xFFFFFF,
};

// The kind of flooded notice a blocker asks for when water reaches its cell.
enum EFloodedMessageType : int
{
    FLOODED_RESCUE_OBJECT = 1,
    FLOODED_DOOR_ACTIVATOR = 2,
    FLOODED_MUD_BOMB = 3,
    FLOODED_NONE = 0xFFFFFF,
};

// The argument of a hit: which cell, in which room, why, and the state the blocker may change.
struct BlockerProcessData
{
    Pair cell;
    int roomRow = 0;
    int roomColumn = 0;
    int removeType = Game::kNone; // ERemoveType; none for a hit on settling or a rescue
    StrategyGrids* grids = nullptr;
    ItemsRandomManager* itemsRandomManager = nullptr;
    WaterManager* waterManager = nullptr;
};

// The base of every blocker kind. The answers tell the rules which removals hit the cell, whether
// it holds items, stops falls, line blasts and lava, and how it scores; Execute and OnDie carry out
// a hit. The seven pure operations are answered by every kind itself.
class BlockerBase
{
public:
    explicit BlockerBase(EBlockerType type) : mType(type) {}
    virtual ~BlockerBase() = default;

    virtual bool IsDestroyableByNeightbour() const = 0;
    virtual bool IsDestroyableByDynamite() const = 0;
    virtual bool CanStopLineblast() const { return false; }
    virtual bool IsDestroyedByLineblast() const { return true; }
    virtual bool IsDestroyable() const = 0;
    virtual bool CanContainDiamond() const = 0;
    virtual bool CanStopDiamondFall() const = 0;
    virtual bool IsConsumedByLava() const = 0;
    virtual bool IsLastLayer() const = 0;
    virtual bool CallWhenDiamondsEndedMoving() const { return false; }
    virtual bool CallWhenFlooded() const { return false; }
    virtual bool CanBreakMysteryEgg() const { return false; }
    // One non-final hit: advance a layer.
    virtual void Execute(BlockerProcessData& data, Engine::Common::Vector<Game::Messages::GameBoard::ChangeCellState>& changes);
    // The final hit; the result is not read.
    virtual bool OnDie(BlockerProcessData& data, Engine::Common::Vector<Game::Messages::GameBoard::ChangeCellState>& changes);
    virtual float GetWaitTimeOnDestruction() const { return 0.0f; }
    // Points for one hit at a room depth: 10, 20, 30 up to depth 2, then 5 more per room.
    virtual int GetScore(unsigned int depth) const;
    virtual int GetFloodedMessageType() const { return FLOODED_NONE; }
    virtual bool IsDestroyedOnMovementConsumed() const { return false; }
    virtual bool IsSecondPhaseDestruction() const { return false; }
    virtual bool IsLastLayerAfterHits(int hits) const;
    virtual float GetBonusDelayTime() const { return 0.0f; }
    virtual void ApplyResolutionToCellsAffected(BlockerProcessData& data,
                                                Engine::Common::Vector<Game::Messages::GameBoard::ChangeCellState>& changes);
    // Appends the cells an explosion of the blocker reaches.
    virtual void CalculateCellsAffected(BlockerProcessData& data, Engine::Common::Vector<Pair>& cells);

    EBlockerType mType;
};
