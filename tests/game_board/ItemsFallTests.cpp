#include "BoardFixture.h"

#include "core/CLogCapture.h"
#include "entities/gameboard_strategy/ItemsFallManager.h"
#include "entities/gameboard_strategy/ItemsRandomManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using namespace Game::DataModel;
using namespace BoardFixture;
using Game::Messages::CellItem::CellItemUpdateData;
using UpdateList = ItemsFallManager::UpdateList;

// A record as text: "x,y colour powerUp [steps] O" (O: overrun), colours and power-ups as numbers,
// none as '-'.
std::string Describe(const CellItemUpdateData& record)
{
    const auto value = [](int v) { return v == Game::kNone ? std::string("-") : std::to_string(v); };
    std::string text = std::to_string(record.column) + "," + std::to_string(record.row) + " " + value(record.colour) +
                       " " + value(record.powerUp) + " [";
    for (const Pair& step : record.path)
    {
        text.append("(").append(std::to_string(step.x)).append(",").append(std::to_string(step.y)).append(")");
    }
    text += "]";
    if (record.overrun)
    {
        text += " O";
    }
    if (record.frozen || record.leading)
    {
        text += " F";
    }
    return text;
}

std::vector<std::string> Describe(const UpdateList& records)
{
    std::vector<std::string> texts;
    for (const CellItemUpdateData& record : records)
    {
        texts.push_back(Describe(record));
    }
    return texts;
}

class ItemsFallTest : public LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        fall.Initialise(&grids, &random);
    }

    StrategyGrids grids;
    ItemsRandomManager random;
    ItemsFallManager fall;
    UpdateList moves;
    UpdateList newItems;
};

TEST_F(ItemsFallTest, ItemsFallStraightDownToTheirRestingCells)
{
    Load(grids, {"0.22.3E1E",
                 ".1.#.....",
                 "...3.....",
                 ".........",
                 "..L.1....",
                 ".........",
                 "....2D...",
                 ".....R.P.",
                 ".4..Rooo."});
    grids.cellData[8][0].eggHit = 1; // an egg marked to break holds its cell
    fall.MakeItemsFall(moves);
    // Row 8 never falls, an item on a stopper stays, lava stops a fall, items pass door
    // activators, rescue objects and the open edge but rest above them (or on a pass-through rock),
    // and a mystery egg never enters the open edge.
    EXPECT_EQ(Dump(grids), Dump({"...2....E",
                                 "...#.....",
                                 ".........",
                                 "..2......",
                                 "..L......",
                                 ".....3...",
                                 "....1D...",
                                 ".1..2RE1.",
                                 "04.3Rooo."}));
    // Column by column, each from the bottom up.
    EXPECT_EQ(Describe(moves), (std::vector<std::string>{
                                   "0,0 - - [(0,8)]", "1,1 - - [(0,6)]", "2,0 - - [(0,3)]", "3,2 - - [(0,6)]",
                                   "4,6 - - [(0,1)]", "4,4 - - [(0,2)]", "5,0 - - [(0,5)]", "6,0 - - [(0,7)]",
                                   "7,0 - - [(0,7)]"}));
}

TEST_F(ItemsFallTest, BigDiamondFallsByItsSmallerColumnFallWhenTheScanReachesItsRightColumn)
{
    Load(grids, {".3..22.44",
                 ".11.22.44",
                 ".11..#...",
                 ".........",
                 ".........",
                 ".........",
                 ".#.......",
                 ".........",
                 ".......D."});
    MarkBigItem(grids, 1, 1, 2, 2, 0);
    MarkBigItem(grids, 4, 0, 2, 2, 1);
    MarkBigItem(grids, 7, 0, 2, 2, 2);
    fall.MakeItemsFall(moves);
    // (1, 1) falls 3 (its left column's fall, not the right's 6), and the item above its left column
    // stays this pass; (4, 0) cannot fall in its right column and stays whole; (7, 0) would reach
    // row 8 but the door activator there cannot hold it, so it rests one row higher.
    EXPECT_EQ(Dump(grids), Dump({".3..22...",
                                 "....22...",
                                 ".....#...",
                                 ".........",
                                 ".11......",
                                 ".11......",
                                 ".#.....44",
                                 ".......44",
                                 ".......D."}));
    EXPECT_EQ(Describe(moves), (std::vector<std::string>{"1,1 1 - [(0,3)]", "7,0 4 - [(0,6)]"}));
    for (const auto& [x, y, anchorY] : {std::tuple{1, 4, 4}, {2, 5, 4}, {7, 6, 6}, {8, 7, 6}})
    {
        const ECellData& cell = grids.cellData[x][y];
        EXPECT_EQ(cell.bigItemMember, 1) << x << "," << y;
        EXPECT_EQ(cell.bigItemY, anchorY) << x << "," << y;
        EXPECT_EQ(cell.bigItemRoot, x == 1 || x == 7 ? (y == anchorY ? 1 : 0) : 0) << x << "," << y;
    }
    EXPECT_EQ(grids.cellData[1][1].bigItemMember, 0);
    EXPECT_EQ(grids.cellData[2][2].bigItemId, -1);
}

TEST_F(ItemsFallTest, TotemSinksThroughDiamondsAndAnnouncesEachOnceAsOverrun)
{
    SetGameMode(GAMEMODE_TOTEM);
    Load(grids, {"......TT.",
                 "......GG.",
                 "....T....",
                 "....G....",
                 "....1....",
                 "....2..P.",
                 ".........",
                 "....3....",
                 "....4...."});
    MarkBigItem(grids, 4, 2, 1, 2, 0);
    MarkBigItem(grids, 6, 0, 1, 2, 1);
    MarkBigItem(grids, 7, 0, 1, 2, 2);
    grids.cellStaticData[6][6].totemStopper = 1;
    grids.cellData[4][4].powerUp = POWERUP_COLOR_BOMB;
    fall.MakeItemsFall(moves);
    // The diamonds below the totem fall first, then the totem sinks onto them to the bottom; the
    // others stop above a totem stopper and above any blocker.
    EXPECT_EQ(Dump(grids), Dump({".........",
                                 ".........",
                                 ".........",
                                 ".......T.",
                                 "......TG.",
                                 "......GP.",
                                 ".........",
                                 "....T....",
                                 "....G...."}));
    EXPECT_EQ(Describe(moves), (std::vector<std::string>{"4,2 5 - [(0,5)]", "4,8 4 - [] O", "4,7 3 - [] O",
                                                         "4,5 2 - [] O", "4,4 1 - [] O", "6,0 5 - [(0,4)]",
                                                         "7,0 5 - [(0,3)]"}));
    // Nothing of the sunk diamonds is left behind, not even a power-up.
    for (int y = 0; y < 7; ++y)
    {
        EXPECT_EQ(grids.cellData[4][y].powerUp, POWERUP_NONE) << y;
    }
    EXPECT_EQ(grids.cellData[4][7].bigItemY, 7);
    EXPECT_EQ(grids.cellData[4][8].fallFlag, 0);
}

// Whether an item at (4, 0), with a rock below it and on its left, slides onto the ground g at (5, 1).
TEST_F(ItemsFallTest, DiagonalSlideTargets)
{
    const struct
    {
        char ground;
        bool slides;
    } cases[] = {{'.', true}, {'P', true}, {'S', true}, {'D', false}, {'R', false}, {'o', false},
                 {'x', false}, {'L', false}, {'#', false}, {'C', false}, {'1', false}};
    for (const auto& c : cases)
    {
        std::string row1 = "...##....";
        row1[5] = c.ground;
        Load(grids, {"....1....", row1.c_str(), ".........", ".........", ".........", ".........", ".........",
                     ".........", "........."});
        moves.clear();
        EXPECT_EQ(fall.TryFillTheGap(4, 0, moves), c.slides) << c.ground;
        EXPECT_EQ(moves.size(), c.slides ? 1u : 0u) << c.ground;
    }
    // Both targets free: the lower right wins; the board's sides and big items and eggs marked to
    // break never slide.
    Load(grids, {"1...1...1", "....#....", ".........", ".........", ".........", ".........", ".........",
                 ".........", "........."});
    moves.clear();
    EXPECT_TRUE(fall.TryFillTheGap(4, 0, moves));
    EXPECT_TRUE(fall.TryFillTheGap(8, 0, moves));
    EXPECT_TRUE(fall.TryFillTheGap(0, 0, moves));
    EXPECT_EQ(Describe(moves), (std::vector<std::string>{"4,0 - - [(1,1)]", "8,0 - - [(-1,1)]", "0,0 - - [(1,1)]"}));
    EXPECT_EQ(Dump(grids).substr(0, 20), ".........\n.1..#1.1.\n");
    Load(grids, {"11.......", "11.......", "..1......", "..#......", ".........", ".........", ".........",
                 ".........", "........."});
    MarkBigItem(grids, 0, 0, 2, 2, 0);
    grids.cellData[2][2].eggHit = 1;
    EXPECT_FALSE(fall.CanFallRight(1, 1));
    EXPECT_FALSE(fall.CanFallRight(2, 2));
    EXPECT_FALSE(fall.CanFallLeft(2, 2));
    EXPECT_FALSE(fall.CanFallLeft(0, 8));
}

TEST_F(ItemsFallTest, OneSlidePerCallLowestRowFirstWithTheScanTurningEveryRow)
{
    Load(grids, {"111111111",
                 "1111#1111",
                 "111...111",
                 "111...111",
                 "111...111",
                 "111...111",
                 "111...111",
                 "111...111",
                 "111...111"});
    for (int x = 3; x <= 5; x += 2)
    {
        for (int y = 2; y < 9; ++y)
        {
            grids.cellData[x][y].colour = 1;
        }
    }
    // Row 7 is scanned from the right, so (5, 7) slides first, to the lower left; row 6 from the
    // left, so (3, 6) comes next, to the lower right.
    EXPECT_TRUE(fall.FillAGap(moves, newItems));
    EXPECT_TRUE(fall.FillAGap(moves, newItems));
    EXPECT_EQ(Describe(moves), (std::vector<std::string>{"5,7 - - [(-1,1)]", "3,6 - - [(1,1)]"}));
    EXPECT_TRUE(newItems.empty());
    EXPECT_EQ(grids.cellData[4][8].colour, 1);
    EXPECT_EQ(grids.cellData[4][7].colour, 1);
    EXPECT_EQ(grids.cellData[5][7].colour, DIAMOND_NONE);

    // A board without a free target answers false.
    Load(grids, {"111111111", "111111111", "111111111", "111111111", "111111111", "111111111", "111111111",
                 "111111111", "111111111"});
    EXPECT_FALSE(fall.FillAGap(moves, newItems));
}

TEST_F(ItemsFallTest, NewItemsStackUpwardFromTheLowestFreeCellOfTheTopRun)
{
    SetRules(R"([{"type": "DiamondColorRule", "fixed": true, "colors": 5,
                  "fixedColors": [{"color": 2, "percentage": 100}]}])");
    Load(grids, {".3..D1111",
                 ".....1111",
                 ".....1111",
                 ".....1111",
                 ".....1111",
                 "..#..1111",
                 ".....1111",
                 ".....1111",
                 "...D.1111"});
    fall.AddNewItems(newItems, 0, 0);
    // A column whose top cell is taken gets nothing; below a stopper nothing is filled from the top;
    // no new item lands on a door activator.
    EXPECT_EQ(Dump(grids), Dump({"2322D1111",
                                 "2.2221111",
                                 "2.2221111",
                                 "2.2221111",
                                 "2.2221111",
                                 "2.#221111",
                                 "2..221111",
                                 "2..221111",
                                 "2..D21111"}));
    std::vector<std::string> expected;
    for (const auto& [column, lowest] : {std::pair{0, 8}, {2, 4}, {3, 7}, {4, 8}})
    {
        for (int row = lowest; row >= (column == 4 ? 1 : 0); --row)
        {
            expected.push_back(std::to_string(column) + "," + std::to_string(row) + " 2 - [(0," +
                               std::to_string(row + 1) + ")]");
        }
    }
    EXPECT_EQ(Describe(newItems), expected);
}

// A power-up left without a colour (a mud ninja's mud keeps it) falls as an item, but holds no cell:
// a falling, sliding or new item enters the cell and takes it, so such a power-up does not stay on
// the board for good.
TEST_F(ItemsFallTest, APowerUpWithoutAColourFallsButHoldsNoCell)
{
    SetRules(R"([{"type": "DiamondColorRule", "fixed": true, "colors": 5,
                  "fixedColors": [{"color": 2, "percentage": 100}]}])");
    // Colour bombs without a colour in (0, 8), (2, 8), (4, 1) and (4, 0); a diamond above the first
    // and one beside the second, which can slide into it.
    Load(grids, {".....####",
                 ".....####",
                 ".....####",
                 ".....####",
                 ".....####",
                 ".....####",
                 ".....####",
                 "1..1.####",
                 ".1.11####"});
    for (const auto& [x, y] : {std::pair{0, 8}, {2, 8}, {4, 1}, {4, 0}})
    {
        grids.cellData[x][y].powerUp = POWERUP_COLOR_BOMB;
    }
    fall.MakeItemsFall(moves);
    // The diamond in (0, 7) falls onto the bomb's cell; the bomb in (4, 1) falls to (4, 7) and the one
    // in (4, 0) falls after it into the same cell, which it takes.
    EXPECT_EQ(Describe(moves), (std::vector<std::string>{"0,7 - - [(0,1)]", "4,1 - - [(0,6)]", "4,0 - - [(0,7)]"}));
    EXPECT_EQ(grids.cellData[0][8].colour, 1);
    EXPECT_EQ(grids.cellData[0][8].powerUp, POWERUP_NONE) << "the diamond took the cell";
    moves.clear();
    EXPECT_TRUE(fall.FillAGap(moves, newItems)) << "(3, 7) slides into the bomb's cell (2, 8)";
    EXPECT_EQ(Describe(moves), (std::vector<std::string>{"3,7 - - [(-1,1)]"}));
    EXPECT_EQ(grids.cellData[2][8].colour, 1);
    EXPECT_EQ(grids.cellData[2][8].powerUp, POWERUP_NONE);
    fall.AddNewItems(newItems, 0, 0);
    // New items land on the fallen bombs' cells as on any free cell: column 4 fills to (4, 7).
    EXPECT_EQ(grids.cellData[4][7].colour, DIAMOND_GREEN);
    EXPECT_EQ(grids.cellData[4][7].powerUp, POWERUP_NONE);
    EXPECT_EQ(grids.cellData[4][0].colour, DIAMOND_GREEN);
}

TEST_F(ItemsFallTest, NewItemsTakeTheirDrawsAndEggsNeverCarryPowerUpsOrFrost)
{
    const char* colour = R"({"type": "DiamondColorRule", "fixed": true, "colors": 5,
                             "fixedColors": [{"color": 3, "percentage": 100}]})";
    const auto fillColumn = [&](const std::string& rules) {
        SetRules(std::string("[") + colour + rules + "]");
        Load(grids, {"........1", "........1", "........1", "........1", "........1", "........1", "........1",
                     "........1", "1111111.1"});
        newItems.clear();
        fall.AddNewItemsInColumn(7, newItems, 0, 0);
        ASSERT_EQ(newItems.size(), 9u);
    };
    fillColumn(R"(, {"type": "PowerUpRule", "percentage": 100, "powerUpRuleParams": [{"type": 7, "percentage": 100}]},
                    {"type": "FrozenJewelRule", "percentage": 100})");
    EXPECT_EQ(Describe(newItems.front()), "7,8 3 7 [(0,9)] F");
    EXPECT_EQ(grids.cellData[7][8].powerUp, POWERUP_COLOR_BOMB);
    EXPECT_EQ(grids.cellData[7][8].frozen, 1);

    fillColumn(R"(, {"type": "PowerUpRule", "percentage": 100, "powerUpRuleParams": [{"type": 14, "percentage": 100}]},
                    {"type": "FrozenJewelRule", "percentage": 100})");
    for (const CellItemUpdateData& item : newItems)
    {
        EXPECT_EQ(Describe(item).substr(4), "7 - [(0," + std::to_string(item.row + 1) + ")]");
        EXPECT_EQ(grids.cellData[7][item.row].mysteryEggPrise, PRISE_COLOR);
        EXPECT_EQ(grids.cellData[7][item.row].frozen, 0);
    }
}

TEST_F(ItemsFallTest, NoNewItemWithoutTheRoomOrWithoutAColour)
{
    Load(grids, {".........", ".........", ".........", ".........", ".........", ".........", ".........",
                 ".........", "........."});
    SetRules(R"([{"type": "DiamondColorRule", "fixed": true, "colors": 5,
                  "fixedColors": [{"color": 2, "percentage": 100}]}])");
    fall.AddNewItems(newItems, 0, 1);
    EXPECT_TRUE(newItems.empty());

    SetRules("[]");
    CLogCapture log;
    fall.AddNewItems(newItems, 0, 0);
    EXPECT_TRUE(newItems.empty());
    EXPECT_EQ(Dump(grids).find_first_not_of(".\n"), std::string::npos);
    EXPECT_TRUE(log.Contains("No colour for a new item in column 0 of room (0, 0)"));

    ItemsFallManager unset;
    unset.MakeItemsFall(moves);
    unset.AddNewItems(newItems, 0, 0);
    EXPECT_FALSE(unset.FillAGap(moves, newItems));
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(newItems.empty());
}

// Collects what the refill loop hands over, pass by pass.
struct RecordingSteps : ItemsFallManager::IRefillSteps
{
    void OnItemsFell(UpdateList& moves) override
    {
        ++passes;
        falls += moves.size();
    }
    void OnNewItems(UpdateList& items) override { created += items.size(); }
    void OnGapFilled(UpdateList& moves, UpdateList& items) override
    {
        slides += moves.size();
        created += items.size();
        if (grids != nullptr)
        {
            // Taking an item away after every slide keeps the board from ever settling.
            grids->cellData[0][8].colour = DIAMOND_NONE;
        }
    }
    StrategyGrids* grids = nullptr;
    int passes = 0;
    size_t falls = 0;
    size_t created = 0;
    size_t slides = 0;
};

TEST_F(ItemsFallTest, RefillLoopRunsUntilNothingMovesAndStopsAtItsBound)
{
    SetRules(R"([{"type": "DiamondColorRule", "fixed": false, "colors": 4, "fixedColors": []}])");
    std::srand(3);
    // A removal of 20 cells under a rock that only diagonal slides can get past.
    Load(grids, {"111111111",
                 "222222222",
                 "333333333",
                 "0000#0000",
                 "1.......1",
                 "2.......2",
                 "3..333..3",
                 "0.00000.0",
                 "111111111"});
    RecordingSteps steps;
    EXPECT_TRUE(fall.FallAndRefill(0, 0, steps));
    EXPECT_EQ(Dump(grids).find('.'), std::string::npos) << Dump(grids);
    EXPECT_EQ(steps.created, 20u);
    EXPECT_GT(steps.slides, 0u);
    EXPECT_GT(steps.passes, 1);

    // A board that never settles ends at the bound, with a log line.
    CLogCapture log;
    RecordingSteps restless;
    restless.grids = &grids;
    grids.cellData[0][7].colour = DIAMOND_NONE;
    EXPECT_FALSE(fall.FallAndRefill(0, 0, restless));
    EXPECT_EQ(restless.passes, ItemsFallManager::kMaxRefillPasses);
    EXPECT_TRUE(log.Contains("did not settle"));
}
} // namespace
