// The application frame running the engine's own systems for real: entities, logic, scenes and
// physics, with fakes only for the platform-facing systems.

#include "FrameTestHost.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Logic/ComponentLogic.h"
#include "Logic/LogicComponentManager.h"

#include <gtest/gtest.h>

namespace
{
using namespace FrameTest;
using Engine::Common::Singleton;
using Engine::Framework::IComponent;

struct Spawn
{
};

// Counts its updates; on Spawn it creates a child entity, which has to be initialised within the
// same frame's message loop.
class SpawnerLogic : public ComponentLogic
{
public:
    explicit SpawnerLogic(unsigned long scope) : ComponentLogic(scope, false) {}
    int updates = 0;
    IEntity spawned;

protected:
    void DoRegisterMessageHandlers() override { RegisterOwnerHandler<SpawnerLogic, Spawn>(this, &SpawnerLogic::OnSpawn); }
    void DoUpdate(float) override { ++updates; }
    void OnSpawn(unsigned long, const Spawn&) { spawned = IEntity::Create(0, mOwner); }
};

// An entity that creates another of its kind whenever it is initialised: a chain that never ends.
class ChainEntity : public Entity
{
public:
    ChainEntity() : Entity(0, IEntity()) {}
    static inline int made = 0;

protected:
    void DoInitialise() override
    {
        ++made;
        IEntity next(new ChainEntity());
    }
};

TEST(EngineFrameTest, TheApplicationCreatesTheEngineSystemsAndRunsEntitiesThroughTheFrame)
{
    HostDriver host(true, true);
    host.Start();
    host.Tick();
    EntityManager* entities = EntityManager::Get();
    ASSERT_NE(entities, nullptr);
    ASSERT_NE(LogicComponentManager::Get(), nullptr);

    IEntity entity = IEntity::Create(0, IEntity());
    IComponentLogic logic = IComponentLogic::Create<SpawnerLogic>(0);
    entity.AddComponent(logic);
    auto* body = static_cast<SpawnerLogic*>(logic.GetLogic());

    host.Tick();
    EXPECT_TRUE(entity.IsInitialized());
    EXPECT_EQ(body->updates, 1) << "listed, initialised and updated in the frame after its creation";

    IMessageManager manager = entity.GetMessageManager();
    manager.EmitMessage(0, Spawn());
    host.Tick();
    ASSERT_TRUE(body->spawned.IsAlive());
    EXPECT_TRUE(body->spawned.IsInitialized()) << "created in a handler, initialised in the same loop";
    EXPECT_TRUE(entities->GetEntity(body->spawned.GetId()) == body->spawned);
    host.Ticks(3);
    EXPECT_EQ(body->updates, 5);
    host.Finish();
    EXPECT_FALSE(entity.IsAlive()) << "release destroys every entity";
    EXPECT_EQ(Singleton<IFrameEntityManager*>::Get(), nullptr);
    EXPECT_EQ(Singleton<IFrameLogicComponentManager*>::Get(), nullptr);
}

TEST(EngineFrameTest, AnEntityChainThatNeverEndsCannotHangAFrame)
{
    HostDriver host(true, true);
    host.Start();
    host.Tick();
    ChainEntity::made = 0;
    IEntity first(new ChainEntity());
    host.Tick();
    EXPECT_GT(ChainEntity::made, 1);
    EXPECT_LE(ChainEntity::made, Application::kMaxMessageLoopPasses);
    const int afterOne = ChainEntity::made;
    host.Tick();
    EXPECT_GT(ChainEntity::made, afterOne) << "the next frame goes on where the loop stopped";
}
} // namespace
