/*
 * Checks how the strategy component is wired to its message managers, what room rules do to its
 * counters and boosters, and when dried water is heard. Each test builds a small level or board
 * through the shared harness, sends messages, and then reads the strategy's state and what the
 * recorder or the sound log caught. State carries over from one send to the next within a test, so
 * the order of the steps matters. Later checks often rely on values left by earlier ones.
 */
#include "StrategyHarness.h"

#include "messagesdefinitions/MessagesCatalogue.h"

#include <tuple>

namespace
{
using namespace Game::Messages;
using StrategyTest::StrategyHarness;

// The messages the strategy hears on the application's manager, and those on its own entity's.
using AppMessages =
    std::tuple<GameBoard::MysteryEggCrashedFinished, GameBoard::MysteryEggDragonArrivedDestination,
               GameBoard::MysteryEggDragonReadyToFly, GameBoard::CellStateChangeFinished, GameBoard::FlyBonusFinished,
               GameBoard::DiamondsEndedMoving, SetupGameRules, PopulateGrid, GameBoard::SetupPatternIndicator,
               Recorder::RecorderReplay, Recorder::RecorderStop, GameBoard::CellStartingToFlood,
               GameBoard::WaterFinishedMoving, GameBoard::AddEndLevelExtraMoves, GameBoard::AddLevelExtraMoves,
#ifndef NDEBUG
               Settings::CheatAddCollectables, Settings::CheatAddScore, Settings::CheatAddRescue,
               Settings::CheatSpendMoves,
#endif
               GameBoard::CollectMissingCollectables, GameBoard::AddRoomExtraMoves,
               BonusMode::BonusModeFireworkExploded, SceneDirector::WillAppear, SceneDirector::WillDisappear,
               GameBoard::HighlightCell, GameBoard::BoosterActivated, ChoiceOnBoosterApplyPopup, GameBoard::OrbReady,
               CellItem::TotemFell, CellItem::TotemAbsorved, GameBoard::CellCollisionEnter,
               GameBoard::CellTotallyFlooded, GameBoard::CoolDownFinished, GameBoard::BoardReadyToPlay,
               GameBoard::GameBoardBigDiamondsTransformationFinished, GameBoard::EarthQuakeRockHit,
               GameBoard::EarhQuakeFinished>;
using EntityMessages = std::tuple<GameBoard::CheckShuffle, GameBoard::RemovePattern, GameBoard::SelectPattern,
                                  FloodFillBoard, GetGameBoard>;

// Looks up the count by the message's type information on the one manager given, so the same type
// can give different answers for the application's manager and the entity's.
template <typename M> int HandlersOf(const Engine::Framework::IMessageManager& manager)
{
    return manager.GetImplementation()->GetHandlerCount(Engine::Common::TypeInfo::Of<M>());
}

// The number of types of the tuple that have exactly `expected` handlers on the manager.
template <typename Tuple> int TypesWithHandlers(const Engine::Framework::IMessageManager& manager, int expected)
{
    // The tuple is default-constructed only to expand its types, so every listed message must be
    // default-constructible; the values are never read. The fold adds 1 for each match: three
    // types with 1, 1 and 2 handlers give 2 when one handler is expected. The fold over + has no
    // value for an empty tuple, which would not compile.
    return std::apply([&](auto... message) { return ((HandlersOf<decltype(message)>(manager) == expected ? 1 : 0) + ...); },
                      Tuple());
}

using StrategyComponentTest = StrategyHarness;

// Each list is checked on both managers: exactly one handler where it belongs and none on the
// other. A handler registered twice fails as surely as a lost one, because the count must equal
// the expected number and not merely reach it. A new handler is covered only once its message is
// added to the matching tuple.
TEST_F(StrategyComponentTest, EveryHandlerIsRegisteredOnceWhereItsSendersEmit)
{
    const Engine::Framework::IMessageManager app = application->GetMessageManager();
    const Engine::Framework::IMessageManager own = entity.GetMessageManager();
    EXPECT_EQ(TypesWithHandlers<AppMessages>(app, 1), std::tuple_size_v<AppMessages>);
    EXPECT_EQ(TypesWithHandlers<AppMessages>(own, 0), std::tuple_size_v<AppMessages>);
    EXPECT_EQ(TypesWithHandlers<EntityMessages>(own, 1), std::tuple_size_v<EntityMessages>);
    EXPECT_EQ(TypesWithHandlers<EntityMessages>(app, 0), std::tuple_size_v<EntityMessages>);

    // Destroying the entity takes every registration with it.
    entity.Destroy();
    // Both the entity handle and the strategy pointer are dropped, so nothing later in the test
    // can reach the component through them.
    entity = Engine::Framework::IEntity();
    strategy = nullptr;
    Deliver();
    EXPECT_EQ(TypesWithHandlers<AppMessages>(app, 0), std::tuple_size_v<AppMessages>);
}
} // namespace

namespace
{
using namespace Game::Messages;
using StrategyComponentTest = StrategyTest::StrategyHarness;

// Sends rules for the begin room, a later room and a row the level lacks, in that order. Counters
// are given non-zero values before each send, so a reset can be told from a value that was zero
// all along.
TEST_F(StrategyComponentTest, RoomRulesResetTheLevelOnlyInItsBeginRoom)
{
    recorder->Watch<GameBoard::GameStateUpdate>("GameStateUpdate");
    Level().mInitialMoves = 25;
    Level().mRooms.resize(2);
    Level().mRooms[0].mIsBeginRoom = true;
    Level().mRooms[1].mRow = 1;
    Level().mRooms[1].mIsTreasureRoom = true;

    SetupGameRules rules;
    rules.depth = 0;
    State().score = 900;
    State().destroyedByColour[2] = 4;
    State().doorActivatorsFlooded = 1;
    Send(rules);
    EXPECT_EQ(State().movesLeft, 25u);
    EXPECT_EQ(State().score, 0);
    EXPECT_EQ(State().destroyedByColour[2], 0);
    EXPECT_EQ(recorder->Last<GameBoard::GameStateUpdate>().cell, (Pair{-1, -1}));
    EXPECT_EQ(recorder->Last<GameBoard::GameStateUpdate>().state.movesLeft, 25u);

    // A later room keeps the level's counters and clears the room's.
    State().score = 300;
    // 7 differs from the level's 25, so a wrong refill on entering the second room would show up.
    State().movesLeft = 7;
    State().destroyedByColour[2] = 4;
    rules.roomRow = 1;
    rules.depth = 1;
    Send(rules);
    EXPECT_EQ(State().score, 300);
    EXPECT_EQ(State().movesLeft, 7u);
    EXPECT_EQ(State().depth, 1);
    EXPECT_EQ(State().destroyedByColour[2], 0);

    // A room the level does not have still takes the rules and resets the room's counters.
    State().destroyedByColour[0] = 3;
    // Row 5 matches neither of the two rooms, yet depth goes to 4 and the colour count from 3 to
    // 0, while the score of 300 stays.
    rules.roomRow = 5;
    rules.depth = 4;
    Send(rules);
    EXPECT_EQ(strategy->GetRules().roomRow, 5);
    EXPECT_EQ(State().depth, 4);
    EXPECT_EQ(State().destroyedByColour[0], 0);
    EXPECT_EQ(State().score, 300);
    // One update for each of the three sends, the one for the absent room included.
    EXPECT_EQ(recorder->Count<GameBoard::GameStateUpdate>(), 3);
    EXPECT_EQ(recorder->senders.back(), strategy->GetId()) << "the strategy sends with its own id";
}

// The three sends build on each other: value 0 leaves the booster unset, value 1 sets it, and the
// last send starts from that set state. The same rules object is edited between sends, so entry 0
// is the earthquake entry throughout.
TEST_F(StrategyComponentTest, TheEarthquakeBoosterIsTakenOnlyWhenChosenWithAValue)
{
    Level().mRooms.resize(1);
    Level().mRooms[0].mIsBeginRoom = true;
    SetupGameRules rules;
    rules.boosters.PushBack(BoostersToUse{Game::BoosterConstants::BOOSTER_EARTHQUAKE, 0});
    Send(rules);
    EXPECT_FALSE(strategy->GetEarthQuakeBooster().IsEarthQuakeBoosterSet());
    rules.boosters[0].value = 1;
    Send(rules);
    EXPECT_TRUE(strategy->GetEarthQuakeBooster().IsEarthQuakeBoosterSet());
    // In a later room a value of 0 neither sets nor clears it; the first entry of the booster decides.
    Level().mRooms[0].mIsBeginRoom = false;
    rules.boosters[0].value = 0;
    rules.boosters.PushBack(BoostersToUse{Game::BoosterConstants::BOOSTER_EARTHQUAKE, 1});
    Send(rules);
    EXPECT_TRUE(strategy->GetEarthQuakeBooster().IsEarthQuakeBoosterSet());
}
} // namespace

namespace
{
using namespace Game::Messages;
using StrategyComponentTest = StrategyTest::StrategyHarness;

// Covers both halves of the path: drying a flooded cell reports it in an update, and the sound
// follows later through frame time, which counts only while the board scene is shown.
TEST_F(StrategyComponentTest, DriedWaterPlaysItsSoundOnceWhileTheBoardIsShown)
{
    BoardTest::RecordedSounds sounds({"drying_water"});
    recorder->Watch<GameBoard::DryWaterUpdate>("DryWaterUpdate");
    StrategyGrids& grids = Grids();
    grids.Reset();
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            // Every cell gets the same blocker type, leaving the gate and the water marks as the
            // only differences between cells.
            grids.cellStaticData[x][y].blocker = BlockerHelper::CreateBlocker(BLOCKER_NONE);
        }
    }
    // Water in a cell the start gate does not reach.
    Cell(0, 0).gateType = GATE_TYPE_START;
    // Both marks are set before the flood runs, since the flood is what turns them into water at
    // (5, 5).
    strategy->GetWaterManager().MarkAsReadyToFlood(5, 5);
    strategy->GetWaterManager().MarkAsInitialToFlood(5, 5);
    strategy->FloodGrid();
    // Stops the test here if the cell holds no water, because the drying checks below would then
    // have nothing to act on.
    ASSERT_TRUE(strategy->GetWaterManager().IsFlooded(5, 5));
    strategy->DryGrid();
    Deliver();
    ASSERT_EQ(recorder->Count<GameBoard::DryWaterUpdate>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::DryWaterUpdate>().cells, (Engine::Common::Vector<Pair>{{5, 5}}));

    // A full second passes while hidden, longer than the wait that later brings the sound, so
    // hidden time must not count towards it.
    Frame(1.0f);
    EXPECT_TRUE(sounds.Played().empty()) << "nothing runs before the board is shown";
    Send(SceneDirector::WillAppear{SCENE_GAMEBOARD});
    // After 0.3 of shown time there is still silence; the second 0.3 brings the total to 0.6, and
    // the sound has played by then.
    Frame(0.3f);
    EXPECT_TRUE(sounds.Played().empty());
    Frame(0.3f);
    EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"drying_water"}));
    Frame(1.0f);
    EXPECT_EQ(sounds.Played().size(), 1u) << "once";

    // Hidden again: a new dried cell waits.
    Send(SceneDirector::WillDisappear{SCENE_GAMEBOARD});
    // A different cell is flooded and dried so that there is a fresh reason for a sound; the count
    // staying at 1 after a whole second shows it is held back while hidden.
    strategy->GetWaterManager().MarkAsReadyToFlood(6, 6);
    strategy->GetWaterManager().MarkAsInitialToFlood(6, 6);
    strategy->FloodGrid();
    strategy->DryGrid();
    Frame(1.0f);
    EXPECT_EQ(sounds.Played().size(), 1u);
}
} // namespace
