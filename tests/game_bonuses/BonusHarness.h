/*
 * Sets up and takes down the global state that bonus entities depend on, so that each test starts
 * from the same point. SetUp fills the singletons, registers the entities and fixes the geometry;
 * a test then sends messages with Send or SendTo, moves time on with Frame, and looks at the
 * recorder or at a component from Find. A fixture that overrides SetUp or TearDown has to call the
 * one here as well.
 */
#pragma once

// The bonus entities without a screen: the application's message system, the engine's entity and
// logic managers, a recorder on the application's messages, the entity factory with the bonus
// entities registered, and the board geometry the entities read (restored after each test).

#include "BoardTestHost.h"
#include "HeadlessStrategy.h"
#include "testsupport/MessageRecorder.h"

#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Logic/LogicComponentManager.h"
#include "entities/bonus/BonusEntities.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "factories/EntitiesFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace BonusTest
{
class Harness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(
            new Engine::Framework::EntityManager());
        application = std::make_unique<BoardTest::TestApplication>();
        recorder = std::make_unique<TestSupport::MessageRecorder>(application->GetMessageManager());
        factory = new EntitiesFactory();
        Engine::Common::Singleton<EntitiesFactory*>::Inject(factory);
        BonusEntities::RegisterEntities(*factory);
        for (int i = 0; i < 6; ++i)
        {
            saved[i] = GameBoardComponentLogic::m_Dimensions[i];
        }
        // Must come after the loop above: otherwise the test's own numbers would be saved and
        // later put back as if they were the earlier ones.
        SetGeometry(261.0f, 15.0f, 76.0f, 68.0f);
    }

    void TearDown() override
    {
        // The recorder goes first because it was made on the application's message manager, which
        // must still exist. The singletons then go in the reverse order of their injection, the
        // factory before the two managers.
        recorder.reset();
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        application.reset();
        for (int i = 0; i < 6; ++i)
        {
            // m_Dimensions is static and outlives the test, so values left in it would reach
            // whatever test runs next.
            GameBoardComponentLogic::m_Dimensions[i] = saved[i];
        }
    }

    static void SetGeometry(float x, float y, float width, float height)
    {
        GameBoardComponentLogic::m_Dimensions[0] = x;
        GameBoardComponentLogic::m_Dimensions[1] = y;
        GameBoardComponentLogic::m_Dimensions[2] = width;
        GameBoardComponentLogic::m_Dimensions[3] = height;
    }

    void Deliver() { HeadlessStrategy::Deliver(*application); }
    void Frame(float dt)
    {
        HeadlessStrategy::Frame(*application, dt);
        // Delivers once more after the frame, so that messages the frame itself sent can be
        // handled before the test checks anything.
        Deliver();
    }
    // On the application's manager.
    template <typename M> void Send(const M& message)
    {
        application->GetMessageManager().EmitMessage(0, message);
        Deliver();
    }
    // On the entity's own manager.
    template <typename M> void SendTo(Engine::Framework::IEntity entity, const M& message)
    {
        entity.GetMessageManager().EmitMessage(0, message);
        Deliver();
    }
    // Returns the first component that is a C or derived from it, or null when there is none. The
    // entity must have an implementation, as this is not checked, and the pointer is only borrowed
    // from the component.
    template <typename C> static C* Find(const Engine::Framework::IEntity& entity)
    {
        for (const Engine::Framework::IComponent& component : entity.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<C*>(component.GetImplementation()))
            {
                return found;
            }
        }
        return nullptr;
    }

    std::unique_ptr<BoardTest::TestApplication> application;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    EntitiesFactory* factory = nullptr;
    // All six values are kept although SetGeometry writes just the first four, so a change to the
    // last two during a test is undone too.
    float saved[6] = {};
};
} // namespace BonusTest
