#pragma once

#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "datamodel/objects/rules/Rules.h"
#include "entities/cell/BoardCellTests.h"
#include "entities/cell/BoardSounds.h"

struct StrategyGrids;
class ItemsRandomManager;

// Stateless operations shared by the game's scenes, popups, board rules and backend glue.
class GameUtils
{
public:
    GameUtils() = delete;

    // Plays a sound of the sound list by name when there is an audio system.
    static void PlaySound(const char* name, int plays) { BoardSounds::PlaySound(name, plays); }

    // Board tests on the strategy grids.
    static bool IsPosInsideBoard(const Pair& cell) { return Game::IsPosInsideBoard(cell); }
    static bool IsPosInsideBoard(int column, int row) { return Game::IsPosInsideBoard(column, row); }
    static bool IsADiamond(Game::DataModel::EDiamondColor colour) { return Game::DataModel::IsADiamond(colour); }
    // A prize may go on a diamond without a power-up.
    static bool CanPlaceMysteryEggPrize(Game::DataModel::EMysteryEggPrise prize, const StrategyGrids& grids, int column,
                                        int row)
    {
        return BoardCellTests::CanPlaceMysteryEggPrize(prize, grids, column, row);
    }
    // Mud may cover a cell of clear ground, earth, a multi-clear rock or solid lava that is not the
    // start gate and holds no totem or mystery egg.
    static bool CanCreateMud(const StrategyGrids& grids, const Pair& cell)
    {
        return BoardCellTests::CanCreateMud(grids, cell);
    }
    // What ends a ray: the board's edge, a totem, an undestroyable rock or a room edge.
    static bool IsAStopperBlocker(const StrategyGrids& grids, const Pair& cell)
    {
        return BoardCellTests::IsAStopperBlocker(grids, cell);
    }
    // The colour of a new diamond for a cell of a room by the room's and column's colour rule; none
    // without a level model or without that room.
    static Game::DataModel::EDiamondColor GetRandomDiamondColor(int roomRow, int roomColumn, int cellColumn, int cellRow,
                                                                ItemsRandomManager& generator)
    {
        return BoardCellTests::GetRandomDiamondColor(roomRow, roomColumn, cellColumn, cellRow, generator);
    }
};
