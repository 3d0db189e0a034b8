/*
 * Plays game rounds against the round component by sending it the messages of a round, and checks
 * the tracking records it sends back. A round runs in a fixed order: start, rules for the begin
 * room, a state update per room, new rules at each door, and the end. Scores, moves, items and
 * times are given as running values, and the expected records show how they are split per room.
 * Time comes from a settable clock shared by the fixture and the component. Two smaller tests
 * cover the selected level and the table of end codes.
 */
#include "GameFlowHarness.h"

#include "backend/PurchasePlacementProvider.h"
#include "component/GameRoundComponentLogic.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/GameBoardMessages.h"

namespace
{
using namespace Game::Messages;
using Game::DataModel::GAMEMODE_COLLECT;
using Game::DataModel::GAMEMODE_RESCUE;

// The current time in seconds, moved forward by the tests. It is global because the clock is a
// plain function without state, so SetUp has to reset it for each test.
long long gNow = 0;
long long TestClock()
{
    return gNow;
}

class GameRoundTest : public GameFlowTest::Harness
{
protected:
    void SetUp() override
    {
        gNow = 1000;
        // The clock is in place before the harness creates the component, and TearDown takes it
        // away only after the component's entity has been released. The component therefore works
        // on test time for its whole life.
        GameRoundComponentLogic::SetClock(&TestClock);
        Harness::SetUp();
        recorder->Watch<Backend::TrackStartGameRound>("start");
        recorder->Watch<Backend::TrackEndRoomCounters>("room");
        recorder->Watch<Backend::TrackEndGameRound>("end");
        round = Find<GameRoundComponentLogic>();
        ASSERT_NE(round, nullptr);
        // A level whose begin room is (0, 0), with rooms below it.
        LoadLevel(2);
        auto& rooms = Model().GetLevelDefinition().mRooms;
        // Resizing leaves the loaded begin room at index 0. The other two get rows 1 and 2, the
        // rooms that the door test enters with Rules(1, 0) and Rules(2, 0).
        rooms.resize(3);
        rooms[1].mRow = 1;
        rooms[2].mRow = 2;
    }
    void TearDown() override
    {
        Harness::TearDown();
        GameRoundComponentLogic::SetClock(nullptr);
    }

    void StartRound(Game::DataModel::EGameModeType mode)
    {
        GameRound::StartGameRound start;
        start.level = 2;
        start.gameMode = mode;
        start.initialMoves = 25;
        start.objectiveRequirement = 6;
        Send(start);
    }
    // The first call after a start names the begin room and sends no record. A later call for
    // another room closes the room being left and names the new one as its next room.
    void Rules(int row, int column)
    {
        SetupGameRules rules;
        rules.roomRow = row;
        rules.roomColumn = column;
        Send(rules);
    }
    // Score and collected items run on through the whole round, while the moves start again in
    // each room. In the door test the moves 5, 4 and 2 add up to 11.
    void State(int score, int movesUsed, int collected)
    {
        GameBoard::GameStateUpdate update;
        update.state.score = score;
        update.state.lastMoveTurn = movesUsed;
        update.state.collected = collected;
        // The eight counters all differ, so a swapped field in the power-up texts changes the
        // result.
        update.state.colourBombsFired = 1;
        update.state.lineblastsFired = 2;
        update.state.dynamiteCellsHit = 3;
        update.state.boostersConfirmed = 4;
        update.state.colourBombsAppeared = 5;
        update.state.lineblastsAppeared = 6;
        update.state.otherItemsAppeared = 7;
        update.state.orbsFilled = 8;
        Send(update);
    }
    void End(bool failed, int endReason, int collected, int bonus)
    {
        GameRound::EndGameRound end;
        // The mode is fixed here, even for a round started in rescue mode. The door test still
        // expects the rescue code 7000, so the mode from the start message has to be the one that
        // counts.
        end.gameMode = GAMEMODE_COLLECT;
        end.failed = failed;
        end.endReason = endReason;
        end.collected = collected;
        end.bonusScore = bonus;
        Send(end);
    }
    const std::vector<Backend::TrackEndRoomCounters>& Rooms() const
    {
        return recorder->All<Backend::TrackEndRoomCounters>();
    }

    GameRoundComponentLogic* round = nullptr;
};

TEST_F(GameRoundTest, OneRoomGivesOneRecordAndTheRoundsEnd)
{
    StartRound(GAMEMODE_COLLECT);
    Rules(0, 0); // the begin room: nothing is sent
    gNow = 1090;
    State(3000, 12, 4);
    End(false, END_CHECK_WON, 6, 6000);

    const std::vector<std::string> expected = {"start", "room", "end"};
    EXPECT_EQ(recorder->Order(), expected);
    const Backend::TrackStartGameRound& start = recorder->All<Backend::TrackStartGameRound>()[0];
    EXPECT_EQ(start.level, 2);
    EXPECT_EQ(start.value1, 0);
    EXPECT_EQ(start.value2, 0);
    // The two records have different senders: the start goes out under the entity's id, and the
    // room record under the component's own.
    EXPECT_EQ(recorder->Senders<Backend::TrackStartGameRound>()[0], entity.GetId());
    EXPECT_EQ(recorder->Senders<Backend::TrackEndRoomCounters>()[0], round->GetId());

    const Backend::TrackEndRoomCounters& room = Rooms()[0];
    EXPECT_EQ(room.level, 2);
    EXPECT_STREQ(room.roomId.GetText(), "0:0");
    // The last room has no successor, so it names itself as the next room.
    EXPECT_STREQ(room.nextRoomId.GetText(), "0:0");
    EXPECT_EQ(room.endReason, 0);
    EXPECT_EQ(room.gameMode, GAMEMODE_COLLECT);
    // The bonus stays out of the room's own score: 3000 here, against 3000 + 6000 = 9000 in total.
    EXPECT_EQ(room.roomScore, 3000);
    EXPECT_EQ(room.cumulativeScore, 9000); // the bonus is added before the last record
    EXPECT_EQ(room.movesUsed, 12);
    EXPECT_EQ(room.cumulativeMoves, 12);
    EXPECT_EQ(room.movesGiven, 25);
    EXPECT_EQ(room.itemsCollected, 6); // the end's count is larger than the room's start
    // The running total still comes from the last state update, 4, although the end message
    // reported 6.
    EXPECT_EQ(room.cumulativeItemsCollected, 4);
    EXPECT_EQ(room.collectedTarget, 6);
    EXPECT_EQ(room.timeSpentInRoomSeconds, 90);
    EXPECT_EQ(room.totalTimeSeconds, 90);
    // Used: 1, 2, 3, 4 in the game state's order read second, first, third, fourth.
    EXPECT_STREQ(room.powerUpsUsed.GetText(), "2,1,3,4");
    // Given: 6 line blasts, 5 colour bombs, 7 other items and 8 filled orbs, with the first two
    // swapped against the game state's order in the same way.
    EXPECT_STREQ(room.powerUpsGiven.GetText(), "6,5,7,8");

    const Backend::TrackEndGameRound& end = recorder->All<Backend::TrackEndGameRound>()[0];
    EXPECT_EQ(end.score, 9000);
    EXPECT_EQ(end.endReason, 0);
    EXPECT_STREQ(end.text.GetText(), "none");
}

// Each door closes one room and the end of the round closes the third. The room values are
// differences between running values: scores of 1000, 2500 and 2600 give 1000, 1500 and 100, and
// clock times of 1010, 1030 and 1100 after a start at 1000 give 10, 20 and 70 seconds.
TEST_F(GameRoundTest, TwoDoorsGiveThreeRecords)
{
    StartRound(GAMEMODE_RESCUE);
    Rules(0, 0);
    gNow = 1010;
    State(1000, 5, 1);
    Rules(1, 0); // through the first door
    gNow = 1030;
    State(2500, 4, 3);
    Rules(2, 0);
    gNow = 1100;
    State(2600, 2, 3);
    End(true, END_CHECK_DOOR_SHORT_OF_OBJECTS, 0, 0);

    ASSERT_EQ(Rooms().size(), 3u);
    const char* rooms[][2] = {{"0:0", "1:0"}, {"1:0", "2:0"}, {"2:0", "2:0"}};
    // A room left through a door carries -1, since the round has not ended yet; the last one
    // carries the real code.
    const int reasons[] = {-1, -1, 7000};
    const int roomScores[] = {1000, 1500, 100};
    const int cumulativeMoves[] = {5, 9, 11};
    // The collected counts 1, 3 and 3 give 1, 2 and 0 per room. The end message reports 0, which
    // is not above the last room's starting count and so does not replace it.
    const int items[] = {1, 2, 0};
    const long long roomTimes[] = {10, 20, 70};
    const long long totalTimes[] = {10, 30, 100};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_STREQ(Rooms()[i].roomId.GetText(), rooms[i][0]);
        EXPECT_STREQ(Rooms()[i].nextRoomId.GetText(), rooms[i][1]);
        EXPECT_EQ(Rooms()[i].endReason, reasons[i]);
        EXPECT_EQ(Rooms()[i].roomScore, roomScores[i]);
        EXPECT_EQ(Rooms()[i].cumulativeMoves, cumulativeMoves[i]);
        EXPECT_EQ(Rooms()[i].itemsCollected, items[i]);
        EXPECT_EQ(Rooms()[i].timeSpentInRoomSeconds, roomTimes[i]);
        EXPECT_EQ(Rooms()[i].totalTimeSeconds, totalTimes[i]);
    }
    EXPECT_EQ(recorder->All<Backend::TrackEndGameRound>()[0].endReason, 7000);
}

TEST_F(GameRoundTest, ASocialConnectionClearsTheSelectedLevel)
{
    GameFlowTest::FakeProgression progression;
    PurchasePlacementProvider placement(progression, 10);
    GameFlowTest::Installed<PurchasePlacementProvider> installed(&placement);
    placement.NotifyLevelSelected(4);
    // State 2 is sent first, while a level is still selected, to show that it leaves the selection
    // alone. After state 1 has cleared it, that could no longer be seen.
    Send(Backend::SocialConnectionStateChanged{2});
    EXPECT_EQ(placement.GetSelectedLevel(), 4);
    Send(Backend::SocialConnectionStateChanged{1});
    EXPECT_EQ(placement.GetSelectedLevel(), PurchasePlacementProvider::kUnselectedLevelId);
}

// Calls the mapping directly, so no harness is needed. Running short of objects at a door is the
// case where the mode matters: 7001 for collect and 7000 for rescue.
TEST(GameRoundCodes, EndReasonsForTracking)
{
    struct Case
    {
        bool failed;
        int reason;
        Game::DataModel::EGameModeType mode;
        int expected;
    };
    const Case cases[] = {
        {false, END_CHECK_WON, GAMEMODE_COLLECT, 0},
        {true, END_CHECK_OUT_OF_MOVES, GAMEMODE_COLLECT, 3},
        {true, END_CHECK_OUT_OF_MOVES_CLOSE, GAMEMODE_RESCUE, 3},
        {true, END_CHECK_DOOR_SHORT_OF_OBJECTS, GAMEMODE_COLLECT, 7001},
        {true, END_CHECK_DOOR_SHORT_OF_OBJECTS, GAMEMODE_RESCUE, 7000},
        {true, END_CHECK_LOST, GAMEMODE_RESCUE, 5},
        {true, END_CHECK_OUT_OF_MOVES_CLOSE_TO_SCORE, GAMEMODE_RESCUE, 5},
        {true, END_CHECK_LEFT_THROUGH_SETTINGS, GAMEMODE_RESCUE, 1},
        {true, END_CHECK_DOOR_REACHED, GAMEMODE_RESCUE, -1}, // unchanged since the last room
        {true, END_CHECK_WON, GAMEMODE_RESCUE, -1},
        {true, END_CHECK_NO_MORE_COMBINATIONS, GAMEMODE_RESCUE, 10},
        {true, END_CHECK_NONE, GAMEMODE_RESCUE, 10},
    };
    for (const Case& c : cases)
    {
        // The last argument is the code so far. It comes back unchanged for a failed round whose
        // reason is a reached door or a win, while reasons without a code of their own give 10.
        EXPECT_EQ(GameRoundComponentLogic::TrackingEndReason(c.failed, c.reason, c.mode, -1), c.expected)
            << c.failed << " " << c.reason << " " << c.mode;
    }
}
} // namespace
