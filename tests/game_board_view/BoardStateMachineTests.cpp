#include "BoardViewHarness.h"

#include "datamodel/BoosterConstants.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using namespace Game::Messages;
using State = GameBoardComponentLogic::EBoardState;

GameBoard::SDestroyCellData Destroyed(int column, int row, float delay)
{
    GameBoard::SDestroyCellData cell;
    cell.hitFlags = 1;
    cell.cell = Pair{column, row};
    cell.delay = delay;
    return cell;
}

GameBoard::DestroyCellsData Removal(int cells, int booster = Game::kNone)
{
    GameBoard::DestroyCellsData removal;
    for (int i = 0; i < cells; ++i)
    {
        removal.cells.push_back(Destroyed(i % 9, i / 9, 0.0f));
    }
    removal.effectPowerUp = booster;
    return removal;
}

class BoardStateMachineTest : public BoardViewTest::Harness
{
protected:
    void SetUp() override
    {
        Harness::SetUp();
        recorder->Watch<GameBoard::DiamondsEndedMoving>("DiamondsEndedMoving");
        recorder->Watch<GameBoard::BoardEndedUpdating>("BoardEndedUpdating");
        recorder->Watch<GameBoard::MysteryEggDragonReadyToFly>("MysteryEggDragonReadyToFly");
        recorder->Watch<GameBoard::GameBoardBigDiamondsTransformationFinished>("BigDiamondsFinished");
        // An empty room: the first reset makes the board idle.
        Send(GameBoard::InitializeBoard());
        ASSERT_EQ(logic->GetBoardState(), GameBoardComponentLogic::Idle);
    }

    // The state after each of the frames, until the board is idle again (at most limit frames).
    std::vector<State> RunTurn(int limit = 40, float dt = 1.0f / 60.0f)
    {
        std::vector<State> states;
        for (int frame = 0; frame < limit; ++frame)
        {
            Frame(dt);
            states.push_back(logic->GetBoardState());
            if (states.back() == GameBoardComponentLogic::Idle && frame > 0)
            {
                break;
            }
        }
        return states;
    }
};

// One whole turn of the rules' burst: the phases follow in their fixed order, each for at least one
// frame after the one that entered it, and both completion messages go out once.
TEST_F(BoardStateMachineTest, ATurnPlaysThePhasesInOrderAndReportsOnce)
{
    GameBoard::DestroyCellsData removal = Removal(3);
    removal.cells[2].delay = 0.05f; // due in the third frame of the destruction
    Send(removal);
    CellItem::CellsUpdate moves;
    moves.moves.emplace_back(); // a move of an empty cell: nothing to walk
    Send(moves);
    GameBoard::ChangeCellStateMessagesMessage changes;
    changes.changes.emplace_back();
    changes.changes.back().delay = 0.2f;
    Send(changes);
    GameBoard::MysteryEggCrashed egg;
    egg.eggColumn = 2;
    egg.eggRow = 2;
    Send(egg);
    SetWater(true, true);

    const std::vector<State> states = RunTurn();
    // The states in order with the frames each lasted.
    std::vector<std::pair<State, int>> runs;
    for (State state : states)
    {
        if (runs.empty() || runs.back().first != state)
        {
            runs.emplace_back(state, 0);
        }
        ++runs.back().second;
    }
    const std::vector<std::pair<State, int>> expected = {
        {GameBoardComponentLogic::DestroyingCells, 4}, // frames 2 to 4 destroy; frame 5 finds none left
        {GameBoardComponentLogic::ExpandingLava, 1},
        {GameBoardComponentLogic::CrushingTotems, 1},
        {GameBoardComponentLogic::CellItemAction, 2}, // the egg's frame, then the frame that finds none
        {GameBoardComponentLogic::Falling, 2}, // the move batch, then the frame that finds the queues empty
        {GameBoardComponentLogic::InstantBlockerActions, 12}, // the clock starts again: 0.2 s of frames
        {GameBoardComponentLogic::Idle, 1}};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(logic->GetQueuedDestructions(), 0u);
    EXPECT_EQ(logic->GetQueuedBlockerActions(), 0u);
    // The egg's cell holds no item: no dragon is released, and the phase completes anyway.
    EXPECT_EQ(recorder->Count<GameBoard::MysteryEggDragonReadyToFly>(), 0);

    // The first idle step reports the turn; the idle frames after it do not again.
    Frame();
    EXPECT_EQ(recorder->Count<GameBoard::DiamondsEndedMoving>(), 1);
    EXPECT_EQ(recorder->Count<GameBoard::BoardEndedUpdating>(), 1);
    for (int frame = 0; frame < 10; ++frame)
    {
        Frame();
    }
    EXPECT_EQ(recorder->Count<GameBoard::DiamondsEndedMoving>(), 1);
    EXPECT_EQ(recorder->Count<GameBoard::BoardEndedUpdating>(), 1);
    EXPECT_EQ(recorder->Order(), (std::vector<std::string>{"DiamondsEndedMoving", "BoardEndedUpdating"}));
}

// The completion messages wait for the items, the fly bonuses and the water, each on its own.
TEST_F(BoardStateMachineTest, CompletionWaitsForItemsFlyBonusesAndWater)
{
    CellItem::NewCellItems items;
    CellItem::CellItemUpdateData item;
    item.column = 4;
    item.row = 2;
    item.colour = 1;
    item.path.push_back(Pair{0, 3}); // three rows to fall: one step
    items.items.push_back(item);
    item.column = 5;
    item.path.push_back(Pair{0, 1});
    items.items.push_back(item);
    Send(items);
    CellItem::CellsUpdate none;
    Send(none); // the falls start from the item-move message
    SetWater(true, false);
    RunTurn();
    ASSERT_EQ(logic->GetMovingItems(), 3);
    EXPECT_TRUE(logic->GetItemSlot(4, 2).item.IsAlive());
    EXPECT_TRUE(logic->GetItemSlot(5, 2).item.IsAlive());
    logic->SetActiveFlyBonuses(1);

    for (int step = 0; step < 3; ++step)
    {
        Send(CellItem::CellItemStoppedMoving{});
        Frame();
    }
    EXPECT_EQ(logic->GetMovingItems(), 0);
    Send(CellItem::CellItemStoppedMoving{}); // one more than walked stays at 0
    EXPECT_EQ(logic->GetMovingItems(), 0);
    Frame();
    EXPECT_EQ(recorder->Count<GameBoard::DiamondsEndedMoving>(), 0) << "a fly bonus is still in the air";
    logic->SetActiveFlyBonuses(0);
    Frame();
    EXPECT_EQ(recorder->Count<GameBoard::DiamondsEndedMoving>(), 1);

    EXPECT_EQ(recorder->Count<GameBoard::BoardEndedUpdating>(), 0) << "the water is still drying";
    SetWater(true, true);
    Frame();
    Frame();
    EXPECT_EQ(recorder->Count<GameBoard::DiamondsEndedMoving>(), 1);
    EXPECT_EQ(recorder->Count<GameBoard::BoardEndedUpdating>(), 1);
}

TEST_F(BoardStateMachineTest, AnEmptyRemovalSetsNothingAndReadyToPlayPassesInTwoFrames)
{
    Send(Removal(0, Game::BoosterConstants::BOOSTER_DYNAMITE));
    for (int state = 0; state < GameBoardComponentLogic::StatesCount; ++state)
    {
        EXPECT_FALSE(logic->IsPending(static_cast<State>(state))) << state;
    }
    Frame();
    EXPECT_EQ(logic->GetBoardState(), GameBoardComponentLogic::Idle);
    EXPECT_FALSE(logic->IsShaking());

    Send(GameBoard::BoardReadyToPlay{});
    Frame();
    EXPECT_EQ(logic->GetBoardState(), GameBoardComponentLogic::TransformingBigDiamonds);
    Frame();
    EXPECT_EQ(logic->GetBoardState(), GameBoardComponentLogic::DestroyingAddedCells);
    Frame();
    EXPECT_EQ(logic->GetBoardState(), GameBoardComponentLogic::Idle);
}

// With a removal and falls pending together, the removal starts first and the falls follow from
// the fixed order, never started a second time from idle.
TEST_F(BoardStateMachineTest, PendingRemovalAndFallsRunOnceInOrder)
{
    Send(Removal(2));
    CellItem::CellsUpdate moves;
    Send(moves);
    ASSERT_TRUE(logic->IsPending(GameBoardComponentLogic::DestroyingCells));
    ASSERT_TRUE(logic->IsPending(GameBoardComponentLogic::Falling));
    const std::vector<State> states = RunTurn();
    int fallings = 0;
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        // Entries into the phase: the falls take a frame for the move batch and one that finds the
        // queues empty.
        fallings += states[i] == GameBoardComponentLogic::Falling &&
                            (i == 0 || states[i - 1] != GameBoardComponentLogic::Falling)
                        ? 1
                        : 0;
    }
    EXPECT_EQ(states.front(), GameBoardComponentLogic::DestroyingCells);
    EXPECT_EQ(fallings, 1);
    EXPECT_FALSE(logic->IsPending(GameBoardComponentLogic::Falling));
    Frame();
    Frame();
    EXPECT_EQ(logic->GetBoardState(), GameBoardComponentLogic::Idle);
}

// Colour-bomb and dynamite removals shake for 0.7 s by up to 5 pixels; the earthquake's rock hits
// start a 5 s shake of up to 2 pixels only when none runs. A first frame of no time shakes by the
// whole amplitude.
TEST_F(BoardStateMachineTest, ShakesByBoosterWithTheirDurationsAndAmplitudes)
{
    Send(Removal(3, Game::BoosterConstants::BOOSTER_DYNAMITE));
    Frame(0.0f); // enters the destruction and starts the shake, then its first frame of no time
    ASSERT_TRUE(logic->IsShaking());
    EXPECT_FLOAT_EQ(logic->GetShakeDuration(), 0.7f);
    EXPECT_FLOAT_EQ(logic->GetShakeAmplitude(), 5.0f);
    EXPECT_EQ(std::abs(logic->GetShakeOffset().x), 5);
    EXPECT_EQ(std::abs(logic->GetShakeOffset().y), 5);
    float elapsed = 0.0f;
    while (logic->IsShaking() && elapsed < 2.0f)
    {
        Frame(0.1f);
        elapsed += 0.1f;
        EXPECT_LE(std::abs(logic->GetShakeOffset().x), 5);
        EXPECT_LE(std::abs(logic->GetShakeOffset().y), 5);
    }
    EXPECT_NEAR(elapsed, 0.7f, 0.05f);
    RunTurn();

    GameBoard::DestroyCellsData rocks = Removal(2, 9);
    Send(rocks);
    Frame(0.0f);
    ASSERT_EQ(logic->GetBoardState(), GameBoardComponentLogic::DestroyingAddedCells);
    EXPECT_TRUE(logic->IsShaking());
    EXPECT_FLOAT_EQ(logic->GetShakeDuration(), 5.0f);
    EXPECT_FLOAT_EQ(logic->GetShakeAmplitude(), 2.0f);
    Frame(1.0f);
    EXPECT_LE(std::abs(logic->GetShakeOffset().x), 2);
    // A second hit while it shakes keeps the running shake.
    Frame(0.5f);
    Send(Removal(1, 9));
    Frame(0.5f);
    EXPECT_FLOAT_EQ(logic->GetShakeDuration(), 5.0f);
    EXPECT_TRUE(logic->IsShaking());
}

TEST(BoardRemovalSoundTest, TheSoundNumberFollowsTheRemovalSize)
{
    const struct
    {
        int cells;
        int number;
    } cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 3}, {10, 4}, {12, 5}, {13, 6}, {15, 7}, {16, 7},
                 {17, 1}, {81, 1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(GameBoardComponentLogic::RemovalSoundNumber(c.cells), c.number) << c.cells;
    }
}

// The removal plays its sound by name once when its destruction starts.
TEST_F(BoardStateMachineTest, ARemovalPlaysTheSoundOfItsSize)
{
    BoardTest::RecordedSounds sounds({"DiamondsCleared1", "DiamondsCleared7"});
    for (const auto& [cells, sound] : {std::pair{4, "DiamondsCleared1"}, std::pair{16, "DiamondsCleared7"},
                                       std::pair{17, "DiamondsCleared1"}})
    {
        sounds.Clear();
        Send(Removal(cells));
        RunTurn();
        EXPECT_EQ(sounds.Played(), std::vector<std::string>{sound}) << cells;
    }
}

// A big diamond forms from four live items: the first becomes the big one, the other three break;
// the last finish report (or the watchdog) ends the transformation once.
TEST_F(BoardStateMachineTest, BigDiamondsFormAndTheWatchdogEndsAForgottenOne)
{
    CellItem::NewCellItems items;
    for (const Pair cell : {Pair{0, 0}, Pair{1, 0}, Pair{0, 1}, Pair{1, 1}})
    {
        CellItem::CellItemUpdateData item;
        item.column = cell.x;
        item.row = cell.y;
        items.items.push_back(item);
    }
    Send(items);
    Send(CellItem::CellsUpdate{});
    RunTurn();
    GameBoard::BigDiamondsTransformation square;
    square.colour = 2;
    square.cells[0] = Pair{0, 0};
    square.cells[1] = Pair{1, 0};
    square.cells[2] = Pair{0, 1};
    square.cells[3] = Pair{1, 1};
    Send(square);
    Send(GameBoard::BoardReadyToPlay{});
    const Engine::Framework::IEntity big = logic->GetItemSlot(0, 0).item;
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame(0.5f); // longer than any drawn delay
    }
    EXPECT_EQ(BoardViewTest::StandInLog::Get().All<GameBoard::TransformCellToABigDiamond>(big.GetId()).size(), 1u);
    EXPECT_EQ(ReceivedBy<CellItem::PlayCellItemDestroyAnimation>(Game::Entities::CellItem).size(), 3u);
    EXPECT_TRUE(logic->GetItemSlot(0, 0).item.IsAlive());
    EXPECT_FALSE(logic->GetItemSlot(1, 1).item.IsAlive());
    EXPECT_EQ(recorder->Count<GameBoard::GameBoardBigDiamondsTransformationFinished>(), 0);
    Frame(3.0f);
    EXPECT_EQ(recorder->Count<GameBoard::GameBoardBigDiamondsTransformationFinished>(), 1);
    Send(GameBoard::BigDiamondTransformationFinished{}); // too late: nothing more
    EXPECT_EQ(recorder->Count<GameBoard::GameBoardBigDiamondsTransformationFinished>(), 1);
}

// A reset at a go-back ends the turn of the old room (the destruction, the pending states) but keeps
// the queued blocker actions, the lava lists, the delayed bonuses and a running shuffle, which still
// runs out and reports its end.
TEST_F(BoardStateMachineTest, AGoBackResetEndsTheTurnAndKeepsTheBlockerActionsAndTheShuffle)
{
    recorder->Watch<GameBoard::ShuffleFinished>("ShuffleFinished");
    GameBoard::ChangeCellStateMessagesMessage changes;
    changes.changes.emplace_back();
    changes.changes.back().delay = 10.0f;
    Send(changes);
    GameBoard::DestroyCellsData removal = Removal(4);
    GameBoard::DrawBonus late;
    late.kind = 1;
    late.cell = Pair{1, 1};
    late.delay = 30.0f;
    removal.cells[0].bonuses.push_back(late);
    Send(removal);
    Send(GameBoard::ShuffleBoard());
    ASSERT_EQ(logic->GetShufflePhase(), 1);
    Frame();
    Frame();
    ASSERT_EQ(logic->GetBoardState(), GameBoardComponentLogic::DestroyingCells);
    ASSERT_EQ(logic->GetDelayedBonuses(), 1u);
    SceneDirector::ChangeScene change;
    change.state = SCENE_GO_BACK;
    Send(change);
    Frame();
    EXPECT_EQ(logic->GetBoardState(), GameBoardComponentLogic::Idle);
    EXPECT_EQ(logic->GetQueuedDestructions(), 0u);
    EXPECT_FALSE(logic->IsPending(GameBoardComponentLogic::InstantBlockerActions));
    EXPECT_EQ(logic->GetQueuedBlockerActions(), 1u);
    EXPECT_EQ(logic->GetDelayedBonuses(), 1u);
    EXPECT_NE(logic->GetShufflePhase(), 0);
    for (int frame = 0; frame < 70 && recorder->Count<GameBoard::ShuffleFinished>() == 0; ++frame)
    {
        Frame(0.1f);
    }
    EXPECT_EQ(recorder->Count<GameBoard::ShuffleFinished>(), 1) << "the shuffle cut by the reset still ends";
    // Any other scene change leaves the board alone.
    Send(Removal(1));
    change.state = SCENE_GAMEBOARD;
    Send(change);
    Frame();
    EXPECT_EQ(logic->GetBoardState(), GameBoardComponentLogic::DestroyingCells);
}
} // namespace
