#include "LevelPlayer.h"
#include "StrategyHarness.h"

#include "core/CFileData.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"

#include <memory>
#include <string>

namespace
{
using namespace Game::Messages;
using namespace Game::DataModel;
using Game::kNone;

// Whole levels played through the strategy by taps, with the level player answering as the view,
// the water, the board scene and the level flow would. The level of data/levelplay-two-rooms.json:
// a score level (target 150, 3 moves) whose begin room is fed with water through a gate at the top
// and is left through a door at the bottom into a treasure room. In the first room every column is
// one group of a single colour; only the red column (4) lies on earth, which the water needs gone
// to reach the exit gate at its foot, and new items are never red.
class StrategyLevelPlayTest : public StrategyTest::StrategyHarness
{
protected:
    void SetUp() override
    {
        StrategyHarness::SetUp();
        recorder->Watch<GameBoard::StrategyGameState>("StrategyGameState");
        recorder->Watch<GameBoard::GateOpened>("GateOpened");
        recorder->Watch<GameBoard::InitializeBoard>("InitializeBoard");
        recorder->Watch<GameBoard::DrawBonus>("DrawBonus");
        recorder->Watch<StartLevelPopup::DisableBoosterButtons>("DisableBoosterButtons");

        CFileData file;
        const std::string path = std::string(ZV_TEST_DATA_DIR "/") + LevelFile();
        ASSERT_TRUE(file.LoadFile(path.c_str(), false, false));
        const std::string text(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
        ASSERT_TRUE(DataModelManager::Get()->LoadFromJSONString(text.c_str(), LevelFile()));
        player = std::make_unique<LevelPlayer>(application->GetMessageManager(), entity, *strategy,
                                               [this]() { Deliver(); }, [this](float dt) {
                                                   Frame(dt);
                                                   Deliver();
                                               });
        ASSERT_TRUE(player->StartLevel(90));
        ASSERT_TRUE(player->GetFault().empty()) << player->GetFault();
    }
    virtual const char* LevelFile() const { return "levelplay-two-rooms.json"; }
    void TearDown() override
    {
        player.reset();
        StrategyHarness::TearDown();
    }

    static bool HasGate(const GameBoard::InitializeBoard& board, int kind, EGateLocalization side, const Pair& cell)
    {
        for (const GameBoard::SGateData& gate : board.gates)
        {
            if (gate.kind == kind && gate.side == side && gate.column == cell.x && gate.row == cell.y)
            {
                return true;
            }
        }
        return false;
    }
    int Count(int drawBonusKind) const
    {
        int count = 0;
        for (const GameBoard::DrawBonus& bonus : recorder->All<GameBoard::DrawBonus>())
        {
            count += bonus.kind == drawBonusKind ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<LevelPlayer> player;
};

TEST_F(StrategyLevelPlayTest, TheWaterLeadsThroughTheDoorIntoATreasureRoomWhereTheTargetIsReached)
{
    ASSERT_EQ(recorder->Count<GameBoard::InitializeBoard>(), 1);
    const GameBoard::InitializeBoard& first = recorder->Last<GameBoard::InitializeBoard>();
    EXPECT_TRUE(HasGate(first, 0, GATE_TOP, {4, 0}));
    EXPECT_TRUE(HasGate(first, 1, GATE_BOTTOM, {4, 8}));

    // The red column goes with its earth: 8 earth cells below the start gate, at depth 0, score 80;
    // the water runs down to the exit gate and the room is left through it.
    ASSERT_TRUE(player->Tap({4, 4}));
    ASSERT_TRUE(player->GetFault().empty()) << player->GetFault();
    bool doorReported = false;
    for (const GameBoard::StrategyGameState& state : recorder->All<GameBoard::StrategyGameState>())
    {
        doorReported = doorReported || (state.result == END_CHECK_DOOR_REACHED && state.gate == GATE_BOTTOM);
    }
    EXPECT_TRUE(doorReported);
    ASSERT_EQ(recorder->Count<GameBoard::GateOpened>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::GateOpened>().cell, (Pair{4, 8}));
    EXPECT_EQ(recorder->Last<GameBoard::GateOpened>().side, GATE_BOTTOM);
    EXPECT_EQ(Count(9), 1) << "the room was left within three removals";

    // The level flow moved one room down; the second room is entered from the top.
    ASSERT_EQ(player->GetVisitedRooms().size(), 2u);
    EXPECT_EQ(strategy->GetRules().roomRow, 1);
    EXPECT_EQ(strategy->GetRules().entrySide, GATE_TOP);
    EXPECT_EQ(State().depth, 1);
    EXPECT_EQ(State().score, 80);
    EXPECT_EQ(State().movesLeft, 2u);
    ASSERT_EQ(recorder->Count<GameBoard::InitializeBoard>(), 2);
    EXPECT_TRUE(HasGate(recorder->Last<GameBoard::InitializeBoard>(), 0, GATE_TOP, {4, 0}));
    EXPECT_EQ(player->GetResult(), kNone);

    // In the treasure room any group scores enough: the level is won.
    const std::vector<Pair> groups = player->GroupCells();
    ASSERT_FALSE(groups.empty());
    ASSERT_TRUE(player->Tap(groups.front()));
    ASSERT_TRUE(player->GetFault().empty()) << player->GetFault();
    EXPECT_EQ(player->GetResult(), END_CHECK_WON);
    const GameBoard::StrategyGameState& won = recorder->Last<GameBoard::StrategyGameState>();
    EXPECT_EQ(won.result, END_CHECK_WON);
    EXPECT_EQ(won.gate, kNone);
    EXPECT_GE(won.score, 150);
    EXPECT_TRUE(recorder->Last<StartLevelPopup::DisableBoosterButtons>().roundOver);
    EXPECT_EQ(Count(10), 1) << "the target-reached effect shows once";
    EXPECT_TRUE(player->IsOver());
}

TEST_F(StrategyLevelPlayTest, ThreeTapsBesideTheEarthRunOutOfMovesCloseToTheScore)
{
    // Columns 0 to 2 score nothing outside a treasure room and never reach the red column.
    const Pair taps[] = {{0, 8}, {1, 8}, {2, 8}};
    for (const Pair& tap : taps)
    {
        EXPECT_EQ(player->GetResult(), kNone);
        ASSERT_TRUE(player->Tap(tap));
        ASSERT_TRUE(player->GetFault().empty()) << player->GetFault();
    }
    EXPECT_EQ(State().movesLeft, 0u);
    EXPECT_EQ(State().score, 0);
    // With the default closeness of 0 every lost score level is close to its score.
    EXPECT_EQ(player->GetResult(), END_CHECK_OUT_OF_MOVES_CLOSE_TO_SCORE);
    const GameBoard::StrategyGameState& lost = recorder->Last<GameBoard::StrategyGameState>();
    EXPECT_EQ(lost.result, END_CHECK_OUT_OF_MOVES_CLOSE_TO_SCORE);
    EXPECT_EQ(lost.score, 0);
    EXPECT_TRUE(recorder->Last<StartLevelPopup::DisableBoosterButtons>().roundOver);
    EXPECT_EQ(recorder->Count<GameBoard::GateOpened>(), 0);
    EXPECT_EQ(player->GetVisitedRooms().size(), 1u);
    // Over: further taps are the view's to refuse; the verdict stands.
    EXPECT_TRUE(player->IsOver());
}

// The same level with a mystery egg on top of the red column (data/levelplay-egg-door.json): the
// tap that sends the water to the exit gate also drops the egg to the bottom, where it breaks, and
// the frames its dragon flies open the reached gate before the room change looks for it.
class StrategyLevelPlayEggTest : public StrategyLevelPlayTest
{
protected:
    const char* LevelFile() const override { return "levelplay-egg-door.json"; }
};

TEST_F(StrategyLevelPlayEggTest, AGateOpenedWhileAnEggsDragonFlewLeadsIntoTheNextRoom)
{
    ASSERT_TRUE(player->Tap({4, 4}));
    EXPECT_TRUE(player->GetFault().empty()) << player->GetFault();
    EXPECT_EQ(recorder->Count<GameBoard::GateOpened>(), 1);
    ASSERT_EQ(player->GetVisitedRooms().size(), 2u);
    EXPECT_EQ(strategy->GetRules().roomRow, 1);
    EXPECT_EQ(State().depth, 1);
    EXPECT_EQ(player->GetResult(), kNone);
}
} // namespace
