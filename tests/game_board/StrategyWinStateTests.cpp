#include "StrategyHarness.h"

#include "core/CRand.h"

#include "messagesdefinitions/StartLevelPopupMessages.h"
#include "scenes/SceneStates.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace Game::Messages;
using namespace Game::DataModel;
using Game::kNone;

// The goals of a room through the strategy: what water reaching special cells counts, the exit the
// player leaves by, colour-locked doors, and the verdict the game mode gives.
class StrategyWinStateTest : public StrategyTest::StrategyHarness
{
protected:
    void SetUp() override
    {
        StrategyHarness::SetUp();
        recorder->Watch<GameBoard::StrategyGameState>("StrategyGameState");
        recorder->Watch<GameBoard::DrawBonus>("DrawBonus");
        recorder->Watch<GameBoard::GateOpened>("GateOpened");
        recorder->Watch<GameBoard::SwitchCellBlocker>("SwitchCellBlocker");
        recorder->Watch<LevelManager::UnlockDoors>("UnlockDoors");
        recorder->Watch<LevelManager::UpdateColorDoorsAmount>("UpdateColorDoorsAmount");
        recorder->Watch<StartLevelPopup::DisableBoosterButtons>("DisableBoosterButtons");
    }

    void UseMode(EGameModeType mode, int required)
    {
        Level().mGameMode.mType = mode;
        Level().mGameMode.mObjectRequirement = required;
    }

    // Room (0, 0), the level's begin room, and below it room (1, 0), joined by a door at the bottom
    // of the first; further doors are added with AddDoor.
    void TwoRoomsDown(int reachableBelow)
    {
        Level().mRooms.resize(2);
        Level().mRooms[0].mIsBeginRoom = true;
        Level().mRooms[1].mRow = 1;
        DoorParameters door;
        door.mRow = 0.5f;
        door.mPositionInRoom = 4;
        door.mAccessibleObjectsToDown = reachableBelow;
        AddDoor(door);
        SetupGameRules rules;
        Send(rules);
    }
    // A door of room (0, 0); it belongs to the rooms it joins that exist.
    void AddDoor(const DoorParameters& door)
    {
        const int index = static_cast<int>(Level().mDoors.size());
        Level().mDoors.push_back(door);
        int row1 = 0, column1 = 0, row2 = 0, column2 = 0;
        door.FillWithConnectedRooms(row1, column1, row2, column2);
        for (RoomParameters& room : Level().mRooms)
        {
            if ((room.mRow == row1 && room.mColumn == column1) || (room.mRow == row2 && room.mColumn == column2))
            {
                room.mDoorIndices.push_back(index);
            }
        }
    }

    // Water fills the whole cell.
    void Flood(const Pair& cell)
    {
        WaterManager& water = strategy->GetWaterManager();
        water.MarkAsReadyToFlood(cell.x, cell.y);
        water.MarkAsInitialToFlood(cell.x, cell.y);
        const int n = water.GetAmountOfInnerWaterCells();
        Engine::Common::Vector<WaterPair> flooded;
        water.FloodGrid({Pair{cell.x * n, cell.y * n}}, flooded);
        ASSERT_TRUE(water.IsFlooded(cell.x, cell.y));
    }

    // A flooded exit gate on a side of the room.
    void FloodedExit(const Pair& cell, EGateLocalization side)
    {
        Cell(cell.x, cell.y).gateType = 1;
        Cell(cell.x, cell.y).gateLocalization = side;
        Flood(cell);
    }

    // The steps run as the turn runs them, and what they sent delivered.
    void Refresh()
    {
        strategy->RefreshGameStateData();
        Deliver();
    }
    void CheckWin()
    {
        strategy->CheckWinState();
        Deliver();
    }

    void SetGround(int x, int y, EBlockerType type) { BoardFixture::SetGround(Grids(), x, y, type); }

    // A tap in the column: every column of the "columns" board is one group once solved.
    void TapColumn(int column)
    {
        SendToEntity(GameBoard::SelectPattern{column, 0});
        ASSERT_EQ(strategy->GetSelectedCell().x, column);
    }
};

TEST_F(StrategyWinStateTest, FloodedRescuesAndDoorActivatorsAreCountedOnce)
{
    recorder->Watch<GameBoard::GameStateUpdate>("GameStateUpdate");
    UseMode(GAMEMODE_RESCUE, 3);
    TwoRoomsDown(0);
    Level().mRooms[0].mDoorActivatorCount = 2;
    ScriptBoard("columns");
    const Pair rescue{2, 2}, activator{5, 5}, secondActivator{6, 1}, dryRescue{7, 7};
    SetGround(rescue.x, rescue.y, BLOCKER_RESCUE_OBJECT);
    SetGround(activator.x, activator.y, BLOCKER_DOOR_ACTIVATOR);
    SetGround(secondActivator.x, secondActivator.y, BLOCKER_DOOR_ACTIVATOR);
    SetGround(dryRescue.x, dryRescue.y, BLOCKER_RESCUE_OBJECT);
    Flood(rescue);
    Flood(activator);

    Refresh();
    Refresh();
    EXPECT_EQ(State().collected, 1);
    EXPECT_EQ(State().doorActivatorsFlooded, 1);

    // Water reaching the rescue object wakes it; it is not counted again.
    Send(GameBoard::CellStartingToFlood{rescue, 1});
    EXPECT_EQ(Ground(rescue.x, rescue.y).blockerType, kNone);
    ASSERT_EQ(recorder->Count<GameBoard::SwitchCellBlocker>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::SwitchCellBlocker>().cell, rescue);
    EXPECT_EQ(recorder->Last<GameBoard::DrawBonus>().kind, 5);
    EXPECT_EQ(recorder->Last<GameBoard::DrawBonus>().value, 8);
    // A rescue object the water has not reached stays asleep.
    Send(GameBoard::CellStartingToFlood{dryRescue, 1});
    EXPECT_EQ(recorder->Count<GameBoard::SwitchCellBlocker>(), 1);
    Refresh();
    EXPECT_EQ(State().collected, 1);

    // The first activator reached opens nothing; the second, once counted, opens every door.
    Send(GameBoard::CellStartingToFlood{activator, 2});
    EXPECT_EQ(recorder->Last<GameBoard::DrawBonus>().kind, 6);
    EXPECT_EQ(recorder->Last<GameBoard::DrawBonus>().cell, activator);
    EXPECT_EQ(recorder->Count<LevelManager::UnlockDoors>(), 0);
    Flood(secondActivator);
    Refresh();
    EXPECT_EQ(State().doorActivatorsFlooded, 2);
    Send(GameBoard::CellStartingToFlood{secondActivator, 2});
    ASSERT_EQ(recorder->Count<LevelManager::UnlockDoors>(), 1);
    EXPECT_EQ(recorder->Last<LevelManager::UnlockDoors>().door, GATE_ALL);

    // Out of rescue mode a flooded rescue object counts nothing.
    UseMode(GAMEMODE_COLLECT, 3);
    const Pair other{0, 8};
    SetGround(other.x, other.y, BLOCKER_RESCUE_OBJECT);
    Flood(other);
    Refresh();
    EXPECT_EQ(State().collected, 1);
}

TEST_F(StrategyWinStateTest, ColourLockedDoorCountsDownThenUnlocksAtEveryRefresh)
{
    UseMode(GAMEMODE_SCORE, 0);
    Level().mRooms.resize(2);
    Level().mRooms[0].mIsBeginRoom = true;
    Level().mRooms[1].mColumn = 1;
    DoorParameters door; // between room columns 0 and 1: the right side of room (0, 0)
    door.mColumn = 0.5f;
    door.mPositionInRoom = 4;
    door.mColorLocked.mRequiredCount = 5;
    door.mColorLocked.mDiamondIndex = DIAMOND_YELLOW;
    AddDoor(door);
    Send(SetupGameRules());
    ScriptBoard("columns");
    FloodedExit({8, 4}, GATE_RIGHT);

    for (int yellow = 0; yellow <= 6; ++yellow)
    {
        State().destroyedByColour[DIAMOND_YELLOW] = yellow;
        recorder->Clear();
        Refresh();
        ASSERT_EQ(recorder->Count<LevelManager::UpdateColorDoorsAmount>(), 1) << yellow;
        EXPECT_EQ(recorder->Last<LevelManager::UpdateColorDoorsAmount>().door, GATE_RIGHT);
        EXPECT_EQ(recorder->Last<LevelManager::UpdateColorDoorsAmount>().remaining, std::max(0, 5 - yellow)) << yellow;
        EXPECT_EQ(recorder->Count<LevelManager::UnlockDoors>(), yellow >= 5 ? 1 : 0) << yellow;
        if (yellow >= 5)
        {
            EXPECT_EQ(recorder->Last<LevelManager::UnlockDoors>().door, GATE_RIGHT);
        }
        // The reached gate is no way out while its lock is not met.
        EXPECT_EQ(strategy->GetBestReachedGate(), yellow >= 5 ? GATE_RIGHT : GATE_NONE) << yellow;
    }
}

TEST_F(StrategyWinStateTest, ExitIsAlwaysAReachedGateChosenByTheSideOfTheLastTap)
{
    const Pair top{4, 0}, bottom{4, 8}, right{8, 4}, left{0, 4};
    struct Case
    {
        std::initializer_list<EGateLocalization> reached;
        int tapColumn; // -1: no tap yet
        std::set<int> answers;
    };
    const Case cases[] = {
        {{}, 1, {GATE_NONE}},
        {{GATE_RIGHT, GATE_LEFT}, 1, {GATE_LEFT}},
        {{GATE_RIGHT, GATE_LEFT}, 6, {GATE_RIGHT}},
        {{GATE_RIGHT, GATE_LEFT}, -1, {GATE_LEFT}},
        {{GATE_RIGHT, GATE_LEFT}, 4, {GATE_LEFT, GATE_RIGHT}},
        {{GATE_RIGHT, GATE_LEFT, GATE_BOTTOM}, 6, {GATE_BOTTOM}},
        {{GATE_RIGHT}, 1, {GATE_RIGHT}},
        {{GATE_TOP, GATE_RIGHT}, 1, {GATE_RIGHT}},
        {{GATE_TOP, GATE_LEFT}, 6, {GATE_LEFT}},
        {{GATE_TOP, GATE_LEFT}, 4, {GATE_TOP, GATE_LEFT}},
    };
    for (const Case& test : cases)
    {
        Send(SetupGameRules()); // no tap yet
        ScriptBoard("columns");
        strategy->GetWaterManager().Reset();
        strategy->Solve();
        if (test.tapColumn >= 0)
        {
            TapColumn(test.tapColumn);
        }
        for (const EGateLocalization side : test.reached)
        {
            FloodedExit(side == GATE_TOP ? top : side == GATE_BOTTOM ? bottom : side == GATE_RIGHT ? right : left, side);
        }
        for (int draw = 0; draw < 8; ++draw)
        {
            const int answer = strategy->GetBestReachedGate();
            EXPECT_EQ(test.answers.count(answer), 1u) << "tap column " << test.tapColumn << ", gates "
                                                      << test.reached.size() << ", answer " << answer;
        }
    }
}

TEST_F(StrategyWinStateTest, TheGateThatOpensIsTheExitTheVerdictNamed)
{
    // Room (0, 1) between rooms (0, 0) and (0, 2), with a door on each side; water reaches both
    // side gates after a tap on the centre column, so the exit is drawn at random.
    UseMode(GAMEMODE_SCORE, 0);
    Level().mStarLevelDefinition.mOneStarScore = 1000;
    Level().mRooms.resize(3);
    for (int column = 0; column < 3; ++column)
    {
        Level().mRooms[static_cast<size_t>(column)].mColumn = column;
    }
    Level().mRooms[1].mIsBeginRoom = true;
    for (const float column : {0.5f, 1.5f})
    {
        DoorParameters door;
        door.mColumn = column;
        door.mPositionInRoom = 4;
        AddDoor(door);
    }
    const Pair left{0, 4}, right{8, 4};
    std::set<int> exits;
    for (unsigned int seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SetupGameRules rules;
        rules.roomColumn = 1;
        Send(rules);
        ScriptBoard("columns");
        strategy->GetWaterManager().Reset();
        strategy->Solve();
        TapColumn(4);
        FloodedExit(left, GATE_LEFT);
        FloodedExit(right, GATE_RIGHT);
        Send(GameBoard::CellStartingToFlood{left, 0});
        Send(GameBoard::CellStartingToFlood{right, 0});
        CRand::Seed(seed);
        recorder->Clear();
        CheckWin();
        ASSERT_EQ(recorder->Count<GameBoard::StrategyGameState>(), 1);
        ASSERT_EQ(recorder->Last<GameBoard::StrategyGameState>().result, END_CHECK_DOOR_REACHED);
        const int exit = recorder->Last<GameBoard::StrategyGameState>().gate;
        exits.insert(exit);
        Send(SceneDirector::WillAppear{SCENE_GAMEBOARD});
        Frame(0.1f);
        Frame(0.1f);
        Deliver();
        ASSERT_EQ(recorder->Count<GameBoard::GateOpened>(), 1);
        EXPECT_EQ(recorder->Last<GameBoard::GateOpened>().side, exit);
        EXPECT_EQ(recorder->Last<GameBoard::GateOpened>().cell, exit == GATE_LEFT ? left : right);
    }
    EXPECT_EQ(exits, (std::set<int>{GATE_LEFT, GATE_RIGHT})) << "both sides are drawn";
}

TEST_F(StrategyWinStateTest, TotemLevelsHaveNoExitUntilEveryTotemGateIsOpen)
{
    UseMode(GAMEMODE_TOTEM, 1);
    ScriptBoard("columns");
    FloodedExit({4, 8}, GATE_BOTTOM);
    // A totem at the top of column 2 whose gate is the bottom row.
    Cell(2, 0).colour = DIAMOND_TOTEM;
    Cell(2, 1).colour = DIAMOND_GOLD_TOTEM;
    strategy->GetTotemManager().CreateTotemGates();
    EXPECT_EQ(strategy->GetBestReachedGate(), GATE_NONE);
    // Delivered: the gold totem rests in its gate.
    Cell(2, 7).colour = DIAMOND_TOTEM;
    Cell(2, 8).colour = DIAMOND_GOLD_TOTEM;
    Cell(2, 0).colour = DIAMOND_PINK;
    Cell(2, 1).colour = DIAMOND_PINK;
    strategy->GetTotemManager().Solve();
    ASSERT_TRUE(strategy->GetTotemManager().AreAllGatesOpenend());
    EXPECT_EQ(strategy->GetBestReachedGate(), GATE_BOTTOM);
}

TEST_F(StrategyWinStateTest, ADeliveredTotemDisappearsIsCountedAndLeavesTheBoard)
{
    recorder->Watch<CellItem::UpdateTotemGates>("UpdateTotemGates");
    recorder->Watch<CellItem::TotemDisappear>("TotemDisappear");
    recorder->Watch<GameBoard::BonusCollectedAnimationComplete>("BonusCollectedAnimationComplete");
    recorder->Watch<GameBoard::UpdatePendingCells>("UpdatePendingCells");
    recorder->Watch<GameBoard::GameStateUpdate>("GameStateUpdate");
    recorder->Watch<GameBoard::DestroyInstantCellItem>("DestroyInstantCellItem");
    // The solve after the totem left recognises the gold totems again; they are never announced.
    recorder->Watch<GameBoard::BigDiamondsTransformation>("BigDiamondsTransformation");
    UseMode(GAMEMODE_TOTEM, 2);
    Level().mStarLevelDefinition.mOneStarScore = 1000;
    SetupRoom();
    // Two totems; the one in column 2 rests in its gate on the bottom row, the one in column 6 is
    // still on its way.
    ScriptBoard("columns");
    Cell(2, 7).colour = DIAMOND_TOTEM;
    Cell(2, 8).colour = DIAMOND_GOLD_TOTEM;
    Cell(6, 0).colour = DIAMOND_TOTEM;
    Cell(6, 1).colour = DIAMOND_GOLD_TOTEM;
    strategy->GetTotemManager().CreateTotemGates();
    strategy->GetTotemManager().Solve();
    recorder->Clear();

    Send(CellItem::TotemFell{Pair{6, 0}});
    EXPECT_EQ(recorder->Count<CellItem::UpdateTotemGates>(), 1);
    EXPECT_EQ(recorder->Last<CellItem::UpdateTotemGates>().gates.size(), 2u);
    EXPECT_EQ(recorder->Count<CellItem::TotemDisappear>(), 0) << "not in its gate";
    EXPECT_EQ(State().collected, 1) << "the delivered totems";

    recorder->Clear();
    Send(CellItem::TotemFell{Pair{2, 7}});
    ASSERT_EQ(recorder->Count<CellItem::TotemDisappear>(), 1);
    EXPECT_EQ(recorder->Last<CellItem::TotemDisappear>().cell, (Pair{2, 7}));

    recorder->Clear();
    Send(CellItem::TotemAbsorved{Pair{2, 7}});
    ASSERT_EQ(recorder->Count<GameBoard::BonusCollectedAnimationComplete>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::BonusCollectedAnimationComplete>().kind, 10);
    EXPECT_EQ(recorder->Last<GameBoard::BonusCollectedAnimationComplete>().value, 1);
    EXPECT_EQ(recorder->Count<LevelManager::UnlockDoors>(), 0) << "the other totem's gate is still shut";
    EXPECT_NE(Cell(2, 7).colour, DIAMOND_TOTEM) << "the totem left the board and the column refilled";
    EXPECT_NE(Cell(2, 8).colour, DIAMOND_GOLD_TOTEM);
    const std::vector<std::string> order(recorder->Order().begin(), recorder->Order().end());
    const std::vector<std::string> expected = {"BonusCollectedAnimationComplete", "UpdatePendingCells", "GameStateUpdate",
                                               "DisableBoosterButtons"};
    EXPECT_EQ(order, expected);

    // With every gate open, the absorbed totem unlocks all doors.
    Cell(6, 0).colour = DIAMOND_PINK;
    Cell(6, 1).colour = DIAMOND_PINK;
    Cell(6, 7).colour = DIAMOND_TOTEM;
    Cell(6, 8).colour = DIAMOND_GOLD_TOTEM;
    strategy->GetTotemManager().Solve();
    recorder->Clear();
    Send(CellItem::TotemAbsorved{Pair{6, 7}});
    ASSERT_EQ(recorder->Count<LevelManager::UnlockDoors>(), 1);
    EXPECT_EQ(recorder->Last<LevelManager::UnlockDoors>().door, GATE_ALL);

    // A falling item that touches a cell without a blocker is crushed at once.
    Cell(3, 3).colour = DIAMOND_TOTEM;
    SetGround(4, 4, BLOCKER_EARTH);
    recorder->Clear();
    for (const auto& [cell, act] : {std::pair{Pair{3, 3}, true}, {Pair{5, 5}, true}, {Pair{4, 4}, true}, {Pair{6, 6}, false}})
    {
        Send(GameBoard::CellCollisionEnter{cell, act});
    }
    const auto& crushed = recorder->All<GameBoard::DestroyInstantCellItem>();
    ASSERT_EQ(crushed.size(), 2u) << "not under a blocker, not without the flag";
    EXPECT_EQ(crushed[0].column, 3);
    EXPECT_EQ(crushed[0].row, 3);
    EXPECT_TRUE(crushed[0].totem);
    EXPECT_EQ(crushed[1].column, 5);
    EXPECT_FALSE(crushed[1].totem);
}

TEST_F(StrategyWinStateTest, WinStateReportsTheVerdictAndOpensTheReachedGate)
{
    UseMode(GAMEMODE_SCORE, 0);
    Level().mStarLevelDefinition.mOneStarScore = 1000;
    TwoRoomsDown(0);
    ScriptBoard("columns");
    State().movesLeft = 5;

    // Nothing decided: the booster buttons stay usable, no verdict.
    CheckWin();
    EXPECT_EQ(recorder->Count<GameBoard::StrategyGameState>(), 0);
    EXPECT_FALSE(recorder->Last<StartLevelPopup::DisableBoosterButtons>().roundOver);

    // Water reaches the exit gate at the bottom: the room is left, quickly enough for the
    // fast-exit effect, and the gate opens on the next visible frame.
    const Pair gate{4, 8};
    FloodedExit(gate, GATE_BOTTOM);
    Send(GameBoard::CellStartingToFlood{gate, 0});
    CheckWin();
    ASSERT_EQ(recorder->Count<GameBoard::StrategyGameState>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::StrategyGameState>().result, END_CHECK_DOOR_REACHED);
    EXPECT_EQ(recorder->Last<GameBoard::StrategyGameState>().gate, GATE_BOTTOM);
    EXPECT_TRUE(recorder->Last<StartLevelPopup::DisableBoosterButtons>().roundOver);
    EXPECT_EQ(recorder->Last<GameBoard::DrawBonus>().kind, 9);
    Frame(0.1f);
    Deliver();
    EXPECT_EQ(recorder->Count<GameBoard::GateOpened>(), 0) << "the board is not visible yet";
    Send(SceneDirector::WillAppear{SCENE_GAMEBOARD});
    Frame(0.1f);
    Deliver();
    ASSERT_EQ(recorder->Count<GameBoard::GateOpened>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::GateOpened>().cell, gate);
    EXPECT_EQ(recorder->Last<GameBoard::GateOpened>().side, GATE_BOTTOM);
    EXPECT_EQ(Cell(gate.x, gate.y).gateOpened, 1);

    // The target score wins; its effect shows once.
    State().score = 1000;
    CheckWin();
    CheckWin();
    EXPECT_EQ(recorder->Last<GameBoard::StrategyGameState>().result, END_CHECK_WON);
    EXPECT_EQ(recorder->Last<GameBoard::StrategyGameState>().score, 1000);
    int targetEffects = 0;
    for (const GameBoard::DrawBonus& bonus : recorder->All<GameBoard::DrawBonus>())
    {
        targetEffects += bonus.kind == 10 ? 1 : 0;
    }
    EXPECT_EQ(targetEffects, 1);

    // A reached gate without a door of the room decides nothing.
    Send(SetupGameRules());
    State().score = 0;
    ScriptBoard("columns");
    strategy->GetWaterManager().Reset();
    FloodedExit({0, 4}, GATE_LEFT);
    recorder->Clear();
    CheckWin();
    ASSERT_EQ(recorder->Count<GameBoard::StrategyGameState>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::StrategyGameState>().result, kNone) << "the earlier verdict is withdrawn";
    EXPECT_EQ(strategy->GetLastWinResult(), kNone);
}

TEST_F(StrategyWinStateTest, CollectingWhatIsMissingNeverTakesAwayAndFreesRescueObjects)
{
    recorder->Watch<GameBoard::GameStateUpdate>("GameStateUpdate");
    UseMode(GAMEMODE_RESCUE, 3);
    TwoRoomsDown(1); // one more object is reachable below
    ScriptBoard("columns");
    const Pair rescues[] = {{1, 1}, {3, 3}, {5, 5}};
    for (const Pair& cell : rescues)
    {
        SetGround(cell.x, cell.y, BLOCKER_RESCUE_OBJECT);
    }

    // 3 required, 1 beyond the bottom door, none yet: two are credited and the first two freed.
    Send(GameBoard::CollectMissingCollectables{GATE_BOTTOM});
    EXPECT_EQ(State().collected, 2);
    ASSERT_EQ(recorder->Count<GameBoard::SwitchCellBlocker>(), 2);
    EXPECT_EQ(recorder->All<GameBoard::SwitchCellBlocker>()[0].cell, rescues[0]);
    EXPECT_EQ(recorder->All<GameBoard::SwitchCellBlocker>()[1].cell, rescues[1]);
    EXPECT_EQ(Ground(rescues[2].x, rescues[2].y).blockerType, BLOCKER_RESCUE_OBJECT);
    EXPECT_EQ(recorder->Last<GameBoard::GameStateUpdate>().state.collected, 2);

    // More than enough already, or a side without a door (everything reachable): nothing changes.
    for (const int collected : {5, 0})
    {
        State().collected = collected;
        recorder->Clear();
        Send(GameBoard::CollectMissingCollectables{collected == 5 ? GATE_BOTTOM : GATE_LEFT});
        EXPECT_EQ(State().collected, collected);
        EXPECT_EQ(recorder->Count<GameBoard::SwitchCellBlocker>(), 0);
    }
}
TEST_F(StrategyWinStateTest, ALandingToyIsCollectedInWaterAndStaysBuriedOnDryGround)
{
    recorder->Watch<GameBoard::ChangeCellStateMessagesMessage>("ChangeCellStateMessagesMessage");
    UseMode(GAMEMODE_COLLECT, 6);
    Level().mStarLevelDefinition.mOneStarScore = 1000;
    TwoRoomsDown(0);
    ScriptBoard("columns");
    const Pair wet{2, 2}, dry{6, 6};
    Flood(wet);
    Ground(wet.x, wet.y).hasCollectable = 1;
    Ground(dry.x, dry.y).hasCollectable = 1;
    strategy->GetWaterManager().MarkAsReadyToFlood(dry.x, dry.y);

    Send(GameBoard::FlyBonusFinished{wet});
    EXPECT_EQ(State().collected, 1);
    EXPECT_EQ(Ground(wet.x, wet.y).hasCollectable, 0);
    EXPECT_EQ(recorder->Last<GameBoard::DrawBonus>().kind, 4);
    EXPECT_EQ(recorder->Last<GameBoard::DrawBonus>().value, 7);
    EXPECT_EQ(recorder->Count<StartLevelPopup::DisableBoosterButtons>(), 1) << "the win state is checked";

    // On dry ground the toy stays buried where it landed, and the water no longer takes the cell.
    Send(GameBoard::FlyBonusFinished{dry});
    EXPECT_EQ(State().collected, 1);
    EXPECT_EQ(Ground(dry.x, dry.y).hasCollectable, 1);
    ASSERT_EQ(recorder->Count<GameBoard::ChangeCellStateMessagesMessage>(), 1);
    const auto& changes = recorder->Last<GameBoard::ChangeCellStateMessagesMessage>().changes;
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].sourceBlocker, BLOCKER_TOYS_1);
    EXPECT_EQ(changes[0].newBlocker, kNone);
    EXPECT_EQ(changes[0].target, dry);
    const int n = strategy->GetWaterManager().GetAmountOfInnerWaterCells();
    EXPECT_FALSE(strategy->GetWaterManager().GetSubCell(dry.x * n, dry.y * n).ready);
}

TEST_F(StrategyWinStateTest, HintsPointAtTheObjectsTheRoomStillNeedsEveryTwoSeconds)
{
    recorder->Watch<GameBoard::PlayCollectableAlertAnimation>("PlayCollectableAlertAnimation");
    recorder->Watch<GameBoard::PlayCollectableAnimation>("PlayCollectableAnimation");
    struct Case
    {
        const char* what;
        EGameModeType mode;
        bool alerts;     // the room's own objects are needed
        bool animations; // the buried collectables shimmer
    };
    const Case cases[] = {
        {"collect", GAMEMODE_COLLECT, true, true},
        {"rescue", GAMEMODE_RESCUE, true, false},
        {"score", GAMEMODE_SCORE, false, false},
    };
    const std::set<std::pair<int, int>> collectables = {{0, 8}, {2, 8}, {4, 8}, {6, 8}, {8, 8}, {8, 0}};
    const std::set<std::pair<int, int>> rescues = {{1, 7}, {3, 7}, {5, 7}, {7, 7}, {7, 1}, {1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseMode(c.mode, 5);
        TwoRoomsDown(0); // nothing to find below: what is missing must come from this room
        ScriptBoard("columns");
        for (const auto& [x, y] : collectables)
        {
            Ground(x, y).hasCollectable = 1;
        }
        for (const auto& [x, y] : rescues)
        {
            SetGround(x, y, BLOCKER_RESCUE_OBJECT);
        }
        // A collectable found decides that the room's objects are needed.
        Ground(4, 4).hasCollectable = 1;
        Send(GameBoard::EarthQuakeRockHit{Pair{4, 4}});
        Send(SceneDirector::WillAppear{SCENE_GAMEBOARD});

        const std::set<std::pair<int, int>>& targets = c.mode == GAMEMODE_RESCUE ? rescues : collectables;
        const auto distinctTargets = [&](const auto& sent, size_t most) {
            std::set<std::pair<int, int>> cells;
            for (const auto& message : sent)
            {
                EXPECT_EQ(targets.count({message.cell.x, message.cell.y}), 1u) << message.cell.x << "," << message.cell.y;
                cells.insert({message.cell.x, message.cell.y});
            }
            EXPECT_EQ(cells.size(), sent.size()) << "no cell twice";
            EXPECT_LE(sent.size(), most);
            return static_cast<int>(sent.size());
        };
        // The timers are not reset per room: a long frame lets both run out first. Alerts show at
        // most four of the six cells, the shimmer at most all but one.
        recorder->Clear();
        Frame(5.0f);
        Deliver();
        EXPECT_EQ(distinctTargets(recorder->All<GameBoard::PlayCollectableAlertAnimation>(), 4) > 0, c.alerts);
        EXPECT_EQ(distinctTargets(recorder->All<GameBoard::PlayCollectableAnimation>(), 5) > 0, c.animations);
        int mostAlerts = 0;
        for (int round = 0; round < 100; ++round)
        {
            recorder->Clear();
            Frame(1.5f);
            Deliver();
            EXPECT_EQ(recorder->Count<GameBoard::PlayCollectableAlertAnimation>(), 0) << "2 seconds apart";
            Frame(0.5f);
            Deliver();
            const int alerts = distinctTargets(recorder->All<GameBoard::PlayCollectableAlertAnimation>(), 4);
            EXPECT_EQ(alerts > 0, c.alerts);
            mostAlerts = std::max(mostAlerts, alerts);
        }
        EXPECT_EQ(mostAlerts, c.alerts ? 4 : 0);
        Send(SceneDirector::WillDisappear{SCENE_GAMEBOARD});
    }
}
} // namespace
