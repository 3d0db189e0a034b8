#pragma once

// The orb's logic without a screen: the application's message system, the engine's entity and
// logic managers, recorders on the application's messages and on the orb entity's own, the level
// model with level 1 (its orb booster and fill threshold set by each test) and the entity factory
// with a stand-in trail that records its set-up.

#include "BoardTestHost.h"
#include "HeadlessStrategy.h"
#include "testsupport/MessageRecorder.h"

#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/Messages/InputMessages.h"
#include "Logic/LogicComponentManager.h"
#include "datamodel/DataModelManager.h"
#include "entities/orb/component/OrbComponentLogic.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace OrbTest
{
using namespace Game::Messages;
using Engine::Framework::IEntity;

inline std::string ReadLevelText(int level)
{
    char name[64];
    std::snprintf(name, sizeof(name), ZV_SOURCE_ROOT "/res/level-data/%03d.json", level);
    std::ifstream file(name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Level 1 in the model, with the orb's booster and threshold as the test wants them.
inline Game::DataModel::LevelDefinition* LoadLevel(const char* orbType, int threshold, int level = 1)
{
    Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    if (model == nullptr)
    {
        return nullptr;
    }
    const std::string text = ReadLevelText(level);
    EXPECT_TRUE(model->LoadFromJSONString(text.c_str(), "level"));
    Game::DataModel::LevelDefinition& definition = model->GetLevelDefinition();
    definition.mOrbType = orbType;
    definition.mDiamondsToFillOrb = threshold;
    return &definition;
}

// The set-ups the stand-in trails received.
inline std::vector<GameBoard::SetupOrbSparkle>& Trails()
{
    static std::vector<GameBoard::SetupOrbSparkle> trails;
    return trails;
}

class TrailRecorder : public Engine::Framework::ComponentLogic
{
public:
    explicit TrailRecorder(unsigned long scope) : ComponentLogic(scope, false) {}

protected:
    void DoRegisterMessageHandlers() override
    {
        RegisterOwnerHandler<TrailRecorder, GameBoard::SetupOrbSparkle>(this, &TrailRecorder::On);
    }

private:
    void On(unsigned long, const GameBoard::SetupOrbSparkle& message) { Trails().push_back(message); }
};

inline IEntity MakeTrailRecorder(unsigned long scope, IEntity parent, const Engine::Common::GenericParameters&)
{
    IEntity entity = IEntity::Create(scope, parent);
    Engine::Framework::IComponent component = Engine::Framework::IComponentLogic::Create<TrailRecorder>(scope);
    entity.AddComponent(component);
    return entity;
}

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
        recorder->Watch<GameBoard::OrbReady>("OrbReady");
        recorder->Watch<Tutorial::TryReactiveOrbFull>("TryReactiveOrbFull");
        factory = new EntitiesFactory();
        Engine::Common::Singleton<EntitiesFactory*>::Inject(factory);
        factory->RegisterEntity(Game::Entities::OrbSparkle, &MakeTrailRecorder, false, 0);
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(
            new Game::DataModel::DataModelManager(nullptr));
        Trails().clear();
        OrbComponentLogic::SetThreshold(0);
    }

    void TearDown() override
    {
        own.reset();
        recorder.reset();
        if (orb.IsAlive())
        {
            orb.Destroy();
        }
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        application.reset();
        Trails().clear();
        OrbComponentLogic::SetThreshold(0);
    }

    // The orb's logic on an entity of its own, with a recorder on that entity's manager.
    OrbComponentLogic* MakeOrb()
    {
        orb = IEntity::Create(0, IEntity());
        Engine::Framework::IComponent logic = Engine::Framework::IComponentLogic::Create<OrbComponentLogic>(0);
        orb.AddComponent(logic);
        own = std::make_unique<TestSupport::MessageRecorder>(orb.GetMessageManager());
        own->Watch<GameBoard::OrbChanged>("OrbChanged");
        own->Watch<Engine::Framework::Messages::LogicDisableInput>("LogicDisableInput");
        Deliver();
        return Find<OrbComponentLogic>(orb);
    }

    // The level's begin room (row 0, column 0 in level 1) as the level manager announces it.
    void StartLevel()
    {
        SetupGameRules rules;
        rules.level = 1;
        Send(rules);
    }

    // An entity's deferred queue takes a second empty pass to hand on what the application's
    // handlers emitted last, so the loop runs twice.
    void Deliver()
    {
        HeadlessStrategy::Deliver(*application);
        HeadlessStrategy::Deliver(*application);
    }
    template <typename M> void Send(const M& message)
    {
        application->GetMessageManager().EmitMessage(0, message);
        Deliver();
    }
    template <typename M> void SendTo(IEntity entity, const M& message)
    {
        entity.GetMessageManager().EmitMessage(0, message);
        Deliver();
    }
    void Report(int progress, bool trail = false, Math::CVector3f at = Math::CVector3f(0.0f, 0.0f, 0.0f))
    {
        Send(GameBoard::OrbStateUpdate{progress, at, trail});
    }
    template <typename C> static C* Find(const IEntity& entity)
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
    int Changes() const { return own->Count<GameBoard::OrbChanged>(); }
    int Readies() const { return recorder->Count<GameBoard::OrbReady>(); }

    std::unique_ptr<BoardTest::TestApplication> application;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    std::unique_ptr<TestSupport::MessageRecorder> own;
    EntitiesFactory* factory = nullptr;
    IEntity orb;
};
} // namespace OrbTest
