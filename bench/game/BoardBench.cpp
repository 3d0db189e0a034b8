// The board rules: the water flooding a whole room from its start gate, and the colour draws that
// refill a whole board.
#include "datamodel/objects/RoomParameters.h"
#include "datamodel/objects/rules/Rules.h"
#include "entities/gameboard_strategy/ItemsRandomManager.h"
#include "entities/gameboard_strategy/WaterManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
using Engine::Common::Vector;

// Every cell of the room takes water; the start gate is at the top of column 4.
void PrepareOpenRoom(WaterManager& water, Vector<Pair>& seeds)
{
    water.Reset();
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            water.MarkAsReadyToFlood(column, row);
        }
    }
    water.MarkAsInitialToFlood(4, 0);
    seeds.clear();
    water.GetAllFloodedCellsWhichCanBeExpanded(seeds);
}

// The flood the board runs after a move: seeds, flood and grouping into waves (sub-cells of 5).
void WaterFloodRoomInWaves(benchmark::State& state)
{
    WaterManager water;
    water.Initialise(5);
    Vector<Pair> seeds;
    Vector<Vector<WaterPair>> waves;
    std::srand(1);
    for (auto _ : state)
    {
        PrepareOpenRoom(water, seeds);
        waves.clear();
        water.FloodGrid(seeds, waves);
        benchmark::DoNotOptimize(waves.data());
    }
    state.counters["waves"] = static_cast<double>(waves.size());
}
BENCHMARK(WaterFloodRoomInWaves)->Unit(benchmark::kMicrosecond);

// The flood alone, into the list of flooded sub-cells.
void WaterFloodRoom(benchmark::State& state)
{
    WaterManager water;
    water.Initialise(5);
    Vector<Pair> seeds;
    Vector<WaterPair> flooded;
    std::srand(1);
    for (auto _ : state)
    {
        PrepareOpenRoom(water, seeds);
        flooded.clear();
        water.FloodGrid(seeds, flooded);
        benchmark::DoNotOptimize(flooded.data());
    }
    state.counters["subcells"] = static_cast<double>(flooded.size());
}
BENCHMARK(WaterFloodRoom)->Unit(benchmark::kMicrosecond);

// 81 colour draws of a room playing with four colours, as a whole board refills.
void ColourDrawFullBoard(benchmark::State& state)
{
    Game::DataModel::RoomParameters room;
    for (int colour = 0; colour < 4; ++colour)
    {
        room.AddColorInUse(static_cast<Game::DataModel::EDiamondColor>(colour));
    }
    Game::DataModel::DiamondColorRule rule;
    rule.mColors = 4;
    ItemsRandomManager items;
    std::srand(1);
    for (auto _ : state)
    {
        for (unsigned int column = 0; column < 9; ++column)
        {
            for (unsigned int row = 0; row < 9; ++row)
            {
                benchmark::DoNotOptimize(items.GetRandomDiamondColour(column, row, room, &rule));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 81);
}
BENCHMARK(ColourDrawFullBoard);
} // namespace
