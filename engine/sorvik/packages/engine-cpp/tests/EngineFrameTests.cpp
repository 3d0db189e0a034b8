// The application frame running the engine's own systems for real: entities, logic, scenes and
// physics, with fakes only for the platform-facing systems.

#include "EngineFixture.h"
#include "FrameTestHost.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/Messages/SceneMessages.h"
#include "Logic/ComponentLogic.h"
#include "Logic/LogicComponentManager.h"
#include "SceneGraph/SceneManager.h"

#include <gtest/gtest.h>

namespace
{
using namespace FrameTest;
using EngineTest::BoxComponent;
using Engine::Common::StringId;
using Engine::Common::Singleton;
using Engine::Framework::IComponent;

// Carries no data; the type alone selects the handler.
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
    // The handler listens on the owner entity, which is why the test emits Spawn through that
    // entity's message manager.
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
    // Initialising one link creates the next, so the message loop keeps finding new work. The
    // counter made counts initialised links, not constructed ones, and is shared by all instances,
    // so a test has to reset it first.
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
    // The message is handled during the next Tick: its loop runs OnSpawn, which creates the child,
    // and must go round again to initialise that child before the frame ends.
    manager.EmitMessage(0, Spawn());
    host.Tick();
    ASSERT_TRUE(body->spawned.IsAlive());
    EXPECT_TRUE(body->spawned.IsInitialized()) << "created in a handler, initialised in the same loop";
    EXPECT_TRUE(entities->GetEntity(body->spawned.GetId()) == body->spawned);
    host.Ticks(3);
    // One update in the first frame, one in the Spawn frame and three more here make 5.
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
    // The pass limit can bound this count only as long as one pass initialises no more than one
    // link of the chain.
    EXPECT_LE(ChainEntity::made, Application::kMaxMessageLoopPasses);
    const int afterOne = ChainEntity::made;
    host.Tick();
    EXPECT_GT(ChainEntity::made, afterOne) << "the next frame goes on where the loop stopped";
}
// A level scene: loading it builds a crate entity with a falling physics body and a floor.
class LevelScene : public Scene
{
public:
    LevelScene(unsigned long scope, unsigned long id, unsigned int behaviour) : Scene(scope, id, behaviour) {}
    // Static so that the test can reach what LoadContents built. The handles outlive the scene, so
    // the test resets them at its end.
    static inline IComponent crate;
    static inline IComponent floor;

    // Both entities are created under the scene, so they go when it is unloaded. Y grows in the
    // direction of the fall: the floor's centre at 3 with half height 0.5 puts its near face at
    // 2.5, so the crate, also 0.5 in half height, rests with its centre at 2.0.
    void LoadContents() override
    {
        IEntity self(this);
        IEntity crateEntity = IEntity::Create(GetScopeId(), self);
        crate = IComponent(new BoxComponent(GetScopeId(), b2_dynamicBody, 0.0f, 0.0f, 0.5f, 0.5f));
        crateEntity.AddComponent(crate);
        IEntity floorEntity = IEntity::Create(GetScopeId(), self);
        floor = IComponent(new BoxComponent(GetScopeId(), b2_staticBody, 0.0f, 3.0f, 10.0f, 0.5f));
        floorEntity.AddComponent(floor);
    }
};

IScene CreateLevel(unsigned long scope, unsigned long id, unsigned int behaviour, const Engine::Common::GenericParameters&)
{
    return IScene(new LevelScene(scope, id, behaviour));
}

TEST(EngineFrameTest, AScenesEntitiesFallOnItsFloorFrameByFrameAndGoWithTheScene)
{
    HostDriver host(true, true);
    host.Start();
    host.Tick();
    ISceneManager scenes = ApplicationSceneManager::Get();
    PhysicsComponentManager* physics = PhysicsComponentManager::Get();
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(physics->GetWorld().GetBodyCount(), 1) << "an empty world with its ground body";
    // The name has to be registered before a scene of that name is queued, since the queue entry
    // carries just the name.
    scenes.RegisterSceneCreationFunctor(StringId("Level"), &CreateLevel);
    const unsigned long level = scenes.AddSceneToLoadingQueue(2, StringId("Level"), nullptr, 0);

    host.Tick();
    ASSERT_TRUE(LevelScene::crate.IsAlive());
    EXPECT_TRUE(LevelScene::crate.GetOwnerEntity().IsInitialized());
    // The ground body, the crate and the floor.
    EXPECT_EQ(physics->GetWorld().GetBodyCount(), 3);
    auto* crate = static_cast<BoxComponent*>(LevelScene::crate.GetImplementation());
    // The Tick that loaded the scene may already have stepped the crate, so the test compares a
    // difference, not a total.
    const int before = crate->updates;
    host.Ticks(60);
    EXPECT_EQ(crate->updates - before, 60) << "one fixed step per 60 Hz frame";
    EXPECT_NEAR(crate->GetRigidBody()->GetPosition().y, 2.0f, 0.1f) << "fell onto the floor and rests there";
    EXPECT_EQ(crate->heard.front(), "begin");

    scenes.AddSceneToUnloadingQueue(level);
    host.Tick();
    EXPECT_FALSE(LevelScene::crate.IsAlive()) << "unloading destroys the scene with its entities";
    // The Tick before destroyed the components, but InternalDestroy only passes their bodies to
    // DestroyBodyLater. This second Tick carries out the removal and brings the count from 3 back
    // to 1.
    host.Tick();
    EXPECT_EQ(physics->GetWorld().GetBodyCount(), 1) << "their bodies go at the next physics update";
    LevelScene::crate = IComponent();
    LevelScene::floor = IComponent();
}
} // namespace
