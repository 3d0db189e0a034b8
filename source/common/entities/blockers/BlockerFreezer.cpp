/*
 * Freezes the diamonds around a blocker's cell and then puts a new frozen diamond into the cell
 * itself. One method picks the target cells and the other freezes exactly that list, recording a
 * ChangeCellState for each. The blocker's own cell is not in the list; it gets the final change,
 * marked isSource.
 */
#include "entities/blockers/BlockerExplosion.h"
#include "entities/blockers/Blockers.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

using Game::Messages::GameBoard::ChangeCellState;

void BlockerFreezer::CalculateCellsAffected(BlockerProcessData& data, Engine::Common::Vector<Pair>& cells)
{
    for (const Pair& step : BlockerExplosion::kNeighbours)
    {
        const Pair cell{data.cell.x + step.x, data.cell.y + step.y};
        // The board test comes first because in a corner a step leads to x = -1, which must not
        // reach Cell.
        if (Game::IsPosInsideBoard(cell) && Game::DataModel::IsADiamond(data.grids->Cell(cell).colour))
        {
            cells.push_back(cell);
        }
    }
}

void BlockerFreezer::ApplyResolutionToCellsAffected(BlockerProcessData& data, const Engine::Common::Vector<Pair>& cells,
                                                    BlockerChanges& changes)
{
    for (const Pair& cell : cells)
    {
        ECellData& item = data.grids->Cell(cell);
        item.frozen = 1;
        changes.push_back(ChangeCellState{.sourceBlocker = BLOCKER_FREEZER,
                                          .source = data.cell,
                                          .target = cell,
                                          .frozen = true,
                                          .colour = item.colour,
                                          .powerUp = item.powerUp});
    }
    // The returned colour goes into the source's own change, so the new diamond is made before
    // that change is built.
    const int colour = BlockerExplosion::FreezeNewDiamond(data);
    changes.push_back(ChangeCellState{.sourceBlocker = BLOCKER_FREEZER,
                                      .source = data.cell,
                                      .target = data.cell,
                                      .frozen = true,
                                      .isSource = true,
                                      .colour = colour,
                                      .powerUp = data.grids->Cell(data.cell).powerUp});
}
