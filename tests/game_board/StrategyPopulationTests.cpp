/*
 * Runs the strategy's filling, shuffling, flooding and replaying of a board without a view and
 * checks both the model and the messages that come out. Tests write cells and ground straight into
 * the strategy's grids, then either call a strategy method or send the message that triggers the
 * work, and read the results back from the grids and the recorder. A direct call needs Deliver
 * afterwards before its messages can be counted, while Send and SendToEntity deliver by
 * themselves. The flat cell arrays in the messages run column by column, so board cell (x, y) is
 * entry x * 9 + y. Lives are taken through an injected counter, which shows when a game state was
 * started anew.
 */
#include "StrategyHarness.h"

#include "Orvask/Backend/ILifeServiceProxy.h"
#include "datamodel/DataModelManager.h"
#include "gametest/Levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace Game::Messages;
using namespace Game::DataModel;
using Engine::Common::Singleton;
using GameBoard::InitializeBoard;

// The value expected where a message or a ground cell has nothing to name: no gate in a verdict,
// no blocker type after flooding, no colour for a gold totem in a replayed board.
constexpr int kNone = 0xFFFFFF;

// The lives the strategy takes.
class CountingLives : public Orvask::Backend::ILifeServiceProxy
{
public:
    // Added lives are ignored, so the count in removed never goes down during a test.
    void AddLives(int, const char*) override {}
    // Adds up over the whole test; recorder->Clear() does not touch it, so loops have to compare
    // against a running total.
    void RemoveLives(int count) override { removed += count; }
    int GetLives() const override { return 5; }
    int GetMaxLives() const override { return 5; }
    int removed = 0;
};

// A level of one begin room (0, 0) of blue diamonds, stars at 1, 2 and 3 points.
std::string BlueLevel()
{
    // Only the rooms are set here, so the star scores and the game mode come from LevelText's
    // defaults, which the HUD checks depend on. With colour 1 at 100 percent the filled board is
    // the same whatever the generator draws.
    GameTest::LevelText level;
    level.rooms = GameTest::Array({GameTest::RoomText{
        .begin = true,
        .usedColors = "[1]",
        .rules = R"([{"type": "DiamondColorRule", "fixed": true, "colors": 1, "fixedColors": [{"color": 1, "percentage": 100}]}])"}
                                       .Text()});
    return level.Text();
}

// Starts each test from an empty board with no level loaded. Tests that need rooms and rules load
// a level themselves; the others work on the bare grids.
class StrategyPopulationTest : public StrategyTest::StrategyHarness
{
protected:
    void SetUp() override
    {
        // The life service has to be in place before the harness creates the strategy entity, and
        // TearDown removes it only after the harness has let go of that entity. The raw pointer is
        // kept to read the count.
        lives = new CountingLives();
        Singleton<Orvask::Backend::ILifeServiceProxy*>::Inject(lives);
        StrategyHarness::SetUp();
        // The recorder exists only after the harness's SetUp. Messages delivered while the entity
        // was being created are therefore not in the counts, and tests can expect zero at their
        // start.
        recorder->Watch<InitializeBoard>("InitializeBoard");
        recorder->Watch<InitializeHUD>("InitializeHUD");
        recorder->Watch<GameBoard::StrategyGameState>("StrategyGameState");
        recorder->Watch<GameBoard::ShuffleBoard>("ShuffleBoard");
        recorder->Watch<GameBoard::ResetFloodedCellsList>("ResetFloodedCellsList");
        recorder->Watch<GameBoard::CallWhenFlooded>("CallWhenFlooded");
        recorder->Watch<CellItem::SetupTotemGates>("SetupTotemGates");
        // Every cell clear ground without an item.
        Grids().Reset();
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                SetBlocker(x, y, BLOCKER_NONE);
            }
        }
    }
    void TearDown() override
    {
        StrategyHarness::TearDown();
        Singleton<Orvask::Backend::ILifeServiceProxy*>::DestroySingleton();
    }

    // Goes through the same helper as the board fixtures, so ground set cell by cell matches
    // ground loaded from a script.
    void SetBlocker(int x, int y, int type) { BoardFixture::SetGround(Grids(), x, y, type); }

    CountingLives* lives = nullptr;
};

// The mask's bits run clockwise from up: up 1, up-right 2, right 4, down-right 8, down 16,
// down-left 32, left 64, up-left 128. Places outside the table count as solid, which is why corner
// (0, 0) has 255 - 8 = 247. A diagonal counts only if both sides next to it are solid: with an
// edge at board cell (0, 0), table cell (1, 1) has a solid ring piece up-right, but its right side
// is open, so the mask stays 1 + 64 + 128 = 193.
TEST_F(StrategyPopulationTest, EdgeTilesFollowTheRingAndTheRoomEdges)
{
    // Table cell (i, j) is board cell (i - 1, j - 1); the tile is the place of the solid
    // neighbours' mask in the list of 47.
    const struct
    {
        std::vector<Pair> edges; // board cells with edge blockers
        std::map<std::pair<int, int>, int> tiles;
    } cases[] = {
        {{},
         {{{0, 0}, 44},   // 247: all but the open board corner below right
          {{10, 10}, 42}, // 127: all but up-left
          {{5, 0}, 30},   // 199: up, up-right, right, left, up-left
          {{0, 5}, 29},   // 241: up, down, down-left, left, up-left
          {{1, 1}, -1},
          {{9, 9}, -1},
          {{5, 5}, -1}}},
        {{{0, 0}, {4, 4}},
         {{{0, 0}, 46},   // 255: every neighbour solid
          {{1, 1}, 12},   // 193: up, left, up-left
          {{5, 5}, 0},    // a lone edge piece
          {{2, 2}, -1}}},
    };
    // The blockers of one case stay on the board for the next. The case without edges must come
    // first, or its expected ring would be disturbed.
    for (const auto& c : cases)
    {
        for (const Pair& cell : c.edges)
        {
            // Both edge blocker types are used, closed at (0, 0) and open at (4, 4), and both must
            // count as solid.
            SetBlocker(cell.x, cell.y, cell.x == 0 ? BLOCKER_EDGE_CLOSED : BLOCKER_EDGE_OPEN);
        }
        InitializeBoard board;
        strategy->CalculateLocationFromEdges(board);
        for (const auto& [cell, tile] : c.tiles)
        {
            EXPECT_EQ(board.edgeTiles[cell.first][cell.second], tile) << cell.first << "," << cell.second;
        }
        // Counts the entries that have a tile, to catch tiles drawn where none belong. An 11 by 11
        // table has 121 - 81 = 40 cells around the board, and each edge blocker adds one: 40 in
        // the first case, 42 in the second.
        int ring = 0;
        for (int i = 0; i < InitializeBoard::kEdgeSize; ++i)
        {
            for (int j = 0; j < InitializeBoard::kEdgeSize; ++j)
            {
                ring += board.edgeTiles[i][j] != -1 ? 1 : 0;
            }
        }
        EXPECT_EQ(ring, 40 + static_cast<int>(c.edges.size()));
    }
}

TEST_F(StrategyPopulationTest, ShuffleMovesOnlyTheMovableItems)
{
    // Fixed: a frozen jewel, a totem over a gold totem, items on a pass-through rock, a door
    // activator and a rescue object. Movable: the other diamonds and a frozen mystery egg.
    BoardFixture::Load(Grids(), {"012340123", "123401234", "234012340", "340123401", "401234012",
                                 "012340123", "123401234", "234012340", "340123401"});
    Cell(1, 1).frozen = 1;
    Cell(2, 2).colour = DIAMOND_TOTEM;
    Cell(2, 3).colour = DIAMOND_GOLD_TOTEM;
    SetBlocker(3, 3, BLOCKER_BIG_ROCK_PASS_THROUGH);
    SetBlocker(4, 4, BLOCKER_DOOR_ACTIVATOR);
    SetBlocker(5, 5, BLOCKER_RESCUE_OBJECT);
    Cell(6, 6).colour = DIAMOND_MYSTERY_EGG;
    Cell(6, 6).frozen = 1;
    Cell(6, 6).mysteryEggPrise = 3;
    // An empty cell is in the fixed list too: a shuffle must not move an item into it.
    Cell(0, 8).colour = DIAMOND_NONE;
    const std::vector<Pair> fixed = {{1, 1}, {2, 2}, {2, 3}, {3, 3}, {4, 4}, {5, 5}, {0, 8}};
    std::map<std::pair<int, int>, int> before;
    // A multiset keeps duplicates, so comparing it with the board after a shuffle shows that none
    // of the 74 movable items was lost, doubled or recoloured, wherever they ended up.
    std::multiset<int> movable;
    for (int x = 0; x < 9; ++x)
    {
        for (int y = 0; y < 9; ++y)
        {
            before[{x, y}] = Cell(x, y).colour;
            if (std::find(fixed.begin(), fixed.end(), Pair{x, y}) == fixed.end())
            {
                movable.insert(Cell(x, y).colour);
            }
        }
    }
    // A single shuffle may leave the egg at (6, 6), so it is only required to be found elsewhere
    // in at least one of the twenty rounds.
    bool eggMoved = false;
    for (int round = 0; round < 20; ++round)
    {
        InitializeBoard board;
        strategy->Shuffle(board);
        std::multiset<int> after;
        for (int x = 0; x < 9; ++x)
        {
            for (int y = 0; y < 9; ++y)
            {
                const bool isFixed = std::find(fixed.begin(), fixed.end(), Pair{x, y}) != fixed.end();
                if (isFixed)
                {
                    EXPECT_EQ(Cell(x, y).colour, (before[{x, y}])) << x << "," << y;
                }
                else
                {
                    after.insert(Cell(x, y).colour);
                }
                // The message must describe the board after the shuffle, not before it. Cell (2,
                // 3), for example, is entry 2 * 9 + 3 = 21.
                const InitializeBoard::CellData& record = board.cells[x * 9 + y];
                EXPECT_EQ(record.colour, Cell(x, y).colour);
                EXPECT_EQ(record.blocker, Ground(x, y).blockerType);
                EXPECT_EQ(record.frozen, Cell(x, y).frozen != 0);
                if (Cell(x, y).colour == DIAMOND_MYSTERY_EGG)
                {
                    // The egg takes its prize and its frozen layer along.
                    EXPECT_EQ(Cell(x, y).mysteryEggPrise, 3);
                    EXPECT_EQ(Cell(x, y).frozen, 1);
                    eggMoved = eggMoved || !(x == 6 && y == 6);
                }
            }
        }
        EXPECT_EQ(after, movable);
        // The frozen layer of a jewel stays with its cell, unlike the egg's, which travels.
        EXPECT_EQ(Cell(1, 1).frozen, 1);
    }
    EXPECT_TRUE(eggMoved);
}

TEST_F(StrategyPopulationTest, TheShuffleOrderIsFixedByTheGameSeed)
{
    // The shuffle draws from the game's generator: the same seed gives the same order whatever
    // was shuffled before, and another seed another order.
    const BoardFixture::Rows rows = {"012340123", "123401234", "234012340", "340123401", "401234012",
                                     "012340123", "123401234", "234012340", "340123401"};
    // The earlier shuffles both change the board and advance the generator. Reloading the rows
    // undoes the first and seeding afterwards undoes the second, so the measured shuffle starts
    // from the same state each time.
    const auto shuffled = [&](unsigned int seed, int earlier) {
        for (int i = 0; i < earlier; ++i)
        {
            InitializeBoard ignored;
            strategy->Shuffle(ignored);
        }
        BoardFixture::Load(Grids(), rows);
        std::srand(seed);
        InitializeBoard board;
        strategy->Shuffle(board);
        std::vector<int> colours;
        for (const auto& cell : board.cells)
        {
            colours.push_back(cell.colour);
        }
        return colours;
    };
    // The runs are compared with one another and not with a written-out order, because the
    // sequence std::rand gives for a seed differs between C libraries.
    const std::vector<int> first = shuffled(5, 0);
    EXPECT_EQ(shuffled(5, 3), first);
    EXPECT_NE(shuffled(6, 0), first);
}

TEST_F(StrategyPopulationTest, HintPrefersGroupsOverDestroyableBlockers)
{
    // With no pattern id on the board there is nothing to hint at, and the answer is -1.
    EXPECT_EQ(strategy->GetRandomPattern(true), -1);
    // Only the ids are written; the cells get no colours. The hint is thus shown to work from the
    // stored pattern ids and the ground, without solving the board first.
    for (const Pair& cell : {Pair{0, 0}, Pair{0, 1}, Pair{0, 2}})
    {
        Cell(cell.x, cell.y).patternId = 3;
    }
    for (const Pair& cell : {Pair{5, 5}, Pair{5, 6}, Pair{6, 5}})
    {
        Cell(cell.x, cell.y).patternId = 8;
    }
    // One cell on earth is enough to make group 8 the preferred one.
    SetBlocker(5, 6, BLOCKER_EARTH);
    for (const Pair& cell : {Pair{8, 8}, Pair{8, 7}, Pair{7, 8}})
    {
        Cell(cell.x, cell.y).patternId = 11;
    }
    SetBlocker(8, 8, BLOCKER_BIG_ROCK_PASS_THROUGH); // not destroyable
    // A fixed seed makes the 3000 draws repeatable with a given C library.
    std::srand(31);
    std::map<int, int> plain;
    for (int i = 0; i < 3000; ++i)
    {
        // With true, group 8 must win on each draw, not just more often. With false the ground
        // plays no part and all three groups are in the draw.
        EXPECT_EQ(strategy->GetRandomPattern(true), 8);
        ++plain[strategy->GetRandomPattern(false)];
    }
    // Exactly three keys also means that -1 never came back while groups existed.
    ASSERT_EQ(plain.size(), 3u);
    for (int id : {3, 8, 11})
    {
        // Each group has three cells, so a third is the fair share: about 1000 of 3000 draws, with
        // 120 either way allowed.
        EXPECT_NEAR(plain[id] / 3000.0, 1.0 / 3.0, 0.04) << id;
    }
}

TEST_F(StrategyPopulationTest, ShuffleCheckKeepsABoardWithAGroupAndReportsAStuckOne)
{
    // A group already found: nothing is shuffled and nothing reported.
    Cell(4, 4).colour = DIAMOND_BLUE;
    // One cell with an id is enough to stand for a group that has been found.
    Cell(4, 4).patternId = 2;
    InitializeBoard board;
    // The result is false here and for the stuck board below as well; the two outcomes differ only
    // in whether a StrategyGameState is sent.
    EXPECT_FALSE(strategy->ShouldDoAShuffle(board));
    Deliver();
    EXPECT_EQ(recorder->Count<GameBoard::StrategyGameState>(), 0);

    // Single items walled in by undestroyable rock admit no group whatever their colours: stuck at
    // once, without a shuffle.
    for (int x = 0; x < 9; ++x)
    {
        for (int y = 0; y < 9; ++y)
        {
            // Items sit where both coordinates are even, 25 in all, so each one's direct
            // neighbours are rock or the board's rim and no two items touch.
            const bool item = x % 2 == 0 && y % 2 == 0;
            SetBlocker(x, y, item ? BLOCKER_NONE : BLOCKER_BIG_ROCK_UNDESTROYABLE);
            Cell(x, y).colour = item ? (x + y) % 5 : DIAMOND_NONE;
            Cell(x, y).patternId = -1;
        }
    }
    // Distinctive values, to show that the verdict carries the current score and collected count
    // and does not reset them.
    State().score = 1234;
    State().collected = 2;
    EXPECT_FALSE(strategy->ShouldDoAShuffle(board));
    Deliver();
    ASSERT_EQ(recorder->Count<GameBoard::StrategyGameState>(), 1);
    const GameBoard::StrategyGameState& stuck = recorder->Last<GameBoard::StrategyGameState>();
    EXPECT_EQ(stuck.result, 8);
    EXPECT_EQ(stuck.gate, kNone);
    EXPECT_EQ(stuck.score, 1234);
    EXPECT_EQ(stuck.collected, 2);
    // The items keep their colours and places, which together with the missing ShuffleBoard shows
    // that no shuffle was tried.
    for (int x = 0; x < 9; x += 2)
    {
        for (int y = 0; y < 9; y += 2)
        {
            EXPECT_EQ(Cell(x, y).colour, (x + y) % 5) << x << "," << y;
        }
    }
    EXPECT_EQ(recorder->Count<GameBoard::ShuffleBoard>(), 0);
}

TEST_F(StrategyPopulationTest, ShuffleSearchesForAGroupAtMostTenTimes)
{
    // Four items in a walled row of row 4: 0 1 0 0 has no group, a shuffle that puts the 1 at an
    // end makes one; 0 1 2 0 can never make one, though its cells could hold a group.
    const struct
    {
        const char* row;
        bool stuck;
    } cases[] = {{"#0100.###", false}, {"#0120.###", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        BoardFixture::Load(Grids(), {"#########", "#########", "#########", "#########", c.row, "#########",
                                     "#########", "#########", "#########"});
        // Solve gives the cells their pattern ids for the loaded row. Clearing the recorder
        // afterwards leaves only what CheckShuffle causes.
        strategy->Solve();
        recorder->Clear();
        SendToEntity(GameBoard::CheckShuffle());
        std::multiset<int> items;
        for (int x = 1; x <= 4; ++x)
        {
            items.insert(Cell(x, 4).colour);
        }
        // The items must survive the shuffles in both cases: 0, 0, 0, 1 for the first row and 0,
        // 0, 1, 2 for the second.
        EXPECT_EQ(items, (std::multiset<int>{0, 0, c.stuck ? 2 : 0, 1}));
        EXPECT_EQ(recorder->Count<GameBoard::StrategyGameState>(), c.stuck ? 1 : 0);
        // Shuffled, and stuck or not, the view gets the board the model now holds, before the verdict.
        ASSERT_EQ(recorder->Count<GameBoard::ShuffleBoard>(), 1);
        EXPECT_EQ(recorder->Order().front(), "ShuffleBoard");
        const GameBoard::ShuffleBoard& shuffle = recorder->Last<GameBoard::ShuffleBoard>();
        for (int x = 0; x < 9; ++x)
        {
            // Entry x * 9 + 4 is row 4, the row with the items; x * 9 + 3 is the rock row above
            // it.
            EXPECT_EQ(shuffle.colours[x * 9 + 4], Cell(x, 4).colour) << x;
            EXPECT_EQ(shuffle.blockerTypes[x * 9 + 3], BLOCKER_BIG_ROCK_UNDESTROYABLE) << x;
        }
        if (!c.stuck)
        {
            EXPECT_TRUE(Cell(1, 4).colour == 1 || Cell(4, 4).colour == 1);
            // A run of three in cells 1 to 4 covers either 1 to 3 or 2 to 4. Cell 2 is in both, so
            // it must have an id whichever end the 1 landed on. The id also shows that the groups
            // were worked out again after the shuffle.
            EXPECT_NE(Cell(2, 4).patternId, -1);
        }
    }
}

TEST_F(StrategyPopulationTest, WaterFindsItsSpecialCellsAndEntersAtTheStartGate)
{
    SetBlocker(2, 2, BLOCKER_RESCUE_OBJECT);
    SetBlocker(3, 3, BLOCKER_DOOR_ACTIVATOR);
    SetBlocker(4, 4, BLOCKER_EARTH);
    Cell(8, 4).gateType = GATE_TYPE_EXIT;
    Cell(0, 4).gateType = GATE_TYPE_START;
    Cell(0, 4).gateLocalization = GATE_LEFT;
    // The start gate is itself buried in earth, ground that may not take water, so flooding it has
    // to clear the blocker as well.
    SetBlocker(0, 4, BLOCKER_EARTH);
    WaterManager& water = strategy->GetWaterManager();
    // The water must be set up after the ground has been laid out and before the flood calls. With
    // this setup the test addresses sub cells by board coordinates.
    water.Initialise(1);

    strategy->FloodSpecialElements();
    strategy->FloodStartGate();
    Deliver();
    // The flooded list is reset before the notices are sent; the other way round the reset would
    // come after the cells it should precede.
    const std::vector<std::string> expected = {"ResetFloodedCellsList", "CallWhenFlooded", "CallWhenFlooded",
                                               "CallWhenFlooded"};
    EXPECT_EQ(recorder->Order(), expected);
    const auto& notices = recorder->All<GameBoard::CallWhenFlooded>();
    ASSERT_EQ(notices.size(), 3u);
    // Each row is column, row and notice type: the rescue object gives 1, the door activator 2 and
    // the exit gate 0. The start gate gets no notice.
    const int wanted[3][3] = {{2, 2, 1}, {3, 3, 2}, {8, 4, 0}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(notices[i].column, wanted[i][0]);
        EXPECT_EQ(notices[i].row, wanted[i][1]);
        EXPECT_EQ(notices[i].type, wanted[i][2]);
    }
    // Clear ground, the rescue object and the activator may take water; earth may not.
    EXPECT_TRUE(water.GetSubCell(5, 5).ready);
    EXPECT_TRUE(water.GetSubCell(2, 2).ready);
    EXPECT_TRUE(water.GetSubCell(3, 3).ready);
    EXPECT_FALSE(water.GetSubCell(4, 4).ready);
    // The start gate is flooded and loses its blocker.
    EXPECT_TRUE(water.IsFlooded(0, 4));
    // The removal shows in two places: the stored type becomes kNone, while the blocker object
    // stays and reports BLOCKER_NONE. The pointer is checked before it is read.
    EXPECT_EQ(Ground(0, 4).blockerType, kNone);
    ASSERT_TRUE(Ground(0, 4).blocker);
    EXPECT_EQ(Ground(0, 4).blocker->mType, BLOCKER_NONE);
}

TEST_F(StrategyPopulationTest, GameBoardRequestSendsTheRoomAsItStands)
{
    Cell(3, 1).colour = DIAMOND_TOTEM;
    Cell(3, 2).colour = DIAMOND_GOLD_TOTEM;
    Cell(5, 5).colour = DIAMOND_PINK;
    Cell(5, 5).powerUp = POWERUP_COLOR_BOMB;
    Ground(5, 5).treasure = 1;
    Ground(6, 6).hasCollectable = 1;
    Ground(7, 7).mudBombCountdown = 4;
    SetBlocker(7, 7, BLOCKER_MUD_BOMB);
    Cell(0, 4).gateType = GATE_TYPE_START;
    Cell(0, 4).gateLocalization = GATE_LEFT;
    SetBlocker(0, 0, BLOCKER_EDGE_CLOSED);
    strategy->GetWaterManager().Initialise(1);
    // Marks one cell as flooded from the outset; its neighbour (1, 4) is checked below to see that
    // the flag does not spread.
    strategy->GetWaterManager().MarkAsInitialToFlood(0, 4);

    SendToEntity(GetGameBoard());
    ASSERT_EQ(recorder->Order(), (std::vector<std::string>{"InitializeBoard", "SetupTotemGates"}));
    const InitializeBoard& board = recorder->Last<InitializeBoard>();
    // The refresh flag tells this answer from a newly populated board, which is sent with refresh
    // false.
    EXPECT_TRUE(board.refresh);
    EXPECT_EQ(board.cells[3 * 9 + 1].colour, DIAMOND_TOTEM);
    // Here the gold totem's colour is sent as stored, whereas the board sent for a replay has
    // kNone in its place.
    EXPECT_EQ(board.cells[3 * 9 + 2].colour, DIAMOND_GOLD_TOTEM);
    EXPECT_EQ(board.cells[5 * 9 + 5].powerUp, POWERUP_COLOR_BOMB);
    EXPECT_TRUE(board.cells[5 * 9 + 5].hasTreasure);
    EXPECT_TRUE(board.cells[6 * 9 + 6].hasBuriedCollectable);
    EXPECT_EQ(board.cells[7 * 9 + 7].mudBombMoves, 4);
    EXPECT_EQ(board.cells[7 * 9 + 7].blocker, BLOCKER_MUD_BOMB);
    EXPECT_TRUE(board.cells[0 * 9 + 4].flooded);
    EXPECT_FALSE(board.cells[1 * 9 + 4].flooded);
    ASSERT_EQ(board.gates.size(), 1u);
    EXPECT_EQ(board.gates[0].column, 0);
    EXPECT_EQ(board.gates[0].row, 4);
    EXPECT_EQ(board.gates[0].kind, GATE_TYPE_START);
    // The edge blocker at (0, 0) closes the corner's only open side, giving tile 46; without it
    // the corner has tile 44.
    EXPECT_EQ(board.edgeTiles[0][0], 46);
    const CellItem::SetupTotemGates& gates = recorder->Last<CellItem::SetupTotemGates>();
    EXPECT_FALSE(gates.totem);
    EXPECT_TRUE(gates.refresh);
}

TEST_F(StrategyPopulationTest, PopulationStartsANewGameStateOnlyWhenAsked)
{
    ASSERT_TRUE(DataModelManager::Get()->LoadFromJSONString(BlueLevel().c_str()));
    // The rules have to be set up from the loaded level before the first PopulateGrid, since the
    // blue items come from them.
    SetupGameRules rules;
    Send(rules);
    const struct
    {
        bool first;
        bool newLevel;
        // Of these three cases only first without newLevel keeps the running game state: no life
        // is taken and no HUD is sent. The board is filled and sent in all three.
        bool newState;
    } cases[] = {{true, true, true}, {true, false, false}, {false, false, true}};
    int livesTaken = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.newLevel));
        recorder->Clear();
        // Set again in each case, so the zero expected below shows that the counter restarts even
        // when the game state is kept.
        State().colourBombsFired = 7;
        PopulateGrid populate;
        populate.first = c.first;
        populate.newLevel = c.newLevel;
        Send(populate);
        // The total grows to 1, stays at 1 and then reaches 2.
        livesTaken += c.newState ? 1 : 0;
        EXPECT_EQ(lives->removed, livesTaken);
        EXPECT_EQ(recorder->Count<InitializeHUD>(), c.newState ? 1 : 0);
        ASSERT_EQ(recorder->Count<InitializeBoard>(), 1);
        const InitializeBoard& board = recorder->Last<InitializeBoard>();
        EXPECT_FALSE(board.refresh);
        EXPECT_FALSE(board.totem);
        for (int i = 0; i < InitializeBoard::kCellCount; ++i)
        {
            EXPECT_EQ(board.cells[i].colour, DIAMOND_BLUE) << i;
        }
        EXPECT_EQ(board.edgeTiles[0][0], 44);
        // Every cell counts among the other items; the fired counters start again.
        EXPECT_EQ(State().otherItemsAppeared, 81);
        EXPECT_EQ(State().colourBombsAppeared + State().lineblastsAppeared, 0);
        EXPECT_EQ(State().colourBombsFired, 0);
    }
    // The last case starts a new state, so its HUD message is still recorded after the final
    // Clear. The fallback avoids asking for the last of an empty list, and the const reference
    // keeps the resulting temporary alive to the end of the test.
    const InitializeHUD& hud = recorder->All<InitializeHUD>().empty() ? InitializeHUD() : recorder->Last<InitializeHUD>();
    EXPECT_EQ(hud.starScores[0], 1);
    EXPECT_EQ(hud.starScores[1], 2);
    EXPECT_EQ(hud.starScores[2], 3);
    EXPECT_EQ(hud.firstStarScore, 1);
    EXPECT_EQ(hud.gameMode, GAMEMODE_SCORE);
}

TEST_F(StrategyPopulationTest, ReplayRebuildsTheRecordedBoardAndCostsALife)
{
    // Nothing recorded: a replay request does nothing.
    Send(Recorder::RecorderReplay());
    EXPECT_EQ(lives->removed, 0);
    EXPECT_EQ(recorder->Count<InitializeBoard>(), 0);

    for (int x = 0; x < 9; ++x)
    {
        for (int y = 0; y < 9; ++y)
        {
            Cell(x, y).colour = x % 5;
        }
    }
    Cell(2, 2).colour = DIAMOND_GOLD_TOTEM;
    strategy->GetRecorder().AddRecord(Grids(), Pair{1, 1}, 0);
    // Wiping the grids after recording means that the colours found later can only have come from
    // the record.
    Grids().Reset();

    Send(Recorder::RecorderReplay());
    EXPECT_EQ(lives->removed, 1);
    EXPECT_EQ(recorder->Count<InitializeHUD>(), 1);
    ASSERT_EQ(recorder->Count<InitializeBoard>(), 1);
    const InitializeBoard& board = recorder->Last<InitializeBoard>();
    for (int x = 0; x < 9; ++x)
    {
        for (int y = 0; y < 9; ++y)
        {
            // The gold totem's cell breaks the x % 5 pattern and is checked on its own below.
            if (x == 2 && y == 2)
            {
                continue;
            }
            // Both sides are checked: the model was rebuilt from the record, and the message
            // describes the same board.
            EXPECT_EQ(Cell(x, y).colour, x % 5);
            EXPECT_EQ(board.cells[x * 9 + y].colour, x % 5);
        }
    }
    EXPECT_EQ(board.cells[2 * 9 + 2].colour, kNone); // a gold totem is drawn from its totem
    EXPECT_TRUE(strategy->GetRecorder().IsPlaying());

    // Stopping goes back to a fresh game state too.
    Send(Recorder::RecorderStop());
    EXPECT_FALSE(strategy->GetRecorder().IsPlaying());
    // One life for starting the replay and one for stopping it.
    EXPECT_EQ(lives->removed, 2);
}
} // namespace
