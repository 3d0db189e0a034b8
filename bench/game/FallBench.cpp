// The board rules: one whole fall and refill of a 9 by 9 board after a removal of 20 cells.
#include "FourColourLevel.h"
#include "Common/Singleton.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/RoomParameters.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/gameboard_strategy/ItemsFallManager.h"
#include "entities/gameboard_strategy/ItemsRandomManager.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
using namespace Game::DataModel;
using Engine::Common::Singleton;

// Takes the records as the strategy would hand them on, without sending anything.
struct CountingSteps : ItemsFallManager::IRefillSteps
{
    void OnItemsFell(ItemsFallManager::UpdateList& moves) override { records += moves.size(); }
    void OnNewItems(ItemsFallManager::UpdateList& items) override { records += items.size(); }
    void OnGapFilled(ItemsFallManager::UpdateList& moves, ItemsFallManager::UpdateList& items) override
    {
        records += moves.size() + items.size();
    }
    size_t records = 0;
};


// A full board of diamonds; the removal takes a 4 by 5 block of columns 2 to 5, rows 3 to 7, and
// the refill lets 20 items fall five rows and draws 20 new ones.
void FallAndRefillAfterRemovalOf20(benchmark::State& state)
{
    FourColourLevel level;
    RoomParameters& room = DataModelManager::Get()->GetLevelDefinition().mRooms.front();
    if (room.GetOwnRule<DiamondColorRule>() == nullptr)
    {
        state.SkipWithError("no colour rule");
        return;
    }

    auto grids = std::make_unique<StrategyGrids>();
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            grids->cellStaticData[x][y].blocker = BlockerHelper::CreateBlocker(BLOCKER_NONE);
            grids->cellData[x][y].colour = (x + y) % 4;
        }
    }
    ItemsRandomManager random;
    ItemsFallManager fall;
    fall.Initialise(grids.get(), &random);
    CountingSteps steps;
    std::srand(1);
    for (auto _ : state)
    {
        for (int x = 2; x <= 5; ++x)
        {
            for (int y = 3; y <= 7; ++y)
            {
                grids->cellData[x][y].colour = DIAMOND_NONE;
            }
        }
        steps.records = 0;
        benchmark::DoNotOptimize(fall.FallAndRefill(0, 0, steps));
    }
    state.counters["records"] = static_cast<double>(steps.records);
}
BENCHMARK(FallAndRefillAfterRemovalOf20)->Unit(benchmark::kMicrosecond);
} // namespace
