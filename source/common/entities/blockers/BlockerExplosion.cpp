/*
 * Helpers for blocker explosions: they collect the cells that rays reach, time the effect along
 * them, thin a cell list at random and write new blockers or frozen diamonds into the grids.
 */
#include "entities/blockers/BlockerExplosion.h"

#include "core/CRand.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/cell/BoardCellTests.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "entities/gameboard_strategy/WaterManager.h"

#include <algorithm>
#include <cstdlib>

namespace BlockerExplosion
{
// Neither the origin nor the stopper is included; cells are listed ray by ray, nearest first.
Engine::Common::Vector<Pair> RayCells(const StrategyGrids& grids, const Pair& origin)
{
    Engine::Common::Vector<Pair> cells;
    for (const Pair& step : kRays)
    {
        // A stopper lies at the latest on the board's edge, so a ray ends within the board.
        for (Pair cell{origin.x + step.x, origin.y + step.y}; !BoardCellTests::IsAStopperBlocker(grids, cell);
             cell = {cell.x + step.x, cell.y + step.y})
        {
            cells.push_back(cell);
        }
    }
    return cells;
}

float RayDelay(const Pair& origin, const Pair& cell)
{
    return 0.05f * static_cast<float>(std::max(std::abs(cell.x - origin.x), std::abs(cell.y - origin.y)));
}

int RandomIndex(int count)
{
    // The generator's whole integer range modulo the count: every index is equally likely but for
    // a bias below count / 2^31.
    return count > 1 ? CRand::Rand() % count : 0;
}

// The kept cells stay in order, and a list no longer than keep is unchanged.
void KeepAtRandom(Engine::Common::Vector<Pair>& cells, std::size_t keep)
{
    while (cells.size() > keep)
    {
        cells.erase(cells.begin() + RandomIndex(static_cast<int>(cells.size())));
    }
}

void PlaceBlocker(StrategyGrids& grids, const Pair& cell, EBlockerType type)
{
    ECellStaticData& ground = grids.Static(cell);
    ground.blockerType = type;
    ground.blocker = BlockerHelper::CreateBlocker(type);
}

// Needs data.grids to be set, while both managers may be null: without itemsRandomManager the
// colour is DIAMOND_NONE, though the cell is still frozen.
int FreezeNewDiamond(BlockerProcessData& data)
{
    ECellData& own = data.grids->Cell(data.cell);
    own.colour = data.itemsRandomManager != nullptr
                     ? BoardCellTests::GetRandomDiamondColor(data.roomRow, data.roomColumn, data.cell.x, data.cell.y,
                                                             *data.itemsRandomManager)
                     : Game::DataModel::DIAMOND_NONE;
    own.frozen = 1;
    if (data.waterManager != nullptr)
    {
        data.waterManager->MarkAsReadyToFlood(data.cell.x, data.cell.y);
    }
    return own.colour;
}
} // namespace BlockerExplosion
