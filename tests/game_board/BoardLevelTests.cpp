#include "BoardFixture.h"

#include "datamodel/DataModelManager.h"
#include "entities/gameboard_strategy/BoardLevel.h"
#include "entities/gameboard_strategy/ItemsFallManager.h"
#include "entities/gameboard_strategy/ItemsRandomManager.h"
#include "gamemodes/QXGameModeBase.h"
#include "gametest/Levels.h"
#include "messagesdefinitions/LevelFlowMessages.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace Game::DataModel;
using Engine::Common::Singleton;

// A level of the rules' own, which the level model does not hold: room (0, 0) of yellow diamonds
// and a score level whose first star is at 10 points.
struct OwnLevel
{
    OwnLevel()
    {
        level.mGameMode.mType = GAMEMODE_SCORE;
        level.mStarLevelDefinition.mOneStarScore = 10;
        RoomParameters& room = level.mRooms.emplace_back();
        room.mIsBeginRoom = true;
        GameTest::LoadRules(room.mRoomRules, R"([{"type": "DiamondColorRule", "fixed": true, "colors": 5,
                                                   "fixedColors": [{"color": 3, "percentage": 100}]}])");
        boardLevel.Attach(&level);
    }
    LevelDefinition level;
    BoardLevel boardLevel;
};

TEST(BoardLevelTest, TheRulesReadTheLevelTheyAreGivenNotTheModels)
{
    // The model holds another level: a totem level without rooms.
    ASSERT_TRUE(Singleton<DataModelManager*>::Inject(new DataModelManager()));
    DataModelManager::Get()->GetLevelDefinition().mGameMode.mType = GAMEMODE_TOTEM;
    OwnLevel own;
    EXPECT_EQ(own.boardLevel.GameModeType(), GAMEMODE_SCORE);
    EXPECT_EQ(own.boardLevel.Room(0, 0), &own.level.mRooms.front());
    EXPECT_EQ(own.boardLevel.Room(0, 1), nullptr);
    EXPECT_EQ(BoardLevel::ModelLevel().GameModeType(), GAMEMODE_TOTEM);
    EXPECT_EQ(BoardLevel::ModelLevel().Room(0, 0), nullptr);

    // New items come from the given level's room, and its game mode decides the fall.
    StrategyGrids grids;
    BoardFixture::Load(grids, {".........", ".........", ".........", ".........", ".........", ".........",
                               ".........", ".........", "........."});
    ItemsRandomManager random;
    random.SetBoardLevel(&own.boardLevel);
    ItemsFallManager fall;
    fall.Initialise(&grids, &random);
    ItemsFallManager::UpdateList items;
    fall.AddNewItemsInColumn(0, items, 0, 0);
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(grids.cellData[0][8].colour, DIAMOND_YELLOW);

    // The score mode's own first star is the given level's.
    std::unique_ptr<QXGameModeBase> score(QXGameModeBase::CreateGameMode(GAMEMODE_SCORE));
    score->SetBoardLevel(&own.boardLevel);
    SGameState state;
    state.score = 10;
    state.movesLeft = 5;
    EXPECT_EQ(score->CheckWinCondition(state, GATE_NONE, 1000, 0, DoorParameters()),
              Game::Messages::END_CHECK_WON);
    Singleton<DataModelManager*>::DestroySingleton();

    // Without any model the given level still answers.
    EXPECT_EQ(own.boardLevel.GameModeType(), GAMEMODE_SCORE);
    EXPECT_EQ(BoardLevel::ModelLevel().Level(), nullptr);
}
} // namespace
