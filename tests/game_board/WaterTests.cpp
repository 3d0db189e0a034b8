#include "Framework/Application.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "entities/gameboard_strategy/WaterManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

namespace
{
using Engine::Common::Vector;

std::set<std::pair<int, int>> ReadySubCells(const WaterManager& water)
{
    std::set<std::pair<int, int>> ready;
    for (int x = 0; x < water.GetGridSize(); ++x)
    {
        for (int y = 0; y < water.GetGridSize(); ++y)
        {
            if (water.GetSubCell(x, y).ready)
            {
                ready.insert({x, y});
            }
        }
    }
    return ready;
}

// A room whose every cell takes water, with the start gate at the top of column 4.
void OpenRoomWithTopGate(WaterManager& water)
{
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            water.MarkAsReadyToFlood(column, row);
        }
    }
    water.MarkAsInitialToFlood(4, 0);
}

Vector<Vector<WaterPair>> Flood(WaterManager& water)
{
    Vector<Pair> seeds;
    water.GetAllFloodedCellsWhichCanBeExpanded(seeds);
    Vector<Vector<WaterPair>> waves;
    water.FloodGrid(seeds, waves);
    return waves;
}

TEST(WaterTest, CellsCoverTheirSubCells)
{
    WaterManager water;
    water.Initialise(5);
    EXPECT_EQ(water.GetAmountOfInnerWaterCells(), 5);
    EXPECT_EQ(water.GetGridSize(), 45);
    water.MarkAsReadyToFlood(2, 3);
    std::set<std::pair<int, int>> expected;
    for (int x = 10; x <= 14; ++x)
    {
        for (int y = 15; y <= 19; ++y)
        {
            expected.insert({x, y});
        }
    }
    EXPECT_EQ(ReadySubCells(water), expected);
    water.RemoveReadyToFlood(2, 3);
    EXPECT_TRUE(ReadySubCells(water).empty());

    // Cells off the board are ignored and answer false.
    water.MarkAsReadyToFlood(9, 0);
    water.MarkAsInitialToFlood(-1, 0);
    EXPECT_TRUE(ReadySubCells(water).empty());
    EXPECT_FALSE(water.IsFlooded(9, 0));
    EXPECT_FALSE(water.IsAnyNeighbourFlooded(-5, -5));

    water.Initialise(3);
    EXPECT_EQ(water.GetGridSize(), 27);
    // The application's low-memory answer decides; without an application the device is not low.
    EXPECT_EQ(WaterManager::GetAmountOfInnerWaterCellsForThisDevice(), 5);
    Engine::Framework::Application::SetLowPhysicalMemoryAnswerForTests(true);
    EXPECT_EQ(WaterManager::GetAmountOfInnerWaterCellsForThisDevice(), 3);
    Engine::Framework::Application::SetLowPhysicalMemoryAnswerForTests(false);
    EXPECT_EQ(WaterManager::GetAmountOfInnerWaterCellsForThisDevice(), 5);
    Engine::Framework::Application::SetLowPhysicalMemoryAnswerForTests(std::nullopt);
}

TEST(WaterTest, NeighboursAreSidesThenCornersReachedThroughBothSides)
{
    WaterManager water;
    water.Initialise(1); // one sub-cell per cell
    const auto neighbours = [&water](int x, int y) {
        Vector<Pair> out;
        water.GetNeighboursToFlood(x, y, out);
        return out;
    };
    water.MarkAsReadyToFlood(1, 0); // only the corner above right of (0, 1)
    EXPECT_TRUE(neighbours(0, 1).empty());
    water.MarkAsReadyToFlood(1, 1); // one side
    EXPECT_EQ(neighbours(0, 1), (Vector<Pair>{{1, 1}}));
    water.MarkAsReadyToFlood(0, 0); // both sides: the corner opens
    EXPECT_EQ(neighbours(0, 1), (Vector<Pair>{{1, 1}, {0, 0}, {1, 0}}));

    for (int x = 3; x <= 5; ++x)
    {
        for (int y = 3; y <= 5; ++y)
        {
            water.MarkAsReadyToFlood(x, y);
        }
    }
    EXPECT_EQ(neighbours(4, 4),
              (Vector<Pair>{{5, 4}, {3, 4}, {4, 5}, {4, 3}, {5, 3}, {5, 5}, {3, 5}, {3, 3}}));
}

TEST(WaterTest, FloodFromTheTopGateFillsTheRoomOnceInWaves)
{
    std::srand(11);
    WaterManager water;
    water.Initialise(5);
    OpenRoomWithTopGate(water);
    const Vector<Vector<WaterPair>> waves = Flood(water);

    ASSERT_GE(waves.size(), 2u);
    EXPECT_EQ(waves[0], (Vector<WaterPair>{{20, 0, 20, 0, 0.0f}}));
    std::set<std::pair<int, int>> seen;
    for (size_t w = 1; w < waves.size(); ++w)
    {
        EXPECT_FALSE(waves[w].empty()) << w;
        for (const WaterPair& record : waves[w])
        {
            EXPECT_TRUE(seen.insert({record.toX, record.toY}).second) << record.toX << "," << record.toY;
            // Each record flows from a sub-cell shown earlier, close by.
            const int dx = record.toX - record.fromX;
            const int dy = record.toY - record.fromY;
            EXPECT_LE(dx * dx + dy * dy, 5) << record.toX << "," << record.toY;
        }
    }
    EXPECT_EQ(seen.size(), 45u * 45u - 1u); // all but the gate's own source
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            EXPECT_TRUE(water.IsFlooded(column, row)) << column << "," << row;
        }
    }
    // Nothing new to flood: no waves, nothing expandable.
    EXPECT_TRUE(Flood(water).empty());
    Vector<Pair> expandable;
    water.GetAllFloodedCellsWhichCanBeExpanded(expandable);
    EXPECT_TRUE(expandable.empty());
}

TEST(WaterTest, CellIsFloodedOnlyWhenEverySubCellIs)
{
    WaterManager water;
    water.Initialise(5);
    water.MarkAsInitialToFlood(0, 0);
    EXPECT_FALSE(water.IsFlooded(0, 0));
    EXPECT_TRUE(water.IsAnyNeighbourFlooded(1, 0));
    EXPECT_TRUE(water.IsAnyNeighbourFlooded(0, 1));
    EXPECT_FALSE(water.IsAnyNeighbourFlooded(1, 1)); // diagonal cells are no neighbours
    // A cell off the board has no neighbours to ask about, even next to water.
    EXPECT_FALSE(water.IsAnyNeighbourFlooded(-1, 0));
    EXPECT_FALSE(water.IsAnyNeighbourFlooded(0, -1));
}

TEST(WaterTest, CutOffCellsDryColumnByColumnAndTakeWaterAgain)
{
    WaterManager water;
    water.Initialise(5);
    // A corridor along row 0 and down column 4 from a gate at (0, 0).
    for (int column = 0; column < 5; ++column)
    {
        water.MarkAsReadyToFlood(column, 0);
    }
    for (int row = 1; row < 4; ++row)
    {
        water.MarkAsReadyToFlood(4, row);
    }
    water.MarkAsInitialToFlood(0, 0);
    Flood(water);
    ASSERT_TRUE(water.IsFlooded(4, 3));

    water.DryCell(2, 0); // a blocker takes the corridor's middle
    Vector<Pair> dried;
    water.DryGrid({0, 0}, dried);
    EXPECT_EQ(dried, (Vector<Pair>{{3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}}));
    EXPECT_TRUE(water.IsFlooded(0, 0));
    EXPECT_TRUE(water.IsFlooded(1, 0));
    EXPECT_FALSE(water.IsFlooded(4, 0));

    water.MarkAsReadyToFlood(2, 0); // the path opens again
    EXPECT_FALSE(Flood(water).empty());
    for (const Pair& cell : dried)
    {
        EXPECT_TRUE(water.IsFlooded(cell.x, cell.y)) << cell.x << "," << cell.y;
    }
    dried.clear();
    water.DryGrid({0, 0}, dried);
    EXPECT_TRUE(dried.empty());
}

TEST(WaterTest, ReachabilityFollowsTheGroundThatTakesWater)
{
    WaterManager water;
    water.Initialise(5);
    StrategyGrids grids;
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            grids.cellStaticData[column][row].blockerType = column <= 1 ? BLOCKER_NONE : BLOCKER_EARTH;
        }
    }
    grids.cellStaticData[1][8].blockerType = BLOCKER_RESCUE_OBJECT;
    grids.cellStaticData[1][5].blockerType = BLOCKER_BIG_ROCK_UNDESTROYABLE;
    water.MarkAsReadyToFlood(0, 0);
    water.MarkAsReadyToFlood(0, 1);
    water.MarkAsInitialToFlood(0, 0);

    EXPECT_TRUE(water.IsGoingToBeFlooded(grids, 0, 0)); // already holds expandable water
    EXPECT_TRUE(water.IsGoingToBeFlooded(grids, 0, 8));
    EXPECT_TRUE(water.IsGoingToBeFlooded(grids, 1, 8)); // a rescue object takes water
    EXPECT_FALSE(water.IsGoingToBeFlooded(grids, 1, 5)); // rock
    EXPECT_FALSE(water.IsGoingToBeFlooded(grids, 5, 5)); // behind earth
    EXPECT_FALSE(water.IsGoingToBeFlooded(grids, 9, 0));
    // The test changes no water.
    EXPECT_FALSE(water.IsFlooded(0, 1));
    EXPECT_TRUE(water.GetSubCell(0, 5).ready);
}

TEST(WaterTest, WaveGroupingEndsWhenNothingCanJoin)
{
    // A seed in a cell that never fills: no sub-cell can join a wave through a flooded cell, so
    // each remaining sub-cell must form a wave of its own.
    WaterManager water;
    water.Initialise(5);
    Vector<Vector<WaterPair>> waves;
    water.FloodGrid(Vector<Pair>{{0, 0}, {44, 44}}, waves);
    ASSERT_EQ(waves.size(), 3u);
    EXPECT_EQ(waves[0].size(), 2u);
    EXPECT_EQ(waves[1].size(), 1u);
    EXPECT_EQ(waves[2].size(), 1u);

    // Cells that touch only at their corners: the water stays in the gate's cell.
    water.Reset();
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            if ((column + row) % 2 == 0)
            {
                water.MarkAsReadyToFlood(column, row);
            }
        }
    }
    water.MarkAsInitialToFlood(0, 0);
    const Vector<Vector<WaterPair>> checkerboard = Flood(water);
    EXPECT_FALSE(checkerboard.empty());
    EXPECT_TRUE(water.IsFlooded(0, 0));
    EXPECT_FALSE(water.IsFlooded(1, 1)); // only reachable corner to corner
}

TEST(WaterTest, EmptyOrOffGridSeedsFloodNothing)
{
    WaterManager water;
    water.Initialise(5);
    Vector<Vector<WaterPair>> waves;
    water.FloodGrid(Vector<Pair>{}, waves);
    water.FloodGrid(Vector<Pair>{{-1, 0}, {45, 3}}, waves);
    EXPECT_TRUE(waves.empty());

    WaterManager uninitialised;
    uninitialised.FloodGrid(Vector<Pair>{{0, 0}}, waves);
    Vector<Pair> dried;
    uninitialised.DryGrid({0, 0}, dried);
    EXPECT_TRUE(waves.empty());
    EXPECT_FALSE(uninitialised.IsFlooded(0, 0));
}
} // namespace
