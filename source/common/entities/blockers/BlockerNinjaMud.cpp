/*
 * Turns the neighbours of a blocker's cell into cracked rock and removes the items they held. The
 * first method keeps the neighbours that pass CanCreateMud, and the second clears, dries and
 * covers each of them while recording the change. The blocker's own cell is not in the list and is
 * reported by a separate change at the end.
 */
#include "entities/blockers/BlockerExplosion.h"
#include "entities/blockers/Blockers.h"
#include "entities/cell/BoardCellTests.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "entities/gameboard_strategy/WaterManager.h"

using Game::Messages::GameBoard::ChangeCellState;

void BlockerNinjaMud::CalculateCellsAffected(BlockerProcessData& data, Engine::Common::Vector<Pair>& cells)
{
    for (const Pair& step : BlockerExplosion::kNeighbours)
    {
        const Pair cell{data.cell.x + step.x, data.cell.y + step.y};
        // Unlike in BlockerFreezer there is no board test here, so positions past the edge are
        // passed on to CanCreateMud as they are.
        if (BoardCellTests::CanCreateMud(*data.grids, cell))
        {
            cells.push_back(cell);
        }
    }
}

void BlockerNinjaMud::ApplyResolutionToCellsAffected(BlockerProcessData& data,
                                                     const Engine::Common::Vector<Pair>& cells, BlockerChanges& changes)
{
    for (const Pair& cell : cells)
    {
        ECellData& item = data.grids->Cell(cell);
        item.frozen = 0;
        bool flooded = false;
        if (data.waterManager != nullptr)
        {
            // Read before DryCell, so that dried reports the water that was there before this
            // step.
            flooded = data.waterManager->IsFlooded(cell.x, cell.y);
            data.waterManager->DryCell(cell.x, cell.y);
        }
        changes.push_back(ChangeCellState{.sourceBlocker = BLOCKER_NINJA_MUD,
                                          .newBlocker = BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED,
                                          .source = data.cell,
                                          .target = cell,
                                          .frozen = false,
                                          .dried = flooded,
                                          .colour = item.colour,
                                          .powerUp = item.powerUp});
        // Cleared only after the change has copied the colour; the other way round, the change
        // would report DIAMOND_NONE instead of the lost item.
        item.colour = Game::DataModel::DIAMOND_NONE;
        BlockerExplosion::PlaceBlocker(*data.grids, cell, BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED);
    }
    // Sent even when no neighbour qualified, so there is at least one change for each explosion.
    changes.push_back(ChangeCellState{.sourceBlocker = BLOCKER_NINJA_MUD,
                                      .newBlocker = BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED,
                                      .source = data.cell,
                                      .target = data.cell,
                                      .frozen = false,
                                      .isSource = true,
                                      .sourceWithoutItem = true,
                                      .colour = Game::DataModel::DIAMOND_NONE,
                                      .powerUp = data.grids->Cell(data.cell).powerUp});
}
