/*
 * Freezes the diamonds that lie on the rays from a blocker's cell, and the cell itself. The own
 * cell goes into the list first, without the diamond test, and the resolution then walks the list
 * once. Each change carries a delay from RayDelay, worked out from the source and the target cell.
 */
#include "entities/blockers/BlockerExplosion.h"
#include "entities/blockers/Blockers.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

using Game::Messages::GameBoard::ChangeCellState;

void BlockerNinjaIce::CalculateCellsAffected(BlockerProcessData& data, Engine::Common::Vector<Pair>& cells)
{
    cells.push_back(data.cell);
    for (const Pair& cell : BlockerExplosion::RayCells(*data.grids, data.cell))
    {
        if (Game::DataModel::IsADiamond(data.grids->Cell(cell).colour))
        {
            cells.push_back(cell);
        }
    }
}

void BlockerNinjaIce::ApplyResolutionToCellsAffected(BlockerProcessData& data,
                                                     const Engine::Common::Vector<Pair>& cells, BlockerChanges& changes)
{
    for (const Pair& cell : cells)
    {
        ECellData& item = data.grids->Cell(cell);
        const bool own = cell == data.cell;
        if (own)
        {
            // The own cell gets its new diamond before the change is built; item is a reference,
            // so the colour read below is the one the cell holds after this call.
            BlockerExplosion::FreezeNewDiamond(data);
        }
        item.frozen = 1;
        changes.push_back(ChangeCellState{.sourceBlocker = BLOCKER_NINJA_ICE,
                                          .delay = BlockerExplosion::RayDelay(data.cell, cell),
                                          .source = data.cell,
                                          .target = cell,
                                          .frozen = true,
                                          .isSource = own,
                                          .colour = item.colour,
                                          .powerUp = item.powerUp});
    }
}
