#pragma once

// A headless board strategy for the rules' tests: the application's real message system, the
// engine's entity and logic managers, one strategy entity made by its creation function, and a
// recorder of the messages the strategy sends. Boards are scripted from JSON fixtures; taps go to
// the strategy entity as the view sends them.

#include "BoardFixture.h"
#include "BoardTestHost.h"
#include "HeadlessStrategy.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/Implementation/MessageManager.h"
#include "Logic/LogicComponentManager.h"
#include "core/CJsonFile.h"
#include "core/CJsonNode.h"
#include "datamodel/DataModelManager.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace StrategyTest
{
using TestApplication = BoardTest::TestApplication;

// Every watched message delivered on the application's manager, in delivery order by name, and
// each type's messages by value.
using MessageRecorder = TestSupport::MessageRecorder;

// The harness. SetUp makes the application, the managers, a level manager and the strategy entity;
// LoadLevel gives the level model a document; ScriptBoard fills the grids from a board fixture.
class StrategyHarness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(new Engine::Framework::EntityManager());
        application = std::make_unique<TestApplication>();
        recorder = std::make_unique<MessageRecorder>(application->GetMessageManager());
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(new Game::DataModel::DataModelManager());
        entity = IGameBoardStrategyEntity::Create(7, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
        Deliver();
        strategy = FindStrategy();
        ASSERT_NE(strategy, nullptr);
    }

    void TearDown() override
    {
        recorder.reset();
        entity = Engine::Framework::IEntity();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
        application.reset();
    }

    GameBoardStrategyComponentLogic* FindStrategy() const { return HeadlessStrategy::FindStrategy(entity); }

    // The message loop of a frame: new entities, the entities' queues, the application's queue,
    // until a pass after the first delivers nothing.
    void Deliver() { HeadlessStrategy::Deliver(*application); }
    // One frame of the logic components after the message loop.
    void Frame(float dt) { HeadlessStrategy::Frame(*application, dt); }

    // On the application's manager, as the level flow, the HUD and the view's animations send.
    template <typename M> void Send(const M& message)
    {
        application->GetMessageManager().EmitMessage(0, message);
        Deliver();
    }
    // On the strategy entity's own manager, as the view's requests come.
    template <typename M> void SendToEntity(const M& message)
    {
        entity.GetMessageManager().EmitMessage(0, message);
        Deliver();
    }

    Game::DataModel::LevelDefinition& Level() { return Game::DataModel::DataModelManager::Get()->GetLevelDefinition(); }
    StrategyGrids& Grids() { return strategy->GetGrids(); }
    SGameState& State() { return strategy->GetGameState(); }
    ECellData& Cell(int x, int y) { return Grids().cellData[x][y]; }
    ECellStaticData& Ground(int x, int y) { return Grids().cellStaticData[x][y]; }

    // The level's one room (0, 0), the begin room, with its rules as JSON (by default every new item
    // is pink), and the strategy set up for it.
    void SetupRoom(const char* rules = kPinkRule, int initialMoves = 20)
    {
        Level().mInitialMoves = initialMoves;
        Level().mRooms.clear();
        Game::DataModel::RoomParameters& room = Level().mRooms.emplace_back();
        room.mIsBeginRoom = true;
        BoardFixture::LoadRules(room.mRoomRules, rules);
        Send(Game::Messages::SetupGameRules());
    }
    static constexpr const char* kPinkRule =
        R"([{"type": "DiamondColorRule", "fixed": true, "colors": 5, "fixedColors": [{"color": 0, "percentage": 100}]}])";

    // A board fixture of data/strategy-boards.json: "rows", nine rows of nine cells from row 0 down
    // in the board fixtures' letters; optional "powerUps" and "blockers" ([x, y, value] each) and
    // "frozen" ([x, y] each).
    void ScriptBoard(const char* name)
    {
        static Json::CJsonFile file(ZV_TEST_DATA_DIR "/strategy-boards.json");
        ASSERT_NE(file.GetJson(), nullptr) << "the board fixtures do not load";
        const Json::CJsonNode* board = file.GetJson()->GetObjectValue(name);
        ASSERT_NE(board, nullptr) << name;
        const Json::CJsonNode* rows = board->GetObjectValue("rows");
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->GetArrayElements().GetSize(), Game::kBoardSize);
        BoardFixture::Rows text{};
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            text[static_cast<size_t>(y)] = rows->GetArrayElements()[y]->GetString();
            ASSERT_NE(text[static_cast<size_t>(y)], nullptr);
        }
        BoardFixture::Load(Grids(), text);
        ForEachEntry(board, "powerUps", [&](const int* v) { Cell(v[0], v[1]).powerUp = v[2]; });
        ForEachEntry(board, "blockers", [&](const int* v) { BoardFixture::SetGround(Grids(), v[0], v[1], v[2]); });
        ForEachEntry(board, "frozen", [&](const int* v) { Cell(v[0], v[1]).frozen = 1; });
    }

    // The view's requests.
    void Tap(int x, int y) { SendToEntity(Game::Messages::GameBoard::SelectPattern{x, y}); }
    void Remove(int patternId, EPatternType kind, int x, int y)
    {
        Game::Messages::GameBoard::RemovePattern request;
        request.patternId = patternId;
        request.patternType = kind;
        request.column = x;
        request.row = y;
        SendToEntity(request);
    }
    // Selects the group under (x, y) and removes it, as the touch controller does.
    void TapAndRemove(int x, int y)
    {
        Tap(x, y);
        Remove(Cell(x, y).patternId, PATTERN_GROUP, x, y);
    }

    template <typename Fn> static void ForEachEntry(const Json::CJsonNode* board, const char* key, Fn fn)
    {
        const Json::CJsonNode* list = board->GetObjectValue(key);
        for (int i = 0; list != nullptr && i < list->GetArrayElements().GetSize(); ++i)
        {
            const Json::CJsonNode* entry = list->GetArrayElements()[i];
            int values[3] = {};
            for (int j = 0; j < 3 && j < entry->GetArrayElements().GetSize(); ++j)
            {
                values[j] = static_cast<int>(entry->GetArrayElements()[j]->GetInteger());
            }
            fn(values);
        }
    }

    std::unique_ptr<TestApplication> application;
    std::unique_ptr<MessageRecorder> recorder;
    Engine::Framework::IEntity entity;
    GameBoardStrategyComponentLogic* strategy = nullptr;
};
} // namespace StrategyTest
