/*
 * Checks what each kind of blocker does when it is hit and when it dies, on a real board with
 * grids, water and a level model. A test lays out cells with Fill and Put, strikes one through
 * Hit, and compares the returned change records, the grids, the delivered messages and the sounds.
 * The records tell what changed and with what delay, while the grids already hold the result when
 * Hit returns. The model is a singleton that must be destroyed before another is injected, which
 * SetUp, TearDown and Reset take care of. Random choices run from fixed seeds and are checked by
 * their limits, not by exact cells.
 */
#include "BoardTestHost.h"
#include "core/CLogCapture.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/RoomParameters.h"
#include "entities/blockers/BlockerExplosion.h"
#include "entities/blockers/Blockers.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/gameboard_strategy/ItemsRandomManager.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "entities/gameboard_strategy/WaterManager.h"
#include "gametest/Levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using namespace Game::DataModel;
using Engine::Common::Singleton;
using Game::Messages::GameBoard::ApplyHitToBlocker;
using Game::Messages::GameBoard::ChangeCellState;
using Game::Messages::GameBoard::SpawnFlyBonus;
using Changes = Engine::Common::Vector<ChangeCellState>;

// Stands for nothing in three places: as a blocker type it is clear ground, as a remove type no
// particular cause, and in a change record no colour.
constexpr int kNone = 0xFFFFFF;

std::string Text(const Pair& cell)
{
    std::string text = "(";
    text += std::to_string(cell.x);
    text += ',';
    text += std::to_string(cell.y);
    text += ')';
    return text;
}

// Appends a word, space-separated.
void Join(std::string& text, const std::string& word)
{
    // The space goes between words only, so the result can be compared with a literal such as "16
    // 15 none".
    if (!text.empty())
    {
        text += ' ';
    }
    text += word;
}

// What one change record should say besides its source blocker, new blocker and source cell.
struct SExpected
{
    Pair target;
    float delay;
    bool frozen;
    bool isSource;
    bool sourceWithoutItem;
    bool dried;
    // The colour the record carries. It can differ from the grid afterwards: mud reports the
    // diamond it covered, while the cell itself is left without one.
    int colour;
};

// Compares the records one by one in order, so the order in which a blocker visits its cells is
// part of what is tested.
void ExpectChanges(const Changes& changes, int sourceBlocker, int newBlocker, const Pair& source,
                   const std::vector<SExpected>& expected)
{
    // With differing sizes the loop would index past the end, so this stops first. It leaves only
    // this helper; the calling test goes on.
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const ChangeCellState& change = changes[i];
        const SExpected& want = expected[i];
        // Names the cell in every failure below, as the record's index alone would say little.
        SCOPED_TRACE(Text(want.target));
        EXPECT_EQ(change.sourceBlocker, sourceBlocker);
        EXPECT_EQ(change.newBlocker, newBlocker);
        EXPECT_EQ(change.source, source);
        EXPECT_EQ(change.target, want.target);
        // Delays are worked out in floating point, for instance as steps of 0.05, so they are
        // compared with a small tolerance.
        EXPECT_FLOAT_EQ(change.delay, want.delay);
        EXPECT_EQ(change.frozen, want.frozen);
        EXPECT_EQ(change.isSource, want.isSource);
        EXPECT_EQ(change.sourceWithoutItem, want.sourceWithoutItem);
        EXPECT_EQ(change.dried, want.dried);
        EXPECT_EQ(change.colour, want.colour);
    }
}

// A board of the room (0, 0) of a level whose new diamonds are always green, with water on a grid
// of one sub-cell per cell, the application's message manager and its sounds.
class BlockerKindsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Singleton<DataModelManager*>::Inject(new DataModelManager()));
        RoomParameters& room = DataModelManager::Get()->GetLevelDefinition().mRooms.emplace_back();
        // The rule fixes colour 2 for new diamonds. This is why the freezer and the ice ninja are
        // expected to leave a green diamond in their own cell.
        const std::string rules = R"([{"type": "DiamondColorRule", "fixed": true, "colors": 5,
                                       "fixedColors": [{"color": 2, "percentage": 0}]}])";
        GameTest::LoadRules(room.mRoomRules, rules);
        water.Initialise(1);
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                // Clear ground has a blocker object as well, so a cell's pointer can be followed
                // without a null check.
                Put({x, y}, kNone);
            }
        }
        // The process data only points to the fixture's members. Reset replaces it with an empty
        // one, so the pointers are set here, where both paths come by.
        data.grids = &grids;
        data.itemsRandomManager = &items;
        data.waterManager = &water;
        std::srand(20261226);
    }
    void TearDown() override { Singleton<DataModelManager*>::DestroySingleton(); }
    // A fresh board and level for the next case of a table.
    void Reset()
    {
        // The old model goes first, since SetUp injects a new one. Collected messages and sounds
        // are not touched here, so a test that loops over cases clears them itself.
        TearDown();
        grids.Reset();
        data = BlockerProcessData();
        SetUp();
    }

    // The reference leads into the current model and must not be kept across a Reset.
    RoomParameters& Room() { return DataModelManager::Get()->GetLevelDefinition().mRooms[0]; }

    // The type number and the blocker object describe the same cell and have to change together.
    // Colour, ice, gate and countdown stay as they were.
    void Put(const Pair& cell, int type)
    {
        grids.Static(cell).blockerType = type;
        grids.Static(cell).blocker = BlockerHelper::CreateBlocker(static_cast<EBlockerType>(type));
    }
    // Every cell gets the type, and a diamond of the colour where the type holds one.
    void Fill(int type, int colour)
    {
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                // The type goes in first, because the next statement asks the cell's new contents
                // whether it can hold a diamond.
                Put({x, y}, type);
                grids.cellData[x][y].colour = BlockerHelper::CanContainDiamond(grids.cellStaticData[x][y])
                                                  ? colour
                                                  : DIAMOND_NONE;
            }
        }
    }
    // Applies one hit and returns its change records. With forceDeath the blocker dies at once,
    // skipping the steps it would otherwise go through.
    Changes Hit(const Pair& cell, int removeType, bool forceDeath = false)
    {
        data.cell = cell;
        data.removeType = removeType;
        Changes changes;
        BlockerHelper::ApplyNextBlockerType(data, changes, forceDeath);
        // Messages are handed to the collectors here, so a test can read them right after the hit.
        app.Deliver();
        return changes;
    }
    int Type(const Pair& cell) const { return grids.Static(cell).blockerType; }
    // Applied to a reference, typeid gives the class of the actual object and not BlockerBase. It
    // shows whether the object was replaced along with the type number.
    const std::type_info& KindOf(const Pair& cell) const
    {
        const BlockerBase& blocker = *grids.Static(cell).blocker;
        return typeid(blocker);
    }
    std::string Played() const
    {
        std::string text;
        for (const std::string& name : sounds.Played())
        {
            Join(text, name);
        }
        return text;
    }
    int CountOfType(int type) const
    {
        int count = 0;
        for (const auto& column : grids.cellStaticData)
        {
            for (const ECellStaticData& cell : column)
            {
                count += cell.blockerType == type ? 1 : 0;
            }
        }
        return count;
    }

    // Declared ahead of the collectors, which are built from it. Members are constructed in this
    // order and destroyed in reverse, so the application outlives them.
    BoardTest::TestApplication app;
    BoardTest::MessageCollector<ApplyHitToBlocker> countdowns{app};
    BoardTest::MessageCollector<SpawnFlyBonus> flights{app};
    BoardTest::RecordedSounds sounds{"ninjacharge", "ToysGenbreak", "wick", "bomb_water"};
    StrategyGrids grids;
    WaterManager water;
    ItemsRandomManager items;
    BlockerProcessData data;
};

// Strikes each blocker until it is gone and writes down its type after every hit. Type 17 goes
// through 16, 15, 14 and 13 to none, which takes five hits. The scores belong to the type before
// each hit, so the last one, 3000, is what type 13 gives.
TEST_F(BlockerKindsTest, HitAndDeathSequences)
{
    // Every hit but the last with the row's remove type; the score is the cell's for a hit at
    // depth 1, read before the hit.
    const struct
    {
        int type;
        int removeType;
        int countdown;
        const char* types;
        const char* scores;
        const char* sounds;
    } cases[] = {
        {17, REMOVE_NEIGHBOUR, 0, "16 15 14 13 none", "1000 1000 1000 1000 3000", ""},
        {1, REMOVE_GROUP, 0, "2 0 none", "20 20 20", ""},
        {5, REMOVE_NEIGHBOUR, 0, "6 none", "0 0", ""},
        {9, REMOVE_DYNAMITE, 0, "10 0 none", "0 20 20", ""},
        {18, REMOVE_NEIGHBOUR, 0, "19 none", "20 20", "ninjacharge"},
        {20, REMOVE_LINE_BLAST, 0, "21 none", "20 20", "ninjacharge"},
        {22, REMOVE_COLOR_BOMB, 0, "23 none", "20 20", "ninjacharge"},
        {27, REMOVE_NEIGHBOUR, 0, "28 none", "20 20", "ninjacharge"},
        {24, REMOVE_NEIGHBOUR, 0, "25 26 none", "0 0 0", "ToysGenbreak ToysGenbreak"},
        {29, REMOVE_MOVEMENT_CONSUMED, 2, "29 30 none", "0 0 0", "wick"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        Reset();
        const Pair cell{4, 4};
        Put(cell, c.type);
        // Only the last row uses the countdown. Starting from 2, the first spent move leaves type
        // 29 in place, the second turns it into 30, and the third removes it.
        grids.Static(cell).mudBombCountdown = c.countdown;
        sounds.Clear();
        std::string types;
        std::string scores;
        // The length limit ends the loop for a blocker that never dies. The longest expected text
        // has 16 characters, so no correct sequence gets near 40.
        while (Type(cell) != kNone && types.size() < 40)
        {
            // Has to come before the hit, which changes the cell that the score is taken from.
            Join(scores, std::to_string(BlockerHelper::GetBlockerScore(grids.Static(cell), 1)));
            Hit(cell, c.removeType);
            Join(types, Type(cell) == kNone ? std::string("none") : std::to_string(Type(cell)));
        }
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(scores, c.scores);
        EXPECT_EQ(Played(), c.sounds);
        // The cell is empty now but must still have an object, and KindOf on the next line follows
        // the pointer.
        ASSERT_TRUE(grids.Static(cell).blocker);
        EXPECT_EQ(KindOf(cell), typeid(BlockerInvalid));
    }
}

// A spent move lowers the countdown and announces what is left; reaching 0 turns the bomb into its
// exploding form. From 2, that gives messages with 1 and 0, and the fuse sound once, at the
// change.
TEST_F(BlockerKindsTest, MudBombCountsSpentMovesDown)
{
    const Pair bomb{2, 6};
    Put(bomb, BLOCKER_MUD_BOMB);
    grids.Static(bomb).mudBombCountdown = 2;
    // Removals other than a spent move or dynamite leave it alone.
    for (int removeType : {int{REMOVE_GROUP}, int{REMOVE_NEIGHBOUR}, int{REMOVE_WATER}, kNone})
    {
        EXPECT_TRUE(Hit(bomb, removeType).empty());
    }
    EXPECT_EQ(grids.Static(bomb).mudBombCountdown, 2);
    EXPECT_TRUE(countdowns.messages.empty());

    Hit(bomb, REMOVE_MOVEMENT_CONSUMED);
    EXPECT_EQ(Type(bomb), BLOCKER_MUD_BOMB);
    Hit(bomb, REMOVE_MOVEMENT_CONSUMED);
    EXPECT_EQ(Type(bomb), BLOCKER_MUD_BOMB_EXPLOSION);
    ASSERT_EQ(countdowns.messages.size(), 2u);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(countdowns.messages[static_cast<size_t>(i)].cell, bomb);
        EXPECT_EQ(countdowns.messages[static_cast<size_t>(i)].blocker, BLOCKER_MUD_BOMB);
        // The two messages carry 1 and then 0 moves: the value after the countdown, not before.
        EXPECT_EQ(countdowns.messages[static_cast<size_t>(i)].movesLeft, 1 - i);
        EXPECT_EQ(countdowns.senders[static_cast<size_t>(i)], 0u);
    }
    EXPECT_EQ(Played(), "wick");
    // The charged bomb does not go off by itself but asks to be called again once the diamonds
    // have come to rest.
    EXPECT_TRUE(grids.Static(bomb).blocker->CallWhenDiamondsEndedMoving());

    // At 0 a spent move charges it without a countdown message; dynamite charges it silently.
    const struct
    {
        int countdown;
        int removeType;
        const char* sounds;
    } charges[] = {{0, REMOVE_MOVEMENT_CONSUMED, "wick"}, {5, REMOVE_DYNAMITE, ""}};
    for (const auto& c : charges)
    {
        // The case before left the exploding form in the cell, so the bomb is put back with a
        // countdown of its own.
        Put(bomb, BLOCKER_MUD_BOMB);
        grids.Static(bomb).mudBombCountdown = c.countdown;
        countdowns.messages.clear();
        sounds.Clear();
        Hit(bomb, c.removeType);
        EXPECT_EQ(Type(bomb), BLOCKER_MUD_BOMB_EXPLOSION) << c.removeType;
        // Dynamite does not wait for the remaining moves: the countdown drops from 5 straight to
        // 0.
        EXPECT_EQ(grids.Static(bomb).mudBombCountdown, 0) << c.removeType;
        EXPECT_TRUE(countdowns.messages.empty()) << c.removeType;
        EXPECT_EQ(Played(), c.sounds) << c.removeType;
    }
}

// These deaths must not spread mud. Dynamite, rock and water leave no record at all, while
// defusing by a flooded neighbour still reports the bomb's own cell.
TEST_F(BlockerKindsTest, MudBombDiesWithoutMudByDynamiteRockWaterOrWhenDefused)
{
    const Pair bomb{4, 4};
    for (int removeType : {REMOVE_DYNAMITE, REMOVE_EARTHQUAKE_ROCK, REMOVE_WATER})
    {
        // Clears the board between causes, so that mud spread by one of them could not be mistaken
        // for the next one's.
        Fill(kNone, DIAMOND_BLUE);
        Put(bomb, BLOCKER_MUD_BOMB);
        EXPECT_TRUE(Hit(bomb, removeType, true).empty()) << removeType;
        EXPECT_EQ(CountOfType(BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED), 0) << removeType;
        EXPECT_EQ(Type(bomb), kNone);
    }
    // Covers all three deaths above, since nothing clears the sounds in between.
    EXPECT_EQ(Played(), "");

    // Water beside it defuses it: one record for its own cell, no mud anywhere.
    Fill(kNone, DIAMOND_BLUE);
    Put(bomb, BLOCKER_MUD_BOMB);
    // Ice on the cell and no diamond in it: the record below has to show both, as frozen and as a
    // source without item.
    grids.Cell(bomb).frozen = 1;
    grids.Cell(bomb).colour = DIAMOND_NONE;
    // The cell right of the bomb. The remove type below is kNone, so only this water can be what
    // defuses the bomb.
    water.MarkAsInitialToFlood(5, 4);
    const Changes changes = Hit(bomb, kNone, true);
    ExpectChanges(changes, BLOCKER_MUD_BOMB, kNone, bomb, {{bomb, 0.0f, true, true, true, false, kNone}});
    EXPECT_EQ(CountOfType(BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED), 0);
    EXPECT_EQ(Played(), "bomb_water");
}

// Gives the bomb 15 cells to choose from and expects ten covered, plus a last record for its own
// cell. Which ten is left to chance, so the test checks membership, order and limits.
TEST_F(BlockerKindsTest, MudBombCoversTenRandomCellsAndItsOwn)
{
    // 15 cells of clear ground with blue diamonds, the rest undestroyable rock; a cell far from
    // the bomb holds water.
    Fill(BLOCKER_BIG_ROCK_UNDESTROYABLE, DIAMOND_NONE);
    std::vector<Pair> candidates; // in board order
    for (int x = 0; x < 5; ++x)
    {
        for (int y = 6; y < 9; ++y)
        {
            candidates.push_back({x, y});
        }
    }
    ASSERT_EQ(candidates.size(), 15u);
    for (const Pair& cell : candidates)
    {
        Put(cell, kNone);
        grids.Cell(cell).colour = DIAMOND_BLUE;
    }
    // This cell may or may not be among the ten. The check on dried therefore compares with the
    // target and does not count on finding it.
    const Pair flooded = candidates.front();
    water.MarkAsInitialToFlood(flooded.x, flooded.y);
    const Pair bomb{8, 0};
    Put(bomb, BLOCKER_MUD_BOMB);

    const Changes changes = Hit(bomb, kNone, true);
    ASSERT_EQ(changes.size(), 11u);
    float longest = 0.0f;
    for (size_t i = 0; i < 10; ++i)
    {
        const ChangeCellState& change = changes[i];
        SCOPED_TRACE(Text(change.target));
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), change.target), candidates.end());
        // The chosen cells keep their board order, by column and then by row. As each must come
        // strictly after the one before, this also rules out a cell chosen twice.
        if (i > 0)
        {
            const Pair& before = changes[i - 1].target;
            EXPECT_TRUE(before.x < change.target.x || (before.x == change.target.x && before.y < change.target.y));
        }
        EXPECT_EQ(change.sourceBlocker, BLOCKER_MUD_BOMB);
        EXPECT_EQ(change.newBlocker, BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED);
        EXPECT_EQ(change.source, bomb);
        EXPECT_EQ(change.colour, DIAMOND_BLUE);
        EXPECT_FALSE(change.isSource || change.sourceWithoutItem);
        EXPECT_EQ(change.dried, change.target == flooded);
        EXPECT_GE(change.delay, 0.05f);
        EXPECT_LE(change.delay, 0.5f);
        longest = std::max(longest, change.delay);
        EXPECT_EQ(Type(change.target), BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED);
        EXPECT_EQ(KindOf(change.target), typeid(BlockerMultiClearCork));
        // The mud took the diamond away, though the record above still names it as blue.
        EXPECT_EQ(grids.Cell(change.target).colour, DIAMOND_NONE);
        EXPECT_FALSE(water.IsFlooded(change.target.x, change.target.y));
    }
    const ChangeCellState& own = changes.back();
    EXPECT_EQ(own.target, bomb);
    EXPECT_TRUE(own.isSource && own.sourceWithoutItem);
    EXPECT_EQ(own.colour, kNone);
    // The bomb's own cell changes no earlier than half the longest delay and no later than 0.25.
    // If the longest is 0.5, that leaves exactly 0.25.
    EXPECT_GE(own.delay, longest * 0.5f);
    EXPECT_LE(own.delay, 0.25f);
    EXPECT_EQ(CountOfType(BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED), 10);
    EXPECT_EQ(CountOfType(kNone), 6); // the five spared and the bomb's own cell, which the settling step fills
}

TEST(BlockerRandomChoiceTest, CellsAreDroppedUniformly)
{
    // A choice that went through single precision would keep the first of two cells almost always.
    std::srand(77);
    // Each row drops cells until the given number is left. A cell should survive with a chance of
    // keep / cells: 0.5, about 0.667 and about 0.123.
    const struct
    {
        int cells;
        size_t keep;
        int trials;
    } cases[] = {{2, 1, 20000}, {15, 10, 6000}, {81, 10, 4000}};
    for (const auto& c : cases)
    {
        std::vector<int> kept(static_cast<size_t>(c.cells), 0);
        for (int trial = 0; trial < c.trials; ++trial)
        {
            Engine::Common::Vector<Pair> cells;
            for (int i = 0; i < c.cells; ++i)
            {
                // Number i becomes column i / 9 and row i % 9, and is turned back when counting:
                // 13 gives (1, 4), and 1 * 9 + 4 is 13 again. Every cell thus has its own counter.
                cells.push_back({i / 9, i % 9});
            }
            BlockerExplosion::KeepAtRandom(cells, c.keep);
            ASSERT_EQ(cells.size(), c.keep);
            for (const Pair& cell : cells)
            {
                ++kept[static_cast<size_t>(cell.x * 9 + cell.y)];
            }
        }
        const double expected = static_cast<double>(c.keep) / c.cells;
        for (int i = 0; i < c.cells; ++i)
        {
            // The tolerance is more than five standard deviations wide in each row, so chance
            // alone hardly fails it. A choice that always kept the first of two cells would be off
            // by 0.5.
            EXPECT_NEAR(kept[static_cast<size_t>(i)] / static_cast<double>(c.trials), expected, 0.035)
                << c.cells << " cells, cell " << i;
        }
    }
}

TEST_F(BlockerKindsTest, ToysLandOnFreeCellsAndTheRestOnTheStartGate)
{
    // Three toys; of the free-looking cells only (2, 3) qualifies: (1, 1) has a treasure, (1, 2)
    // a buried collectable and (5, 0) is the water's start gate, where the other two toys land
    // without being buried.
    Fill(BLOCKER_BIG_ROCK_UNDESTROYABLE, DIAMOND_NONE);
    const Pair box{4, 4};
    Put(box, BLOCKER_TOYS_1);
    // The number of toys comes from the level and is found by the box's position, here row 4 and
    // column 4.
    Room().mExtraParameters.push_back(BoardMatrixExtraParameters{.mRow = 4, .mColumn = 4, .mToys = 3});
    for (const Pair& cell : {Pair{2, 3}, Pair{1, 1}, Pair{1, 2}, Pair{5, 0}})
    {
        Put(cell, kNone);
    }
    grids.Static({1, 1}).treasure = 1;
    grids.Static({1, 2}).hasCollectable = 1;
    grids.Cell({5, 0}).gateType = GATE_TYPE_START;
    water.MarkAsInitialToFlood(5, 0);

    // Toys leave no change records; where they land is told by the flight messages alone.
    EXPECT_TRUE(Hit(box, REMOVE_NEIGHBOUR, true).empty());
    ASSERT_EQ(flights.messages.size(), 3u);
    // Three toys and one fitting cell: the first goes to (2, 3), and the two left over go to the
    // start gate at (5, 0).
    const Pair targets[] = {{2, 3}, {5, 0}, {5, 0}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(flights.messages[i].from, box);
        EXPECT_EQ(flights.messages[i].to, targets[i]) << i;
        EXPECT_EQ(flights.messages[i].name, Engine::Common::StringId::Empty);
        EXPECT_EQ(flights.senders[i], 0u);
    }
    // A toy that lands is buried: the cell is marked as holding a collectable and gets earth on
    // top, with a matching blocker object.
    EXPECT_EQ(grids.Static({2, 3}).hasCollectable, 1);
    EXPECT_EQ(Type({2, 3}), BLOCKER_EARTH);
    EXPECT_EQ(KindOf({2, 3}), typeid(BlockerEarth));
    EXPECT_EQ(grids.Static({5, 0}).hasCollectable, 0);
    EXPECT_EQ(Type({5, 0}), kNone);
    EXPECT_EQ(Type(box), kNone);
    EXPECT_EQ(Played(), ""); // a death opens no layer
}

TEST_F(BlockerKindsTest, ToyCountDecidesHowManyFly)
{
    // Candidates are every clear cell; without a start gate the spare cell is (0, 0).
    const Pair box{4, 4};
    const struct
    {
        int roomRow;
        int toys;
        size_t flights;
        bool warned;
    } cases[] = {
        {0, 0, 0, false},       // no toys in the box
        {1, 3, 0, false},       // the level has no such room
        {0, 5, 5, false},       // five of the 80 clear cells
        {0, 1000000, 81, true}, // a damaged level: at most one toy per cell of the board
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.toys);
        // Makes a new level, so the toys have to be added after it. The flights are left alone and
        // are cleared at the end of each round.
        Reset();
        Room().mExtraParameters.push_back(BoardMatrixExtraParameters{.mRow = 4, .mColumn = 4, .mToys = c.toys});
        Put(box, BLOCKER_TOYS_1);
        // The level has one room, at row 0. Asking for row 1 finds no toys, which leads to no
        // flights and no warning.
        data.roomRow = c.roomRow;
        // Created anew for each case, so a warning from one case is not found in the next.
        CLogCapture log;
        Hit(box, kNone, true);
        EXPECT_EQ(flights.messages.size(), c.flights);
        EXPECT_EQ(log.Contains("toys"), c.warned);
        std::set<std::pair<int, int>> distinct;
        for (const SpawnFlyBonus& flight : flights.messages)
        {
            distinct.insert({flight.to.x, flight.to.y});
            EXPECT_EQ(grids.Static(flight.to).hasCollectable, 1);
        }
        // The box stands on one of 81 cells, which leaves 80 to land on. With 81 flights the last
        // has to share a cell, so 80 distinct targets remain.
        EXPECT_EQ(distinct.size(), std::min<size_t>(c.flights, 80));
        if (c.flights > 80)
        {
            // After the 80 clear cells are used up, the extra toy goes to the spare cell, which
            // already got one of its own.
            EXPECT_EQ(flights.messages.back().to, (Pair{0, 0}));
        }
        flights.messages.clear();
        flights.senders.clear();
    }
}

TEST_F(BlockerKindsTest, FreezerFreezesNeighbouringDiamondsThenItsOwnCell)
{
    // The freezer on the left edge: its left-hand neighbours are off the board, (1, 5) is empty
    // and (0, 5) holds a totem.
    Fill(kNone, DIAMOND_PINK);
    const Pair freezer{0, 4};
    Put(freezer, BLOCKER_FREEZER);
    grids.Cell(freezer).colour = DIAMOND_NONE;
    grids.Cell({1, 5}).colour = DIAMOND_NONE;
    grids.Cell({0, 5}).colour = DIAMOND_TOTEM;
    grids.Cell({1, 3}).colour = DIAMOND_RED;

    // Dynamite and falling rock kill the freezer without its effect. These cases can come first on
    // the same board because they freeze nothing.
    for (int removeType : {REMOVE_DYNAMITE, REMOVE_EARTHQUAKE_ROCK})
    {
        Put(freezer, BLOCKER_FREEZER);
        EXPECT_TRUE(Hit(freezer, removeType, true).empty()) << removeType;
        EXPECT_EQ(grids.Cell({1, 4}).frozen, 0);
    }

    Put(freezer, BLOCKER_FREEZER);
    // The first hit only charges the freezer and its records are not looked at. The second one
    // sets it off.
    Hit(freezer, REMOVE_NEIGHBOUR);
    const Changes changes = Hit(freezer, kNone);
    // The neighbours come first and the freezer's own cell last. That cell gets a new green
    // diamond, frozen like the others. The empty cell and the totem leave no record.
    ExpectChanges(changes, BLOCKER_FREEZER, kNone, freezer,
                  {{{1, 4}, 0.0f, true, false, false, false, DIAMOND_PINK},
                   {{0, 3}, 0.0f, true, false, false, false, DIAMOND_PINK},
                   {{1, 3}, 0.0f, true, false, false, false, DIAMOND_RED},
                   {freezer, 0.0f, true, true, false, false, DIAMOND_GREEN}});
    for (const Pair& cell : {Pair{1, 4}, Pair{0, 3}, Pair{1, 3}, freezer})
    {
        EXPECT_EQ(grids.Cell(cell).frozen, 1) << Text(cell);
    }
    EXPECT_EQ(grids.Cell({1, 5}).frozen + grids.Cell({0, 5}).frozen, 0);
    EXPECT_EQ(grids.Cell(freezer).colour, DIAMOND_GREEN);
    // The water grid has one sub-cell per cell, so the cell's own coordinates address it.
    EXPECT_TRUE(water.GetSubCell(freezer.x, freezer.y).ready);
}

TEST_F(BlockerKindsTest, IceNinjaFreezesAlongFourRaysUpToTheStoppers)
{
    // Below the ninja at (4, 2) an undestroyable rock at (4, 4) stops the ray after one cell; to
    // the left a totem at (2, 2) stops it; to the right the empty (6, 2) is passed over.
    Fill(kNone, DIAMOND_YELLOW);
    const Pair ninja{4, 2};
    Put(ninja, BLOCKER_NINJA_ICE);
    grids.Cell(ninja).colour = DIAMOND_NONE;
    Put({4, 4}, BLOCKER_BIG_ROCK_UNDESTROYABLE);
    grids.Cell({4, 4}).colour = DIAMOND_NONE;
    grids.Cell({2, 2}).colour = DIAMOND_TOTEM;
    grids.Cell({6, 2}).colour = DIAMOND_NONE;

    const Changes changes = Hit(ninja, kNone, true);
    const int y = DIAMOND_YELLOW;
    // The ninja's own cell comes first, then the rays down, up, right and left. The delay is 0.05
    // per cell of distance, and a cell passed over still counts: (7, 2) is three cells away and
    // gets 0.15.
    ExpectChanges(changes, BLOCKER_NINJA_ICE, kNone, ninja,
                  {{ninja, 0.0f, true, true, false, false, DIAMOND_GREEN},
                   {{4, 3}, 0.05f, true, false, false, false, y},
                   {{4, 1}, 0.05f, true, false, false, false, y},
                   {{4, 0}, 0.1f, true, false, false, false, y},
                   {{5, 2}, 0.05f, true, false, false, false, y},
                   {{7, 2}, 0.15f, true, false, false, false, y},
                   {{8, 2}, 0.2f, true, false, false, false, y},
                   {{3, 2}, 0.05f, true, false, false, false, y}});
    // One cell behind each stopper. Both hold diamonds that could freeze, so they stay clear only
    // because the ray ended.
    EXPECT_EQ(grids.Cell({4, 5}).frozen + grids.Cell({1, 2}).frozen, 0);
    EXPECT_TRUE(water.GetSubCell(ninja.x, ninja.y).ready);
}

TEST_F(BlockerKindsTest, MudNinjaCoversNeighboursThatTakeMud)
{
    // Around the ninja at (4, 4): a totem left, a mystery egg right, an undestroyable rock below,
    // the start gate above; the corners take mud, one of them flooded and one frozen.
    Fill(kNone, DIAMOND_BLUE);
    const Pair ninja{4, 4};
    Put(ninja, BLOCKER_NINJA_MUD);
    grids.Cell(ninja).colour = DIAMOND_NONE;
    grids.Cell({3, 4}).colour = DIAMOND_TOTEM;
    grids.Cell({5, 4}).colour = DIAMOND_MYSTERY_EGG;
    Put({4, 5}, BLOCKER_BIG_ROCK_UNDESTROYABLE);
    grids.Cell({4, 3}).gateType = GATE_TYPE_START;
    Put({5, 3}, BLOCKER_MULTICLEAR_ROCK);
    water.MarkAsInitialToFlood(3, 5);
    // Mud also ends the ice: the record for this corner says not frozen, and the cell is thawed
    // afterwards.
    grids.Cell({5, 5}).frozen = 1;

    Hit(ninja, REMOVE_NEIGHBOUR);
    const Changes changes = Hit(ninja, kNone);
    const int b = DIAMOND_BLUE;
    // Only the flooded corner (3, 5) counts as dried here. The ninja's own cell comes last and is
    // a source without item.
    ExpectChanges(changes, BLOCKER_NINJA_MUD, BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED, ninja,
                  {{{5, 5}, 0.0f, false, false, false, false, b},
                   {{5, 3}, 0.0f, false, false, false, false, b},
                   {{3, 5}, 0.0f, false, false, false, true, b},
                   {{3, 3}, 0.0f, false, false, false, false, b},
                   {ninja, 0.0f, false, true, true, false, kNone}});
    for (const Pair& cell : {Pair{5, 5}, Pair{5, 3}, Pair{3, 5}, Pair{3, 3}})
    {
        EXPECT_EQ(Type(cell), BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED) << Text(cell);
        EXPECT_EQ(grids.Cell(cell).colour, DIAMOND_NONE) << Text(cell);
        EXPECT_EQ(grids.Cell(cell).frozen, 0) << Text(cell);
    }
    EXPECT_FALSE(water.IsFlooded(3, 5));
    EXPECT_EQ(grids.Cell({3, 4}).colour, DIAMOND_TOTEM);
    EXPECT_EQ(grids.Cell({5, 4}).colour, DIAMOND_MYSTERY_EGG);
    EXPECT_EQ(Type({4, 5}), BLOCKER_BIG_ROCK_UNDESTROYABLE);
    EXPECT_EQ(Type({4, 3}), kNone);
}

TEST_F(BlockerKindsTest, RockNinjaPutsCrackedRocksOverTheRaysLeavingTheItems)
{
    // The ninja at (2, 7): downwards (2, 8); upwards a coin ground at (2, 5) is passed over and
    // the start gate at (2, 3) skipped; to the right a room edge at (4, 7) stops the ray; to the
    // left lava (0, 7) is passed over.
    Fill(kNone, DIAMOND_PINK);
    const Pair ninja{2, 7};
    Put(ninja, BLOCKER_NINJA_ROCK);
    grids.Cell(ninja).colour = DIAMOND_NONE;
    Put({2, 5}, BLOCKER_COIN_HARDNESS_2);
    grids.Cell({2, 5}).colour = DIAMOND_NONE;
    grids.Cell({2, 3}).gateType = GATE_TYPE_START;
    Put({4, 7}, BLOCKER_EDGE_OPEN);
    Put({0, 7}, BLOCKER_LAVA);
    Put({2, 1}, BLOCKER_BIG_ROCK_DESTROYABLE);
    water.MarkAsInitialToFlood(2, 8);

    const Changes changes = Hit(ninja, kNone, true);
    const int p = DIAMOND_PINK;
    const int n = DIAMOND_NONE;
    // The order is the own cell, then down, up, right and left, at 0.05 per cell. The coin ground
    // and the start gate give no record but use up their step, so (2, 4) gets 0.15 and (2, 2) gets
    // 0.25. Every record says dried, though only (2, 8) held water.
    ExpectChanges(changes, BLOCKER_NINJA_ROCK, BLOCKER_MULTICLEAR_ROCK_CRACKED, ninja,
                  {{ninja, 0.0f, false, true, true, true, n},
                   {{2, 8}, 0.05f, false, false, false, true, p},
                   {{2, 6}, 0.05f, false, false, false, true, p},
                   {{2, 4}, 0.15f, false, false, false, true, p},
                   {{2, 2}, 0.25f, false, false, false, true, p},
                   {{2, 1}, 0.3f, false, false, false, true, p},
                   {{2, 0}, 0.35f, false, false, false, true, p},
                   {{3, 7}, 0.05f, false, false, false, true, p},
                   {{1, 7}, 0.05f, false, false, false, true, p}});
    // Starts at 1 because record 0 is the ninja's own cell, which is still clear at this point.
    for (size_t i = 1; i < changes.size(); ++i)
    {
        EXPECT_EQ(Type(changes[i].target), BLOCKER_MULTICLEAR_ROCK_CRACKED) << Text(changes[i].target);
        // Unlike mud, the rock leaves the diamond in the cell beneath it.
        EXPECT_EQ(grids.Cell(changes[i].target).colour, DIAMOND_PINK) << Text(changes[i].target);
    }
    EXPECT_FALSE(water.IsFlooded(2, 8));
    EXPECT_EQ(Type({2, 5}), BLOCKER_COIN_HARDNESS_2);
    EXPECT_EQ(Type({2, 3}), kNone);
    EXPECT_EQ(Type({0, 7}), BLOCKER_LAVA);
    EXPECT_EQ(Type(ninja), kNone); // the settling step puts its own rock there
}
} // namespace
