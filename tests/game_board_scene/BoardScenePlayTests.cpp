// The board scene with the real parts of a round, over the game's resources: the scene made by the
// scene manager holds the rules engine and the board view it created through the entity factory,
// the board scroller moves the camera, and the player's touch controller taps. A round of one move
// ends in a win or a loss; the frames are saved under <build>/frames/game_board_scene/.
#include "BoardSceneHost.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Messages/InputMessages.h"
#include "SceneGraph/SceneManager.h"
#include "core/CFileData.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/ViewPorts.h"
#include "entities/board_effects/BoardEffects.h"
#include "entities/bonus/BonusEntities.h"
#include "entities/cell/ICellDummyEntity.h"
#include "entities/cell/ICellEntity.h"
#include "entities/cell_item/IBigDiamondSparkleEffectEntity.h"
#include "entities/cell_item/ICellItemEntity.h"
#include "entities/gameboard/IGameBoardEntity.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"
#include "entities/gate/IGateEntity.h"
#include "entities/player/IPlayerEntity.h"
#include "entities/water_controller/IWaterControllerEntity.h"
#include "factories/EffectsManager.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "scenes/gameboard/GameBoardScene.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLRenderTarget.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{
using Engine::Framework::IEntity;
using namespace Game::Messages;

const EntitiesFactory::GenericEntity kRoundEntities[] = {
    {Game::Entities::CellItem, &ICellItemEntity::Create},
    {Game::Entities::Board, &IGameBoardEntity::Create},
    {Game::Entities::Strategy, &IGameBoardStrategyEntity::Create},
    {Game::Entities::Cell, &ICellEntity::Create},
    {Game::Entities::CellBackground, &ICellDummyEntity::Create},
    {Game::Entities::BigDiamondSparkleEffect, &IBigDiamondSparkleEffectEntity::Create},
    {Game::Entities::Gate, &IGateEntity::Create},
    {Game::Entities::WaterController, &IWaterControllerEntity::Create},
};

// The game's first level (diamonds on earth, which scores as it breaks) with one move; the score the
// first star needs decides whether that move wins.
std::string OneMoveLevel(int oneStarScore)
{
    CFileData file;
    if (!file.LoadFile(ZV_SOURCE_ROOT "/res/level-data/001.json", false, false))
    {
        return {};
    }
    std::string text(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    // Whatever the level's tuning is today: one move, and the score asked for.
    const auto replace = [&text](const std::string& key, const std::string& value)
    {
        const std::regex number("\"" + key + "\": [0-9]+");
        text = std::regex_replace(text, number, "\"" + key + "\": " + value, std::regex_constants::format_first_only);
    };
    replace("initialMoves", "1");
    replace("oneStarScore", std::to_string(oneStarScore));
    return text;
}

class BoardScenePlay : public BoardSceneTest::HostTest
{
protected:
    BoardScenePlay() : HostTest("board_scene_play") {}

    void SetUp() override
    {
        HostTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        std::srand(11);
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(new Game::DataModel::DataModelManager());
        Engine::Common::Singleton<EffectsManager*>::Inject(new EffectsManager());
        auto* factory = new EntitiesFactory();
        Engine::Common::Singleton<EntitiesFactory*>::Inject(factory);
        factory->RegisterGenericEntities(kRoundEntities);
        BoardEffects::RegisterEntities(*factory);
        BonusEntities::RegisterEntities(*factory);
        app->Watch<GameBoard::StrategyGameState>("StrategyGameState");
        app->Watch<Tutorial::CheckTargetEndOfGame>("CheckTargetEndOfGame");
        app->Watch<GameBoard::RemovePattern>("RemovePattern");
        app->Watch<GameBoard::BoardEndedUpdating>("BoardEndedUpdating");
        app->Watch<GameBoard::InitializeBoard>("InitializeBoard");
    }
    void TearDown() override
    {
        if (player.IsAlive())
        {
            player.Destroy();
        }
        player = IEntity();
        HostTest::TearDown();
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
        Engine::Common::Singleton<EffectsManager*>::DestroySingleton();
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
    }

    // Loads the level, makes the scene and the player and shows the board as the level flow does,
    // until play begins.
    void StartLevel(int oneStarScore)
    {
        const std::string level = OneMoveLevel(oneStarScore);
        ASSERT_FALSE(level.empty());
        ASSERT_TRUE(Game::DataModel::DataModelManager::Get()->LoadFromJSONString(level.c_str(), "one-move.json"));
        logic = Load<GameBoardSceneComponentLogic>("GameBoardScene", &GameBoardScene::Create);
        ASSERT_NE(logic, nullptr);
        ASSERT_TRUE(logic->GetStrategyEntity().IsAlive());
        ASSERT_TRUE(logic->GetBoardEntity().IsAlive());
        player = IPlayerEntity::Create(5, IEntity(), Engine::Common::GenericParameters());
        SetupGameRules rules;
        rules.level = 91; // past the levels with the hero's entrance
        Send(rules);
        Send(PopulateGrid{true, true, true});
        Send(SceneDirector::WillAppear{SCENE_GAMEBOARD});
        for (int i = 0; i < 600 && logic->GetState() != GameBoardSceneComponentLogic::STATE_PLAYING; ++i)
        {
            host->Frame();
        }
        ASSERT_EQ(logic->GetState(), GameBoardSceneComponentLogic::STATE_PLAYING);
        // The items walk in and settle before the first tap is let through.
        for (int i = 0; i < 600 && !logic->IsGateOpen(); ++i)
        {
            host->Frame();
        }
        ASSERT_TRUE(logic->IsGateOpen());
        ASSERT_GE(app->Count<GameBoard::InitializeBoard>(), 1);
    }

    // A quick tap on a cell through the player's touch controller.
    void Tap(Pair cell)
    {
        const Math::CVector3f centre = GameBoardComponentLogic::CellCentre(cell.x, cell.y, 0.0f);
        const Math::CVector2i at = Engine::Framework::ZelvaneWrapper::RenderMng::Get()->WorldToScreen(
            centre, Game::ViewPorts::kGameViewPort);
        player.GetMessageManager().EmitMessage(0, Engine::Framework::Messages::InputMouseDown{at});
        Frames(3);
        player.GetMessageManager().EmitMessage(0, Engine::Framework::Messages::InputMouseUp{at, true});
        Frames(3);
    }

    // The first cell of a plain group of three or more in the room.
    Pair GroupCell() const
    {
        const GameBoard::InitializeBoard& room = app->Last<GameBoard::InitializeBoard>();
        const auto plain = [&room](int x, int y)
        {
            const auto& c = room.cells[x * 9 + y];
            // Earth (blocker 0) lies under a diamond and does not keep it out of a group.
            return c.colour >= 0 && c.colour < 5 && (c.blocker == Game::kNone || c.blocker == 0) &&
                   c.powerUp == Game::kNone;
        };
        for (int x = 0; x < 9; ++x)
        {
            for (int y = 0; y < 9; ++y)
            {
                if (!plain(x, y))
                {
                    continue;
                }
                const int colour = room.cells[x * 9 + y].colour;
                int same = 0;
                for (const Pair step : {Pair{1, 0}, Pair{-1, 0}, Pair{0, 1}, Pair{0, -1}})
                {
                    const int nx = x + step.x;
                    const int ny = y + step.y;
                    same += nx >= 0 && nx < 9 && ny >= 0 && ny < 9 && plain(nx, ny) &&
                                    room.cells[nx * 9 + ny].colour == colour
                                ? 1
                                : 0;
                }
                if (same >= 2)
                {
                    return Pair{x, y};
                }
            }
        }
        return Pair{-1, -1};
    }

    void Frames(int count) { Ticks(count); }
    // Runs until the round's end goes to the level flow, at most 40 s.
    void PlayToTheEnd()
    {
        for (int i = 0; i < 2400 && app->Count<Tutorial::CheckTargetEndOfGame>() == 0; ++i)
        {
            host->Frame();
        }
    }
    void Save(const std::string& name)
    {
        Tick();
        SaveFrame(name + ".png");
    }

    GameBoardSceneComponentLogic* logic = nullptr;
    IEntity player;
};

TEST_F(BoardScenePlay, ARoundWhoseOneMoveReachesTheScoreEndsInAWin)
{
    StartLevel(1);
    Save("play_first_interactive_frame");
    const Pair cell = GroupCell();
    ASSERT_GE(cell.x, 0);
    Tap(cell);
    ASSERT_EQ(app->Count<GameBoard::RemovePattern>(), 1);
    EXPECT_FALSE(logic->IsGateOpen());
    PlayToTheEnd();
    ASSERT_EQ(app->Count<Tutorial::CheckTargetEndOfGame>(), 1);
    EXPECT_EQ(app->Last<Tutorial::CheckTargetEndOfGame>().result, 4);
    EXPECT_GT(app->Last<Tutorial::CheckTargetEndOfGame>().score, 0);
    EXPECT_EQ(logic->GetState(), GameBoardSceneComponentLogic::STATE_FINISHED);
    EXPECT_EQ(logic->GetRoundResult(), 4);
    // The board came to rest once after the move, before the end went out.
    EXPECT_EQ(app->Count<GameBoard::BoardEndedUpdating>(), 1);
    Save("play_round_won");
}

TEST_F(BoardScenePlay, ARoundWhoseOneMoveFallsShortOfTheScoreEndsInALoss)
{
    StartLevel(1000000);
    const Pair cell = GroupCell();
    ASSERT_GE(cell.x, 0);
    Tap(cell);
    ASSERT_EQ(app->Count<GameBoard::RemovePattern>(), 1);
    PlayToTheEnd();
    ASSERT_EQ(app->Count<Tutorial::CheckTargetEndOfGame>(), 1);
    // Out of moves: with the default tuning ("so_close_score" 0) every such loss is close to the score.
    EXPECT_EQ(app->Last<Tutorial::CheckTargetEndOfGame>().result, 6);
    EXPECT_EQ(logic->GetState(), GameBoardSceneComponentLogic::STATE_FINISHED);
    // A tap after the end does not reach the rules.
    Tap(cell);
    EXPECT_EQ(app->Count<GameBoard::RemovePattern>(), 1);
    Save("play_round_lost");
}
} // namespace

namespace
{
// The colour bomb from the booster strip: approved through the scene's gate, aimed at a cell by a
// tap, confirmed in the booster-apply popup (its answer sent here), and set off by the rules.
TEST_F(BoardScenePlay, AColourBombBoosterAimedAndConfirmedBlowsUpItsColour)
{
    app->Watch<PatternSelected>("PatternSelected");
    app->Watch<GameBoard::ShowBoosterConfirmationPopup>("ShowBoosterConfirmationPopup");
    app->Watch<GameBoard::DestroyCellsData>("DestroyCellsData");
    StartLevel(1000000);
    Send(GameBoard::BoosterActivationApproval{Game::BoosterConstants::BOOSTER_COLOR_BOMB, true, false});
    Frames(2);
    const Pair cell = GroupCell();
    ASSERT_GE(cell.x, 0);
    Tap(cell);
    // The rules take the cell as the bomb's target and ask for the confirmation.
    ASSERT_GE(app->Count<PatternSelected>(), 1);
    EXPECT_EQ(app->Last<PatternSelected>().type, PATTERN_BOOSTER);
    ASSERT_EQ(app->Count<GameBoard::ShowBoosterConfirmationPopup>(), 1);
    EXPECT_EQ(app->Last<GameBoard::ShowBoosterConfirmationPopup>().booster, Game::BoosterConstants::BOOSTER_COLOR_BOMB);
    EXPECT_EQ(app->Count<GameBoard::RemovePattern>(), 0);
    Save("colour_bomb_aimed");

    ChoiceOnBoosterApplyPopup choice;
    choice.booster = Game::BoosterConstants::BOOSTER_COLOR_BOMB;
    choice.accepted = true;
    Send(choice);
    Frames(2);
    ASSERT_EQ(app->Count<GameBoard::RemovePattern>(), 1);
    EXPECT_EQ(app->Last<GameBoard::RemovePattern>().patternType, PATTERN_BOOSTER);
    ASSERT_GE(app->Count<GameBoard::DestroyCellsData>(), 1);
    // Every diamond of the target's colour goes.
    const GameBoard::InitializeBoard& room = app->Last<GameBoard::InitializeBoard>();
    const int colour = room.cells[cell.x * 9 + cell.y].colour;
    int ofColour = 0;
    for (const auto& c : room.cells)
    {
        ofColour += c.colour == colour ? 1 : 0;
    }
    EXPECT_EQ(app->All<GameBoard::DestroyCellsData>().front().effectPowerUp, 7);
    EXPECT_GE(app->All<GameBoard::DestroyCellsData>().front().cells.size(), static_cast<std::size_t>(ofColour));
    Frames(8);
    Save("colour_bomb_rays");
    for (int i = 0; i < 900 && app->Count<GameBoard::BoardEndedUpdating>() == 0; ++i)
    {
        host->Frame();
    }
    EXPECT_EQ(app->Count<GameBoard::BoardEndedUpdating>(), 1);
    Save("colour_bomb_after");
}
} // namespace
