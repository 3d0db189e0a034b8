#include "BoardFixture.h"

#include "entities/gameboard_strategy/BoostersManager.h"
#include "entities/gameboard_strategy/EarthQuakeBooster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <vector>

namespace
{
using namespace Game::DataModel;
using namespace Game::BoosterConstants;
using namespace BoardFixture;

const Rows kFull = {"111111111", "111111111", "111111111", "111111111", "111111111",
                    "111111111", "111111111", "111111111", "111111111"};

TEST(BoostersManagerTest, WhichBoosterActsOnWhichCell)
{
    // The cell (0, 0) as: an item, an empty cell, a mystery egg, a totem, a gold totem, an item on a
    // pass-through rock, a door activator, the open and the closed room edge.
    const struct
    {
        char cell;
        bool lineBlast; // also the colour bomb
        bool dynamite;
    } cases[] = {{'1', true, true},   {'.', false, true},  {'E', false, true},  {'T', false, false}, {'G', false, false},
                 {'p', false, true},  {'D', false, true},  {'o', false, false}, {'x', false, false}};
    StrategyGrids grids;
    for (const auto& c : cases)
    {
        std::string row0 = ".........";
        row0[0] = c.cell == 'p' ? 'P' : c.cell;
        Load(grids, {row0.c_str(), ".........", ".........", ".........", ".........", ".........", ".........",
                     ".........", "........."});
        if (c.cell == 'p')
        {
            grids.cellData[0][0].colour = DIAMOND_BLUE;
        }
        EXPECT_EQ(BoostersManager::CanActivateBooster(BOOSTER_FOUR_WAY_LINE_BLAST, Pair{0, 0}, grids), c.lineBlast) << c.cell;
        EXPECT_EQ(BoostersManager::CanActivateBooster(BOOSTER_COLOR_BOMB, Pair{0, 0}, grids), c.lineBlast) << c.cell;
        EXPECT_EQ(BoostersManager::CanActivateBooster(BOOSTER_DYNAMITE, Pair{0, 0}, grids), c.dynamite) << c.cell;
        for (EBooster other : {BOOSTER_NONE, BOOSTER_INGAME_EXTRA_MOVES, BOOSTER_EARTHQUAKE})
        {
            EXPECT_FALSE(BoostersManager::CanActivateBooster(other, Pair{0, 0}, grids)) << c.cell;
        }
    }
    EXPECT_FALSE(BoostersManager::CanActivateBooster(BOOSTER_DYNAMITE, Pair{9, 0}, grids));
    EXPECT_FALSE(BoostersManager::CanActivateBooster(BOOSTER_DYNAMITE, Pair{0, -1}, grids));

    EXPECT_EQ(BoostersManager::BoosterAsPowerup(BOOSTER_FOUR_WAY_LINE_BLAST), POWERUP_LINE_BLAST_X4);
    EXPECT_EQ(BoostersManager::BoosterAsPowerup(BOOSTER_COLOR_BOMB), POWERUP_COLOR_BOMB);
    EXPECT_EQ(BoostersManager::BoosterAsPowerup(BOOSTER_DYNAMITE), POWERUP_DYNAMITE);
    EXPECT_EQ(BoostersManager::BoosterAsPowerup(BOOSTER_FASTER_ORB), POWERUP_NONE);
    EXPECT_EQ(BoostersManager::BoosterAsPowerup(BOOSTER_NONE), POWERUP_NONE);

    BoostersManager boosters;
    boosters.SetBoosterActive(BOOSTER_COLOR_BOMB, true);
    EXPECT_EQ(boosters.GetActiveBooster(), BOOSTER_COLOR_BOMB);
    EXPECT_TRUE(boosters.GetActivationFlag());
    boosters.SetBoostersDeactivated();
    EXPECT_EQ(boosters.GetActiveBooster(), BOOSTER_NONE);
    EXPECT_FALSE(boosters.GetActivationFlag());
}

TEST(BoostersManagerTest, TheFirstUsableCellFollowsAClockwiseSpiralFromTheCentre)
{
    StrategyGrids grids;
    Load(grids, kFull);
    const std::vector<Pair> spiral = {{4, 4}, {5, 4}, {5, 5}, {4, 5}, {3, 5}, {3, 4}, {3, 3}, {4, 3},
                                      {5, 3}, {6, 3}, {6, 4}, {6, 5}, {6, 6}, {5, 6}, {4, 6}, {3, 6}};
    // Emptying each found cell in turn makes the line blast move on along the spiral, while the
    // dynamite keeps the centre.
    for (const Pair& expected : spiral)
    {
        Pair found{-1, -1};
        ASSERT_TRUE(BoostersManager::FindAvailPositionForBooster(BOOSTER_FOUR_WAY_LINE_BLAST, found, grids));
        EXPECT_EQ(found, expected) << expected.x << "," << expected.y;
        grids.Cell(found).colour = DIAMOND_NONE;
        ASSERT_TRUE(BoostersManager::FindAvailPositionForBooster(BOOSTER_DYNAMITE, found, grids));
        EXPECT_EQ(found, (Pair{4, 4}));
    }
    // The walk reaches the corners too; with no usable cell the answer is false.
    Load(grids, {".........", ".........", ".........", ".........", ".........", ".........", ".........",
                 ".........", "1........"});
    Pair found{-1, -1};
    EXPECT_TRUE(BoostersManager::FindAvailPositionForBooster(BOOSTER_COLOR_BOMB, found, grids));
    EXPECT_EQ(found, (Pair{0, 8}));
    grids.cellData[0][8].colour = DIAMOND_NONE;
    EXPECT_FALSE(BoostersManager::FindAvailPositionForBooster(BOOSTER_COLOR_BOMB, found, grids));
}

class EarthQuakeTest : public LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        Load(grids, {".........", ".........", ".........", ".........", ".........", ".........", ".........",
                     ".........", "........."});
        quake.Initialise(&grids);
    }

    // How often each count comes out of `draws` earthquakes in room (0, 0).
    std::map<size_t, int> Counts(int draws)
    {
        std::map<size_t, int> counts;
        for (int i = 0; i < draws; ++i)
        {
            quake.Solve(0, 0);
            ++counts[quake.GetCellsToDestroy().size()];
        }
        return counts;
    }

    StrategyGrids grids;
    EarthQuakeBooster quake;
};

TEST_F(EarthQuakeTest, CountsAreFifteenToNineteenOrSevenToNineWhereThatIsMoreThanHalfTheGround)
{
    constexpr int kDraws = 20000;
    std::srand(11);
    Room().mDestructibleGroundCount = 38; // half 19: every count stays
    std::map<size_t, int> counts = Counts(kDraws);
    ASSERT_EQ(counts.size(), 5u);
    for (size_t count = 15; count <= 19; ++count)
    {
        EXPECT_NEAR(counts[count] / double(kDraws), 0.2, 0.015) << count;
    }

    // Half 15: a count of 15 stays, 16 to 19 become 7 (a fifth of them), 8 or 9 (two fifths each).
    Room().mDestructibleGroundCount = 30;
    counts = Counts(kDraws);
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_NEAR(counts[15] / double(kDraws), 0.2, 0.015);
    EXPECT_NEAR(counts[7] / double(kDraws), 0.16, 0.015);
    EXPECT_NEAR(counts[8] / double(kDraws), 0.32, 0.015);
    EXPECT_NEAR(counts[9] / double(kDraws), 0.32, 0.015);

    // A missing room has no ground to spare.
    quake.Solve(4, 4);
    EXPECT_GE(quake.GetCellsToDestroy().size(), 7u);
    EXPECT_LE(quake.GetCellsToDestroy().size(), 9u);

    // The largest draw stays inside both ranges.
    EXPECT_EQ(EarthQuakeBooster::CountForDraw(0), 15u);
    EXPECT_EQ(EarthQuakeBooster::CountForDraw(RAND_MAX), 19u);
    EXPECT_EQ(EarthQuakeBooster::SmallRoomCountForDraw(0), 7u);
    EXPECT_EQ(EarthQuakeBooster::SmallRoomCountForDraw(RAND_MAX), 9u);
    EXPECT_EQ(EarthQuakeBooster::SmallRoomCountForDraw(429496729), 7u);  // just below 0.2 of the range
    EXPECT_EQ(EarthQuakeBooster::SmallRoomCountForDraw(429496730), 8u);
}

TEST_F(EarthQuakeTest, CandidatesLeaveOutTotemsEggsGatesRoomEdgesAndTheRestOfBigDiamonds)
{
    Load(grids, {"TED11....",
                 "GRo11....",
                 "x.#C.....",
                 ".........",
                 ".........",
                 ".........",
                 ".........",
                 ".........",
                 "........."});
    MarkBigItem(grids, 3, 0, 2, 2, 0);
    grids.cellData[5][0].gateType = GATE_TYPE_EXIT;
    grids.cellData[6][0].gateType = GATE_TYPE_START;
    quake.CalculateCellsToDestroy(81);
    const std::vector<Pair>& cells = quake.GetCellsToDestroy();
    std::vector<Pair> sorted(cells.begin(), cells.end());
    std::sort(sorted.begin(), sorted.end(), [](const Pair& a, const Pair& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // Every cell but the eight left out, the big diamond's three other cells coming in with its anchor.
    std::vector<Pair> expected;
    for (int x = 0; x < 9; ++x)
    {
        for (int y = 0; y < 9; ++y)
        {
            const bool left = (x == 0 && y <= 2) || (x == 1 && y <= 1) || (x == 2 && y <= 1) || (x == 5 && y == 0);
            if (!left)
            {
                expected.push_back(Pair{x, y});
            }
        }
    }
    EXPECT_EQ(sorted, expected);
    const auto anchor = std::find(cells.begin(), cells.end(), Pair{3, 0});
    ASSERT_NE(anchor, cells.end());
    ASSERT_GE(anchor - cells.begin(), 3);
    EXPECT_EQ(std::vector<Pair>(anchor - 3, anchor), (std::vector<Pair>{{4, 0}, {3, 1}, {4, 1}}));

    // Fewer candidates than the count: every candidate once; a count of 0 takes none.
    quake.ResetPerLevel();
    EXPECT_TRUE(quake.GetCellsToDestroy().empty());
    quake.CalculateCellsToDestroy(0);
    EXPECT_TRUE(quake.GetCellsToDestroy().empty());
}

TEST_F(EarthQuakeTest, EachCandidateIsDrawnEquallyOften)
{
    // Boards of 2, 3, 4 and 7 candidates (the rest room edges); one cell drawn per quake.
    std::srand(5);
    for (int candidates : {2, 3, 4, 7})
    {
        Load(grids, {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo",
                     "ooooooooo", "ooooooooo", "ooooooooo"});
        for (int i = 0; i < candidates; ++i)
        {
            SetGround(grids, i, 4, BLOCKER_NONE);
        }
        constexpr int kDraws = 14000;
        std::map<int, int> picked;
        for (int i = 0; i < kDraws; ++i)
        {
            quake.ResetPerLevel();
            quake.CalculateCellsToDestroy(1);
            ASSERT_EQ(quake.GetCellsToDestroy().size(), 1u);
            ++picked[quake.GetCellsToDestroy().front().x];
        }
        ASSERT_EQ(picked.size(), static_cast<size_t>(candidates));
        for (const auto& [column, count] : picked)
        {
            EXPECT_NEAR(count / double(kDraws), 1.0 / candidates, 0.02) << candidates << " candidates, column " << column;
        }
    }
    // The flag of the level's earthquake booster is cleared with the level.
    quake.SetEarthQuakeBooster(true);
    EXPECT_TRUE(quake.IsEarthQuakeBoosterSet());
    quake.ResetPerLevel();
    EXPECT_FALSE(quake.IsEarthQuakeBoosterSet());
}
} // namespace
