/*
 * Lays cracked rock over the cells on the rays from a blocker's cell. The list starts with the own
 * cell, which is dried and reported like the others but gets no rock from here. Ray cells are
 * filtered by gate and ground type first, so the resolution can cover whatever it is given. Items
 * keep their colour, and each change is delayed by RayDelay.
 */
#include "entities/blockers/BlockerExplosion.h"
#include "entities/blockers/Blockers.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "entities/gameboard_strategy/WaterManager.h"

using Game::Messages::GameBoard::ChangeCellState;

namespace
{
// The grounds a cracked rock may cover.
bool TakesCrackedRock(int blockerType)
{
    // Only listed types pass, so a new blocker type is refused until it is added here.
    // BLOCKER_LAVA is refused while BLOCKER_LAVA_SOLID is accepted.
    switch (blockerType)
    {
    case BLOCKER_NONE:
    case BLOCKER_EARTH:
    case BLOCKER_MULTICLEAR_ROCK:
    case BLOCKER_BIG_ROCK_DESTROYABLE:
    case BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED:
    case BLOCKER_LAVA_SOLID:
        return true;
    default:
        return false;
    }
}
} // namespace

void BlockerNinjaRock::CalculateCellsAffected(BlockerProcessData& data, Engine::Common::Vector<Pair>& cells)
{
    cells.push_back(data.cell);
    for (const Pair& cell : BlockerExplosion::RayCells(*data.grids, data.cell))
    {
        // Start gates are left out whatever their ground is. A refused cell is merely skipped: the
        // loop goes on, so cells later in the ray list can still be covered.
        if (data.grids->Cell(cell).gateType != GATE_TYPE_START && TakesCrackedRock(data.grids->Static(cell).blockerType))
        {
            cells.push_back(cell);
        }
    }
}

void BlockerNinjaRock::ApplyResolutionToCellsAffected(BlockerProcessData& data,
                                                      const Engine::Common::Vector<Pair>& cells, BlockerChanges& changes)
{
    for (const Pair& cell : cells)
    {
        const bool own = cell == data.cell;
        if (!own)
        {
            // The item stays in the cell, under the rock.
            BlockerExplosion::PlaceBlocker(*data.grids, cell, BLOCKER_MULTICLEAR_ROCK_CRACKED);
        }
        if (data.waterManager != nullptr)
        {
            data.waterManager->DryCell(cell.x, cell.y);
        }
        const ECellData& item = data.grids->Cell(cell);
        // Here dried is set for each cell without asking IsFlooded, unlike in the two mud
        // blockers.
        changes.push_back(ChangeCellState{.sourceBlocker = BLOCKER_NINJA_ROCK,
                                          .newBlocker = BLOCKER_MULTICLEAR_ROCK_CRACKED,
                                          .delay = BlockerExplosion::RayDelay(data.cell, cell),
                                          .source = data.cell,
                                          .target = cell,
                                          .frozen = false,
                                          .isSource = own,
                                          .sourceWithoutItem = own,
                                          .dried = true,
                                          .colour = item.colour,
                                          .powerUp = item.powerUp});
    }
}
