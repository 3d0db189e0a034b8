#pragma once

#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "datamodel/objects/rules/Rules.h"

struct StrategyGrids;
class ItemsRandomManager;

// The board-cell tests the board rules ask of a cell. They live with the rules so that the blocker
// kinds and the strategy can use them; GameUtils offers the same tests to the rest of the game.
namespace BoardCellTests
{
// A prize may go on a diamond without a power-up.
bool CanPlaceMysteryEggPrize(Game::DataModel::EMysteryEggPrise prize, const StrategyGrids& grids, int column, int row);
// Mud may cover a cell of clear ground, earth, a multi-clear rock or solid lava that is not the
// start gate and holds no totem or mystery egg.
bool CanCreateMud(const StrategyGrids& grids, const Pair& cell);
// What ends a ray: the board's edge, a totem, an undestroyable rock or a room edge.
bool IsAStopperBlocker(const StrategyGrids& grids, const Pair& cell);
// The colour of a new diamond for a cell of a room by the room's and column's colour rule; none
// without a level model or without that room.
Game::DataModel::EDiamondColor GetRandomDiamondColor(int roomRow, int roomColumn, int cellColumn, int cellRow,
                                                     ItemsRandomManager& generator);
} // namespace BoardCellTests
