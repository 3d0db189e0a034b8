/*
 * Plays turns on scripted boards and checks the resulting messages, cell grids and counters. A
 * test loads a board by name, has the strategy solve it so that cells get their group ids, taps a
 * cell to select it, and then either requests the removal or just calculates the removal grid and
 * reads the marks. The order matters: a tap answers with the id that solving stored, and delays
 * are measured from the cell tapped last. The recorder logs the watched message types from its
 * last clearing on, so tests clear it just before the step they examine. Game counters live in the
 * shared state and can carry over from one scripted board to the next within a test.
 */
#include "StrategyHarness.h"

#include "messagesdefinitions/MessagesCatalogue.h"

#include <algorithm>
#include <set>
#include <string>

namespace
{
using namespace Game::Messages;
using StrategyTest::StrategyHarness;

// Works out to 0.00703125. A cell two steps from the tapped one has squared distance 4 and so
// waits 4 * 0.00703125 = 0.028125.
constexpr float kUnit = 0.0078125f * 9.0f * 0.1f; // the group delay per unit of squared distance

// Common fixture for all the tests here. The other suite names further down are aliases of this
// class, so a change to its set-up reaches every one of them.
class StrategyTurnTest : public StrategyHarness
{
protected:
    // The base set-up has to run first, because the lines after it use the recorder. The watches
    // come before the room is set up, and the log is cleared last, so that messages from building
    // the room do not count in a test. The strings are the names that the recorder's order list
    // shows; a message type that is not watched here must be watched by the test that counts it.
    void SetUp() override
    {
        StrategyHarness::SetUp();
        recorder->Watch<PatternSelected>("PatternSelected");
        recorder->Watch<GameBoard::DestroyCellsData>("DestroyCellsData");
        recorder->Watch<GameBoard::DestroyCellsDataLava>("DestroyCellsDataLava");
        recorder->Watch<CellItem::CellsUpdate>("CellsUpdate");
        recorder->Watch<CellItem::NewCellItems>("NewCellItems");
        recorder->Watch<GameBoard::GameStateUpdate>("GameStateUpdate");
        recorder->Watch<GameBoard::LineblastExploded>("LineblastExploded");
        recorder->Watch<Tutorial::TryReactiveLowMoves>("TryReactiveLowMoves");
        recorder->Watch<Tutorial::TryReactiveNoScore>("TryReactiveNoScore");
        recorder->Watch<GameBoard::TriggerOrbBooster>("TriggerOrbBooster");
        recorder->Watch<GameBoard::CoolDownLava>("CoolDownLava");
        recorder->Watch<GameBoard::WaitForLavaCoolDown>("WaitForLavaCoolDown");
        recorder->Watch<GameBoard::WaterWaveUpdate>("WaterWaveUpdate");
        recorder->Watch<GameBoard::ChangeCellStateMessagesMessage>("ChangeCellStateMessagesMessage");
        SetupRoom();
        recorder->Clear();
    }

    // The cells of the group that holds (x, y), in board order.
    std::set<std::pair<int, int>> GroupOf(int x, int y)
    {
        // Cells outside any group all carry the id -1. Without the check for -1 in the outer loop
        // they would be gathered as if they formed one large group; with it, such a cell gives an
        // empty set. The set sorts by x and then by y, which is the order used in the expected
        // lists.
        std::set<std::pair<int, int>> cells;
        const int id = Cell(x, y).patternId;
        for (int cx = 0; id != -1 && cx < Game::kBoardSize; ++cx)
        {
            for (int cy = 0; cy < Game::kBoardSize; ++cy)
            {
                if (Cell(cx, cy).patternId == id)
                {
                    cells.insert({cx, cy});
                }
            }
        }
        return cells;
    }
    int CountOf(const std::string& name) const
    {
        return static_cast<int>(std::count(recorder->Order().begin(), recorder->Order().end(), name));
    }
};

// Pins which cells the search joins: three or more of one colour connected side by side, not
// diagonally, with frozen diamonds, eggs, totems and empty cells left at -1.
TEST_F(StrategyTurnTest, GroupsNeedThreeConnectedDiamondsOfOneColourThatAreFreeToMove)
{
    ScriptBoard("groups");
    strategy->Solve();
    using Cells = std::set<std::pair<int, int>>;
    EXPECT_EQ(GroupOf(0, 0), (Cells{{0, 0}, {0, 1}, {1, 1}})) << "an L of three";
    // The link is 0 at one end of the L and 2 at the other, with (0, 1) lying between them.
    EXPECT_EQ(Cell(0, 0).patternLink, 0);
    EXPECT_EQ(Cell(1, 1).patternLink, 2);
    EXPECT_EQ(GroupOf(8, 0), (Cells{}));
    EXPECT_EQ(Cell(3, 0).patternId, -1) << "two side by side are no group";
    EXPECT_EQ(Cell(1, 3).patternId, -1) << "two left of the frozen diamond";
    EXPECT_EQ(Cell(2, 3).patternId, -1) << "the frozen diamond itself";
    EXPECT_EQ(GroupOf(4, 3), (Cells{{3, 3}, {4, 3}, {5, 3}, {6, 3}}));
    for (int x = 0; x < 3; ++x)
    {
        EXPECT_EQ(Cell(x, 5).patternId, -1) << "mystery eggs";
        EXPECT_EQ(Cell(x, 6).patternId, -1) << "totems";
        EXPECT_EQ(Cell(x, 7).patternId, -1) << "split by a pass-through rock";
    }
    EXPECT_EQ(Cell(4, 4).patternId, -1) << "empty cells";
    EXPECT_NE(Cell(0, 0).patternId, Cell(4, 3).patternId);
    // Since 0 is a valid id, "no group" has to be tested against -1 and not against zero. Ids also
    // have gaps, because searches that find fewer than three cells use them up, so other tests
    // read an id from a cell instead of writing it out.
    EXPECT_EQ(Cell(0, 0).patternId, 0) << "the first id handed out";
    EXPECT_GT(Cell(4, 3).patternId, 2) << "failed searches use ids too";
}

// Checks that a tap which leads to nothing changes neither the log nor the stored selection, and
// that an armed booster takes over from the group search.
TEST_F(StrategyTurnTest, SelectionAnswersWithTheGroupOrTheArmedBoosterOnly)
{
    ScriptBoard("groups");
    strategy->Solve();
    Tap(1, 1);
    // Asserted rather than expected, because the lines below read the last record and need one to
    // exist.
    ASSERT_EQ(recorder->Count<PatternSelected>(), 1);
    EXPECT_EQ(recorder->Last<PatternSelected>().type, PATTERN_GROUP);
    EXPECT_EQ(recorder->Last<PatternSelected>().patternId, Cell(0, 0).patternId);
    EXPECT_EQ(recorder->Last<PatternSelected>().cell, (Pair{1, 1}));
    EXPECT_EQ(strategy->GetSelectedCell(), (Pair{1, 1}));

    // No group under the cell, and cells off the board (other than the hint request), send nothing.
    for (const Pair& cell : {Pair{3, 0}, Pair{4, 4}, Pair{9, 0}, Pair{0, 9}, Pair{-2, 3}, Pair{3, -5}})
    {
        // The cells cover different reasons to refuse: (3, 0) belongs to a pair, (4, 4) is empty,
        // 9 is one past the last index 8, and the negative ones differ from (-1, -1), which asks
        // for a hint.
        Tap(cell.x, cell.y);
    }
    EXPECT_EQ(recorder->Count<PatternSelected>(), 1);
    EXPECT_EQ(strategy->GetSelectedCell(), (Pair{1, 1}));

    // An armed booster acts only where it can; elsewhere the tap is ignored, even on a group.
    strategy->GetBoostersManager().SetBoosterActive(Game::BoosterConstants::BOOSTER_COLOR_BOMB, false);
    Tap(0, 5);
    EXPECT_EQ(recorder->Count<PatternSelected>(), 1) << "a colour bomb does not act on a mystery egg";
    // The same cell (3, 0) was refused above for having no group. With the booster armed it is
    // accepted and becomes the selected cell.
    Tap(3, 0);
    ASSERT_EQ(recorder->Count<PatternSelected>(), 2);
    EXPECT_EQ(recorder->Last<PatternSelected>().type, PATTERN_BOOSTER);
    // A booster answers with id 0, which is also the id of the first group, so the type has to be
    // looked at before the id.
    EXPECT_EQ(recorder->Last<PatternSelected>().patternId, 0);
    EXPECT_EQ(strategy->GetSelectedCell(), (Pair{3, 0}));
}

// Follows one complete turn: the records of the destroyed cells, the counters, the refill, the new
// search, the order of the messages and the reset of the removal grid.
TEST_F(StrategyTurnTest, AnLShapedGroupGoesInOneDestructionWithItsDelaysAndRefills)
{
    ScriptBoard("lshape");
    strategy->Solve();
    TapAndRemove(2, 4);

    ASSERT_EQ(recorder->Count<GameBoard::DestroyCellsData>(), 1);
    const GameBoard::DestroyCellsData& destroyed = recorder->Last<GameBoard::DestroyCellsData>();
    struct Expected
    {
        Pair cell;
        int hitFlags;
        // Squared distance from the tapped (2, 4) in units: (2, 2) is two away and gets 4. The
        // frozen (1, 3) would get 1 + 1 = 2 by its own position, but takes the 1 of its neighbour
        // (2, 3), the group cell that frees it.
        float delay;
    };
    // Board order; the frozen blue next to the group is freed with the delay of its source.
    const Expected expected[] = {{{1, 3}, HIT_FROZEN, 1 * kUnit}, {{2, 2}, HIT_ITEM, 4 * kUnit},
                                 {{2, 3}, HIT_ITEM, 1 * kUnit},   {{2, 4}, HIT_ITEM, 0.0f},
                                 {{3, 4}, HIT_ITEM | HIT_BLOCKER, 1 * kUnit}, {{4, 4}, HIT_ITEM | HIT_BLOCKER, 4 * kUnit}};
    // The sizes must match before the loop indexes both lists with the same counter.
    ASSERT_EQ(destroyed.cells.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(destroyed.cells[i].cell, expected[i].cell);
        EXPECT_EQ(destroyed.cells[i].hitFlags, expected[i].hitFlags);
        EXPECT_FLOAT_EQ(destroyed.cells[i].delay, expected[i].delay);
    }
    // Checks the constant against a written number, as the comparisons above use the constant on
    // one side.
    EXPECT_FLOAT_EQ(4 * kUnit, 0.028125f);
    EXPECT_EQ(destroyed.cells[0].colour, 1);
    EXPECT_EQ(destroyed.cells[3].blocker, BLOCKER_NONE);
    EXPECT_EQ(destroyed.cells[4].blocker, BLOCKER_NONE) << "the earth went with its one hit";
    ASSERT_EQ(destroyed.cells[4].bonuses.size(), 1u);
    EXPECT_EQ(destroyed.cells[4].bonuses[0].amount, 10) << "earth scores 10 at depth 0";
    EXPECT_EQ(destroyed.effectPowerUp, Game::kNone);
    // The jewel was at (1, 3) and is now in the bottom row of the same column: y grows downwards,
    // and a thawed item falls like any other.
    EXPECT_EQ(Cell(1, 8).colour, 1) << "the freed jewel kept its item and fell";
    EXPECT_EQ(Cell(1, 8).frozen, 0);

    EXPECT_EQ(State().movesLeft, 19u);
    EXPECT_EQ(State().lastMoveTurn, 1);
    // Two earth blockers at 10 each, in (3, 4) and (4, 4). The five diamonds add nothing to the
    // score, and the freed jewel is not counted as destroyed, so the counters below stay at five.
    EXPECT_EQ(State().score, 20);
    EXPECT_EQ(State().destroyedByColour[0], 5);
    EXPECT_EQ(State().diamondsDestroyed, 5);
    EXPECT_EQ(State().itemsDestroyedByGroups, 5);
    // The refill drew pink items into every free cell, and the new groups were searched.
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            EXPECT_NE(Cell(x, y).colour, Game::DataModel::DIAMOND_NONE) << x << "," << y;
        }
    }
    EXPECT_NE(Cell(0, 0).patternId, -1);
    // The board has 81 cells and the freed jewel still fills one of them, which leaves 80 items to
    // be drawn.
    EXPECT_EQ(State().otherItemsAppeared, 80);
    const std::vector<std::string>& order = recorder->Order();
    ASSERT_FALSE(order.empty());
    // The destruction is announced before the cells are updated, and the state update closes the
    // turn. Code that listens for these messages can rely on that order.
    EXPECT_EQ(order[0], "PatternSelected");
    EXPECT_EQ(order[1], "DestroyCellsData");
    EXPECT_EQ(order[2], "CellsUpdate");
    EXPECT_EQ(order.back(), "GameStateUpdate");
    EXPECT_EQ(recorder->Last<GameBoard::GameStateUpdate>().cell, (Pair{2, 4}));
    EXPECT_EQ(recorder->Count<Tutorial::TryReactiveNoScore>(), 0);
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            // Since a removal leaves the grid empty, tests that want to read the marks call the
            // calculation by itself and do not request the removal first.
            EXPECT_EQ(strategy->GetRemoveCell(x, y).removeType, REMOVE_NONE) << "the removal grid is reset";
        }
    }
}

// Runs one removal per row on a fresh board and checks what it costs. Groups and orb boosters take
// a move, boosters of the player do not.
TEST_F(StrategyTurnTest, MovesAreSpentByGroupsAndOrbBoostersAndWarnOnceAtEleven)
{
    struct Case
    {
        const char* what;
        unsigned int moves;
        EPatternType kind;
        bool orb;
        unsigned int left;
        int lowMoves;
    };
    // The warning belongs to the step from 11 to 10 moves: starting at 10 gives 9 and no second
    // warning. With 0 left the counter stays at 0, where an unsigned decrement would wrap to a
    // huge number, and the removal is still carried out.
    const Case cases[] = {
        {"a group", 5, PATTERN_GROUP, false, 4, 0},
        {"eleven left", 11, PATTERN_GROUP, false, 10, 1},
        {"ten left", 10, PATTERN_GROUP, false, 9, 0},
        {"none left", 0, PATTERN_GROUP, false, 0, 0},
        {"a booster of the player", 5, PATTERN_BOOSTER, false, 5, 0},
        {"a booster of the orb", 5, PATTERN_BOOSTER, true, 4, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptBoard("lshape");
        strategy->Solve();
        State().movesLeft = c.moves;
        recorder->Clear();
        // Tapped while no booster is armed, so this selects the group. The booster rows arm theirs
        // afterwards and tap again to get a booster selection.
        Tap(2, 4);
        if (c.kind == PATTERN_BOOSTER)
        {
            strategy->GetBoostersManager().SetBoosterActive(Game::BoosterConstants::BOOSTER_DYNAMITE, c.orb);
            Tap(2, 4);
            Remove(0, PATTERN_BOOSTER, 2, 4);
            EXPECT_EQ(recorder->Count<GameBoard::TriggerOrbBooster>(), c.orb ? 1 : 0);
            // The removal disarms the booster. If it stayed armed, the first tap of the next row
            // would be answered as a booster and not as a group.
            EXPECT_EQ(strategy->GetBoostersManager().GetActiveBooster(), Game::BoosterConstants::BOOSTER_NONE);
        }
        else
        {
            Remove(Cell(2, 4).patternId, PATTERN_GROUP, 2, 4);
        }
        EXPECT_EQ(State().movesLeft, c.left);
        EXPECT_EQ(recorder->Count<Tutorial::TryReactiveLowMoves>(), c.lowMoves);
        EXPECT_EQ(recorder->Count<GameBoard::DestroyCellsData>(), 1);
    }
}

// The id -1 is shared by all cells without a group, so taking it at face value would clear them
// together. The request must end before any message, move or refill.
TEST_F(StrategyTurnTest, AGroupRequestWithoutAGroupIsIgnored)
{
    ScriptBoard("lshape");
    strategy->Solve();
    Remove(-1, PATTERN_GROUP, 0, 0);
    EXPECT_TRUE(recorder->Order().empty());
    EXPECT_EQ(State().movesLeft, 20u);
    EXPECT_EQ(Cell(0, 0).colour, Game::DataModel::DIAMOND_NONE) << "nothing was refilled";
}

// Reads the marks of line blasts and colour bombs from the removal grid first, then performs two
// of the same removals and checks their messages.
TEST_F(StrategyTurnTest, LineBlastsAndColourBombsMarkTheirCells)
{
    ScriptBoard("powerups");
    strategy->Solve();

    // The blue column with a line blast upwards in row 0: a ray of length 0 that marks nothing.
    Tap(0, 1);
    // The calculation fills the removal grid but takes nothing off the board, so the groups below
    // can be examined one after another on the same solved board.
    strategy->CalculateDestructionMatrix(Cell(0, 1).patternId, PATTERN_GROUP);
    EXPECT_EQ(strategy->GetRemoveCell(0, 0).origin, ORIGIN_LINE_BLAST);
    // A ray is written as length, x step and y step. The cell still counts as a line blast's
    // origin although its ray has nowhere to go.
    EXPECT_EQ(strategy->GetRemoveCell(0, 0).lineblastRays,
              (Engine::Common::Vector<LineblastDestructionData>{{0, 0, -1}}));

    // The green row with a line blast to the right: through its own group and an empty cell, onto
    // the blue beyond, and stopped by the rock.
    Tap(2, 4);
    strategy->CalculateDestructionMatrix(Cell(2, 4).patternId, PATTERN_GROUP);
    // The ray starts beside (3, 4) and covers x = 4, 5 and 6, hence length 3. The empty cell at 5
    // adds to the length but gets no mark, and the rock at 7 ends the ray before x = 8.
    EXPECT_EQ(strategy->GetRemoveCell(3, 4).lineblastRays,
              (Engine::Common::Vector<LineblastDestructionData>{{3, 1, 0}}));
    EXPECT_EQ(strategy->GetRemoveCell(4, 4).removeType, REMOVE_GROUP) << "group cells keep their type";
    EXPECT_EQ(strategy->GetRemoveCell(5, 4).removeType, REMOVE_NONE) << "an empty cell is passed";
    EXPECT_EQ(strategy->GetRemoveCell(6, 4).removeType, REMOVE_LINE_BLAST);
    // The blast sits one cell from the tapped (2, 4) and fires after one unit; the ray adds 0.04
    // on the way to (6, 4), about 0.047 in all.
    EXPECT_FLOAT_EQ(strategy->GetRemoveCell(6, 4).delay, kUnit + 0.04f);
    EXPECT_EQ(strategy->GetRemoveCell(6, 4).hits, 1);
    EXPECT_EQ(strategy->GetRemoveCell(7, 4).removeType, REMOVE_NONE);
    EXPECT_EQ(strategy->GetRemoveCell(8, 4).removeType, REMOVE_NONE);

    // Two colour bombs in one group: the first in board order goes off.
    Tap(2, 7);
    strategy->CalculateDestructionMatrix(Cell(2, 7).patternId, PATTERN_GROUP);
    EXPECT_EQ(strategy->GetRemoveCell(2, 7).origin, ORIGIN_COLOR_BOMB) << "the tapped bomb";
    EXPECT_EQ(strategy->GetRemoveCell(2, 8).removeType, REMOVE_GROUP);
    EXPECT_EQ(strategy->GetRemoveCell(2, 8).origin, ORIGIN_NONE) << "the second bomb does not fire";
    struct Target
    {
        Pair cell;
        float delay;
    };
    // The delay is the squared distance from the bomb at (2, 7) times 0.0112, with an upper limit.
    // For (5, 6) that is 9 + 1 = 10 and for (8, 1) it is 36 + 36 = 72. For (8, 0) it would be 36 +
    // 49 = 85, or 0.952, but the delay stops at 0.896, which is 80 steps of 0.0112.
    for (const Target& t : {Target{{5, 6}, 10 * 0.0112f}, Target{{8, 0}, 0.896f}, Target{{8, 1}, 72 * 0.0112f},
                            Target{{7, 8}, 26 * 0.0112f}})
    {
        // Names the failing cell by its two digits: 56 stands for (5, 6).
        SCOPED_TRACE(t.cell.x * 10 + t.cell.y);
        EXPECT_EQ(strategy->GetRemoveCell(t.cell.x, t.cell.y).removeType, REMOVE_COLOR_BOMB);
        EXPECT_FLOAT_EQ(strategy->GetRemoveCell(t.cell.x, t.cell.y).delay, t.delay);
    }

    // The removals announce the line blast, and play the colour bomb's effect from its cell.
    recorder->Clear();
    // The selection was left on (2, 7) by the bomb check. Tapping again moves it back to the green
    // row, so that the delays start from there.
    Tap(2, 4);
    Remove(Cell(2, 4).patternId, PATTERN_GROUP, 2, 4);
    ASSERT_EQ(recorder->Count<GameBoard::LineblastExploded>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::LineblastExploded>().origin, (Pair{3, 4}));
    EXPECT_EQ(recorder->Last<GameBoard::LineblastExploded>().powerUp, Game::DataModel::POWERUP_LINE_BLAST_RIGHT);
    EXPECT_EQ(recorder->Last<GameBoard::LineblastExploded>().rays,
              (Engine::Common::Vector<LineblastDestructionData>{{3, 1, 0}}));
    EXPECT_EQ(State().lineblastsFired, 1);
    EXPECT_EQ(Cell(6, 4).colour, Game::DataModel::DIAMOND_PINK) << "the blue hit by the ray went and was refilled";

    Tap(2, 7);
    // The id is read again because the first removal refilled and solved the board. The cell
    // itself is unchanged: it lies below row 4, so nothing fell past it.
    Remove(Cell(2, 7).patternId, PATTERN_GROUP, 2, 7);
    const GameBoard::DestroyCellsData& destroyed = recorder->Last<GameBoard::DestroyCellsData>();
    EXPECT_EQ(destroyed.effectPowerUp, Game::DataModel::POWERUP_COLOR_BOMB);
    EXPECT_EQ(destroyed.effectOrigin, (Pair{2, 7}));
    EXPECT_EQ(State().colourBombsFired, 1);
    EXPECT_EQ(State().destroyedByColour[3], 3 + 5) << "the group and every other yellow";
}

// Builds its boards from text rows to pin how a ray's length is measured. Edge cells at the far
// end of a ray do not lengthen it, while edge cells followed by something else do.
TEST_F(StrategyTurnTest, ARayCountsOpenEdgeCellsOnlyWhereSomethingElseLiesBeyondThem)
{
    // Row 4 of an empty board, a group of three green with a line blast to the right in (2, 4).
    struct Case
    {
        const char* row;
        int length;
    };
    // The blast stands at x = 2, so the first cell a ray can count is x = 3. In the last row it
    // counts the empty cells 3 to 7, which makes 5, and drops the edge at 8.
    const Case cases[] = {
        {"222oooooo", 0}, // only edges up to the board's edge
        {"222oo1ooo", 3}, // the two edges before the blue count, the three after it do not
        {"222oo#ooo", 2}, // the rock stops the ray; the edges before it count
        {"222o.oooo", 2}, // an empty cell beyond an edge makes that edge count
        {"222.....o", 5}, // empty cells count, the last edge does not
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        BoardFixture::Rows rows;
        rows.fill(".........");
        rows[4] = c.row;
        BoardFixture::Load(Grids(), rows);
        // The text rows give just the colours and kinds of cells, so the power-up is put on after
        // loading.
        Cell(2, 4).powerUp = Game::DataModel::POWERUP_LINE_BLAST_RIGHT;
        strategy->Solve();
        Tap(1, 4);
        strategy->CalculateDestructionMatrix(Cell(1, 4).patternId, PATTERN_GROUP);
        EXPECT_EQ(strategy->GetRemoveCell(2, 4).lineblastRays,
                  (Engine::Common::Vector<LineblastDestructionData>{{c.length, 1, 0}}));
    }
}

// Checks the three by three square around a dynamite, and that a big diamond touched by the square
// is hit in all its cells, including those outside it.
TEST_F(StrategyTurnTest, DynamiteHitsItsSquareTenTimesAndBigDiamondsWhole)
{
    ScriptBoard("dynamite");
    // The big diamond takes up (3, 2), (4, 2), (3, 3) and (4, 3), anchored at its top left cell.
    BoardFixture::MarkBigItem(Grids(), 3, 2, 2, 2, 40);
    strategy->Solve();
    Tap(1, 4);
    strategy->CalculateDestructionMatrix(Cell(1, 4).patternId, PATTERN_GROUP);
    EXPECT_EQ(strategy->GetRemoveCell(2, 4).origin, ORIGIN_DYNAMITE);
    EXPECT_EQ(strategy->GetRemoveCell(1, 4).removeType, REMOVE_DYNAMITE) << "dynamite overrides the group";
    // Ten hits from the dynamite on top of the one from the group.
    EXPECT_EQ(strategy->GetRemoveCell(1, 4).hits, 11);
    // By its own distance of two from the tap, (3, 4) would wait 4 units. The dynamite replaces
    // that with the delay of its own cell, which is one step from the tap.
    EXPECT_FLOAT_EQ(strategy->GetRemoveCell(3, 4).delay, kUnit) << "the dynamite cell's delay";
    for (const Pair& cell : {Pair{3, 2}, Pair{4, 2}, Pair{3, 3}, Pair{4, 3}})
    {
        // The square around (2, 4) spans x 1 to 3 and y 3 to 5, so it touches just (3, 3). Its ten
        // hits are given to all four cells.
        EXPECT_EQ(strategy->GetRemoveCell(cell.x, cell.y).hits, 10) << "all of the big diamond";
        EXPECT_EQ(strategy->GetRemoveCell(cell.x, cell.y).removeType, REMOVE_DYNAMITE);
    }
    EXPECT_EQ(strategy->GetRemoveCell(1, 5).hitFlags, HIT_BLOCKER) << "a coin without an item";
    EXPECT_EQ(strategy->GetRemoveCell(2, 5).removeType, REMOVE_NONE) << "door activators are spared";
    EXPECT_EQ(strategy->GetRemoveCell(1, 3).removeType, REMOVE_DYNAMITE) << "empty cells are not";
    // An empty cell in the square has a removal type but no hit flag, so the type alone does not
    // tell that something was hit there.
    EXPECT_EQ(strategy->GetRemoveCell(1, 3).hitFlags, 0);

    // With two of its cells in the square, each of the big diamond's cells takes 20.
    Cell(2, 4).powerUp = Game::DataModel::POWERUP_NONE;
    Cell(3, 4).powerUp = Game::DataModel::POWERUP_DYNAMITE;
    // The board need not be solved again, as moving the power-up leaves the group as it was. Each
    // calculation starts from a clear grid; otherwise the 10 hits of the first run would bring the
    // 20 below to 30.
    strategy->CalculateDestructionMatrix(Cell(1, 4).patternId, PATTERN_GROUP);
    EXPECT_EQ(strategy->GetRemoveCell(4, 2).hits, 20);

    recorder->Clear();
    Remove(Cell(1, 4).patternId, PATTERN_GROUP, 1, 4);
    EXPECT_EQ(recorder->Last<GameBoard::DestroyCellsData>().effectPowerUp, Game::DataModel::POWERUP_DYNAMITE);
    EXPECT_EQ(recorder->Last<GameBoard::DestroyCellsData>().effectOrigin, (Pair{3, 4}));
    // The square around (3, 4) has nine cells. Less the door activator at (2, 5) that makes 8, and
    // the big diamond's upper cells (3, 2) and (4, 2) bring it to 10.
    EXPECT_EQ(State().dynamiteCellsHit, 10) << "the square but the door activator, and the whole big diamond";
    // The big diamond scores 2000 once, though four cells are hit. The coin at (1, 5) is outside
    // this square and is hit as a neighbour of the group cell (1, 4).
    EXPECT_EQ(State().score, 3000 + 2000) << "the coin beside the group, and the big diamond at its anchor";
}

// Follows lava through a move: it grows by one cell, the new cell hardens because of the water
// beside it, and the lava it came from cools too.
TEST_F(StrategyTurnTest, LavaSpreadsAfterACountedMoveAndCoolsBesideWater)
{
    ScriptBoard("lava");
    // Pink to tap at the top right.
    for (int x = 6; x < 9; ++x)
    {
        // Coloured before solving, since the tap further down needs a group of three here.
        Cell(x, 0).colour = Game::DataModel::DIAMOND_PINK;
    }
    strategy->Solve();
    // Solving also numbers the connected lava cells. Both share one id, by which they later cool
    // together.
    EXPECT_EQ(Ground(0, 5).blockerGroupId, 0);
    EXPECT_EQ(Ground(1, 5).blockerGroupId, 0);

    // Water on the right of the only cell lava can take.
    strategy->GetWaterManager().MarkAsReadyToFlood(3, 5);
    strategy->GetWaterManager().MarkAsInitialToFlood(3, 5);
    strategy->FloodGrid();
    ASSERT_TRUE(strategy->GetWaterManager().IsFlooded(3, 5));
    // Reports the water as settled before the move is made. While water is still moving, cooling
    // is put off, as the water test further down shows.
    Send(GameBoard::WaterFinishedMoving());
    recorder->Clear();

    TapAndRemove(6, 0);
    ASSERT_EQ(recorder->Count<GameBoard::DestroyCellsDataLava>(), 1);
    const GameBoard::DestroyCellsDataLava& lava = recorder->Last<GameBoard::DestroyCellsDataLava>();
    ASSERT_EQ(lava.cells.size(), 1u);
    EXPECT_EQ(lava.cells[0].cell, (Pair{2, 5}));
    EXPECT_EQ(lava.cells[0].hitFlags, 8);
    EXPECT_EQ(lava.cells[0].blocker, BLOCKER_LAVA_SOLID) << "it lies next to water";
    // The test fixes a range for the delay and no exact value: at least 0.2 and below 0.4.
    EXPECT_GE(lava.cells[0].delay, 0.2f);
    EXPECT_LT(lava.cells[0].delay, 0.4f);
    EXPECT_EQ(lava.cells[0].colour, 1);
    for (const Pair& cell : {Pair{0, 5}, Pair{1, 5}, Pair{2, 5}})
    {
        EXPECT_EQ(Ground(cell.x, cell.y).blockerType, BLOCKER_LAVA_SOLID) << cell.x;
    }
    ASSERT_EQ(recorder->Count<GameBoard::CoolDownLava>(), 2);
    // The new cell cools first and by itself. The old group follows, starting from (1, 5), its
    // cell next to the new one.
    EXPECT_EQ(recorder->All<GameBoard::CoolDownLava>()[0].cells, (Engine::Common::Vector<Pair>{{2, 5}}));
    EXPECT_EQ(recorder->All<GameBoard::CoolDownLava>()[1].cells, (Engine::Common::Vector<Pair>{{0, 5}, {1, 5}}));
    EXPECT_EQ(recorder->All<GameBoard::CoolDownLava>()[1].origin, (Pair{1, 5}));
    EXPECT_EQ(recorder->Count<GameBoard::WaitForLavaCoolDown>(), 2);

    // While lava cools, the blockers do not react to the items stopping.
    Ground(4, 4).blockerType = BLOCKER_MUD_BOMB_EXPLOSION;
    // The blocker object is created as a plain mud bomb, so its own type is changed as well to
    // agree with the type stored in the cell.
    Ground(4, 4).blocker = BlockerHelper::CreateBlocker(BLOCKER_MUD_BOMB);
    Ground(4, 4).blocker->mType = BLOCKER_MUD_BOMB_EXPLOSION;
    recorder->Clear();
    Send(GameBoard::DiamondsEndedMoving());
    EXPECT_EQ(recorder->Count<GameBoard::ChangeCellStateMessagesMessage>(), 0);
    // Ends the hold. One such message is enough here, although two cooling messages went out, and
    // the next report of stopped items sets the bomb off once.
    Send(GameBoard::CoolDownFinished());
    Send(GameBoard::DiamondsEndedMoving());
    EXPECT_EQ(recorder->Count<GameBoard::ChangeCellStateMessagesMessage>(), 1) << "the charged bomb goes off";
}

// First a move that would let lava spread if there were room, then a flooded cell that touches the
// lava group at one end.
TEST_F(StrategyTurnTest, LavaWithoutRoomDoesNotGrowAndWaterCoolsAWholeGroupAtOnce)
{
    ScriptBoard("lava");
    // Rock all around the lava: no cell to take.
    BoardFixture::SetGround(Grids(), 2, 5, BLOCKER_BIG_ROCK_UNDESTROYABLE);
    Cell(2, 5).colour = Game::DataModel::DIAMOND_NONE;
    for (int x = 6; x < 9; ++x)
    {
        Cell(x, 0).colour = Game::DataModel::DIAMOND_PINK;
    }
    strategy->Solve();
    // The removal is an ordinary counted move, so the missing lava message comes from the lack of
    // a cell to take and not from a refused request.
    TapAndRemove(6, 0);
    EXPECT_EQ(recorder->Count<GameBoard::DestroyCellsDataLava>(), 0);

    recorder->Clear();
    // (0, 4) touches (0, 5) but not (1, 5). Both cells still harden, because cooling works on the
    // lava group and not on single cells.
    Send(GameBoard::CellTotallyFlooded{Pair{0, 4}});
    ASSERT_EQ(recorder->Count<GameBoard::CoolDownLava>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::CoolDownLava>().cells, (Engine::Common::Vector<Pair>{{0, 5}, {1, 5}}));
    EXPECT_EQ(recorder->Count<GameBoard::WaitForLavaCoolDown>(), 0) << "no waiting";
    EXPECT_EQ(Ground(1, 5).blockerType, BLOCKER_LAVA_SOLID);
    // Hardened lava no longer belongs to a lava group, so the new search leaves it at -1.
    EXPECT_EQ(Ground(1, 5).blockerGroupId, -1) << "the lava groups were searched again";
}

// Sends rock hits directly, without a tap or a move. One hit takes a blocker and frees the frozen
// neighbours, the other takes a diamond.
TEST_F(StrategyTurnTest, RockHitsScoreBlockersFreeNeighboursAndLeaveTheCellEmpty)
{
    ScriptBoard("rock");
    State().depth = 0;
    Send(GameBoard::EarthQuakeRockHit{Pair{3, 4}});
    ASSERT_EQ(recorder->Count<GameBoard::DestroyCellsData>(), 1);
    const GameBoard::DestroyCellsData& hit = recorder->Last<GameBoard::DestroyCellsData>();
    ASSERT_EQ(hit.cells.size(), 3u);
    // The cell that was hit is recorded first and its neighbours after it. This is not board
    // order, in which (2, 4) would come before (3, 4).
    EXPECT_EQ(hit.cells[0].cell, (Pair{3, 4}));
    EXPECT_EQ(hit.cells[0].hitFlags, HIT_BLOCKER);
    ASSERT_EQ(hit.cells[0].bonuses.size(), 1u);
    EXPECT_EQ(hit.cells[0].bonuses[0].amount, 3000);
    EXPECT_EQ(hit.cells[1].cell, (Pair{2, 4}));
    EXPECT_EQ(hit.cells[1].hitFlags, HIT_FROZEN);
    EXPECT_EQ(hit.cells[2].cell, (Pair{3, 3}));
    EXPECT_EQ(State().score, 3000);
    EXPECT_EQ(Ground(3, 4).blockerType, BLOCKER_NONE);
    EXPECT_EQ(Cell(2, 4).frozen, 0);
    EXPECT_EQ(Cell(3, 3).frozen, 0);
    EXPECT_EQ(recorder->Order().back(), "GameStateUpdate");

    // A diamond in an ordinary room: counted, never scored.
    recorder->Clear();
    Send(GameBoard::EarthQuakeRockHit{Pair{4, 4}});
    EXPECT_EQ(recorder->Last<GameBoard::DestroyCellsData>().cells[0].hitFlags, HIT_ITEM);
    EXPECT_EQ(State().destroyedByColour[4], 1);
    // Still the 3000 from the first hit, as the score runs on within the test.
    EXPECT_EQ(State().score, 3000);
    // Unlike a removal by group, the hit does not refill the board, so the cell stays empty.
    EXPECT_EQ(Cell(4, 4).colour, Game::DataModel::DIAMOND_NONE);
}
} // namespace

namespace
{
using StrategyTurnWaterTest = StrategyTurnTest;

// Here the water is left moving. The wait for cooling is already announced for the lava cells, but
// they must not harden before the water has settled.
TEST_F(StrategyTurnWaterTest, WaterReachingLavaHoldsTheBlockersUntilTheGroupCooled)
{
    ScriptBoard("lava");
    BoardFixture::SetGround(Grids(), 2, 5, BLOCKER_NONE);
    Cell(2, 5).colour = Game::DataModel::DIAMOND_NONE;
    strategy->Solve();
    strategy->GetWaterManager().MarkAsReadyToFlood(2, 5);
    strategy->GetWaterManager().MarkAsInitialToFlood(2, 5);
    strategy->FloodGrid();
    // The flood was started by a direct call and not by a sent message, so the messages have to be
    // delivered before they are counted.
    Deliver();
    EXPECT_GT(recorder->Count<GameBoard::WaterWaveUpdate>(), 0);
    EXPECT_EQ(recorder->Count<GameBoard::WaitForLavaCoolDown>(), 2) << "one per cell of the lava group";
    EXPECT_EQ(Ground(0, 5).blockerType, BLOCKER_LAVA) << "the cooling itself waits for the water";
}
} // namespace

namespace
{
using StrategyIndicatorTest = StrategyTurnTest;

// An indicator request comes in two forms: one calculates what a removal would destroy, the other
// lists the group as it stands. On this board both give the same five cells.
TEST_F(StrategyIndicatorTest, TheIndicatorListsWhatWouldBeDestroyedOrTheGroup)
{
    ScriptBoard("lshape");
    strategy->Solve();
    Tap(2, 4);
    const int id = Cell(2, 4).patternId;
    recorder->Watch<GameBoard::PatternIndicator>("PatternIndicator");
    const Engine::Common::Vector<Pair> group{{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}};

    // The calculation also marks the frozen (1, 3) beside the group. Its jewel survives the
    // removal, so the answer must leave it out.
    Send(GameBoard::SetupPatternIndicator{PATTERN_GROUP, id, true, false});
    ASSERT_EQ(recorder->Count<GameBoard::PatternIndicator>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::PatternIndicator>().cells, group) << "the freed jewel is not destroyed";
    EXPECT_TRUE(recorder->Last<GameBoard::PatternIndicator>().recompute);
    Send(GameBoard::SetupPatternIndicator{PATTERN_GROUP, id, false, true});
    EXPECT_EQ(recorder->Last<GameBoard::PatternIndicator>().cells, group);
    EXPECT_TRUE(recorder->Last<GameBoard::PatternIndicator>().groupOnly);
    Send(GameBoard::SetupPatternIndicator{PATTERN_GROUP, -1, true, false});
    EXPECT_EQ(recorder->Count<GameBoard::PatternIndicator>(), 2) << "no group, no answer";
}

// Covers two inputs that could mark far too much: the id shared by cells without a group, and a
// colour bomb that has no colour to look for.
TEST_F(StrategyIndicatorTest, MatricesWithoutAGroupOrWithoutAnItemMarkNothingElse)
{
    ScriptBoard("lshape");
    strategy->Solve();
    // Every cell outside the groups shares the id -1: it is no group to remove.
    strategy->CalculateDestructionMatrix(-1, PATTERN_GROUP);
    // A colour bomb left on an empty cell, applied as a booster there, matches no empty cell.
    Cell(6, 6).powerUp = Game::DataModel::POWERUP_COLOR_BOMB;
    // An unarmed tap on an empty cell is ignored. Arming the dynamite gets (6, 6) selected, and
    // disarming it afterwards keeps the selection.
    strategy->GetBoostersManager().SetBoosterActive(Game::BoosterConstants::BOOSTER_DYNAMITE, false);
    Tap(6, 6);
    strategy->GetBoostersManager().SetBoostersDeactivated();
    ASSERT_EQ(strategy->GetSelectedCell(), (Pair{6, 6}));
    int marked = 0;
    // The first pass counts the marks left by the calculation with id -1, which must be none. The
    // calculation at the end of that pass supplies the grid for the second, where the selected
    // cell alone is marked.
    for (int pass = 0; pass < 2; ++pass)
    {
        marked = 0;
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                marked += strategy->GetRemoveCell(x, y).removeType != REMOVE_NONE ? 1 : 0;
            }
        }
        EXPECT_EQ(marked, pass == 0 ? 0 : 1) << "pass " << pass;
        strategy->CalculateDestructionMatrix(0, PATTERN_BOOSTER);
    }
}
} // namespace

namespace
{
using StrategyReentryTest = StrategyTurnTest;

// A group removal without any score sends one message to the tutorial, and that message says
// whether the tapped cell is flooded.
TEST_F(StrategyReentryTest, AGroupThatScoresNothingTellsTheTutorialWhetherItsCellIsUnderWater)
{
    for (const bool flooded : {false, true})
    {
        SCOPED_TRACE(flooded);
        ScriptBoard("groups");
        // Both passes start from a reset water manager, so the flood set up below is what tells
        // them apart.
        strategy->GetWaterManager().Reset();
        if (flooded)
        {
            strategy->GetWaterManager().MarkAsReadyToFlood(0, 1);
            strategy->GetWaterManager().MarkAsInitialToFlood(0, 1);
            strategy->FloodGrid();
            ASSERT_TRUE(strategy->GetWaterManager().IsFlooded(0, 1));
        }
        strategy->Solve();
        // Drops what flooding and solving may have logged, leaving the turn itself to be counted.
        recorder->Clear();
        TapAndRemove(0, 1);
        ASSERT_EQ(recorder->Count<Tutorial::TryReactiveNoScore>(), 1) << "no earth, no treasure room: no score";
        EXPECT_EQ(recorder->Last<Tutorial::TryReactiveNoScore>().flooded, flooded);
    }
    // A booster removal never asks.
    ScriptBoard("groups");
    strategy->Solve();
    recorder->Clear();
    strategy->GetBoostersManager().SetBoosterActive(Game::BoosterConstants::BOOSTER_DYNAMITE, false);
    Tap(4, 4);
    Remove(0, PATTERN_BOOSTER, 4, 4);
    // Shows that the booster removal did take place, so the missing tutorial message below is not
    // due to an ignored request.
    EXPECT_EQ(recorder->Count<GameBoard::DestroyCellsData>(), 1);
    EXPECT_EQ(recorder->Count<Tutorial::TryReactiveNoScore>(), 0);
}

// Checks that each of these end-of-animation messages makes the strategy fill and solve the board
// without a tap.
TEST_F(StrategyReentryTest, AnimationEndsFallAndSolveTheBoard)
{
    recorder->Watch<GameBoard::UpdatePendingCells>("UpdatePendingCells");
    struct Case
    {
        const char* what;
        // Wrapped in a function because each row sends a different message type.
        std::function<void()> send;
        int pendingCells;
    };
    const Case cases[] = {
        {"cell states changed", [&] { Send(GameBoard::CellStateChangeFinished()); }, 1},
        {"an egg crashed", [&] { Send(GameBoard::MysteryEggCrashedFinished()); }, 1},
        {"lava cooled", [&] { Send(GameBoard::CoolDownFinished()); }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The board is not solved by the test, and (4, 4) is empty on it. The colour and the group
        // id found there later must therefore come from handling the message.
        ScriptBoard("groups");
        recorder->Clear();
        c.send();
        EXPECT_EQ(recorder->Count<GameBoard::UpdatePendingCells>(), c.pendingCells);
        EXPECT_GE(recorder->Count<CellItem::CellsUpdate>(), 1);
        EXPECT_NE(Cell(4, 4).colour, Game::DataModel::DIAMOND_NONE) << "refilled";
        EXPECT_NE(Cell(4, 4).patternId, -1) << "and solved";
    }
}
} // namespace

namespace
{
using StrategyHintTest = StrategyTurnTest;

// A tap on (-1, -1) asks for a hint. The answer names one of the groups but leaves the selection
// alone.
TEST_F(StrategyHintTest, AHintRequestAnswersAGroupWithTheCellSelectedBefore)
{
    ScriptBoard("groups");
    strategy->Solve();
    Tap(1, 1);
    recorder->Clear();
    Tap(-1, -1);
    ASSERT_EQ(recorder->Count<PatternSelected>(), 1);
    const PatternSelected& hint = recorder->Last<PatternSelected>();
    EXPECT_EQ(hint.type, PATTERN_GROUP);
    // Either group is accepted, because the test does not fix which one is offered.
    EXPECT_TRUE(hint.patternId == Cell(0, 0).patternId || hint.patternId == Cell(4, 3).patternId) << hint.patternId;
    // The cell is the earlier selection and need not lie in the hinted group, so the group has to
    // be found by its id.
    EXPECT_EQ(hint.cell, (Pair{1, 1})) << "the selection is left as it was";
    EXPECT_EQ(strategy->GetSelectedCell(), (Pair{1, 1}));

    // Without any group there is no hint.
    ScriptBoard("rock");
    strategy->Solve();
    recorder->Clear();
    Tap(-1, -1);
    EXPECT_EQ(recorder->Count<PatternSelected>(), 0);
}
} // namespace

namespace
{
using StrategyScoreTest = StrategyTurnTest;

// Works out the score of a dynamite cell by cell: one payment for each layer taken, the treasure
// extra, and the coin at a fixed 3000 whatever the depth.
TEST_F(StrategyScoreTest, DynamiteTakesEveryLayerAtTheRoomsDepthAndFreesTreasures)
{
    ScriptBoard("dynamite");
    BoardFixture::SetGround(Grids(), 3, 5, BLOCKER_MULTICLEAR_ROCK);
    BoardFixture::SetGround(Grids(), 1, 3, BLOCKER_EARTH);
    Ground(1, 3).treasure = 1; // medium
    State().depth = 3;         // 35 points a layer
    strategy->Solve();
    TapAndRemove(1, 4);

    const GameBoard::DestroyCellsData& destroyed = recorder->Last<GameBoard::DestroyCellsData>();
    // Looks a record up by its cell, so the checks do not depend on the order of the list. If
    // there is none, it reports a failure and returns a default record.
    const auto record = [&](const Pair& cell) {
        for (const GameBoard::SDestroyCellData& entry : destroyed.cells)
        {
            if (entry.cell == cell)
            {
                return entry;
            }
        }
        ADD_FAILURE() << "no record for " << cell.x << "," << cell.y;
        return GameBoard::SDestroyCellData();
    };
    const GameBoard::SDestroyCellData rock = record({3, 5});
    ASSERT_EQ(rock.bonuses.size(), 1u);
    // Ten hits meet three layers. Each of them pays 35, which makes 105, and the hits that are
    // left over find nothing to take.
    EXPECT_EQ(rock.bonuses[0].amount, 3 * 35) << "rock, cracked rock and earth, then nothing";
    EXPECT_EQ(rock.blocker, BLOCKER_NONE);
    const GameBoard::SDestroyCellData earth = record({1, 3});
    // The layer's points come first and the treasure second, so the index says which bonus is
    // meant.
    ASSERT_EQ(earth.bonuses.size(), 2u);
    EXPECT_EQ(earth.bonuses[0].amount, 35);
    EXPECT_EQ(earth.bonuses[1].kind, 3);
    EXPECT_EQ(earth.bonuses[1].value, 5);
    EXPECT_EQ(earth.bonuses[1].amount, 250);
    EXPECT_EQ(Ground(1, 3).treasure, Game::kNone);
    EXPECT_EQ(record({1, 5}).bonuses[0].amount, 3000) << "a coin scores by its own table";
    // Adds up to 3390. No big diamond is marked in this test, so its 2000 does not appear.
    EXPECT_EQ(State().score, 3000 + 105 + 35 + 250);
}

// Plays the same removal twice, with six and then with five buried collectables, to show both the
// late removal of the toy box and the limit for the board-wide effect.
TEST_F(StrategyScoreTest, BuriedCollectablesComeFreeAndAFinishedToyBoxGoesAfterEveryOtherCell)
{
    recorder->Watch<GameBoard::DrawBonus>("DrawBonus");
    // The dynamite's square beside the group: a toy box first in board order, earth in the other
    // five cells, a collectable buried under each of the six.
    const Pair buried[] = {{1, 3}, {2, 3}, {3, 3}, {1, 5}, {2, 5}, {3, 5}};
    const auto script = [&](bool collectableUnderTheBox) {
        ScriptBoard("dynamite");
        for (const Pair& cell : buried)
        {
            // Earth replaces what the board had in these cells, including the coin at (1, 5) and
            // the door activator at (2, 5), which dynamite would spare.
            BoardFixture::SetGround(Grids(), cell.x, cell.y, BLOCKER_EARTH);
            Ground(cell.x, cell.y).hasCollectable = 1;
        }
        // Must follow the loop, which has just put earth and a collectable into this cell as well.
        BoardFixture::SetGround(Grids(), 1, 3, BLOCKER_TOYS_1);
        Ground(1, 3).hasCollectable = collectableUnderTheBox ? 1 : 0;
        strategy->Solve();
        recorder->Clear();
        TapAndRemove(1, 4);
    };
    const auto boardWideEffects = [&]() {
        int count = 0;
        for (const GameBoard::DrawBonus& bonus : recorder->All<GameBoard::DrawBonus>())
        {
            // The board-wide effect is sent as a message of its own and placed at (4, 4), the
            // middle of the board, unlike the bonuses held in the cell records.
            count += bonus.kind == 11 && bonus.cell == Pair{4, 4} ? 1 : 0;
        }
        return count;
    };

    script(true);
    const GameBoard::DestroyCellsData& destroyed = recorder->Last<GameBoard::DestroyCellsData>();
    ASSERT_FALSE(destroyed.cells.empty());
    // In board order (1, 3) would come ahead of the other buried cells. Finding it at the end of
    // the list shows that the box is dealt with after them.
    const GameBoard::SDestroyCellData& box = destroyed.cells.back();
    EXPECT_EQ(box.cell, (Pair{1, 3})) << "ten hits finish the toy box: it goes in the second phase";
    EXPECT_EQ(box.blocker, BLOCKER_NONE);
    EXPECT_EQ(Ground(1, 3).blockerType, BLOCKER_NONE);
    int freed = 0;
    int boxRecords = 0;
    for (const GameBoard::SDestroyCellData& record : destroyed.cells)
    {
        boxRecords += record.cell == Pair{1, 3} ? 1 : 0;
        for (const GameBoard::DrawBonus& bonus : record.bonuses)
        {
            // Each freed collectable is a bonus in the record of its own cell, so a bonus attached
            // to the wrong cell is not counted.
            freed += bonus.kind == 4 && bonus.value == 7 && bonus.cell == record.cell ? 1 : 0;
        }
    }
    // Handling the box in a second phase must not leave an extra record from the first.
    EXPECT_EQ(boxRecords, 1);
    EXPECT_EQ(freed, 6);
    EXPECT_EQ(State().collected, 6);
    for (const Pair& cell : buried)
    {
        EXPECT_EQ(Ground(cell.x, cell.y).hasCollectable, 0);
    }
    EXPECT_EQ(boardWideEffects(), 1) << "more than five found in one removal, the box's included";

    script(false);
    // The counter carries on over the new board: 6 from the first run and 5 from this one. The
    // limit for the effect looks at a single removal, so the total of 11 does not trigger it.
    EXPECT_EQ(State().collected, 11);
    EXPECT_EQ(boardWideEffects(), 0) << "five are not more than five";
}
} // namespace
