#pragma once

// The board view without a screen: the application's message system, the engine's entity and logic
// managers, the entity factory with stand-ins for the entities the board creates, and the board
// entity made by its creation function. A test plays the rules' and the board scene's messages and
// steps frames; the rules engine itself can join through the strategy entity.

#include "BoardTestHost.h"
#include "HeadlessStrategy.h"
#include "StandInEntities.h"
#include "testsupport/MessageRecorder.h"

#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Logic/LogicComponentManager.h"
#include "datamodel/DataModelManager.h"
#include "entities/gameboard/IGameBoardEntity.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace BoardViewTest
{
// Positions are compared to a thousandth; what names the case in a failure.
inline void ExpectNear(const Math::CVector3f& got, const Math::CVector3f& expected, const std::string& what)
{
    EXPECT_NEAR(got.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, expected.z, 1e-3f) << what;
}

// A gate record of the kind InitializeBoard carries.
inline Game::Messages::GameBoard::SGateData Gate(int side, int kind, int column, int row)
{
    Game::Messages::GameBoard::SGateData gate;
    gate.side = side;
    gate.kind = kind;
    gate.column = column;
    gate.row = row;
    return gate;
}

class Harness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StandInLog::Get().Clear();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(
            new Engine::Framework::EntityManager());
        application = std::make_unique<BoardTest::TestApplication>();
        recorder = std::make_unique<TestSupport::MessageRecorder>(application->GetMessageManager());
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(new Game::DataModel::DataModelManager());
        factory = new EntitiesFactory();
        Engine::Common::Singleton<EntitiesFactory*>::Inject(factory);
        RegisterStandIns(*factory, true);
        board = IGameBoardEntity::Create(3, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
        Deliver();
        logic = FindLogic();
        ASSERT_NE(logic, nullptr);
    }

    void TearDown() override
    {
        recorder.reset();
        if (board.IsAlive())
        {
            board.Destroy();
        }
        board = Engine::Framework::IEntity();
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
        application.reset();
        StandInLog::Get().Clear();
    }

    GameBoardComponentLogic* FindLogic() const
    {
        for (const Engine::Framework::IComponent& component : board.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<GameBoardComponentLogic*>(component.GetImplementation()))
            {
                return found;
            }
        }
        return nullptr;
    }

    void Deliver() { HeadlessStrategy::Deliver(*application); }
    // The message loop, one frame of the logic components, and the messages that frame sent.
    void Frame(float dt = 1.0f / 60.0f)
    {
        HeadlessStrategy::Frame(*application, dt);
        Deliver();
    }
    // On the application's manager, as the rules and the board scene send.
    template <typename M> void Send(const M& message, unsigned long sender = 0)
    {
        application->GetMessageManager().EmitMessage(sender, message);
        Deliver();
    }
    // On the board entity's own manager, as the board scene forwards.
    template <typename M> void SendToBoard(const M& message)
    {
        board.GetMessageManager().EmitMessage(0, message);
        Deliver();
    }

    // The entity made as the kind, the first one by default.
    unsigned long StandIn(int kind, std::size_t index = 0) const
    {
        const std::vector<unsigned long> ids = StandInLog::Get().OfKind(kind);
        return index < ids.size() ? ids[index] : 0;
    }
    template <typename M> std::vector<M> ReceivedBy(int kind) const
    {
        std::vector<M> all;
        for (unsigned long id : StandInLog::Get().OfKind(kind))
        {
            const std::vector<M> some = StandInLog::Get().All<M>(id);
            all.insert(all.end(), some.begin(), some.end());
        }
        return all;
    }

    // Gives the water controller's published state, as the water would after a turn.
    void SetWater(bool finished, bool dryFinished)
    {
        Engine::Framework::IEntity water = logic->GetWaterController();
        ASSERT_TRUE(water.IsAlive());
        water.GetData()->Set<bool>(Engine::Common::StringId("IsWaterFinished"), finished);
        water.GetData()->Set<bool>(Engine::Common::StringId("IsDryWaterFinished"), dryFinished);
    }

    std::unique_ptr<BoardTest::TestApplication> application;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    EntitiesFactory* factory = nullptr;
    Engine::Framework::IEntity board;
    GameBoardComponentLogic* logic = nullptr;
};
} // namespace BoardViewTest
