#include "StrategyHarness.h"

#include "messagesdefinitions/MessagesCatalogue.h"
#include "scenes/SceneStates.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using namespace Game::Messages;
using namespace Game::DataModel;
using namespace Game::BoosterConstants;

class StrategyBigItemsTest : public StrategyTest::StrategyHarness
{
protected:
    void SetUp() override
    {
        StrategyHarness::SetUp();
        recorder->Watch<GameBoard::BigDiamondsTransformation>("BigDiamondsTransformation");
        recorder->Watch<GameBoard::StartEarthQuake>("StartEarthQuake");
        recorder->Watch<GameBoard::DrawBonus>("DrawBonus");
        recorder->Watch<GameBoard::ShowBoosterConfirmationPopup>("ShowBoosterConfirmationPopup");
        recorder->Watch<PatternSelected>("PatternSelected");
        recorder->Watch<GameBoard::HighlightAndOverlayBooster>("HighlightAndOverlayBooster");
        recorder->Watch<GameBoard::GameStateUpdate>("GameStateUpdate");
        recorder->Watch<GameBoard::StrategyGameState>("StrategyGameState");
        recorder->Watch<GameBoard::BonusCollectedAnimationComplete>("BonusCollectedAnimationComplete");
        recorder->Watch<Tutorial::TryReactiveLowMoves>("TryReactiveLowMoves");
        recorder->Watch<GameRound::LastOrbUpdateForGameRound>("LastOrbUpdateForGameRound");
        // The begin room (0, 0) and the treasure room (1, 0) below it.
        Level().mInitialMoves = 25;
        Level().mRooms.resize(2);
        Level().mRooms[0].mIsBeginRoom = true;
        Level().mRooms[0].mDestructibleGroundCount = 81;
        Level().mRooms[1].mRow = 1;
        Level().mRooms[1].mIsTreasureRoom = true;
        Level().mRooms[1].mDestructibleGroundCount = 81;
    }

    void EnterRoom(int roomRow, bool earthquakeBooster = false)
    {
        SetupGameRules rules;
        rules.roomRow = roomRow;
        if (earthquakeBooster)
        {
            rules.boosters.PushBack(BoostersToUse{BOOSTER_EARTHQUAKE, 1});
        }
        rules.boosters.PushBack(BoostersToUse{BOOSTER_PREGAME_EXTRA_MOVES, 1});
        Send(rules);
        recorder->Clear();
    }

    // A board in the board fixtures' letters.
    void Board(const BoardFixture::Rows& rows) { BoardFixture::Load(Grids(), rows); }
};

TEST_F(StrategyBigItemsTest, SquaresOfOneColourBecomeBigDiamondsGreedilyAndAreAnnouncedOnce)
{
    Board({".........",
           ".444.....",
           ".44......",
           ".........",
           ".........",
           ".....111.",
           ".....111.",
           "........T",
           "........G"});
    strategy->SolveBigDiamonds();
    strategy->SolveTotem();
    // The red square at (1, 1) leaves its fifth red out; the blue 3 by 2 block gives one square at its
    // left two columns.
    for (const auto& [x, y, member, root, anchorX, anchorY] :
         {std::tuple{1, 1, 1, 1, 1, 1}, {2, 1, 1, 0, 1, 1}, {1, 2, 1, 0, 1, 1}, {2, 2, 1, 0, 1, 1}, {3, 1, 0, 0, 0, 0},
          {5, 5, 1, 1, 5, 5}, {6, 6, 1, 0, 5, 5}, {7, 5, 0, 0, 0, 0}, {7, 6, 0, 0, 0, 0}})
    {
        const ECellData& cell = Cell(x, y);
        EXPECT_EQ(cell.bigItemMember, member) << x << "," << y;
        EXPECT_EQ(cell.bigItemRoot, root) << x << "," << y;
        if (member != 0)
        {
            EXPECT_EQ(cell.bigItemX, anchorX);
            EXPECT_EQ(cell.bigItemY, anchorY);
            EXPECT_EQ(cell.bigItemWidth, 2);
            EXPECT_EQ(cell.bigItemNotified, 0);
        }
    }
    EXPECT_EQ(Cell(1, 1).bigItemId, Cell(2, 2).bigItemId);
    EXPECT_NE(Cell(1, 1).bigItemId, Cell(5, 5).bigItemId);
    // The gold totem and the totem above it form a 1 by 2 item that needs no announcement.
    EXPECT_EQ(Cell(8, 7).bigItemRoot, 1);
    EXPECT_EQ(Cell(8, 8).bigItemY, 7);
    EXPECT_EQ(Cell(8, 8).bigItemHeight, 2);
    EXPECT_EQ(Cell(8, 8).fallFlag, 0);
    EXPECT_EQ(Cell(8, 8).bigItemNotified, 1);

    strategy->NotifyBigDiamondsTransformations();
    strategy->NotifyBigDiamondsTransformations();
    Deliver();
    const auto& sent = recorder->All<GameBoard::BigDiamondsTransformation>();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].colour, DIAMOND_RED);
    EXPECT_EQ(std::vector<Pair>(sent[0].cells, sent[0].cells + 4), (std::vector<Pair>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    EXPECT_EQ(sent[1].colour, DIAMOND_BLUE);
    EXPECT_EQ(Cell(6, 6).bigItemNotified, 1);
}

TEST_F(StrategyBigItemsTest, ABigDiamondOnABoardWithoutGroupsIsAnnouncedToo)
{
    // A frozen square joins no group, so the search hands out no group id before it.
    EnterRoom(1);
    Board({".........", ".........", ".........", "...00....", "...00....", ".........", ".........", ".........",
           "........."});
    for (const auto& [x, y] : {std::pair{3, 3}, {4, 3}, {3, 4}, {4, 4}})
    {
        Cell(x, y).frozen = 1;
    }
    strategy->Solve();
    ASSERT_EQ(Cell(3, 3).bigItemRoot, 1);
    EXPECT_NE(Cell(3, 3).bigItemId, -1);
    EXPECT_EQ(Cell(4, 4).bigItemId, Cell(3, 3).bigItemId);
    strategy->NotifyBigDiamondsTransformations();
    Deliver();
    ASSERT_EQ(recorder->Count<GameBoard::BigDiamondsTransformation>(), 1);
    const GameBoard::BigDiamondsTransformation& sent = recorder->Last<GameBoard::BigDiamondsTransformation>();
    EXPECT_EQ(std::vector<Pair>(sent.cells, sent.cells + 4), (std::vector<Pair>{{3, 3}, {4, 3}, {3, 4}, {4, 4}}));
}

// Two reds that fall onto two reds; the rocks of row 0 keep new items out and the full rows below
// leave no gap to slide into.
const BoardFixture::Rows kSquareByAFall = {"#########", ".........", ".........", ".........", ".........",
                                           "44.......", ".........", "443232323", "111323232"};

TEST_F(StrategyBigItemsTest, ASquareFormedOutsideARemovalIsAnnouncedByTheSolveThatFormedIt)
{
    BoardFixture::LoadRules(Level().mRooms[1].mRoomRules, kPinkRule);
    recorder->Watch<GameBoard::ShuffleBoard>("ShuffleBoard");
    struct Case
    {
        const char* what;
        BoardFixture::Rows rows;
        std::function<void()> prepare;
        std::function<void()> send;
        std::vector<Pair> square;
        int colour;
        bool shuffles = false;
    };
    const std::vector<Pair> fallen = {{0, 6}, {1, 6}, {0, 7}, {1, 7}};
    const Case cases[] = {
        {"cell states changed", kSquareByAFall, [] {}, [&] { Send(GameBoard::CellStateChangeFinished()); }, fallen,
         DIAMOND_RED},
        {"an egg crashed", kSquareByAFall, [] {}, [&] { Send(GameBoard::MysteryEggCrashedFinished()); }, fallen,
         DIAMOND_RED},
        {"lava cooled", kSquareByAFall, [] {}, [&] { Send(GameBoard::CoolDownFinished()); }, fallen, DIAMOND_RED},
        // The charged freezer leaves a new (pink) diamond in its cell, the fourth of the square.
        {"a freezer went off",
         {"#########", ".........", ".........", ".........", ".........", ".........", ".........", "00.......",
          "0.....111"},
         [&] {
             BoardFixture::SetGround(Grids(), 1, 8, BLOCKER_FREEZER);
             Ground(1, 8).blocker->mType = BLOCKER_FREEZER_EXPLOSION;
             Ground(1, 8).blockerType = BLOCKER_FREEZER_EXPLOSION;
         },
         [&] { Send(GameBoard::DiamondsEndedMoving()); },
         {{0, 7}, {1, 7}, {0, 8}, {1, 8}},
         DIAMOND_PINK},
        // A board without a group is shuffled; the frozen square stays in place and the shuffle's
        // search is the first to see it. Only the line of row 0 can form a group, never a square.
        {"the board was shuffled",
         {"121...1.1", ".........", "1.......1", "...44....", "...44....", ".........", "1.......1", ".........",
          "1...1...1"},
         [&] {
             for (const Pair& cell : {Pair{3, 3}, Pair{4, 3}, Pair{3, 4}, Pair{4, 4}})
             {
                 Cell(cell.x, cell.y).frozen = 1;
             }
         },
         [&] { SendToEntity(GameBoard::CheckShuffle()); },
         {{3, 3}, {4, 3}, {3, 4}, {4, 4}},
         DIAMOND_RED,
         true},
    };
    // The shuffle draws from the game's generator: under some seeds its first try forms no group
    // and a second one runs, which must still announce the square. The shuffle case runs under
    // many seeds, every other case once.
    for (unsigned int run = 0; run < 60 * std::size(cases); ++run)
    {
        const Case& c = cases[run % std::size(cases)];
        if (run >= std::size(cases) && !c.shuffles)
        {
            continue;
        }
        SCOPED_TRACE(c.what);
        EnterRoom(1);
        Board(c.rows);
        c.prepare();
        recorder->Clear();
        std::srand(run + 1); // after the room's rules, which seed the generator
        c.send();
        ASSERT_EQ(recorder->Count<GameBoard::BigDiamondsTransformation>(), 1);
        const GameBoard::BigDiamondsTransformation& sent = recorder->Last<GameBoard::BigDiamondsTransformation>();
        EXPECT_EQ(std::vector<Pair>(sent.cells, sent.cells + 4), c.square);
        EXPECT_EQ(sent.colour, c.colour);
        for (const Pair& cell : c.square)
        {
            EXPECT_EQ(Cell(cell.x, cell.y).bigItemMember, 1) << cell.x << "," << cell.y;
            EXPECT_EQ(Cell(cell.x, cell.y).bigItemNotified, 1) << cell.x << "," << cell.y;
        }
        if (c.shuffles)
        {
            // The view has the shuffled board before it hears of the square.
            EXPECT_EQ(recorder->Order(), (std::vector<std::string>{"ShuffleBoard", "BigDiamondsTransformation"}));
        }
        // The same step again has nothing new to announce.
        c.send();
        EXPECT_EQ(recorder->Count<GameBoard::BigDiamondsTransformation>(), 1);
    }
}

TEST_F(StrategyBigItemsTest, ASquareThatIsNoLongerWholeReleasesItsCellsAsOrdinaryItems)
{
    // A red square at (3, 3); rocks in row 0 keep new items out. What is left of it falls and slides
    // cell by cell.
    struct Case
    {
        const char* what;
        BoardFixture::Rows rows;
        std::function<void()> act;
        BoardFixture::Rows after;
    };
    const Case cases[] = {
        // The three cells of a group go; the frozen anchor is only thawed by them.
        {"three cells removed beside a frozen fourth",
         {"#########", ".........", ".........", "...44....", "...44....", ".........", ".........", ".........",
          "........."},
         [&] {
             Cell(3, 3).frozen = 1;
             strategy->Solve();
             TapAndRemove(4, 4);
         },
         {"#########", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
          "...4....."}},
        // The blues' removal lets the lava, walled in by rocks, take the square's lower right cell.
        {"lava took a cell",
         {"#########", ".........", ".........", "...44#...", "...44L#..", ".....#...", ".........", ".........",
          "111......"},
         [&] {
             strategy->Solve();
             TapAndRemove(0, 8);
         },
         {"#########", ".........", ".........", ".....#...", "....LL#..", ".....#...", ".........", ".........",
          "..444...."}},
        // Mud covers the square's lower right cell, as a mud ninja or a mud bomb leaves it.
        {"mud covered a cell",
         {"#########", ".........", ".........", "...44....", "...44....", ".........", ".........", ".........",
          "........."},
         [&] {
             strategy->Solve();
             Cell(4, 4).colour = DIAMOND_NONE;
             BoardFixture::SetGround(Grids(), 4, 4, BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED);
             Send(GameBoard::CellStateChangeFinished());
         },
         {"#########", ".........", ".........", ".........", "....?....", ".........", ".........", ".........",
          "...444..."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EnterRoom(1);
        State().movesLeft = 20;
        Board(c.rows);
        ASSERT_EQ(Cell(3, 3).bigItemMember, 0);
        c.act();
        std::string expected = BoardFixture::Dump(c.after);
        // The mud's cell shows as earth in the fixture's letters.
        std::replace(expected.begin(), expected.end(), '?', '.');
        EXPECT_EQ(BoardFixture::Dump(Grids()), expected);
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                EXPECT_EQ(Cell(x, y).bigItemMember, 0) << x << "," << y;
                EXPECT_EQ(Cell(x, y).bigItemRoot, 0) << x << "," << y;
            }
        }
    }
}

TEST_F(StrategyBigItemsTest, AShuffleLeavesNoSquareWithItemsOfAnotherColour)
{
    // Two frozen reds stay in place; the two below them are shuffled with the blues until row 0
    // holds a group.
    EnterRoom(1);
    Board({"121...1.1", ".........", "1.......1", "...44....", "...44....", ".........", "1.......1", ".........",
           "1...1...1"});
    Cell(3, 3).frozen = 1;
    Cell(4, 3).frozen = 1;
    strategy->Solve();
    ASSERT_EQ(Cell(4, 4).bigItemMember, 1);
    SendToEntity(GameBoard::CheckShuffle());
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const ECellData& cell = Cell(x, y);
            if (cell.bigItemMember != 0)
            {
                EXPECT_EQ(cell.colour, Cell(cell.bigItemX, cell.bigItemY).colour) << x << "," << y;
                EXPECT_EQ(Cell(cell.bigItemX, cell.bigItemY).bigItemRoot, 1) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(Cell(3, 3).bigItemMember, Cell(3, 4).colour == DIAMOND_RED && Cell(4, 4).colour == DIAMOND_RED ? 1 : 0);
}

TEST_F(StrategyBigItemsTest, ASquareAnnouncedAfterAnAnimationStaysAnnouncedAndTheQuakeStillWaitsForTheView)
{
    EnterRoom(1, true);
    State().movesLeft = 20;
    Board(kSquareByAFall);
    Send(GameBoard::BoardReadyToPlay());
    Send(GameBoard::CellStateChangeFinished());
    ASSERT_EQ(recorder->Count<GameBoard::BigDiamondsTransformation>(), 1);
    EXPECT_EQ(recorder->Count<GameBoard::StartEarthQuake>(), 0) << "the view has not finished the transformation";

    // The blues under the square go; the square falls as one and is not announced again.
    TapAndRemove(2, 8);
    EXPECT_EQ(recorder->Count<GameBoard::BigDiamondsTransformation>(), 1);
    EXPECT_EQ(Cell(0, 7).bigItemRoot, 1);
    for (const Pair& cell : {Pair{0, 7}, Pair{1, 7}, Pair{0, 8}, Pair{1, 8}})
    {
        EXPECT_EQ(Cell(cell.x, cell.y).colour, DIAMOND_RED) << cell.x << "," << cell.y;
        EXPECT_EQ(Cell(cell.x, cell.y).bigItemNotified, 1) << cell.x << "," << cell.y;
    }

    Send(GameBoard::GameBoardBigDiamondsTransformationFinished());
    EXPECT_EQ(recorder->Count<GameBoard::StartEarthQuake>(), 1);
}

TEST_F(StrategyBigItemsTest, TheEarthquakeShakesOrdinaryRoomsWhenReadyAndTreasureRoomsAfterTheirBigDiamonds)
{
    Board({".........", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
           "........."});
    EnterRoom(0, true);
    Send(GameBoard::BoardReadyToPlay());
    ASSERT_EQ(recorder->Count<GameBoard::StartEarthQuake>(), 1);
    const GameBoard::StartEarthQuake& quake = recorder->Last<GameBoard::StartEarthQuake>();
    EXPECT_GE(quake.targets.size(), 15u);
    EXPECT_LE(quake.targets.size(), 19u);
    EXPECT_TRUE(quake.beginRoom);
    const GameBoard::DrawBonus& banner = recorder->Last<GameBoard::DrawBonus>();
    EXPECT_EQ(banner.kind, 7);
    EXPECT_EQ(banner.cell, (Pair{4, 4}));
    EXPECT_EQ(banner.amount, 1);
    // Every ordinary room of the level quakes; the big diamonds' end does nothing there.
    Send(GameBoard::GameBoardBigDiamondsTransformationFinished());
    Send(GameBoard::BoardReadyToPlay());
    EXPECT_EQ(recorder->Count<GameBoard::StartEarthQuake>(), 2);

    // A treasure room waits for its big diamonds, and only the first time.
    EnterRoom(1, true);
    Send(GameBoard::BoardReadyToPlay());
    EXPECT_EQ(recorder->Count<GameBoard::StartEarthQuake>(), 0);
    EXPECT_EQ(recorder->Last<GameBoard::DrawBonus>().kind, 8);
    Send(GameBoard::GameBoardBigDiamondsTransformationFinished());
    ASSERT_EQ(recorder->Count<GameBoard::StartEarthQuake>(), 1);
    EXPECT_FALSE(recorder->Last<GameBoard::StartEarthQuake>().beginRoom);
    Send(GameBoard::GameBoardBigDiamondsTransformationFinished());
    EXPECT_EQ(recorder->Count<GameBoard::StartEarthQuake>(), 1);

    // Without the booster nothing quakes.
    EnterRoom(0, false);
    Send(GameBoard::BoardReadyToPlay());
    EXPECT_EQ(recorder->Count<GameBoard::StartEarthQuake>(), 0);
}

TEST_F(StrategyBigItemsTest, ABoosterIsArmedOnTheFirstUsableCellPreviewedAndRestoredWhenDeclined)
{
    Board({".........", ".........", ".........", ".........", "....1....", ".........", ".........", ".........",
           "........."});
    EnterRoom(0);
    Cell(4, 4).frozen = 1;
    Cell(4, 4).powerUp = POWERUP_LINE_BLAST_UP;

    Send(GameBoard::BoosterActivated{BOOSTER_COLOR_BOMB, true, true});
    EXPECT_EQ(recorder->Order(), (std::vector<std::string>{"ShowBoosterConfirmationPopup", "PatternSelected"}));
    EXPECT_TRUE(recorder->Last<GameBoard::ShowBoosterConfirmationPopup>().fromOrb);
    EXPECT_EQ(recorder->Last<PatternSelected>().type, PATTERN_BOOSTER);
    EXPECT_EQ(recorder->Last<PatternSelected>().patternId, 0);
    EXPECT_EQ(recorder->Last<PatternSelected>().cell, (Pair{4, 4}));
    EXPECT_EQ(strategy->GetSelectedCell(), (Pair{4, 4}));
    EXPECT_EQ(strategy->GetBoostersManager().GetActiveBooster(), BOOSTER_COLOR_BOMB);
    EXPECT_TRUE(strategy->GetBoostersManager().GetActivationFlag());

    // The preview puts the booster's power-up on the cell and thaws it; declining gives both back.
    Send(GameBoard::HighlightCell{Pair{4, 4}, BOOSTER_COLOR_BOMB, true});
    EXPECT_EQ(Cell(4, 4).powerUp, POWERUP_COLOR_BOMB);
    EXPECT_EQ(Cell(4, 4).frozen, 0);
    const GameBoard::HighlightAndOverlayBooster& overlay = recorder->Last<GameBoard::HighlightAndOverlayBooster>();
    EXPECT_EQ(overlay.powerUp, POWERUP_COLOR_BOMB);
    EXPECT_EQ(overlay.colour, DIAMOND_BLUE);
    EXPECT_FALSE(overlay.frozen);
    EXPECT_TRUE(overlay.show);
    EXPECT_TRUE(overlay.boosterGiven);
    Send(ChoiceOnBoosterApplyPopup{BOOSTER_COLOR_BOMB, false, true});
    EXPECT_EQ(Cell(4, 4).powerUp, POWERUP_LINE_BLAST_UP);
    EXPECT_EQ(Cell(4, 4).frozen, 1);
    EXPECT_EQ(State().boostersConfirmed, 0);

    // Accepting with the popup's second flag counts a confirmation; disarming deselects.
    Send(GameBoard::HighlightCell{Pair{4, 4}, BOOSTER_DYNAMITE, true});
    Send(ChoiceOnBoosterApplyPopup{BOOSTER_DYNAMITE, true, true});
    EXPECT_EQ(State().boostersConfirmed, 1);
    EXPECT_EQ(Cell(4, 4).powerUp, POWERUP_DYNAMITE);
    recorder->Clear();
    Send(GameBoard::BoosterActivated{BOOSTER_COLOR_BOMB, false, false});
    EXPECT_EQ(recorder->Last<PatternSelected>().patternId, -1);
    EXPECT_EQ(recorder->Last<PatternSelected>().cell, (Pair{-1, -1}));
    EXPECT_EQ(strategy->GetBoostersManager().GetActiveBooster(), BOOSTER_NONE);

    // Hiding the preview of a mystery egg never leaves it a power-up; a totem gets no overlay.
    Cell(2, 2).colour = DIAMOND_MYSTERY_EGG;
    Send(GameBoard::HighlightCell{Pair{2, 2}, Game::kNone, false});
    Cell(2, 2).powerUp = POWERUP_DYNAMITE;
    Send(GameBoard::HighlightCell{Pair{2, 2}, BOOSTER_DYNAMITE, true});
    Send(GameBoard::HighlightCell{Pair{2, 2}, BOOSTER_DYNAMITE, false});
    EXPECT_EQ(Cell(2, 2).powerUp, POWERUP_NONE);
    Cell(6, 6).colour = DIAMOND_TOTEM;
    recorder->Clear();
    Send(GameBoard::HighlightCell{Pair{6, 6}, Game::kNone, true});
    EXPECT_EQ(recorder->Count<GameBoard::HighlightAndOverlayBooster>(), 0);

    // A booster with nowhere to act arms nothing.
    Board({".........", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
           "........."});
    recorder->Clear();
    Send(GameBoard::BoosterActivated{BOOSTER_FOUR_WAY_LINE_BLAST, true, false});
    EXPECT_EQ(recorder->Count<GameBoard::ShowBoosterConfirmationPopup>(), 0);
    EXPECT_EQ(strategy->GetSelectedCell(), (Pair{-1, -1}));
    EXPECT_EQ(strategy->GetBoostersManager().GetActiveBooster(), BOOSTER_NONE);
}

TEST_F(StrategyBigItemsTest, MovesAddedAndTakenFollowOneRule)
{
    EnterRoom(0);
    State().movesLeft = 24;
    // Bought play-on moves are added in full, past the level's 25.
    Send(GameBoard::AddEndLevelExtraMoves{5});
    EXPECT_EQ(State().movesLeft, 29u);
    EXPECT_EQ(strategy->GetLastWinResult(), Game::kNone);
    EXPECT_EQ(recorder->Last<GameBoard::StrategyGameState>().result, Game::kNone);
    EXPECT_EQ(recorder->Last<GameBoard::GameStateUpdate>().state.movesLeft, 29u);

    Send(GameBoard::AddLevelExtraMoves{3});
    EXPECT_EQ(State().movesLeft, 32u);
    EXPECT_EQ(recorder->Last<GameBoard::BonusCollectedAnimationComplete>().kind, 9);
    EXPECT_EQ(recorder->Last<GameBoard::BonusCollectedAnimationComplete>().value, 3);

    // The begin room gives no room moves; the start booster gives two.
    recorder->Clear();
    Send(GameBoard::AddRoomExtraMoves());
    EXPECT_EQ(State().movesLeft, 32u);
    EXPECT_TRUE(recorder->Order().empty());
    Send(SceneDirector::WillDisappear{SCENE_LAUNCH_SWIPE_START_LEVEL});
    EXPECT_EQ(State().movesLeft, 34u);

    // Moves falling from above 10 to 10 or fewer wake the low-moves notice, once; spending stops at 0.
    // The moves are spent by the cheat, which debug builds alone have.
#ifndef NDEBUG
    State().movesLeft = 12;
    recorder->Clear();
    Send(Settings::CheatSpendMoves{3});
    EXPECT_EQ(State().movesLeft, 9u);
    EXPECT_EQ(recorder->Count<Tutorial::TryReactiveLowMoves>(), 1);
    Send(Settings::CheatSpendMoves{20});
    EXPECT_EQ(State().movesLeft, 0u);
    EXPECT_EQ(recorder->Count<Tutorial::TryReactiveLowMoves>(), 1);
    const int updates = recorder->Count<GameBoard::GameStateUpdate>();
    Send(Settings::CheatSpendMoves{1});
    EXPECT_EQ(recorder->Count<GameBoard::GameStateUpdate>(), updates);
#endif

    // A room below the begin room gives two; a bonus-mode firework scores and takes one quietly.
    EnterRoom(1);
    State().movesLeft = 11;
    Send(GameBoard::AddRoomExtraMoves());
    EXPECT_EQ(State().movesLeft, 13u);
    State().movesLeft = 11;
    const int score = State().score;
    recorder->Clear();
    Send(BonusMode::BonusModeFireworkExploded());
    EXPECT_EQ(State().movesLeft, 10u);
    EXPECT_EQ(State().score, score + 2000);
    EXPECT_EQ(recorder->Count<Tutorial::TryReactiveLowMoves>(), 0);
    EXPECT_EQ(recorder->Count<GameBoard::GameStateUpdate>(), 1);
}

TEST_F(StrategyBigItemsTest, TheOrbAndTheCheatsCountIntoTheGameState)
{
    EnterRoom(0);
    Send(GameBoard::OrbReady());
    EXPECT_EQ(State().orbsFilled, 1);
    EXPECT_EQ(recorder->Last<GameRound::LastOrbUpdateForGameRound>().state.orbsFilled, 1);

#ifndef NDEBUG
    const int score = State().score;
    Send(Settings::CheatAddScore{7});
    EXPECT_EQ(State().score, score + 1000);
    EXPECT_EQ(recorder->Last<GameBoard::DrawBonus>().kind, 3);
    EXPECT_EQ(recorder->Last<GameBoard::BonusCollectedAnimationComplete>().value, 1000);
    Send(Settings::CheatAddCollectables{2});
    Send(Settings::CheatAddRescue{3});
    EXPECT_EQ(State().collected, 5);
    EXPECT_EQ(recorder->Last<GameBoard::DrawBonus>().kind, 5);
    EXPECT_EQ(recorder->Last<GameBoard::BonusCollectedAnimationComplete>().kind, 10);
    EXPECT_EQ(recorder->Last<GameBoard::GameStateUpdate>().state.collected, 5);
#endif
}
} // namespace
