/*
 * Checks the game modes' rules for winning, leaving through a door, running out of moves and
 * crediting missing objects. Each test works on a fresh level model held in a singleton, which
 * supplies the first star score and the rooms, while debug parameters can be loaded from a
 * temporary JSON file to change the tuning. Modes are made through the factory and then asked
 * directly, with a game state or a board built by hand. Tuning has to be loaded before a mode is
 * made, because a mode keeps the values it was made with.
 */
#include "gamemodes/QXGameModeBase.h"

#include "Common/Singleton.h"
#include "StrategyHarness.h"
#include "core/CMultiPathFileLocator.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/RoomParameters.h"
#include "datamodel/objects/doors/DoorParameters.h"
#include "debug/DebugParameters.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace Game::Messages;
using Game::DataModel::GATE_BOTTOM;
using Game::DataModel::GATE_NONE;

constexpr int kNotOver = END_CHECK_NONE;

// Game modes over a level whose first star score is set, with debug parameters from a text.
class GameModesTest : public ::testing::Test
{
protected:
    // The model has to exist before a test sets the star score or adds a room, since both write
    // into the level definition held by the singleton.
    void SetUp() override
    {
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(new Game::DataModel::DataModelManager());
    }
    void TearDown() override
    {
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
        // Runs after tests that never loaded a tuning as well, so parameters from one test cannot
        // change the defaults the next one expects.
        Game::DebugParameters::Destroy();
    }

    // A failed write ends only this helper, not the calling test, because a gtest ASSERT returns
    // from the function it stands in.
    void Tuning(const char* json)
    {
        ASSERT_FALSE(folder.Write(Game::DebugParameters::k_ConfigFile, json).empty());
        locator.AddPath((folder.Path() + "/").c_str());
        Game::DebugParameters::Create(&locator);
    }
    // Takes ownership of the factory's raw pointer. A type without a mode gives null, which
    // callers can compare with nullptr.
    static std::unique_ptr<QXGameModeBase> Mode(Game::DataModel::EGameModeType type)
    {
        return std::unique_ptr<QXGameModeBase>(QXGameModeBase::CreateGameMode(type));
    }
    static void SetOneStar(int score)
    {
        Game::DataModel::DataModelManager::Get()->GetLevelDefinition().mStarLevelDefinition.mOneStarScore = score;
    }

    TestSupport::CTempFolder folder{"gamemodes"};
    CMultiPathFileLocator locator;
};

// One row of the win table, filled by position, so the field order must match the rows. The score
// mode also reads the level's own star score, which is set outside the row.
struct Case
{
    const char* what;
    Game::DataModel::EGameModeType mode;
    unsigned int moves;
    int score;
    int collected;
    Game::DataModel::EGateLocalization door;
    // Objects still to be had behind the door. Added to the collected ones they must reach the
    // required count: 1 + 2 is short of 4, 1 + 3 is enough.
    int reachableBeyondDoor;
    unsigned int target;
    unsigned int required;
    int expected;
};

TEST_F(GameModesTest, WinConditionsOfEveryModeWithDefaultTuning)
{
    SetOneStar(1000);
    // By default each move left adds 2000 in the collect rows, so 2 moves give 4000 and 3 give
    // 6000 against a target of 5000. In the last totem row, 3 required minus 4 collected wraps as
    // an unsigned number to a huge count of missing totems, hence not close.
    const Case cases[] = {
        {"score: first star reached with moves left", Game::DataModel::GAMEMODE_SCORE, 5, 1000, 0, GATE_NONE, 0, 1000, 0, END_CHECK_WON},
        {"score: the level's own star wins before a door", Game::DataModel::GAMEMODE_SCORE, 5, 1200, 0, GATE_BOTTOM, 0, 5000, 0, END_CHECK_WON},
        {"score: door reached", Game::DataModel::GAMEMODE_SCORE, 5, 10, 0, GATE_BOTTOM, 0, 1000, 0, END_CHECK_DOOR_REACHED},
        {"score: going on", Game::DataModel::GAMEMODE_SCORE, 1, 10, 0, GATE_NONE, 0, 1000, 0, kNotOver},
        {"score: out of moves, any score is close by default", Game::DataModel::GAMEMODE_SCORE, 0, 10, 0, GATE_NONE, 0, 1000, 0, END_CHECK_OUT_OF_MOVES_CLOSE_TO_SCORE},
        {"score: out of moves, no target and no score", Game::DataModel::GAMEMODE_SCORE, 0, 0, 0, GATE_NONE, 0, 0, 0, END_CHECK_WON},
        {"collect: 4000 with the bonus is short of 5000", Game::DataModel::GAMEMODE_COLLECT, 2, 0, 3, GATE_NONE, 0, 5000, 3, kNotOver},
        {"collect: 6000 with the bonus wins", Game::DataModel::GAMEMODE_COLLECT, 3, 0, 3, GATE_NONE, 0, 5000, 3, END_CHECK_WON},
        {"collect: door short of objects", Game::DataModel::GAMEMODE_COLLECT, 2, 0, 1, GATE_BOTTOM, 2, 0, 4, END_CHECK_DOOR_SHORT_OF_OBJECTS},
        {"collect: door with enough beyond it", Game::DataModel::GAMEMODE_COLLECT, 2, 0, 1, GATE_BOTTOM, 3, 0, 4, END_CHECK_DOOR_REACHED},
        {"collect: out of moves, never close by default", Game::DataModel::GAMEMODE_COLLECT, 0, 0, 2, GATE_NONE, 0, 0, 3, END_CHECK_OUT_OF_MOVES},
        {"rescue: door short of objects", Game::DataModel::GAMEMODE_RESCUE, 2, 0, 0, GATE_BOTTOM, 1, 0, 2, END_CHECK_DOOR_SHORT_OF_OBJECTS},
        {"totem: a door always leaves", Game::DataModel::GAMEMODE_TOTEM, 2, 0, 0, GATE_BOTTOM, 0, 0, 3, END_CHECK_DOOR_REACHED},
        {"totem: one totem missing is close", Game::DataModel::GAMEMODE_TOTEM, 0, 0, 2, GATE_NONE, 0, 0, 3, END_CHECK_OUT_OF_MOVES_CLOSE},
        {"totem: two missing is not", Game::DataModel::GAMEMODE_TOTEM, 0, 0, 1, GATE_NONE, 0, 0, 3, END_CHECK_OUT_OF_MOVES},
        {"totem: more than required with too little score wraps, not close", Game::DataModel::GAMEMODE_TOTEM, 0, 0, 4, GATE_NONE, 0, 100, 3, END_CHECK_OUT_OF_MOVES},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QXGameModeBase> mode = Mode(c.mode);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->GetType(), c.mode);
        SGameState state;
        state.movesLeft = c.moves;
        state.score = c.score;
        state.collected = c.collected;
        Game::DataModel::DoorParameters door;
        door.mAccessibleObjectsToDown = c.reachableBeyondDoor;
        EXPECT_EQ(mode->CheckWinCondition(state, c.door, c.target, c.required, door), c.expected);
    }
    EXPECT_EQ(Mode(static_cast<Game::DataModel::EGameModeType>(4)), nullptr);
    EXPECT_EQ(Mode(Game::DataModel::GAMEMODE_NONE), nullptr);
}

TEST_F(GameModesTest, CloseCountsComeFromTheTuningWhenTheModeIsMade)
{
    Tuning(R"({"so_close_score": "75", "so_close_collect": "1", "bonus_mode_firework_score": "100"})");
    // Out of reach for the 800 points used below, so the score mode cannot win by its first star
    // and the closeness check decides. 800 of the target 1000 is 80 percent: close at 75, not
    // close at 90.
    SetOneStar(100000);
    std::unique_ptr<QXGameModeBase> score = Mode(Game::DataModel::GAMEMODE_SCORE);
    std::unique_ptr<QXGameModeBase> collect = Mode(Game::DataModel::GAMEMODE_COLLECT);
    SGameState state;
    state.score = 800;
    Game::DataModel::DoorParameters door;
    EXPECT_EQ(score->CheckWinCondition(state, GATE_NONE, 1000, 0, door), END_CHECK_OUT_OF_MOVES_CLOSE_TO_SCORE);
    // One object of three is missing, which is just within the tuned limit of 1.
    state.collected = 2;
    EXPECT_EQ(collect->CheckWinCondition(state, GATE_NONE, 1000, 3, door), END_CHECK_OUT_OF_MOVES_CLOSE);
    state.collected = 3;
    state.movesLeft = 2;
    EXPECT_EQ(collect->CheckWinCondition(state, GATE_NONE, 1000, 3, door), END_CHECK_WON) << "800 + 2 x 100";

    Tuning(R"({"so_close_score": "90"})");
    // Drops the two moves left over from the collect check; with moves left, the out-of-moves
    // results below would not come up.
    state = SGameState();
    state.score = 800;
    EXPECT_EQ(Mode(Game::DataModel::GAMEMODE_SCORE)->CheckWinCondition(state, GATE_NONE, 1000, 0, door), END_CHECK_OUT_OF_MOVES);
    EXPECT_EQ(score->CheckWinCondition(state, GATE_NONE, 1000, 0, door), END_CHECK_OUT_OF_MOVES_CLOSE_TO_SCORE)
        << "a mode made before keeps its tuning";
}

TEST_F(GameModesTest, MissingObjectsAreListedInBoardOrderAndCredited)
{
    StrategyGrids grids;
    grids.Reset();
    // The cells are marked out of order on purpose of the check: the search goes column by column,
    // then down each column, so (1, 5) comes before (3, 1). A row-first search would turn both
    // expected lists round.
    grids.cellStaticData[3][1].hasCollectable = 1;
    grids.cellStaticData[1][5].hasCollectable = 1;
    grids.cellStaticData[1][2].blockerType = BLOCKER_RESCUE_OBJECT;
    grids.cellStaticData[6][0].blockerType = BLOCKER_RESCUE_OBJECT;
    SetupGameRules rules;

    Engine::Common::Vector<Pair> cells;
    Mode(Game::DataModel::GAMEMODE_COLLECT)->FindMissingCollectables(grids, cells, rules);
    EXPECT_EQ(cells, (Engine::Common::Vector<Pair>{{1, 5}, {3, 1}}));
    cells.clear();
    Mode(Game::DataModel::GAMEMODE_RESCUE)->FindMissingCollectables(grids, cells, rules);
    EXPECT_EQ(cells, (Engine::Common::Vector<Pair>{{1, 2}, {6, 0}}));
    cells.clear();
    Mode(Game::DataModel::GAMEMODE_SCORE)->FindMissingCollectables(grids, cells, rules);
    EXPECT_TRUE(cells.empty());

    // Declared before the recorder that listens on its message manager, and therefore destroyed
    // after it.
    StrategyTest::TestApplication application;
    StrategyTest::MessageRecorder recorder(application.GetMessageManager());
    recorder.Watch<GameBoard::DrawBonus>("DrawBonus");
    unsigned int collected = 1;
    // The counter is passed by reference and rises by the full count of 3, from 1 to 4, although
    // only two cells are listed and get an effect.
    Mode(Game::DataModel::GAMEMODE_COLLECT)->CollectMissingItems(grids, collected, 3, rules);
    application.GetMessageManager().Update(); // the messages emitted meanwhile wait one update
    application.GetMessageManager().Update();
    EXPECT_EQ(collected, 4u);
    ASSERT_EQ(recorder.Count<GameBoard::DrawBonus>(), 2) << "one effect per listed cell, at most the count";
    EXPECT_EQ(recorder.All<GameBoard::DrawBonus>()[0].cell, (Pair{1, 5}));
    EXPECT_EQ(recorder.All<GameBoard::DrawBonus>()[0].kind, 4);
    EXPECT_EQ(recorder.All<GameBoard::DrawBonus>()[0].value, 7);
    EXPECT_EQ(recorder.senders[0], 0u);
    collected = 0;
    Mode(Game::DataModel::GAMEMODE_TOTEM)->CollectMissingItems(grids, collected, 2, rules);
    Mode(Game::DataModel::GAMEMODE_SCORE)->CollectMissingItems(grids, collected, 2, rules);
    // Both calls ask for 2 on the same counter; a total of 2 instead of 4 shows that they do not
    // both credit the full count.
    EXPECT_EQ(collected, 2u);
}

TEST_F(GameModesTest, ToyBoxesAreListedOncePerToyTheyStillSend)
{
    // This reference stays valid only while no further room is added to the list.
    Game::DataModel::RoomParameters& room =
        Game::DataModel::DataModelManager::Get()->GetLevelDefinition().mRooms.emplace_back();
    StrategyGrids grids;
    grids.Reset();
    // A box needs its blocker type and object on the grid and its toy count in the room's
    // parameters, where x is the column and y the row.
    const auto box = [&](int x, int y, EBlockerType type, int toys) {
        grids.cellStaticData[x][y].blockerType = type;
        grids.cellStaticData[x][y].blocker = BlockerHelper::CreateBlocker(type);
        room.mExtraParameters.push_back({.mRow = y, .mColumn = x, .mToys = toys});
    };
    box(2, 3, BLOCKER_TOYS_1, 2);
    grids.cellStaticData[2][3].hasCollectable = 1; // listed once for itself, before its toys
    box(5, 1, BLOCKER_TOYS_2, 3);                  // an opened layer without a box object sends nothing
    box(7, 7, BLOCKER_TOYS_1, 1000000);            // a damaged level: one toy per board cell at most
    SetupGameRules rules;

    Engine::Common::Vector<Pair> cells;
    Mode(Game::DataModel::GAMEMODE_COLLECT)->FindMissingCollectables(grids, cells, rules);
    // Cell (2, 3) comes three times, once for its collectable and twice for its toys. The resize
    // then appends 81 entries of (7, 7), the 9 x 9 cells that cap the million toys, and (5, 1)
    // adds none.
    Engine::Common::Vector<Pair> expected(3, Pair{2, 3});
    expected.resize(3 + 81, Pair{7, 7});
    EXPECT_EQ(cells, expected);
}
} // namespace
