#include "entities/gameboard_strategy/StrategyGrids.h"
#include "entities/gameboard_strategy/TotemManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using namespace Game::DataModel;
using Game::Messages::CellItem::TotemGateData;

// The gates as {column, row, opened} triples, for comparison.
std::vector<std::vector<int>> Gates(const TotemManager& totems)
{
    std::vector<std::vector<int>> out;
    for (const TotemGateData& gate : totems.GetGates())
    {
        out.push_back({gate.column, gate.row, gate.opened ? 1 : 0});
    }
    return out;
}

class TotemManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int x = 0; x < 9; ++x)
        {
            for (int y = 0; y < 9; ++y)
            {
                grids.cellData[x][y].colour = DIAMOND_RED;
                grids.cellStaticData[x][y].blockerType = BLOCKER_EARTH;
            }
        }
        totems.Initialise(&grids);
    }

    // A totem with its upper half at (x, y), as a 1 by 2 big item.
    void PlaceTotem(int x, int y)
    {
        for (int i = 0; i < 2; ++i)
        {
            ECellData& cell = grids.cellData[x][y + i];
            cell.colour = i == 0 ? DIAMOND_TOTEM : DIAMOND_GOLD_TOTEM;
            cell.bigItemMember = 1;
            cell.bigItemRoot = i == 0 ? 1 : 0;
            cell.bigItemNotified = 1;
            cell.bigItemId = 3;
            cell.bigItemWidth = 1;
            cell.bigItemHeight = 2;
            cell.bigItemX = x;
            cell.bigItemY = y;
            cell.fallFlag = 0;
        }
    }
    void Block(int x, int y, EBlockerType type)
    {
        grids.cellStaticData[x][y].blockerType = type;
        grids.cellData[x][y].colour = DIAMOND_NONE;
    }
    void Move(int x, int from, int to)
    {
        std::swap(grids.cellData[x][from], grids.cellData[x][to]);
    }

    StrategyGrids grids;
    TotemManager totems;
};

TEST_F(TotemManagerTest, EachTotemGetsTheCellAboveTheFirstStopperBelowItOrTheBottomRow)
{
    PlaceTotem(0, 5); // earth in row 7, an undestroyable rock in row 8
    Block(0, 8, BLOCKER_BIG_ROCK_UNDESTROYABLE);
    PlaceTotem(1, 0); // nothing but diamonds below
    PlaceTotem(2, 6); // already resting on an edge piece
    Block(2, 8, BLOCKER_EDGE_OPEN);
    PlaceTotem(3, 0); // two totems above one pass-through rock share its gate
    PlaceTotem(3, 2);
    Block(3, 6, BLOCKER_BIG_ROCK_PASS_THROUGH);
    PlaceTotem(4, 0); // a totem below a found gate starts a new search
    Block(4, 3, BLOCKER_EDGE_CLOSED);
    PlaceTotem(4, 4);
    Block(5, 8, BLOCKER_BIG_ROCK_UNDESTROYABLE); // a stopper with no totem above gets no mark
    PlaceTotem(6, 0); // a destroyable rock does not stop a totem
    Block(6, 4, BLOCKER_BIG_ROCK_DESTROYABLE);

    totems.CreateTotemGates();
    const std::vector<std::vector<int>> expected = {
        {0, 7, 0}, {1, 8, 0}, {2, 7, 0}, {3, 5, 0}, {4, 2, 0}, {4, 8, 0}, {6, 8, 0},
    };
    EXPECT_EQ(Gates(totems), expected);
    std::vector<std::pair<int, int>> stoppers;
    for (int x = 0; x < 9; ++x)
    {
        for (int y = 0; y < 9; ++y)
        {
            if (grids.cellStaticData[x][y].totemStopper != 0)
            {
                stoppers.emplace_back(x, y);
            }
        }
    }
    EXPECT_EQ(stoppers, (std::vector<std::pair<int, int>>{{0, 8}, {2, 8}, {3, 6}, {4, 3}}));

    // The totem resting on its edge is in its gate at once; the first solve opens it, and only once.
    EXPECT_FALSE(totems.AreAllGatesOpenend());
    totems.Solve();
    totems.Solve();
    EXPECT_EQ(Gates(totems)[2], (std::vector<int>{2, 7, 1}));
    EXPECT_EQ(totems.GetGatesOpened(), 1);
    EXPECT_EQ(totems.GetOpenedCount(), 1);
}

TEST_F(TotemManagerTest, ADeliveredTotemIsCollectedByItsUpperHalfAndRemoved)
{
    PlaceTotem(4, 3);
    totems.CreateTotemGates();
    ASSERT_EQ(Gates(totems), (std::vector<std::vector<int>>{{4, 8, 0}}));
    EXPECT_FALSE(totems.IsTotemCollected({4, 7}));

    // The totem falls to the bottom: its gate opens.
    Move(4, 4, 8);
    Move(4, 3, 7);
    totems.Solve();
    EXPECT_TRUE(totems.AreAllGatesOpenend());
    EXPECT_EQ(totems.GetGatesOpened(), 1);
    EXPECT_TRUE(totems.IsTotemCollected({4, 7}));
    EXPECT_FALSE(totems.IsTotemCollected({4, 8})); // the lower half's cell
    EXPECT_FALSE(totems.IsTotemCollected({3, 7}));

    // Removing by the lower half does nothing; by the upper half empties both cells.
    totems.RemoveTotem({4, 8});
    EXPECT_EQ(grids.cellData[4][8].colour, DIAMOND_GOLD_TOTEM);
    totems.RemoveTotem({4, 7});
    for (int y : {7, 8})
    {
        const ECellData& cell = grids.cellData[4][y];
        EXPECT_EQ(cell.colour, DIAMOND_NONE) << y;
        EXPECT_EQ(cell.bigItemMember, 0) << y;
        EXPECT_EQ(cell.bigItemRoot, 0) << y;
        EXPECT_EQ(cell.bigItemNotified, 0) << y;
        EXPECT_EQ(cell.bigItemId, -1) << y;
        EXPECT_EQ(cell.bigItemWidth, 0) << y;
        EXPECT_EQ(cell.bigItemHeight, 0) << y;
        EXPECT_EQ(cell.bigItemX, 0) << y;
        EXPECT_EQ(cell.bigItemY, 0) << y;
        EXPECT_EQ(cell.fallFlag, 1) << y;
    }
    // A totem in the bottom row has no lower half on the board, and cells off the board are ignored.
    grids.cellData[5][8].colour = DIAMOND_TOTEM;
    totems.RemoveTotem({5, 8});
    totems.RemoveTotem({9, 0});
    totems.RemoveTotem({-1, 3});
    EXPECT_EQ(grids.cellData[5][8].colour, DIAMOND_TOTEM);

    // The gates go with the next room's population; the count stays until the level starts over.
    Move(4, 8, 0);
    totems.CreateTotemGates();
    EXPECT_TRUE(totems.GetGates().empty());
    EXPECT_EQ(totems.GetOpenedCount(), 1);
    totems.ResetPerLevel();
    EXPECT_EQ(totems.GetOpenedCount(), 0);
}

TEST(TotemManagerWithoutGrids, AnswersWithoutGatesAndChangesNothing)
{
    TotemManager totems;
    EXPECT_FALSE(totems.IsInitialised());
    totems.Initialise(nullptr);
    EXPECT_TRUE(totems.IsInitialised());
    totems.CreateTotemGates();
    totems.Solve();
    totems.RemoveTotem({4, 4});
    EXPECT_TRUE(totems.AreAllGatesOpenend()); // a room without totems
    EXPECT_EQ(totems.GetGatesOpened(), 0);
    EXPECT_FALSE(totems.IsTotemCollected({4, 4}));
}
} // namespace
