/*
 * Drives entities, components and messages through the engine's handles, and checks the typed data
 * store and the slot pool on their own. The entity tests share a fixture that supplies the
 * `entities` manager and MakeLogic, whose components write their hooks into a log owned by the
 * test. A created entity stays uninitialised until ProcessNewEntities runs, so the usual path is
 * create, attach, process, then compare the log or the state. Messages travel separately and
 * arrive on the second pass after they were emitted, which is why the pumping calls come in pairs.
 * Entity tests end by destroying their root entities, which takes the subtrees along.
 */
#include "EngineFixture.h"
#include "Common/PoolFactory.h"
#include "Framework/FrameworkStats.h"
#include "Framework/Messages/EntityMessages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace EngineTest;
using Engine::Framework::IComponent;
using Engine::Common::StringId;

// Message payload; different numbers let a test tell which emission arrived.
struct Ping
{
    int value = 0;
};

struct PingReceiver
{
    std::vector<int> values;
    // Registered through a raw pointer to the receiver, so the receiver has to stay alive for as
    // long as messages can still be delivered to it.
    void OnPing(unsigned long, const Ping& ping) { values.push_back(ping.value); }
};

// An entity subclass that notes its own hooks.
class NotingEntity : public Entity
{
public:
    // The log is borrowed, not owned, and has to outlive the entity because DoDestroy still writes
    // to it.
    NotingEntity(std::vector<std::string>* log, const IEntity& parent) : Entity(0, parent), mLog(log) {}

protected:
    void DoInitialise() override { mLog->push_back("entity.init"); }
    void DoDestroy() override { mLog->push_back("entity.destroy"); }

private:
    std::vector<std::string>* mLog;
};

// A stand-in for the render kind: the entity keeps its first one and forwards SetVisible.
class VisibilityComponent : public ComponentLogic
{
public:
    explicit VisibilityComponent(unsigned long scope) : ComponentLogic(scope, false) {}
    bool IsRenderComponent() const override { return true; }
    void SetVisible(bool visible) override { shown.push_back(visible); }
    // Keeps the values in call order, so a test can tell a component that was never called (empty)
    // from one that was called with false.
    std::vector<bool> shown;
};

using EntityTest = EngineFixture;

// Registration happens inside AddComponent, in the order of adding, while initialisation waits for
// ProcessNewEntities and runs backwards: adding first and then second gives second.init,
// first.init.
TEST_F(EntityTest, ComponentsInitialiseNewestFirstAndLateOnesAtOnce)
{
    std::vector<std::string> log;
    IEntity entity = IEntity::Create(0, IEntity());
    IComponent first = MakeLogic(0, &log, "first");
    IComponent second = MakeLogic(0, &log, "second");
    entity.AddComponent(first);
    entity.AddComponent(second);
    EXPECT_EQ(log, (std::vector<std::string>{"first.register", "second.register"}));
    EXPECT_FALSE(entity.IsInitialized());

    log.clear();
    EXPECT_TRUE(entities->ProcessNewEntities());
    EXPECT_EQ(log, (std::vector<std::string>{"second.init", "first.init"}));
    EXPECT_TRUE(entity.IsInitialized());
    EXPECT_FALSE(entities->ProcessNewEntities()) << "nothing new the second time";

    log.clear();
    IComponent late = MakeLogic(0, &log, "late");
    // The entity is already initialised here, so both hooks run inside AddComponent and no further
    // ProcessNewEntities call is needed.
    entity.AddComponent(late);
    EXPECT_EQ(log, (std::vector<std::string>{"late.register", "late.init"}));
    EXPECT_EQ(late.GetOwnerEntityId(), entity.GetId());
    EXPECT_TRUE(entities->GetEntity(entity.GetId()) == entity);
    entity.Destroy();
}

// Disabling an entity before its first pass does not cancel initialisation; the state is applied
// to its components once they have been initialised.
TEST_F(EntityTest, ADisabledEntityInitialisesWithItsComponentsDisabled)
{
    std::vector<std::string> log;
    IEntity entity = IEntity::Create(0, IEntity());
    IComponent component = MakeLogic(0, &log, "c");
    entity.AddComponent(component);
    entity.Disable();
    // Drops c.register and anything Disable may have logged, so that the comparison below covers
    // the processing pass alone.
    log.clear();
    entities->ProcessNewEntities();
    // The order matters: the component sees its init hook before its disable hook, so a disable
    // hook may rely on initialised state.
    EXPECT_EQ(log, (std::vector<std::string>{"c.init", "c.disable"}));
    EXPECT_FALSE(component.IsEnabled());
    entity.Destroy();
}

TEST_F(EntityTest, EntitiesCreatedDuringInitialisationWaitForTheNextCall)
{
    // Creates an entity from inside its own initialisation hook, that is, while the manager is
    // still working through its pass.
    struct Spawner : Entity
    {
        Spawner() : Entity(0, IEntity()) {}
        IEntity spawned;
        void DoInitialise() override { spawned = IEntity::Create(0, IEntity()); }
    };
    IEntity spawner(new Spawner());
    ASSERT_TRUE(entities->ProcessNewEntities());
    // The cast holds because the handle was built from a Spawner just above. The spawned handle
    // can be read only after the pass, since DoInitialise fills it.
    IEntity spawned = static_cast<Spawner*>(spawner.GetImplementation())->spawned;
    EXPECT_FALSE(spawned.IsInitialized());
    EXPECT_FALSE(entities->GetEntity(spawned.GetId()).IsAlive()) << "listed only by the next call";
    // The second call returns true because the entity spawned during the first one was still
    // waiting; from here on it is both initialised and found by its id.
    EXPECT_TRUE(entities->ProcessNewEntities());
    EXPECT_TRUE(spawned.IsInitialized());
    EXPECT_TRUE(entities->GetEntity(spawned.GetId()) == spawned);
    spawner.Destroy();
    spawned.Destroy();
}

// Destroying an entity that is still waiting must also take it off the waiting list, or the next
// pass would initialise a dead entity.
TEST_F(EntityTest, AnEntityDestroyedBeforeItsFirstProcessingIsNeverListedNorInitialised)
{
    std::vector<std::string> log;
    IEntity entity(new NotingEntity(&log, IEntity()));
    IComponent component = MakeLogic(0, &log, "c");
    entity.AddComponent(component);
    // Read before Destroy, because the lookup below needs the id after the entity has gone.
    const unsigned long id = entity.GetId();
    entity.Destroy();
    EXPECT_FALSE(entities->ProcessNewEntities());
    // The destroy hooks run although no init hook ever did, the entity's own before its
    // component's. Cleanup code in these hooks therefore can't assume that initialisation took
    // place.
    EXPECT_EQ(log, (std::vector<std::string>{"c.register", "entity.destroy", "c.destroy"}));
    EXPECT_FALSE(entities->GetEntity(id).IsAlive());
    EXPECT_TRUE(entities->GetEntities().empty());
    EXPECT_EQ(entities->GetEntitiesToAddCount(), 0);
}

// Only the parent is switched, and the child and the child's component have to follow both ways.
// Ping 1 is emitted while disabled and must be lost; Ping 2 is emitted after enabling and must
// arrive.
TEST_F(EntityTest, DisablingCascadesAndEnablingDropsMessagesQueuedMeanwhile)
{
    IEntity parent = IEntity::Create(0, IEntity());
    IEntity child = IEntity::Create(0, parent);
    std::vector<std::string> log;
    IComponent component = MakeLogic(0, &log, "c");
    child.AddComponent(component);
    entities->ProcessNewEntities();

    PingReceiver receiver;
    IMessageManager manager = child.GetMessageManager();
    manager.RegisterHandler<PingReceiver, Ping>(&receiver, &PingReceiver::OnPing);

    parent.Disable();
    EXPECT_FALSE(child.IsEnabled());
    EXPECT_FALSE(component.IsEnabled());
    EXPECT_TRUE(manager.EmitMessage(0, Ping{1})) << "a disabled entity still accepts emissions";
    // An enabled entity delivers by its second pass, so three passes without a delivery show that
    // sending is blocked and not merely late.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(child.SendPendingMessages());
    }
    parent.Enable();
    EXPECT_TRUE(child.IsEnabled());
    EXPECT_TRUE(component.IsEnabled());
    // Again more passes than a delivery needs: if Ping 1 had survived in the queue, it would have
    // reached the receiver by now.
    for (int i = 0; i < 3; ++i)
    {
        child.SendPendingMessages();
    }
    EXPECT_TRUE(receiver.values.empty()) << "the message queued while disabled is dropped";

    manager.EmitMessage(0, Ping{2});
    child.SendPendingMessages();
    EXPECT_TRUE(child.SendPendingMessages()) << "delivered by the second update after the emission";
    // Exactly one value: a list of {1, 2} would mean that the message from the disabled period had
    // only been held back.
    EXPECT_EQ(receiver.values, std::vector<int>{2});
    parent.Destroy();
}

// An entity passes SetVisible to its first render component and then on to its children. A second
// render component on the same entity gets nothing, and a disabled entity stops the call for its
// whole subtree.
TEST_F(EntityTest, SetVisibleReachesTheFirstRenderComponentAndChildrenButNotWhileDisabled)
{
    IEntity parent = IEntity::Create(0, IEntity());
    IEntity child = IEntity::Create(0, parent);
    IComponent parentView = IComponentLogic::Create<VisibilityComponent>(0);
    IComponent secondView = IComponentLogic::Create<VisibilityComponent>(0);
    IComponent childView = IComponentLogic::Create<VisibilityComponent>(0);
    parent.AddComponent(parentView);
    parent.AddComponent(secondView);
    child.AddComponent(childView);
    EXPECT_TRUE(parent.GetComponentRender() == parentView);
    // Returns a copy of the record, so each check compares the state at the moment of the call.
    auto shown = [](const IComponent& c) { return static_cast<VisibilityComponent*>(c.GetImplementation())->shown; };

    parent.SetVisible(false);
    EXPECT_EQ(shown(parentView), std::vector<bool>{false});
    EXPECT_TRUE(shown(secondView).empty());
    EXPECT_EQ(shown(childView), std::vector<bool>{false});

    // After this the records must stay at their single false; a second entry of true would show
    // that the call got through a disabled parent.
    parent.Disable();
    parent.SetVisible(true);
    EXPECT_EQ(shown(parentView), std::vector<bool>{false});
    EXPECT_EQ(shown(childView), std::vector<bool>{false}) << "not passed on to the children either";
    parent.Destroy();
}

// Follows one child from parent a to parent b and then to its destruction, checking the child
// lists, the scene objects and the messages at each step.
TEST_F(EntityTest, TreeKeepsChildrenByIdAndMovesThemBetweenParents)
{
    IEntity a = IEntity::Create(0, IEntity());
    IEntity b = IEntity::Create(0, IEntity());
    IEntity first = IEntity::Create(0, a);
    IEntity second = IEntity::Create(0, a);
    ASSERT_EQ(a.GetChildren().size(), 2u);
    EXPECT_TRUE(a.GetChildren()[0] == first);
    EXPECT_TRUE(second.GetParent() == a);

    struct Notes
    {
        // Both lists hold the sender ids of the messages, which name the parent concerned and not
        // the moved child.
        std::vector<unsigned long> added, removed;
        void OnAdded(unsigned long sender, const Messages::EntityAddedAsChild&) { added.push_back(sender); }
        void OnRemoved(unsigned long sender, const Messages::EntityRemovedAsChild&) { removed.push_back(sender); }
    } notes;
    IMessageManager manager = first.GetMessageManager();
    manager.RegisterHandler<Notes, Messages::EntityAddedAsChild>(&notes, &Notes::OnAdded);
    manager.RegisterHandler<Notes, Messages::EntityRemovedAsChild>(&notes, &Notes::OnRemoved);

    // A move has to keep three things in step: the old parent's list, the new parent's list and
    // the parent of the underlying scene object, which is compared by address.
    first.GetImplementation()->SetParent(b);
    EXPECT_EQ(a.GetChildren().size(), 1u);
    EXPECT_TRUE(b.GetChildren()[0] == first);
    EXPECT_EQ(first.GetImplementation()->GetSceneObject().GetParent(), &b.GetImplementation()->GetSceneObject());
    // Two updates, because a queued message is delivered on the second one.
    manager.Update();
    manager.Update();
    // The two messages arrive on the moved child's own manager, the removal sent by the old parent
    // a and the addition by the new parent b.
    EXPECT_EQ(notes.removed, std::vector<unsigned long>{a.GetId()});
    EXPECT_EQ(notes.added, std::vector<unsigned long>{b.GetId()});

    // A second handle is kept because DestroyChild empties the one passed to it; the copy shows
    // that the entity itself is dead, not just the caller's handle.
    IEntity other = first;
    b.DestroyChild(first);
    EXPECT_EQ(first.GetImplementation(), nullptr) << "the caller's handle is emptied";
    EXPECT_FALSE(other.IsAlive());
    EXPECT_TRUE(b.GetChildren().empty());
    a.Destroy();
    EXPECT_FALSE(second.IsAlive()) << "destroying an entity destroys its subtree";
    b.Destroy();
}

// World values apply the parent's scale first and then its position. The root sits at (10, 0) with
// scale (2, 2) and the child at (1, 3) with scale (0.5, 3), so x and y give different results and
// a swapped axis would show.
TEST_F(EntityTest, WorldTransformsComposeTheAncestors)
{
    IEntity root = IEntity::Create(0, IEntity());
    IEntity child = IEntity::Create(0, root);
    root.SetPosition(Math::CVector3f(10.0f, 0.0f, 0.0f));
    root.SetScale(Math::CVector3f(2.0f, 2.0f, 1.0f));
    child.SetPosition(Math::CVector3f(1.0f, 3.0f, 0.0f));
    child.SetScale(Math::CVector3f(0.5f, 3.0f, 1.0f));

    // x is 1 * 2 + 10 = 12 and y is 3 * 2 + 0 = 6; the child's own scale plays no part in its
    // position.
    const Math::CVector3f world = child.GetWorldPosition();
    EXPECT_FLOAT_EQ(world.x, 12.0f);
    EXPECT_FLOAT_EQ(world.y, 6.0f);
    // Scales multiply per axis: 0.5 * 2 = 1 and 3 * 2 = 6.
    const Math::CVector3f scale = child.GetWorldScale();
    EXPECT_FLOAT_EQ(scale.x, 1.0f);
    EXPECT_FLOAT_EQ(scale.y, 6.0f);
    const Math::CVector3f corner = child.LocalToWorld(Math::CVector3f(2.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(corner.x, 14.0f); // (1 + 2 * 0.5) * 2 + 10
    EXPECT_FLOAT_EQ(corner.y, 6.0f);

    // The inverse path: the world target is turned into a local position, (20 - 10) / 2 = 5 and (4
    // - 0) / 2 = 2, and reading it back must give 20 again.
    child.SetWorldPosition(Math::CVector3f(20.0f, 4.0f, 0.0f));
    EXPECT_FLOAT_EQ(child.GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(child.GetPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(child.GetWorldPosition().x, 20.0f);

    // A quarter turn of the parent turns the child's world rotation with it.
    root.SetRotation(Math::CQuaternion(Math::CVector3f(0.0f, 0.0f, 1.0f), 1.5707964f));
    const Math::CQuaternion rotation = child.GetWorldRotation();
    // The child has no rotation of its own, so this is the root's. A quaternion stores the sine of
    // half the angle, here sin(pi / 4) = sqrt(0.5), about 0.7071. The absolute value is taken
    // because a quaternion and its negation describe the same rotation.
    EXPECT_NEAR(std::fabs(rotation.z), std::sqrt(0.5f), 1e-5f);
    root.Destroy();
}

TEST_F(EntityTest, NewerCreationFunctionWinsAndUnknownTypesGiveNothing)
{
    // Static because member functions of a local class can't use the automatic variables of the
    // enclosing function.
    static int used = 0;
    struct Factories
    {
        static IEntity Old(unsigned long scope, IEntity parent, const Engine::Common::GenericParameters&)
        {
            used = 1;
            return IEntity::Create(scope, parent);
        }
        static IEntity New(unsigned long scope, IEntity parent, const Engine::Common::GenericParameters& parameters)
        {
            used = 2;
            const auto* value = Engine::Common::GetParameter<int>(parameters, 0);
            IEntity entity = IEntity::Create(scope, parent);
            // Stores -1 when no int parameter was found. Together with the default of 0 in the
            // check below, this tells three outcomes apart: 7 was passed through, -1 was not
            // received, 0 was never stored.
            entity.GetData()->Set(StringId("value"), value != nullptr ? value->mValue : -1);
            return entity;
        }
    };
    const StringId type("Cell");
    entities->RegisterEntityCreationFunctor(type, &Factories::Old);
    // Registers a second functor under the same type; the later one must replace the first, so
    // `used` ends as 2.
    entities->RegisterEntityCreationFunctor(type, &Factories::New);
    Engine::Common::GenericParameters parameters{Engine::Common::MakeGenericParameter(7)};
    IEntity entity = entities->CreateEntity(4, type, IEntity(), &parameters);
    EXPECT_EQ(used, 2);
    EXPECT_EQ(entity.GetScopeId(), 4u);
    EXPECT_EQ(entity.GetData()->GetOr(StringId("value"), 0), 7);
    // A type without a functor yields a handle that is not alive instead of failing, so callers
    // have to check IsAlive on the result.
    EXPECT_FALSE(entities->CreateEntity(0, StringId("Nothing"), IEntity(), nullptr).IsAlive());
    entity.Destroy();
}

// The child is known to the manager as well, so a dump that started from every entity would print
// it twice: once nested and once at the top level.
TEST_F(EntityTest, DumpWritesEachTreeOnceFromItsRoot)
{
    IEntity root = IEntity::Create(0, IEntity());
    IEntity child = IEntity::Create(0, root);
    IComponent component = MakeLogic(0, nullptr, "c");
    child.AddComponent(component);
    entities->ProcessNewEntities();

    IFrameworkStats stats;
    entities->DumpEntities(stats);
    // Indentation grows by one tab a level: root none, child one, its component two, the
    // component's own text three. The ids are read from the entities, so the test doesn't depend
    // on what ran before it.
    const std::string expected = "Entity: id: " + std::to_string(root.GetId()) +
                                 " Num components: 0 Enabled: 1\n"
                                 "\tEntity: id: " +
                                 std::to_string(child.GetId()) +
                                 " Num components: 1 Enabled: 1\n"
                                 "\t\tComponent. Enabled: 1\n"
                                 "\t\t\tUnknownComponent\n";
    EXPECT_EQ(stats.GetText(), expected);
    root.Destroy();
}

TEST_F(EntityTest, NamedAnimationEventsBecomeMessagesOnTheEntitysOwnManager)
{
    IEntity entity = IEntity::Create(0, IEntity());
    entities->ProcessNewEntities();
    struct Sender
    {
        // Turns the named event into a Ping: 5 for Spawn and -1 for any other name, so a wrongly
        // routed event would show up in the receiver.
        static void Send(unsigned long sender, IMessageManager& manager, const AnimationEventData& event,
                         Engine::Common::WeakPtr<IRenderObject>)
        {
            manager.EmitMessage(sender, Ping{event.GetName() == CStringId("Spawn") ? 5 : -1});
        }
    };
    ASSERT_TRUE(entity.GetDynamicMessageCreator()->AddMessage(StringId("Spawn"), &Sender::Send));
    PingReceiver receiver;
    IMessageManager manager = entity.GetMessageManager();
    manager.RegisterHandler<PingReceiver, Ping>(&receiver, &PingReceiver::OnPing);

    entity.SendDynamicInternalMessage(3, StringId("Spawn"), AnimationEventData(CStringId("Spawn")), {});
    // No creator is registered for this name, so it must produce no message at all; the receiver
    // ends with the single 5.
    entity.SendDynamicInternalMessage(3, StringId("Unknown"), AnimationEventData(CStringId("Unknown")), {});
    entity.SendPendingMessages();
    entity.SendPendingMessages();
    EXPECT_EQ(receiver.values, std::vector<int>{5});
    entity.Destroy();
}

// A value can be read only as the type it was stored as; a missing key and a wrong type both give
// null, so callers have to test the pointer.
TEST(EntityDataTest, ValuesAreTypedAndRetypingReusesTheBlock)
{
    EntityData data;
    const StringId key("IsWaterFinished");
    EXPECT_EQ(data.Get<bool>(key), nullptr);
    ASSERT_TRUE(data.Set(key, true));
    ASSERT_NE(data.Get<bool>(key), nullptr);
    EXPECT_TRUE(*data.Get<bool>(key));
    EXPECT_EQ(data.Get<int>(key), nullptr) << "read back only as the type stored";

    EntityData::VariantDataHandle handle;
    handle.Set(std::string("a fairly long text that lives on the heap"));
    // The address is kept only for comparison. An int fits where a std::string was, so storing 42
    // must keep this block.
    const auto* block = handle.GetHeader();
    handle.Set(42);
    EXPECT_EQ(handle.GetHeader(), block) << "a smaller value reuses the block";
    EXPECT_EQ(*handle.Get<int>(), 42);
    // Copying gives the new handle a block of its own holding the same value, so the two can
    // change independently.
    EntityData::VariantDataHandle copy = handle;
    EXPECT_EQ(*copy.Get<int>(), 42);
    EXPECT_NE(copy.GetHeader(), block);
}

// Two slots are handed out as 0 and 1, and the third Get finds none free and adds slot 2. Callers
// hold plain indices and addresses, so neither may change when the pool grows.
TEST(PoolFactoryTest, FreeSlotsComeFromTheFrontAndTheQueueGrowsWhenNoneIsLeft)
{
    Engine::Common::PoolFactory<int> pool(2);
    EXPECT_EQ(pool.Get(), 0);
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(pool.Get(), 2) << "a new zeroed slot";
    EXPECT_EQ(pool[2], 0);
    EXPECT_EQ(pool.GetSlotCount(), 3);
    pool[1] = 9;
    int* address = &pool[1];
    pool.Release(1);
    pool.Release(1); // twice: ignored, the free list stays a list
    pool.Release(5); // not a slot
    // Three slots were in use and three releases were made, but only the first counts: 3 - 1 = 2.
    EXPECT_EQ(pool.GetInUseCount(), 2);
    // Slot 1 is reused before the pool grows. Had the double release put it on the free list
    // twice, the next Get would return 1 again and two owners would share the slot.
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(pool.Get(), 3) << "the released slot was the only free one";
    EXPECT_EQ(&pool[1], address) << "slots never move as the pool grows";
}
} // namespace
